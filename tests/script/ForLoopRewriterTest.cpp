#include "script/ForLoopRewriter.h"

#include <gtest/gtest.h>

using namespace kv::script;

TEST(RewriteForLoops, LoopsBecomeSelfCallingSubs)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        { "for i = 1 to 3\r\nmsg $i\r\nnext i\r\n",
          "i = 1 :: KVS_7_0_SUB\r\nmsg $i\r\n"
          "i = i + 1 :: If i <= 3 :: Call KVS_7_0_SUB :: End If :: End KVS_7_0_SUB\r\n" },
        // the sub name carries the index of the "for" line; "step" and later words are ignored;
        // "next" matches in any case
        { "x\r\n  FOR n = 2 to 9 step 2  \r\n\tbody\r\nNext N\r\n",
          "x\r\nn = 2 :: KVS_7_1_SUB\r\nbody\r\n"
          "n = n + 1 :: If n <= 9 :: Call KVS_7_1_SUB :: End If :: End KVS_7_1_SUB\r\n" },
        // nested loops each get their own sub
        { "for a = 1 to 2\r\nfor b = 1 to 3\r\nnext b\r\nnext a",
          "a = 1 :: KVS_7_0_SUB\r\nb = 1 :: KVS_7_1_SUB\r\n"
          "b = b + 1 :: If b <= 3 :: Call KVS_7_1_SUB :: End If :: End KVS_7_1_SUB\r\n"
          "a = a + 1 :: If a <= 2 :: Call KVS_7_0_SUB :: End If :: End KVS_7_0_SUB\r\n" },
        // an indentation of tabs and blanks mixed, and runs of blanks between the words
        { " \t for  k =  1 to   4\r\nnext k\r\n",
          "k = 1 :: KVS_7_0_SUB\r\nk = k + 1 :: If k <= 4 :: Call KVS_7_0_SUB :: End If :: End KVS_7_0_SUB\r\n" },
        // "next" lines of other variables, "format" and "for" alone are no loop lines
        { "format x\r\nfor\r\nnext j\r\n", "format x\r\nfor\r\nnext j\r\n" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewriteForLoops(c.in), c.out) << c.in;
}

TEST(RewriteForLoops, ReportsLoopsItCannotComplete)
{
    std::vector<ScriptProblem> problems;
    std::string out = RewriteForLoops("for i = 1 to 3\r\nbody\r\nfor x\r\nnext q\r\n", &problems);
    // Without its "next" the loop still sets its variable and runs the body once.
    EXPECT_EQ(out, "i = 1 :: KVS_7_0_SUB\r\nbody\r\nfor x\r\nnext q\r\n");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].kind, ScriptProblemKind::LoopWithoutNext);
    EXPECT_EQ(problems[0].title, "KVScript Error");
    EXPECT_NE(problems[0].message.find("next i"), std::string::npos);
    EXPECT_EQ(problems[1].kind, ScriptProblemKind::MalformedLoop);
}
