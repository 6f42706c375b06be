#include "pack/XmlTree.h"

#include "base/Cp1252.h"
#include "pack/ImportText.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

namespace kv::pack {

namespace {

constexpr int kMaxDepth = 200;

struct XmlError {
    std::string message;
};

class Parser {
public:
    explicit Parser(std::string_view text) : m_s(text) { }

    std::unique_ptr<XmlElement> document()
    {
        prolog();
        if (!peek("<"))
            fail("no root element; this is not an XML file");
        auto root = element(0);
        misc();
        if (m_at < m_s.size())
            fail("text after the root element");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw XmlError { fmt::format("line {}: {}", m_line, what) }; }

    bool peek(std::string_view what) const { return m_s.substr(m_at, what.size()) == what; }
    void advance(std::size_t n)
    {
        for (std::size_t k = 0; k < n && m_at < m_s.size(); ++k, ++m_at)
            if (m_s[m_at] == '\n')
                ++m_line;
    }
    void skipBlanks()
    {
        while (m_at < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_at])))
            advance(1);
    }
    // Skips to just after `end`; fails with `what` when it never comes.
    std::string_view until(std::string_view end, const char* what)
    {
        std::size_t found = m_s.find(end, m_at);
        if (found == std::string_view::npos)
            fail(fmt::format("{} is not closed with \"{}\"", what, end));
        std::string_view inside = m_s.substr(m_at, found - m_at);
        advance(found - m_at + end.size());
        return inside;
    }

    void prolog()
    {
        if (peek("<?xml")) {
            std::string_view declaration = until("?>", "the XML declaration");
            std::string lower = importtext::lowerAscii(declaration);
            std::size_t enc = lower.find("encoding");
            if (enc != std::string::npos) {
                std::size_t quote = lower.find_first_of("\"'", enc);
                std::size_t close = quote == std::string::npos ? quote : lower.find(lower[quote], quote + 1);
                std::string encoding = close == std::string::npos ? "" : lower.substr(quote + 1, close - quote - 1);
                if (encoding != "utf-8" && encoding != "utf8")
                    fail(fmt::format("the encoding \"{}\" is not read; save the file as UTF-8",
                                     std::string(declaration.substr(quote + 1, close - quote - 1))));
            }
        }
        misc();
        if (peek("<!DOCTYPE")) {
            // Skipped, internal subset included; its entities are not used.
            int depth = 0;
            while (m_at < m_s.size()) {
                char c = m_s[m_at];
                advance(1);
                if (c == '[')
                    ++depth;
                else if (c == ']')
                    --depth;
                else if (c == '>' && depth <= 0)
                    break;
            }
            misc();
        }
    }

    // Comments, processing instructions and blanks between elements.
    void misc()
    {
        for (;;) {
            skipBlanks();
            if (peek("<!--"))
                until("-->", "a comment");
            else if (peek("<?"))
                until("?>", "a processing instruction");
            else
                return;
        }
    }

    std::string name()
    {
        std::size_t start = m_at;
        while (m_at < m_s.size()) {
            char c = m_s[m_at];
            if (std::isspace(static_cast<unsigned char>(c)) || c == '>' || c == '/' || c == '=' || c == '<')
                break;
            advance(1);
        }
        if (m_at == start)
            fail("a name is missing");
        return std::string(m_s.substr(start, m_at - start));
    }

    // Character data up to `stop`, with references resolved.
    std::string characters(std::string_view raw)
    {
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            std::size_t end = raw.find(';', i);
            if (end == std::string_view::npos)
                fail("an \"&\" that starts no entity reference (write &amp;)");
            std::string_view ref = raw.substr(i + 1, end - i - 1);
            if (ref == "lt")
                out += '<';
            else if (ref == "gt")
                out += '>';
            else if (ref == "amp")
                out += '&';
            else if (ref == "quot")
                out += '"';
            else if (ref == "apos")
                out += '\'';
            else if (!ref.empty() && ref[0] == '#') {
                bool hex = ref.size() > 1 && (ref[1] == 'x' || ref[1] == 'X');
                std::string_view digits = ref.substr(hex ? 2 : 1);
                unsigned long code = 0;
                auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
                if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || code == 0
                    || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    fail(fmt::format("\"&{};\" is not a character", ref));
                base::appendUtf8(out, static_cast<char32_t>(code));
            } else {
                fail(fmt::format("the entity \"&{};\" is not known", ref));
            }
            i = end;
        }
        return out;
    }

    std::unique_ptr<XmlElement> element(int depth)
    {
        if (depth > kMaxDepth)
            fail("elements nested too deeply");
        auto e = std::make_unique<XmlElement>();
        e->line = m_line;
        advance(1);  // "<"
        e->name = name();
        for (;;) {
            skipBlanks();
            if (peek("/>")) {
                advance(2);
                return e;
            }
            if (peek(">")) {
                advance(1);
                break;
            }
            if (m_at >= m_s.size())
                fail(fmt::format("the tag <{}> is not closed", e->name));
            std::string key = name();
            skipBlanks();
            if (!peek("="))
                fail(fmt::format("the attribute \"{}\" of <{}> has no value", key, e->name));
            advance(1);
            skipBlanks();
            if (!peek("\"") && !peek("'"))
                fail(fmt::format("the value of \"{}\" must be in quotes", key));
            char quote = m_s[m_at];
            advance(1);
            std::string_view raw = until(std::string_view(&quote, 1), "an attribute value");
            e->attributes.emplace_back(key, characters(raw));
        }
        for (;;) {
            if (m_at >= m_s.size())
                fail(fmt::format("the element <{}> of line {} is not closed", e->name, e->line));
            if (peek("</")) {
                advance(2);
                std::string closing = name();
                skipBlanks();
                if (!peek(">"))
                    fail(fmt::format("the end tag </{}> is not closed", closing));
                advance(1);
                if (closing != e->name)
                    fail(fmt::format("</{}> closes <{}> of line {}", closing, e->name, e->line));
                return e;
            }
            if (peek("<!--")) {
                until("-->", "a comment");
            } else if (peek("<![CDATA[")) {
                advance(9);
                e->text += until("]]>", "a CDATA section");
            } else if (peek("<?")) {
                until("?>", "a processing instruction");
            } else if (peek("<")) {
                e->children.push_back(element(depth + 1));
            } else {
                std::size_t next = m_s.find('<', m_at);
                if (next == std::string_view::npos)
                    next = m_s.size();
                std::string_view raw = m_s.substr(m_at, next - m_at);
                e->text += characters(raw);
                advance(raw.size());
            }
        }
    }

    std::string_view m_s;
    std::size_t m_at { 0 };
    int m_line { 1 };
};

}

base::Result<std::unique_ptr<XmlElement>> XmlTree::parse(std::string_view text)
{
    try {
        return Parser(text).document();
    } catch (const XmlError& error) {
        return base::Result<std::unique_ptr<XmlElement>>::failure(error.message);
    }
}

}
