#pragma once

// Writes the small subset of YAML that a test source uses: mappings, lists
// and scalars, with texts as plain words, double-quoted strings or literal
// blocks, whichever reads back exactly.

#include <string>
#include <string_view>

namespace kv::pack {

class YamlWriter {
public:
    // `key: value` at `indent` spaces, the value formatted by `scalar`.
    void field(int indent, std::string_view key, std::string_view utf8);
    // `- key: value`: the first entry of a mapping inside a list.
    void itemField(int indent, std::string_view key, std::string_view utf8);
    // `key:` introducing a nested mapping or list.
    void open(int indent, std::string_view key);
    // `key: <raw>`, the value already written as YAML (a flow list, true/false).
    void rawField(int indent, std::string_view key, std::string_view raw);
    // `- value` in a list.
    void item(int indent, std::string_view utf8);
    void comment(std::string_view text);

    const std::string& text() const { return m_out; }
    // Starts over with no text (what was written has been passed on).
    void clear() { m_out.clear(); }

    // A text as a YAML value placed after "key:" at `indent`: " word",
    // " \"quoted\"" or " |-" followed by the indented lines.
    static std::string scalar(std::string_view utf8, int indent);
    static std::string quoted(std::string_view utf8);

private:
    std::string m_out;
};

}
