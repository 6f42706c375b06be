#include "ui/headless/PageModel.h"

#include "base/Vb.h"

#include <cctype>
#include <map>

namespace kv::ui::headless {

namespace {

using base::lowerCase;

struct Tag {
    std::string name;  // lower case; "/form" for a closing tag
    std::map<std::string, std::string> attributes;  // names in lower case; a bare attribute has the value ""
    std::size_t begin { 0 };
    std::size_t end { 0 };  // one past ">"
};

// The next tag at or after `from`; false when there is none.
bool nextTag(std::string_view html, std::size_t from, Tag& tag)
{
    std::size_t at = html.find('<', from);
    while (at != std::string_view::npos) {
        if (at + 1 < html.size() && (std::isalpha(static_cast<unsigned char>(html[at + 1])) || html[at + 1] == '/'))
            break;
        at = html.find('<', at + 1);
    }
    if (at == std::string_view::npos)
        return false;
    tag = Tag {};
    tag.begin = at;
    std::size_t i = at + 1;
    const auto skipBlanks = [&] {
        while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i])))
            ++i;
    };
    while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '>')
        tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[i++])));
    if (!tag.name.empty() && tag.name.back() == '/')
        tag.name.pop_back();
    while (i < html.size() && html[i] != '>') {
        skipBlanks();
        std::string name;
        while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '='
               && html[i] != '>' && html[i] != '/')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[i++])));
        skipBlanks();
        std::string value;
        if (i < html.size() && html[i] == '=') {
            ++i;
            skipBlanks();
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                const char quote = html[i++];
                const std::size_t close = html.find(quote, i);
                const std::size_t stop = close == std::string_view::npos ? html.size() : close;
                value = std::string(html.substr(i, stop - i));
                i = stop + 1;
            } else {
                while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '>')
                    value += html[i++];
            }
        }
        if (!name.empty())
            tag.attributes[name] = value;
        else if (i < html.size() && html[i] != '>')
            ++i;
    }
    tag.end = std::min(html.size(), i + 1);
    return true;
}

std::string attribute(const Tag& tag, const std::string& name)
{
    auto it = tag.attributes.find(name);
    return it == tag.attributes.end() ? std::string() : it->second;
}

// The few character references a form's values use.
std::string decoded(std::string_view text)
{
    std::string out(text);
    for (auto [from, to] : { std::pair { "&lt;", "<" }, { "&gt;", ">" }, { "&quot;", "\"" }, { "&#39;", "'" },
                             { "&nbsp;", " " }, { "&amp;", "&" } })
        out = base::replaceAll(out, from, to);
    return out;
}

// The text up to the closing tag `closing` (lower case, "</title>").
std::string_view textUpTo(std::string_view html, std::size_t from, std::string_view closing, std::size_t& after)
{
    const std::string lower = lowerCase(html.substr(from));
    const std::size_t at = lower.find(closing);
    if (at == std::string::npos) {
        after = html.size();
        return html.substr(from);
    }
    after = from + at + closing.size();
    return html.substr(from, at);
}

std::string percentEncoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}

PageDocument PageModel::parse(std::string_view html)
{
    PageDocument document;
    Tag tag;
    std::size_t at = 0;
    bool inForm = false;
    bool formDone = false;
    while (nextTag(html, at, tag)) {
        at = tag.end;
        if (tag.name == "title") {
            document.title = base::trimSpaces(decoded(textUpTo(html, tag.end, "</title>", at)));
        } else if (tag.name == "body" && document.bodyHtml.empty()) {
            std::size_t after = 0;
            (void)textUpTo(html, tag.end, "</body>", after);
            document.bodyHtml = std::string(html.substr(tag.begin, after - tag.begin));
        } else if (tag.name == "form" && !formDone && !inForm) {
            inForm = true;
            document.hasForm = true;
            document.formAction = decoded(attribute(tag, "action"));
            document.formMethod = lowerCase(attribute(tag, "method"));
            if (document.formMethod.empty())
                document.formMethod = "get";
        } else if (tag.name == "/form" && inForm) {
            inForm = false;
            formDone = true;
        } else if (inForm && (tag.name == "input" || tag.name == "button")) {
            PageField field;
            field.name = decoded(attribute(tag, "name"));
            field.type = lowerCase(attribute(tag, "type"));
            if (field.type.empty())
                field.type = tag.name == "button" ? "submit" : "text";
            field.value = decoded(attribute(tag, "value"));
            if ((field.type == "checkbox" || field.type == "radio") && !tag.attributes.count("value"))
                field.value = "on";
            field.checked = tag.attributes.count("checked") > 0;
            document.fields.push_back(std::move(field));
        } else if (inForm && tag.name == "textarea") {
            PageField field;
            field.name = decoded(attribute(tag, "name"));
            field.type = "textarea";
            field.value = decoded(textUpTo(html, tag.end, "</textarea>", at));
            document.fields.push_back(std::move(field));
        } else if (inForm && tag.name == "select") {
            PageField field;
            field.name = decoded(attribute(tag, "name"));
            field.type = "select-one";
            bool chosen = false;
            Tag option;
            std::size_t inner = tag.end;
            while (nextTag(html, inner, option) && option.name != "/select") {
                inner = option.end;
                if (option.name != "option")
                    continue;
                std::size_t after = inner;
                std::string value = option.attributes.count("value")
                                        ? decoded(attribute(option, "value"))
                                        : base::trimSpaces(decoded(textUpTo(html, option.end, "<", after)));
                if (!chosen && (field.value.empty() || option.attributes.count("selected")))
                    field.value = value;
                chosen = chosen || option.attributes.count("selected") > 0;
            }
            at = option.name == "/select" ? option.end : html.size();
            document.fields.push_back(std::move(field));
        }
    }
    if (document.bodyHtml.empty())
        document.bodyHtml = std::string(html);
    return document;
}

std::string PageModel::submissionAddress(const PageDocument& document, const std::string& pageAddress)
{
    std::string page = pageAddress.substr(0, pageAddress.find('?'));
    std::string target = document.formAction;
    if (target.empty())
        target = page;
    else if (target.find("://") == std::string::npos && !target.starts_with('/'))
        target = page.substr(0, page.find_last_of("/\\") + 1) + target;
    if (document.formMethod != "get")
        return target;
    std::string query;
    for (const PageField& field : document.fields) {
        if (field.name.empty() || ((field.type == "checkbox" || field.type == "radio") && !field.checked)
            || field.type == "submit" || field.type == "button" || field.type == "reset")
            continue;
        query += (query.empty() ? "" : "&") + percentEncoded(field.name) + "=" + percentEncoded(field.value);
    }
    return target.substr(0, target.find('?')) + "?" + query;
}

}
