#include "pack/AuthoringWarnings.h"

#include <gtest/gtest.h>

#include "PackTestEnv.h"

using namespace kv::pack;

namespace {

std::vector<std::string> warningsOf(const PackTestEnv& env, const std::string& yaml)
{
    TempFolder temp;
    auto test = env.read(yaml, temp.path());
    EXPECT_TRUE(test.ok()) << test.message();
    if (!test)
        return {};
    std::filesystem::path out = std::filesystem::path(temp.path()) / "out";
    EXPECT_TRUE(FolderWriter::write(*test, out, env.scrambler).ok());
    return AuthoringWarnings::check(FolderImage::load(out), env.scrambler);
}

}

TEST(AuthoringWarnings, PartialCreditThatCanNeverBeEarned)
{
    PackTestEnv env;
    const std::string three = "    choices: [{text: a, correct: true}, {text: b, correct: true}, {text: c, correct: true}, d]\n";
    struct Case {
        const char* what;
        std::string source;
        const char* warning;  // "" when none
    } cases[] = {
        { "several correct, counts not exact",
          "header:\n  exact_choice_count: false\nquestions:\n  - text: Q\n    partial_credit: 3\n" + three, "" },
        { "several correct, exact count",
          "header:\n  exact_choice_count: true\nquestions:\n  - text: Q\n    partial_credit: 3\n" + three,
          "partial credit 3 can never be earned: exact_choice_count makes the student mark exactly 3 choices" },
        { "one correct choice",
          "header:\n  exact_choice_count: false\nquestions:\n  - text: Q\n    partial_credit: 2\n"
          "    choices: [{text: a, correct: true}, b]\n",
          "only one correct choice" },
        { "single answer",
          "header:\n  exact_choice_count: false\nquestions:\n  - text: Q\n    type: single\n    partial_credit: 2\n"
          "    choices: [{text: a, correct: true}, b]\n",
          "a single-answer question takes exactly one choice" },
        { "typed", "questions:\n  - text: Q\n    type: typed\n    partial_credit: 1\n    answer: x\n",
          "a typed answer is either right or wrong" },
        { "no partial credit", "questions:\n  - text: Q\n" + three, "" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings = warningsOf(env, c.source);
        if (std::string(c.warning).empty()) {
            EXPECT_TRUE(warnings.empty()) << c.what << ": " << (warnings.empty() ? "" : warnings[0]);
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << c.what << ": " << warnings[0];
        EXPECT_NE(warnings[0].find("question 1 (id \"1\")"), std::string::npos) << warnings[0];
    }
}

TEST(AuthoringWarnings, VisibleKeyLinesThatStartWithARule)
{
    PackTestEnv env;
    std::vector<std::string> warnings = warningsOf(env, "questions:\n"
                                                        "  - text: Capital?\n    type: typed\n    answer: |\n"
                                                        "      !Rome\n      Roma\n      #HIDDEN\n      *rome*roma\n"
                                                        "  - text: Star?\n    type: typed\n    answer: |\n"
                                                        "      The Sun\n      #HIDDEN\n      $sun\n");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("question 1 (id \"1\"): the answer key's visible line \"!Rome\""), std::string::npos)
        << warnings[0];
}
