#pragma once

// Reads the block-style YAML that test sources are written in straight into
// a YamlTree, several times faster than a general parser: block mappings
// with simple keys, block sequences (with mappings begun on the "- " line),
// plain scalars on one line, single- and double-quoted scalars on one line,
// literal blocks ("|", "|-", "|+"), flow lists of plain words on one line,
// and comments.
//
// It gives up on anything else - other YAML, text that is not YAML, and
// every case where it could not be sure to read what libyaml reads (tabs,
// carriage returns, a last line without its line end, characters YAML
// treats specially) - and the tree is then read with libyaml from the
// start. So a text it reads gives the very tree libyaml gives; it never
// refuses a text nor reports a problem itself.

#include "pack/YamlTree.h"

#include <cstddef>
#include <string_view>

namespace kv::pack {

class YamlBlockReader {
public:
    explicit YamlBlockReader(YamlTree& tree) : m_tree(tree) { }

    // Builds the tree of `text` (kept by the tree); false when the text is
    // outside the subset, with the tree left to be cleared.
    bool read(std::string_view text);

private:
    using Data = YamlNode::Data;

    // The current line: [m_line, m_end) with the '\n' at m_end. m_at is
    // where the reading stands: on a new line its first character that is
    // not a space.
    bool atEnd() const { return m_line >= m_text.size(); }
    int column(std::size_t at) const { return static_cast<int>(at - m_line); }
    void setLine(std::size_t begin);
    void nextLine() { setLine(m_end + 1); }
    // Moves to the next line that holds more than spaces and a comment.
    void skipToContent();

    // A block node on the current line at column `indent`, inside a
    // collection at `parent`; false when outside the subset.
    bool node(int parent, const Data*& out);
    bool mapping(int indent, const Data*& out);
    bool sequence(int indent, const Data*& out);
    // A value that starts at m_at after a key or "- " of a collection at `parent`.
    bool inlineValue(int parent, const Data*& out);
    bool plain(int parent, const Data*& out);
    bool singleQuoted(const Data*& out);
    bool doubleQuoted(const Data*& out);
    bool literal(int parent, const Data*& out);
    bool flowList(const Data*& out);
    // After a value that ends at `at`: nothing more on the line but a comment.
    bool lineEndsAt(std::size_t at) const;
    // Whether the current content is a simple key and its ':'; the key ends at `keyEnd`.
    bool isKey(std::size_t& keyEnd) const;

    Data& scalarNode(std::size_t at, std::string_view value, bool plainStyle);
    Data& nullNode(int line, int column);

    YamlTree& m_tree;
    std::string_view m_text;
    std::size_t m_line { 0 };
    std::size_t m_end { 0 };
    std::size_t m_at { 0 };
    int m_lineNumber { -1 };
    std::string m_scratch;  // a scalar being put together
};

}
