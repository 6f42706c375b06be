#pragma once

// A YAML document read into a light tree: mappings, sequences and scalars
// with the line each starts on. Built from the parser's events in one pass,
// holding each scalar's text once; nodes are handles into the tree, cheap
// to copy, valid while the tree lives.
//
// A plain scalar that is empty, "~" or "null" (any of its three spellings)
// is a null node, as is a value that is missing.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace kv::pack {

struct YamlMark {
    int line { 0 };    // from 0
    int column { 0 };  // from 0
};

class YamlNode;

struct YamlEntry;

class YamlNode {
public:
    enum class Kind { Null, Scalar, Sequence, Map };
    struct Data {
        Kind kind { Kind::Null };
        YamlMark mark;
        std::string scalar;
        std::vector<const Data*> items;  // a sequence's elements; a mapping's keys and values, in turn
    };

    YamlNode() = default;  // a null node of no document
    explicit YamlNode(const Data* data) : m_data(data) { }

    Kind kind() const { return m_data ? m_data->kind : Kind::Null; }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsScalar() const { return kind() == Kind::Scalar; }
    bool IsSequence() const { return kind() == Kind::Sequence; }
    bool IsMap() const { return kind() == Kind::Map; }
    // The text of a scalar; empty for anything else.
    const std::string& Scalar() const;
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
    // Reads the first document of `text` (UTF-8). False, with the problem and
    // where it is, when the text is not YAML.
    bool parse(std::string_view text);
    // The same read from `in` a piece at a time, so the text is never held whole.
    bool parse(std::istream& in);
    YamlNode root() const { return m_root; }
    const std::string& problem() const { return m_problem; }
    YamlMark problemMark() const { return m_problemMark; }

private:
    // Reads `in` when given, else `text`.
    bool parseInput(std::string_view text, std::istream* in);

    YamlNode::Data& newNode();

    // Stable addresses: blocks of many nodes, each filled to the room it was made with.
    std::vector<std::vector<YamlNode::Data>> m_nodes;
    YamlNode m_root;
    std::string m_problem;
    YamlMark m_problemMark;
};

}
