#include "PrepFixture.h"

#include "prep/PrepRandom.h"
#include "prep/QuestionSetBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <set>

using namespace kv;
using namespace kv::prep;
using namespace prepfixture;

namespace {

// Twelve questions; the identifiers end in their number written with six digits.
std::vector<data::QuestionRecord> smallBank(const data::Scrambler& s)
{
    const Question questions[] = {
        { .id = "A000001", .weight = "1", .category = "Geo", .text = "Capital of France?", .choices = { "Paris", "Lyon" } },
        { .id = "A000002", .weight = "2", .category = "geo" },
        { .id = "A000003", .weight = "3", .category = "History", .script = "tag:easy\r\nmsgbox hello" },
        { .id = "A000004", .weight = "4", .category = "Geo", .choices = { "Rome", "Milan" } },
        { .id = "A000005", .weight = "5", .category = "History" },
        { .id = "A000006", .weight = "5", .category = "Geo", .answeredCorrectly = "1" },
        { .id = "A000007", .weight = "6", .category = "Science" },
        { .id = "A000008", .weight = "7", .category = "Science", .answeredCorrectly = "1" },
        { .id = "A000009", .weight = "8", .category = "Science" },
        { .id = "A000010", .weight = "9", .category = "Geo" },
        { .id = "A000011", .weight = "0", .category = "" },
        { .id = "A000012", .weight = "0", .category = "Geo" },
    };
    std::vector<data::QuestionRecord> bank;
    for (const Question& q : questions)
        bank.push_back(makeQuestion(q, s));
    return bank;
}

std::vector<std::string> numbers(std::initializer_list<int> list)
{
    std::vector<std::string> ids;
    for (int n : list)
        ids.push_back(fmt::format("A{:06}", n));
    return ids;
}

std::vector<std::string> buildIds(Env& e, std::string_view rules, PrepVariant variant = PrepVariant::Client,
                                  std::vector<std::string>* notes = nullptr)
{
    PrepRandom draws(e.random, e.clock);
    QuestionSetBuilder builder(e.scrambler, draws, variant);
    auto set = builder.build(smallBank(e.scrambler), rules);
    if (notes)
        *notes = builder.notes();
    return idsOf(set, e.scrambler);
}

}

// Rules whose "USE" lines take every matching question, so the set is known exactly.
TEST(QuestionSetBuilder, FiltersSelectTheQuestions)
{
    struct Case {
        const char* rules;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "RULE\r\nuse ALL\r\n", numbers({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }) },
        { "RULE\r\nmatch weight range 1-3\r\nuse 10\r\n", numbers({ 1, 2, 3 }) },  // fewer than asked
        { "RULE\nmatch weight 5\nuse all", numbers({ 5, 6 }) },
        { "RULE\nmatch category >Geo<\nuse all", numbers({ 1, 4, 6, 10, 12 }) },  // "geo" differs
        { "RULE\nmatch category >Geo<\nmatch weight range 1-4\nuse all", numbers({ 1, 4 }) },
        { "RULE\nmatch question >qid000007<\nuse all", numbers({ 7 }) },
        { "RULE\nmatch question >CAPITAL OF<\nuse all", numbers({ 1 }) },
        { "RULE\nmatch answer >rome mil<\nuse all", numbers({ 4 }) },  // choices joined by blanks
        { "RULE\nmatch scripttag >TAG:EASY<\nuse all", numbers({ 3 }) },
        // missed only: the other filters do not apply
        { "RULE\nMatch ScriptTag \"<MISSED ONLY>\"\nmatch weight 9\nuse all", numbers({ 1, 2, 3, 4, 5, 7, 9, 10, 11, 12 }) },
        // before the first RULE: unscored questions without a category
        { "use all", numbers({ 11 }) },
        { "RULE\nuse 0", {} },
        { "RULE\nmatch category >Nowhere<\nuse 3", {} },
        { "", {} },
        // a later rule takes only what earlier ones left
        { "RULE\nmatch weight range 1-3\nuse all\nRULE\nuse all", numbers({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }) },
        { "RULE\nmatch weight range 1-3\nuse all\nuse all", numbers({ 1, 2, 3 }) },
        { "RULE\nmatch category >History<\nuse all\nmatch category >Science<\nuse all", numbers({ 3, 5, 7, 8, 9 }) },
        // lines that are no statement change nothing
        { "RULE\n\n' Geography only\nmatch category >Geo<\nuse many\nuse all", numbers({ 1, 4, 6, 10, 12 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        Env e;
        EXPECT_EQ(buildIds(e, c.rules), c.expected);
    }
}

TEST(QuestionSetBuilder, IgnoredLinesAreNoted)
{
    Env e;
    std::vector<std::string> notes;
    buildIds(e, "RULE\nuse many\nmatch category\nuse all", PrepVariant::Client, &notes);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find("line 2"), std::string::npos) << notes[0];
    EXPECT_NE(notes[1].find("line 3"), std::string::npos) << notes[1];
}

TEST(QuestionSetBuilder, FlashcardRulesHaveNoMissedOnlyCase)
{
    Env e;
    // The tag is then searched for in the question scripts, where no question has it.
    EXPECT_EQ(buildIds(e, "RULE\nmatch scripttag \"<MISSED ONLY>\"\nuse all", PrepVariant::Flashcard),
              std::vector<std::string> {});
}

TEST(QuestionSetBuilder, PicksAreDistinctAndKeepTheirPoolOrder)
{
    std::set<std::vector<std::string>> differentSets;
    std::set<std::string> everPicked;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Env e(seed);
        std::vector<std::string> ids = buildIds(e, "RULE\nmatch weight range 1-9\nuse 4");
        ASSERT_EQ(ids.size(), 4u);
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "picks keep the bank order";
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 4u) << "picks are distinct";
        for (const std::string& id : ids) {
            EXPECT_LE(id, "A000010");  // weights 1 to 9 only
            everPicked.insert(id);
        }
        differentSets.insert(ids);

        Env again(seed);
        EXPECT_EQ(buildIds(again, "RULE\nmatch weight range 1-9\nuse 4"), ids) << "a seeded run repeats";
    }
    EXPECT_GT(differentSets.size(), 10u);
    EXPECT_EQ(everPicked.size(), 10u);
}

