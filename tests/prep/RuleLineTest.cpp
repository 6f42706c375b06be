#include "prep/RuleLine.h"
#include "prep/SelectionRules.h"

#include <gtest/gtest.h>

using namespace kv::prep;

namespace {

struct LineCase {
    const char* line;
    RuleKind kind;
    int low;
    int high;
    const char* text;
    bool useAll;
    int count;
    bool problem;
};

}

TEST(RuleLine, StatementsAndTheirArguments)
{
    using K = RuleKind;
    const LineCase cases[] = {
        { "RULE", K::Rule, 0, 0, "", false, 0, false },
        { "rule 10", K::Rule, 0, 0, "", false, 0, false },
        { "Rules for part two", K::Rule, 0, 0, "", false, 0, false },
        { "  Rule", K::Rule, 0, 0, "", false, 0, false },
        // the 20th character and the last one; recognised before "MATCH WEIGHT"
        { "match weight range 1-3", K::MatchWeightRange, 1, 3, "", false, 0, false },
        { "MATCH WEIGHT RANGE 7-9  ", K::MatchWeightRange, 7, 9, "", false, 0, false },
        { "Match Weight Range 5-2", K::MatchWeightRange, 5, 2, "", false, 0, false },
        { "match weight range", K::MatchWeightRange, 0, 0, "", false, 0, false },
        { "match weight 5", K::MatchWeight, 5, 5, "", false, 0, false },
        { "match weight 10", K::MatchWeight, 0, 0, "", false, 0, false },  // two digits cannot be written
        { "Match Category \"Geography\"", K::MatchCategory, 0, 0, "Geography", false, 0, false },
        { "match category >Europe & Asia<", K::MatchCategory, 0, 0, "Europe & Asia", false, 0, false },
        { "match category ><", K::MatchCategory, 0, 0, "", false, 0, false },
        { "match question >qid000042<", K::MatchQuestion, 0, 0, "qid000042", false, 0, false },
        { "MATCH ANSWER >Paris<", K::MatchAnswer, 0, 0, "Paris", false, 0, false },
        { "Match ScriptTag \"<MISSED ONLY>\"", K::MatchScriptTag, 0, 0, "<MISSED ONLY>", false, 0, false },
        { "use 5", K::Use, 0, 0, "", false, 5, false },
        { "Use  7", K::Use, 0, 0, "", false, 7, false },
        { "USE ALL", K::Use, 0, 0, "", true, 0, false },
        { "use all", K::Use, 0, 0, "", true, 0, false },
        { "use 2.5", K::Use, 0, 0, "", false, 2, false },  // rounded, halves to even
        { "use 3.5", K::Use, 0, 0, "", false, 4, false },
        { "use -3", K::Use, 0, 0, "", false, 0, false },
        // ignored, with a reason
        { "use many", K::Ignored, 0, 0, "", false, 0, true },
        { "use", K::Ignored, 0, 0, "", false, 0, true },
        { "match category", K::Ignored, 0, 0, "", false, 0, true },
        { "match answer x", K::Ignored, 0, 0, "", false, 0, true },
        // ignored silently
        { "", K::Ignored, 0, 0, "", false, 0, false },
        { "' a comment", K::Ignored, 0, 0, "", false, 0, false },
        { "take 5", K::Ignored, 0, 0, "", false, 0, false },
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        RuleLine line = RuleLine::parse(c.line);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.problem.empty(), !c.problem) << line.problem;
        if (c.kind == K::MatchWeight || c.kind == K::MatchWeightRange) {
            EXPECT_EQ(line.low, c.low);
            EXPECT_EQ(line.high, c.high);
        }
        if (c.kind == K::Use) {
            EXPECT_EQ(line.useAll, c.useAll);
            EXPECT_EQ(line.count, c.count);
        }
    }
}

TEST(RuleLine, LinesEndWithAnyLineEnd)
{
    EXPECT_EQ(splitRuleLines(""), std::vector<std::string> {});
    EXPECT_EQ(splitRuleLines("RULE\r\nuse 5\r\n"), (std::vector<std::string> { "RULE", "use 5" }));
    EXPECT_EQ(splitRuleLines("RULE\nuse 5"), (std::vector<std::string> { "RULE", "use 5" }));
    EXPECT_EQ(splitRuleLines("RULE\r\n\r\nuse 5\ruse 6"), (std::vector<std::string> { "RULE", "", "use 5", "use 6" }));
}

TEST(SelectionRules, MatchLineByTheFilterBeginning)
{
    struct Case {
        const char* filter;
        const char* match;  // nullptr: no rules text
    };
    const Case cases[] = {
        { "", "" },
        { "Questions from any category or weight", "" },
        { "QUESTIONS FROM ANY CATEGORY OR WEIGHT", "" },
        { "Questions from Geography", "match category >Geography<" },
        { "Questions from Europe & Asia", "match category >Europe & Asia<" },
        { "questions from Geography", nullptr },  // letter case counts
        { "Easy Questions", "match weight range 1-3" },
        { "Medium Questions", "match weight range 4-6" },
        { "Hard Questions", "match weight range 7-9" },
        { "Easy/Medium Questions", "match weight range 1-6" },
        { "Medium/Hard Questions", "match weight range 4-9" },
        { "Balance Medium1", "match weight range 2-8" },
        { "Balance Medium2", "match weight range 3-7" },
        { "Balanced Easy", "match weight range 1-7" },
        { "Balanced Hard", "match weight range 3-9" },
        { "Only weight 7 questions", "match weight 7" },
        { "Only weight", "match weight " },
        { "Some questions", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        std::optional<std::string> match = SelectionRules::matchLine(c.filter);
        ASSERT_EQ(match.has_value(), c.match != nullptr);
        if (match) {
            EXPECT_EQ(*match, c.match);
        }
    }
    EXPECT_EQ(SelectionRules::rulesText("Hard Questions", " 7"), "RULE 10\r\nmatch weight range 7-9\r\nuse  7\r\n");
    EXPECT_EQ(SelectionRules::rulesText("", "ALL"), "RULE 10\r\n\r\nuse ALL\r\n");
    EXPECT_FALSE(SelectionRules::rulesText("Some questions", "5").has_value());
}
