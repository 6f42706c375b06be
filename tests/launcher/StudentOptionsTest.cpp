#include "PackageFixture.h"
#include "TempFolder.h"

#include "launcher/StudentOptions.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::launcher;
using F = kv::data::HeaderField;

namespace {

data::TestHeader headerOf(const std::string& folder)
{
    data::TestHeader header;
    auto bytes = base::readFile(folder + "test.dat");
    EXPECT_TRUE(bytes.ok());
    EXPECT_TRUE(header.setBytes(std::string_view(*bytes).substr(0, data::TestHeader::kSize)).ok());
    return header;
}

}

TEST(StudentOptions, RulesTextFollowsTheCategoriesOrTheMissedQuestions)
{
    StudentOptions options;
    options.questionCount = " 10 ";
    options.categories = { "Networks", "Storage" };
    EXPECT_EQ(learningRulesText(options),
              "Rule\r\nMatch Category \"Networks\"\r\nUse 10\r\n\r\n"
              "Rule\r\nMatch Category \"Storage\"\r\nUse 10\r\n\r\n");
    EXPECT_EQ(categorySummary(options), "-Networks -Storage ");

    options.missedOnly = true;
    EXPECT_EQ(learningRulesText(options), "Rule\r\nMatch ScriptTag \"<MISSED ONLY>\"\r\nUse 10\r\n\r\n");
    EXPECT_EQ(categorySummary(options), "- (Missed Questions) ");

    options.missedOnly = false;
    options.categories.clear();
    EXPECT_EQ(learningRulesText(options), "");
    EXPECT_EQ(flashcardRulesText(), "Rule\r\nMatch ScriptTag \"<FLASHCARD COMPATIBLE>\"\r\nuse all\r\n");
}

TEST(StudentOptions, SummariesNameTheOptionsThatAreOn)
{
    StudentOptions options;
    options.categories = { "A<B" };
    EXPECT_EQ(settingsSummary(options), "-Show Answers On -Back Button On -Cumulative Scoring On -Question Shuffling On ");
    EXPECT_EQ(learningDetails(options),
              "Used these categories: -A&lt;B <br>Used these settings: "
              "-Show Answers On -Back Button On -Cumulative Scoring On -Question Shuffling On ");
    options.cheat = false;
    options.shuffle = false;
    EXPECT_EQ(settingsSummary(options), "-Back Button On -Cumulative Scoring On ");
}

TEST(StudentOptions, LongRulesAreCutAfterAWholeRule)
{
    std::string rule = "Rule\r\nMatch Category \"C\"\r\nUse ALL\r\n\r\n";
    std::string rules = rule + rule + rule;
    EXPECT_EQ(wholeRulesWithin(rules, rules.size()), rules);
    EXPECT_EQ(wholeRulesWithin(rules, rules.size() - 1), rule + rule);
    EXPECT_EQ(wholeRulesWithin(rules, rule.size()), rule);
    EXPECT_EQ(wholeRulesWithin(rules, rule.size() - 1), "");
}

TEST(StudentOptions, OptionsAndRulesAreWrittenIntoThePlayCopy)
{
    struct Case {
        AnswerDisplay answers;
        const char* correct;
        const char* incorrect;
    };
    const Case cases[] = {
        { AnswerDisplay::Always, "1", "1" },
        { AnswerDisplay::OnlyIfIncorrect, "0", "1" },
        { AnswerDisplay::Never, "0", "0" },
    };
    for (const Case& c : cases) {
        TempFolder temp;
        PackageFixture package(temp.folder());
        package.writeTestFolder(1, { "Test", "About it", { "A" } });
        std::string folder = package.folder(1);
        base::Random random;
        base::Clock clock;
        data::Scrambler writer(random, clock, data::ScramblerVariant::Launcher);

        StudentOptions options;
        options.answers = c.answers;
        options.enableBack = false;
        options.showScore = false;
        ASSERT_TRUE(writeGenerationRules(folder, "", true, writer).ok());
        auto summary = doApplyStudentConfig(folder, options, writer);
        ASSERT_TRUE(summary.ok());
        EXPECT_EQ(*summary, "-Show Answers On -Question Shuffling On ");

        data::TestHeader header = headerOf(folder);
        const data::Scrambler& s = package.scrambler();
        EXPECT_EQ(header.text(F::UseRules, s), "1");
        EXPECT_EQ(header.text(F::GenerationRules, s), "");
        EXPECT_EQ(header.text(F::TimeLimit, s), "0");
        EXPECT_EQ(header.text(F::ShuffleQuestions, s), "1");
        EXPECT_EQ(header.text(F::AllowBack, s), "0");
        EXPECT_EQ(header.text(F::AllowMarking, s), "0");
        EXPECT_EQ(header.text(F::AllowShowAnswers, s), "1");
        EXPECT_EQ(header.text(F::ShowScore, s), "0");
        EXPECT_EQ(header.text(F::FeedbackCorrect, s), c.correct);
        EXPECT_EQ(header.text(F::PictureCorrect, s), c.correct);
        EXPECT_EQ(header.text(F::FeedbackIncorrect, s), c.incorrect);
        EXPECT_EQ(header.text(F::PictureIncorrect, s), c.incorrect);
        EXPECT_EQ(header.text(F::Description, s), "About it");  // untouched fields stay
    }
}

TEST(StudentOptions, AMissingHeaderIsAnError)
{
    TempFolder temp;
    base::Random random;
    base::Clock clock;
    data::Scrambler writer(random, clock, data::ScramblerVariant::Launcher);
    EXPECT_FALSE(doApplyStudentConfig(temp.folder(), StudentOptions {}, writer).ok());
    EXPECT_FALSE(writeGenerationRules(temp.folder(), "", true, writer).ok());
}
