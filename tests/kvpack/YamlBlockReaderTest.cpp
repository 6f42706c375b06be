// The direct reader of block-style sources gives the very tree libyaml
// gives, and leaves every text outside its subset to libyaml.

#include "pack/YamlTree.h"
#include "pack/YamlWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kv::pack;
namespace fs = std::filesystem;

namespace {

// The tree as text: kinds, scalars and lines, what the source readers see.
void describe(const YamlNode& node, std::ostringstream& out)
{
    out << node.Mark().line << ':';
    switch (node.kind()) {
    case YamlNode::Kind::Null:
        out << "~";
        break;
    case YamlNode::Kind::Scalar:
        out << '"' << node.Scalar() << '"';
        break;
    case YamlNode::Kind::Sequence:
        out << '[';
        for (std::size_t i = 0; i < node.size(); ++i) {
            describe(node[i], out);
            out << ',';
        }
        out << ']';
        break;
    case YamlNode::Kind::Map:
        out << '{';
        for (const auto& entry : node) {
            describe(entry.first, out);
            out << '=';
            describe(entry.second, out);
            out << ',';
        }
        out << '}';
        break;
    }
}

struct Reading {
    bool ok;
    std::string tree;  // or the problem and its line
    YamlTree::Reader by;
};

Reading readWith(const std::string& text, YamlTree::Reader reader)
{
    YamlTree tree;
    const bool ok = tree.parse(text, reader);
    std::ostringstream out;
    if (ok)
        describe(tree.root(), out);
    else
        out << tree.problemMark().line << ": " << tree.problem();
    return { ok, out.str(), tree.readBy() };
}

// Both readers agree; gives the reader the text went to.
YamlTree::Reader expectSameTree(const std::string& text)
{
    const Reading general = readWith(text, YamlTree::Reader::General);
    const Reading block = readWith(text, YamlTree::Reader::Block);
    EXPECT_EQ(block.ok, general.ok);
    EXPECT_EQ(block.tree, general.tree);
    return block.by;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}

TEST(YamlBlockReader, EverySourceOfTheTreeIsReadDirectlyAsLibyamlReadsIt)
{
    int sources = 0;
    for (const char* folder : { "examples", "tests" }) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(KV_SOURCE_DIR) / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".yaml")
                continue;
            SCOPED_TRACE(entry.path().string());
            ++sources;
            EXPECT_EQ(expectSameTree(readFile(entry.path())), YamlTree::Reader::Block);
        }
    }
    EXPECT_GT(sources, 20);
}

