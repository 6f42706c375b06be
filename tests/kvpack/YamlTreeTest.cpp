#include "pack/YamlTree.h"

#include <gtest/gtest.h>

using namespace kv::pack;

TEST(YamlTree, NodesScalarsAndNulls)
{
    YamlTree tree;
    ASSERT_TRUE(tree.parse("a: 1\nb:\nc: ~\nd: 'null'\ne: null\nlist:\n  - x\n  - [y, z]\ntext: |-\n  one\n  two\n"
                           "a: again\n"));
    YamlNode root = tree.root();
    ASSERT_TRUE(root.IsMap());
    EXPECT_EQ(root.size(), 8u);  // a key given twice stays twice
    std::vector<std::string> keys;
    for (const auto& entry : root)
        keys.push_back(entry.first.Scalar());
    EXPECT_EQ(keys, (std::vector<std::string> { "a", "b", "c", "d", "e", "list", "text", "a" }));

    auto value = [&](std::size_t i) {
        std::size_t at = 0;
        for (const auto& entry : root)
            if (at++ == i)
                return entry.second;
        return YamlNode();
    };
    EXPECT_EQ(value(0).Scalar(), "1");
    EXPECT_TRUE(value(1).IsNull());
    EXPECT_TRUE(value(2).IsNull());
    EXPECT_TRUE(value(3).IsScalar());  // quoted: the text "null"
    EXPECT_EQ(value(3).Scalar(), "null");
    EXPECT_TRUE(value(4).IsNull());
    YamlNode list = value(5);
    ASSERT_TRUE(list.IsSequence());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Scalar(), "x");
    EXPECT_EQ(list[1].size(), 2u);
    EXPECT_EQ(list[1][1].Scalar(), "z");
    EXPECT_TRUE(list[2].IsNull());
    EXPECT_EQ(value(6).Scalar(), "one\ntwo");
    EXPECT_EQ(value(6).Mark().line, 8);
    EXPECT_EQ(list[1].Mark().line, 7);
}

TEST(YamlTree, AliasesAndProblems)
{
    YamlTree tree;
    ASSERT_TRUE(tree.parse("base: &b {x: 1}\ncopy: *b\n"));
    int seen = 0;
    for (const auto& entry : tree.root()) {
        EXPECT_TRUE(entry.second.IsMap());
        ++seen;
    }
    EXPECT_EQ(seen, 2);

    struct Case {
        const char* text;
        int line;  // from 0
    };
    const Case cases[] = {
        { "header: [1\n", 1 },
        { "a: 1\n b: 2\n", 1 },
        { "a: *nowhere\n", 0 },
        { "a: &self [*self]\n", 0 },  // a node cannot hold itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(tree.parse(c.text));
        EXPECT_FALSE(tree.problem().empty());
        EXPECT_EQ(tree.problemMark().line, c.line);
    }
    // The first document is the source.
    ASSERT_TRUE(tree.parse("a: 1\n---\nb: [\n"));
    EXPECT_EQ(tree.root().size(), 1u);
}