// Every set of picks is equally likely: 2 of the 4 Science and weight-9
// questions over many seeds, each of the 6 pairs near a sixth of the runs.
TEST(QuestionSetBuilder, EverySetOfPicksIsEquallyLikely)
{
    std::map<std::vector<std::string>, int> seen;
    const int runs = 1200;
    for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(runs); ++seed) {
        Env e(seed);
        seen[buildIds(e, "RULE\nmatch weight range 6-9\nuse 2")]++;
    }
    ASSERT_EQ(seen.size(), 6u);
    double chiSquare = 0;
    for (const auto& [ids, count] : seen) {
        double expected = runs / 6.0;
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 20.5) << "5 degrees of freedom: above 20.5 happens one time in a thousand";
}

TEST(QuestionSetBuilder, AFirstRuleOfFiveThenAllTakesEveryQuestionOnce)
{
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        Env e(seed);
        std::vector<std::string> ids = buildIds(e, "RULE\nmatch weight range 1-5\nuse 3\nRULE\nuse ALL");
        ASSERT_EQ(ids.size(), 12u);
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 12u);
        for (int i = 0; i < 3; ++i)
            EXPECT_LE(ids[i], "A000006");  // weights 1 to 5
    }
}

// What the pool looks like after a "USE": first the questions that did not
// match, then the matching ones that were not picked. A later "USE ALL" shows it.
TEST(QuestionSetBuilder, UnpickedMatchesMoveBehindTheOthers)
{
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Env e(seed);
        std::vector<data::QuestionRecord> bank;
        for (int n = 1; n <= 6; ++n)
            bank.push_back(makeQuestion({ .id = fmt::format("B{}", n), .weight = n % 2 ? "1" : "2" }, e.scrambler));
        PrepRandom draws(e.random, e.clock);
        QuestionSetBuilder builder(e.scrambler, draws);
        std::vector<std::string> ids = idsOf(builder.build(std::move(bank), "RULE\nmatch weight 1\nuse 1\nRULE\nuse all"),
                                             e.scrambler);
        ASSERT_EQ(ids.size(), 6u);
        const std::string picked = ids[0];
        ASSERT_TRUE(picked == "B1" || picked == "B3" || picked == "B5") << picked;
        std::vector<std::string> expected { picked, "B2", "B4", "B6" };
        for (const char* odd : { "B1", "B3", "B5" }) {
            if (picked != odd)
                expected.push_back(odd);
        }
        EXPECT_EQ(ids, expected);
    }
}

TEST(QuestionSetBuilder, QuestionShufflingKeepsEveryQuestionOnce)
{
    for (int n : { 0, 1, 2, 25 }) {
        bool orderChanged = false;
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(fmt::format("n = {}, seed {}", n, seed));
            Env e(seed);
            std::vector<data::QuestionRecord> set;
            for (int i = 1; i <= n; ++i)
                set.push_back(makeQuestion({ .id = fmt::format("C{:03}", i) }, e.scrambler));
            std::vector<std::string> before = idsOf(set, e.scrambler);
            PrepRandom draws(e.random, e.clock);
            QuestionSetBuilder builder(e.scrambler, draws);
            builder.shuffleQuestions(set);
            std::vector<std::string> after = idsOf(set, e.scrambler);
            orderChanged |= after != before;
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, before);
        }
        EXPECT_EQ(orderChanged, n >= 2);
    }
}
