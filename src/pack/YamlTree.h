#pragma once

// A YAML document read into a light tree: mappings, sequences and scalars
// with the line each starts on. The tree keeps the text it was read from;
// a scalar written as it stands in the text is a view of it, and only the
// others (escapes, line breaks) are held once more. Nodes are handles into
// the tree, cheap to copy, valid while the tree lives.
//
// A plain scalar that is empty, "~" or "null" (any of its three spellings)
// is a null node, as is a value that is missing.
//
// Two readers make the same tree: YamlBlockReader reads the block-style
// subset that test sources are written in directly; any other text (and
// every text that is not YAML, for the parser's messages) goes to libyaml's
// event parser.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::pack {

struct YamlMark {
    int line { 0 };    // from 0
    int column { 0 };  // from 0
};

struct YamlEntry;

class YamlNode {
public:
    enum class Kind : unsigned char { Null, Scalar, Sequence, Map };
    struct Data {
        Kind kind { Kind::Null };
        YamlMark mark;
        const char* text { nullptr };            // a scalar's bytes
        const Data* const* items { nullptr };    // a sequence's elements; a mapping's keys and values, in turn
        std::size_t size { 0 };                  // bytes of the scalar, or items
    };

    YamlNode() = default;  // a null node of no document
    explicit YamlNode(const Data* data) : m_data(data) { }

    Kind kind() const { return m_data ? m_data->kind : Kind::Null; }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsScalar() const { return kind() == Kind::Scalar; }
    bool IsSequence() const { return kind() == Kind::Sequence; }
    bool IsMap() const { return kind() == Kind::Map; }
    // The text of a scalar; empty for anything else.
    std::string Scalar() const { return std::string(ScalarView()); }
    // The same without a copy, valid while the tree lives.
    std::string_view ScalarView() const;
    // Elements of a sequence, entries of a mapping; 0 for anything else.
    std::size_t size() const;
    // Element i (from 0) of a sequence; a null node past the end.
    YamlNode operator[](std::size_t i) const;
    YamlMark Mark() const { return m_data ? m_data->mark : YamlMark {}; }

    // The entries of a mapping, in the order written (keys given twice stay twice).
    class Iterator;
    Iterator begin() const;
    Iterator end() const;

private:
    const Data* m_data { nullptr };
};

struct YamlEntry {
    YamlNode first;   // the key
    YamlNode second;  // the value
};

class YamlNode::Iterator {
public:
    explicit Iterator(const Data* const* at) : m_at(at) { }
    YamlEntry operator*() const { return { YamlNode(m_at[0]), YamlNode(m_at[1]) }; }
    Iterator& operator++()
    {
        m_at += 2;
        return *this;
    }
    bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

private:
    const Data* const* m_at;
};

class YamlTree {
public:
    enum class Reader {
        Block,    // the direct reader where the text is of its subset, else libyaml
        General,  // libyaml only
    };

    // Reads the first document of `text` (UTF-8), which the tree keeps.
    // False, with the problem and where it is, when the text is not YAML.
    bool parse(std::string text, Reader reader = Reader::Block);
    YamlNode root() const { return m_root; }
    const std::string& problem() const { return m_problem; }
    YamlMark problemMark() const { return m_problemMark; }
    // The reader that made the tree.
    Reader readBy() const { return m_readBy; }

private:
    friend class YamlBlockReader;

    void clear();
    bool parseGeneral();

    YamlNode::Data& newNode();
    // A copy of `bytes` that lives as long as the tree.
    const char* keep(std::string_view bytes);
    // The items `m_pending[from..]` made into a node's list, and taken off m_pending.
    void takeItems(YamlNode::Data& node, std::size_t from);

    std::string m_text;
    // Stable addresses: blocks of many nodes, each filled to the room it was made with.
    std::vector<std::vector<YamlNode::Data>> m_nodes;
    // Items of finished containers and scalars' own bytes, in blocks.
    std::vector<std::unique_ptr<const YamlNode::Data*[]>> m_itemBlocks;
    const YamlNode::Data** m_itemNext { nullptr };  // the free places of the last item block
    std::size_t m_itemRoom { 0 };
    std::vector<std::unique_ptr<char[]>> m_byteBlocks;
    char* m_byteNext { nullptr };
    std::size_t m_byteRoom { 0 };
    // The items of the containers being read, innermost last.
    std::vector<const YamlNode::Data*> m_pending;
    YamlNode m_root;
    std::string m_problem;
    YamlMark m_problemMark;
    Reader m_readBy { Reader::General };
};

}