TEST(YamlBlockReader, SameTreeAsLibyaml)
{
    using R = YamlTree::Reader;
    struct Case {
        const char* text;
        R by;  // the reader that takes it
    };
    const Case cases[] = {
        // Read directly.
        { "a: 1\nb:\nc: ~\nd: 'null'\ne: null\nNull: x\nf: NULL\n", R::Block },
        { "# top\n\nheader:\n  name: A b  c   # note\n  empty:   \n  # inside\n\n  x: C# and a#b\nz: -5\n", R::Block },
        { "list:\n  - x\n  -\n  - # nothing\n  - [34, 60 ,90]\n  - []\n  - [null, a.b]\n  -\n    k: v\n", R::Block },
        { "q:\n  - id: \"101\"\n    text: 'it''s'\n    choices:\n      - text: a\n        correct: true\n      - b\n  - id: 2\n",
            R::Block },
        { "a: \"tab\\there \\\"q\\\" \\\\ \\x41\\u00e9\\U0001F600 \\/ \\0 \\N\\_\\L\\P\\e\\a\\b\\v\\f\\r\\ \"\n", R::Block },
        { "a: '' \nb: \"\"\nc: 'x' # c\nd: \"y\"   # c\n", R::Block },
        { "t: |\n  one\n\n   two\n  three  \n\n\nu: |-\n    x\n     \n  \n    y\nv: |+\n  k\n\n\nw: x\n", R::Block },
        { "t: |  # a comment\n\n\n  after empty lines\nu: |\n  # not a comment\n#  a comment\nv: |-\n  end\n", R::Block },
        { "- |\n a\n- |-\n  b\n  c\n-   text: |\n     d\n    k: e\n", R::Block },
        { "a: http://x.org/a:b\nb: 10:30:15\nc: x,y]{z}\nd: .5\ne: (x) $y /z +w _v\nf: \xC3\xA9t\xC3\xA9 \xE2\x82\xAC\n", R::Block },
        { "k:\n- a\n", R::General },
        { "k: a\n  b\n", R::General },            // a plain value over two lines
        { "k: a\n\n  b\n", R::General },
        { "k: 'a\n  b'\n", R::General },
        { "k: \"a\\\n  b\"\n", R::General },
        { "k: >\n  a\n  b\n", R::General },
        { "k: |2\n   a\n  b\n\n     \n", R::Block },
        { "k:\n  - |-1\n     a\n    b\n  - |+2\n\n      \n     c\n\n", R::Block },
        { "k: |2\n a\n", R::General },           // less indented than stated: an empty block
        { "k: |0\n a\n", R::General },
        { "k: |-+\n a\n", R::General },
        { "k: |\n\n    \n  a\n", R::General },      // leading empty lines wider than the text
        { "k: &x a\nl: *x\n", R::General },
        { "k: !!str 1\n", R::General },
        { "k: {a: 1}\n", R::General },
        { "k: [a b]\n", R::General },
        { "k: a\tb\n", R::General },
        { "k: a\r\nl: b\r\n", R::General },
        { "k: a", R::General },                 // no line end at the end
        { "\xEF\xBB\xBFk: a\n", R::General },
        { "k: a\xC2\x85" "b\n", R::General },
        { "--- \nk: a\n", R::General },
        { "k: a\n...\n", R::General },
        { "k: a\n---\nl: b\n", R::General },
        { "%YAML 1.1\n---\nk: a\n", R::General },
        { "? k\n: a\n", R::General },
        { "k : a\n", R::General },
        { "\"k\": a\n", R::General },
        { "k: x: y\n", R::General },
        { "k: x:\n", R::General },
        { "- - a\n", R::General },
        { "k:\n  a\n", R::General },
        { "plain\n", R::General },
        { "", R::General },
        { "# only a comment\n", R::General },
        // Not YAML: the messages are libyaml's.
        { "a: 1\n b: 2\n", R::General },
        { "header: [1\n", R::General },
        { "a: 1\n  - b\n", R::General },
        { "- a\nb: 1\n", R::General },
        { "a:\n  - b\n c: 1\n", R::General },
        { "a: \"x\" y\n", R::General },
        { "a: \"\\q\"\n", R::General },
        { "a: \"\\uD800\"\n", R::General },
        { "a: |\n  x\n b: 1\n", R::General },
        { "a: \x01\n", R::General },
        { "a: \xC3(\n", R::General },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(expectSameTree(c.text), c.by);
    }
}

TEST(YamlBlockReader, WhatTheWriterWritesIsReadDirectly)
{
    const std::string texts[] = { "plain words", "", " spaced ", "null", "~", "it's \"quoted\"", "a: b", "x #y", "back\\slash",
        "two\nlines", "two\nlines\n", "ends\n\n\n", "\n\nstarts", "  indented\nfirst", "tab\tand\rreturn", "C1 \xC2\x80 control",
        "-5", "- item", "[x]", "{y}", "*star", "&and", "!bang", "|bar", ">gt", "%pc", "@at", "`tick", "'quote", "\"dq",
        "\xC3\xA9t\xC3\xA9", "line\n  indented\n\nafter empty", "\x7F", "tab\tin\na block" };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        YamlWriter writer;
        writer.field(0, "a", text);
        writer.open(0, "list");
        writer.item(2, text);
        writer.itemField(2, "text", text);
        writer.field(4, "b", text);
        const std::string source = writer.text();
        YamlTree tree;
        ASSERT_TRUE(tree.parse(source));
        expectSameTree(source);
        EXPECT_EQ(tree.root().begin() != tree.root().end() ? (*tree.root().begin()).second.Scalar() : "", text);
        // Only a literal block with a tab goes to libyaml.
        const bool special = text.find('\t') != std::string::npos && text.find('\n') != std::string::npos;
        EXPECT_EQ(tree.readBy(), special ? YamlTree::Reader::General : YamlTree::Reader::Block);
    }
}
