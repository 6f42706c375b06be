#include "PrepFixture.h"

#include "prep/ChoiceArrangement.h"
#include "prep/PrepRandom.h"
#include "prep/QuestionSetBuilder.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <set>

using namespace kv;
using namespace kv::prep;
using namespace prepfixture;
using data::QuestionField;

namespace {

// The choices as one text, a letter per place, "." for an empty place, and
// the correct ones in capitals: "aBc....." has b correct.
std::string layout(const data::QuestionRecord& r, const data::Scrambler& s)
{
    std::string out;
    for (int k = 1; k <= data::kChoiceCount; ++k) {
        std::string text = r.text(QuestionField::Choices, s, k);
        char c = text.empty() ? '.' : text[0];
        out += r.isChoiceCorrect(k, s) ? static_cast<char>(std::toupper(c)) : c;
    }
    return out;
}

data::QuestionRecord fromLayout(std::string_view pattern, const data::Scrambler& s, std::string type = "1",
                                std::string shuffle = "1")
{
    Question q { .id = "X1", .type = std::move(type), .shuffle = std::move(shuffle) };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        q.choices.push_back(c == '.' ? "" : std::string(1, static_cast<char>(std::tolower(c))) + " choice");
        if (std::isupper(static_cast<unsigned char>(c)))
            q.correct.push_back(static_cast<int>(i) + 1);
    }
    return makeQuestion(q, s);
}

}

TEST(ChoiceArrangement, SixArrangementsMoveTextsWithTheirFlags)
{
    // The letters of each arrangement; b and e are the correct choices.
    const char* expected[] = {
        "abcdefgh",  // 1 2 3 4 5 6 7 8
        "bdcehagf",  // 2 4 3 5 8 1 7 6
        "hagbfced",  // 8 1 7 2 6 3 5 4
        "bfaghdce",  // 2 6 1 7 8 4 3 5
        "cdabghef",  // 3 4 1 2 7 8 5 6
        "febgadhc",  // 6 5 2 7 1 4 8 3
    };
    Env e;
    for (int t = 1; t <= kArrangementCount; ++t) {
        SCOPED_TRACE(t);
        data::QuestionRecord original = fromLayout("aBcdEfgh", e.scrambler);
        data::QuestionRecord r = original;
        ChoiceArrangement::arrange(r, t);
        std::string want = expected[t - 1];
        for (char& c : want)
            c = c == 'b' || c == 'e' ? static_cast<char>(std::toupper(c)) : c;
        EXPECT_EQ(layout(r, e.scrambler), want);
        // Stored bytes move as they are; nothing else of the record changes.
        const ChoicePermutation& p = ChoiceArrangement::permutation(t);
        const auto& choices = data::QuestionRecord::field(QuestionField::Choices);
        for (int k = 1; k <= data::kChoiceCount; ++k)
            EXPECT_EQ(r.rawElement(choices, k), original.rawElement(choices, p[k - 1]));
        EXPECT_EQ(r.bytes().substr(0, 129), original.bytes().substr(0, 129));
        EXPECT_EQ(r.bytes().substr(3573), original.bytes().substr(3573));
    }
}

TEST(ChoiceArrangement, EmptyPlacesCloseUp)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        { "abcdefgh", "abcdefgh" },
        { "a.C.....", "aC......" },
        { ".B.d...H", "BdH....." },
        { "......gH", "gH......" },
        { "........", "........" },
        { "A.......", "A......." },
    };
    Env e;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        data::QuestionRecord r = fromLayout(c.before, e.scrambler);
        ASSERT_TRUE(ChoiceArrangement::closeGaps(r, e.scrambler).ok());
        EXPECT_EQ(layout(r, e.scrambler), c.after);
    }
}

// A question with three choices keeps them in the first three places, in the
// order the arrangement gives them.
TEST(ChoiceArrangement, ThreeChoicesStayInFront)
{
    const char* expected[] = { "aBc.....", "Bca.....", "aBc.....", "Bac.....", "caB.....", "Bac....." };
    Env e;
    for (int t = 1; t <= kArrangementCount; ++t) {
        SCOPED_TRACE(t);
        data::QuestionRecord r = fromLayout("aBc", e.scrambler);
        ChoiceArrangement::arrange(r, t);
        ASSERT_TRUE(ChoiceArrangement::closeGaps(r, e.scrambler).ok());
        EXPECT_EQ(layout(r, e.scrambler), expected[t - 1]);
    }
}

TEST(ChoiceArrangement, FlashcardVariantHasNoArrangementFive)
{
    EXPECT_EQ(ChoiceArrangement::arrangementCount(PrepVariant::Client), 6);
    EXPECT_EQ(ChoiceArrangement::arrangementCount(PrepVariant::Flashcard), 5);
    std::vector<int> rows;
    for (int t = 1; t <= 5; ++t)
        rows.push_back(ChoiceArrangement::tableRow(PrepVariant::Flashcard, t));
    EXPECT_EQ(rows, (std::vector<int> { 1, 2, 3, 4, 6 }));
}

TEST(ChoiceArrangement, OnlyShuffleEnabledChoiceQuestionsAreShuffled)
{
    struct Case {
        const char* type;
        const char* shuffle;
        bool shuffled;
    };
    const Case cases[] = {
        { "1", "1", true }, { "1", "0", false }, { "1", "", false }, { "2", "1", false }, { "3", "1", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("type {} shuffle {}", c.type, c.shuffle));
        std::set<std::string> layouts;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            Env e(seed);
            std::vector<data::QuestionRecord> set { fromLayout("aBcDe", e.scrambler, c.type, c.shuffle) };
            const std::string before = set[0].bytes();
            PrepRandom draws(e.random, e.clock);
            QuestionSetBuilder builder(e.scrambler, draws);
            ASSERT_TRUE(builder.shuffleChoices(set).ok());
            if (!c.shuffled) {
                EXPECT_EQ(set[0].bytes(), before);
                continue;
            }
            std::string after = layout(set[0], e.scrambler);
            layouts.insert(after);
            // The same five choices, b and d still correct, empty places last.
            std::string letters = after.substr(0, 5);
            std::sort(letters.begin(), letters.end());
            EXPECT_EQ(letters, "BDace");
            EXPECT_EQ(after.substr(5), "...");
        }
        if (c.shuffled) {
            EXPECT_GE(layouts.size(), 3u);
        }
    }
}
