#include "PrepFixture.h"
#include "TempFolder.h"

#include "base/File.h"
#include "base/Path.h"
#include "data/TestFolder.h"
#include "data/TestHeader.h"
#include "prep/PrepProgress.h"
#include "prep/QuestionBankFile.h"
#include "prep/PrepRandom.h"
#include "prep/QuestionCountChooser.h"
#include "prep/QuestionSetBuilder.h"
#include "prep/TestPreparation.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <set>
#include <sys/stat.h>

using namespace kv;
using namespace kv::prep;
using namespace prepfixture;
using data::HeaderField;

namespace {

struct FakeChooser : QuestionCountChooser {
    std::string pick;  // the item the student chooses
    int shown { 0 };
    int offered { -1 };
    std::string chooseCount(const QuestionCountChoice& choice) override
    {
        ++shown;
        offered = choice.available();
        return choice.chosenCount(pick);
    }
};

struct RecordingProgress : PrepProgress {
    std::vector<std::string> messages;
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
};

class TestPreparationTest : public ::testing::Test {
protected:
    Env e;
    TempFolder temp;
    std::string folder = temp.folder();
    data::TestHeader header = *data::TestHeader::withDefaults(e.scrambler, e.clock);

    void setHeader(HeaderField f, const std::string& value) { ASSERT_TRUE(header.setText(f, value, e.scrambler).ok()); }

    // A bank of `count` questions D001.. with weights 1..9 cycling and categories "Even"/"Odd".
    std::string writeBank(int count)
    {
        std::vector<data::QuestionRecord> bank;
        for (int n = 1; n <= count; ++n) {
            bank.push_back(makeQuestion({ .id = fmt::format("D{:03}", n),
                                          .weight = std::to_string((n - 1) % 9 + 1),
                                          .category = n % 2 ? "Odd" : "Even",
                                          .choices = { "one", "two", "three" },
                                          .correct = { 2 },
                                          .shuffle = "1",
                                          .answeredCorrectly = n <= 3 ? "1" : "0" },
                                        e.scrambler));
        }
        EXPECT_TRUE(QuestionBankFile::writeAll(base::joinPath(folder, data::kWorkingFileName), bank).ok());
        return *base::readFile(base::joinPath(folder, data::kWorkingFileName));
    }

    base::Result<PrepOutcome> prepare(const PrepRequest& extra = {}, QuestionCountChooser* chooser = nullptr,
                                PrepProgress* progress = nullptr)
    {
        TestPreparation prep(e.random, e.clock, e.scrambler);
        prep.setCountChooser(chooser);
        prep.setProgress(progress);
        PrepRequest request = extra;
        request.testFolder = folder;
        return prep.prepare(request, header);
    }

    std::vector<std::string> setIds()
    {
        auto set = QuestionBankFile::readAll(base::joinPath(folder, data::kGeneratedFileName));
        EXPECT_TRUE(set.ok());
        return set ? idsOf(*set, e.scrambler) : std::vector<std::string> {};
    }

    bool exists(const char* name) { return base::fileExists(base::joinPath(folder, name)); }
};

}

TEST_F(TestPreparationTest, SelectionFilterWithTheStudentsCount)
{
    const std::string bank = writeBank(40);
    setHeader(HeaderField::SelectionFilter, "Questions from Even");
    setHeader(HeaderField::ShuffleQuestions, "0");
    FakeChooser chooser;
    chooser.pick = " 7";
    RecordingProgress progress;
    auto outcome = prepare({}, &chooser, &progress);
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    EXPECT_EQ(chooser.shown, 1);
    EXPECT_EQ(chooser.offered, 40);
    EXPECT_EQ(outcome->source, RulesSource::SelectionFilter);
    EXPECT_EQ(outcome->rulesText, "RULE 10\r\nmatch category >Even<\r\nuse  7\r\n");
    std::vector<std::string> ids = setIds();
    ASSERT_EQ(ids.size(), 7u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (const std::string& id : ids)
        EXPECT_EQ((id.back() - '0') % 2, 0) << id;
    // The bank is untouched and no intermediate file is left behind.
    EXPECT_EQ(*base::readFile(base::joinPath(folder, data::kWorkingFileName)), bank);
    for (const char* name : { kRulesFileName, kPoolFileName, "temp1", "temp2", "OrigQ.dat" })
        EXPECT_FALSE(exists(name)) << name;
    EXPECT_EQ(progress.messages.front(), "Formatting Questions ...");
    EXPECT_EQ(progress.messages[1], "Making Test:  0% done");
    EXPECT_EQ(progress.messages.back(), "Shuffling Answers");
}

TEST_F(TestPreparationTest, QuestionCountRules)
{
    struct Case {
        const char* questionCount;
        bool ask;
        const char* pick;
        std::size_t expected;
    };
    const Case cases[] = {
        { "0", false, "", 40 },     { "12", false, "", 12 },   { "", false, "", 40 },  { "ALL", false, "", 40 },
        { "0", true, "All", 40 },   { "25", true, "All", 25 }, { "25", true, " 3", 3 }, { "0", true, " 40", 40 },
        { "60", false, "", 40 },  // fewer questions than asked
    };
    writeBank(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("QuestionCount \"{}\", ask {}, pick \"{}\"", c.questionCount, c.ask, c.pick));
        setHeader(HeaderField::QuestionCount, c.questionCount);
        setHeader(HeaderField::AskQuestionCount, c.ask ? "1" : "0");
        FakeChooser chooser;
        chooser.pick = c.pick;
        auto outcome = prepare({}, &chooser);
        ASSERT_TRUE(outcome.ok()) << outcome.message();
        EXPECT_EQ(chooser.shown, c.ask ? 1 : 0);
        std::vector<std::string> ids = setIds();
        EXPECT_EQ(ids.size(), c.expected);
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), c.expected);
    }
}

TEST_F(TestPreparationTest, RulesSourcesInOrder)
{
    writeBank(20);
    setHeader(HeaderField::ShuffleQuestions, "0");
    setHeader(HeaderField::SelectionFilter, "Only weight 1");
    setHeader(HeaderField::GenerationRules, "Rule\r\nMatch Category \"Odd\"\r\nUse ALL\r\n");

    // Selection filter while UseRules is off: weight 1 is D001, D010 and D019.
    auto fromFilter = prepare();
    ASSERT_TRUE(fromFilter.ok());
    EXPECT_EQ(setIds(), (std::vector<std::string> { "D001", "D010", "D019" }));

    setHeader(HeaderField::UseRules, "1");
    auto fromRules = prepare();
    ASSERT_TRUE(fromRules.ok());
    EXPECT_EQ(fromRules->source, RulesSource::GenerationRules);
    EXPECT_EQ(setIds().size(), 10u);

    PrepRequest scripted;
    scripted.scriptRules = "rule\r\nmatch weight 9\r\nuse all";
    auto fromScript = prepare(scripted);
    ASSERT_TRUE(fromScript.ok());
    EXPECT_EQ(fromScript->source, RulesSource::Script);
    EXPECT_EQ(setIds(), (std::vector<std::string> { "D009", "D018" }));

    // Missed only, from the launcher's learning mode: D001..D003 were answered correctly.
    setHeader(HeaderField::GenerationRules, "Rule\r\nMatch ScriptTag \"<MISSED ONLY>\"\r\nUse ALL\r\n\r\n");
    ASSERT_TRUE(prepare().ok());
    std::vector<std::string> ids = setIds();
    EXPECT_EQ(ids.size(), 17u);
    EXPECT_EQ(ids.front(), "D004");
}

TEST_F(TestPreparationTest, QuestionShuffleModeOverridesTheTest)
{
    writeBank(30);
    setHeader(HeaderField::UseRules, "1");
    setHeader(HeaderField::GenerationRules, "RULE\r\nuse all");
    std::vector<std::string> bankOrder;
    for (int n = 1; n <= 30; ++n)
        bankOrder.push_back(fmt::format("D{:03}", n));
    struct Case {
        const char* testFlag;
        const char* scriptMode;
        bool shuffled;
    };
    const Case cases[] = {
        { "1", "", true }, { "0", "", false }, { "1", "off", false }, { "1", "OFF", false },
        { "0", "on", true }, { "0", "maybe", false }, { "1", "maybe", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("ShuffleQuestions {} mode \"{}\"", c.testFlag, c.scriptMode));
        setHeader(HeaderField::ShuffleQuestions, c.testFlag);
        PrepRequest request;
        request.questionShuffleMode = c.scriptMode;
        auto outcome = prepare(request);
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(outcome->questionsShuffled, c.shuffled);
        std::vector<std::string> ids = setIds();
        EXPECT_EQ(ids != bankOrder, c.shuffled);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, bankOrder);
    }
}

TEST_F(TestPreparationTest, ASeededRunRepeats)
{
    writeBank(50);
    setHeader(HeaderField::UseRules, "1");
    setHeader(HeaderField::GenerationRules, "RULE\r\nmatch weight range 2-8\r\nuse 9\r\nRULE\r\nuse 6\r\n");
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Env fresh(99);
        TestPreparation prep(fresh.random, fresh.clock, fresh.scrambler);
        auto outcome = prep.prepare({ .testFolder = folder }, header);
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(outcome->questionCount, 15);
        std::string set = *base::readFile(base::joinPath(folder, data::kGeneratedFileName));
        if (run == 0)
            first = set;
        else
            EXPECT_EQ(set, first);
    }
}

TEST_F(TestPreparationTest, UnknownFilterGivesAnEmptySetAndIgnoresOldRules)
{
    writeBank(10);
    setHeader(HeaderField::SelectionFilter, "Some of the questions");
    // Rules left by a run that stopped half-way are not used.
    ASSERT_TRUE(base::writeFileAtomic(base::joinPath(folder, "rs.TMP"), "RULE\r\nuse all\r\n").ok());
    auto outcome = prepare();
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->source, RulesSource::None);
    EXPECT_EQ(outcome->questionCount, 0);
    ASSERT_EQ(outcome->notes.size(), 1u);
    EXPECT_NE(outcome->notes[0].find("Some of the questions"), std::string::npos);
    EXPECT_TRUE(exists(data::kGeneratedFileName));
    EXPECT_EQ(*base::fileSize(base::joinPath(folder, data::kGeneratedFileName)), 0u);
    EXPECT_FALSE(exists(kRulesFileName));
}

TEST_F(TestPreparationTest, EmptyAndCutBanks)
{
    ASSERT_TRUE(base::writeFileAtomic(base::joinPath(folder, data::kWorkingFileName), "").ok());
    auto empty = prepare();
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->bankSize, 0);
    EXPECT_EQ(empty->questionCount, 0);

    // A bank cut off inside a record is refused, with nothing written, rather
    // than run with its whole records only.
    ASSERT_TRUE(base::removeFile(base::joinPath(folder, data::kGeneratedFileName)).ok());
    std::string bank = writeBank(3);
    ASSERT_TRUE(base::writeFileAtomic(base::joinPath(folder, data::kWorkingFileName), bank + "partial").ok());
    auto cut = prepare();
    ASSERT_FALSE(cut.ok());
    EXPECT_NE(cut.message().find("damaged"), std::string::npos) << cut.message();
    EXPECT_FALSE(exists(data::kGeneratedFileName));
    EXPECT_EQ(*base::fileSize(base::joinPath(folder, data::kWorkingFileName)), bank.size() + 7);
}

TEST_F(TestPreparationTest, MissingBankIsAnError)
{
    auto outcome = prepare();
    ASSERT_FALSE(outcome.ok());
    EXPECT_NE(outcome.message().find("question bank"), std::string::npos) << outcome.message();
    EXPECT_FALSE(exists(data::kGeneratedFileName));
}

TEST_F(TestPreparationTest, AFolderThatTakesNoWritesIsAnError)
{
    const std::string bank = writeBank(5);
    base::failFileChangesAfter(0);
    auto outcome = prepare();
    base::failFileChangesAfter(-1);
    ASSERT_FALSE(outcome.ok());
    EXPECT_NE(outcome.message().find("cannot be written"), std::string::npos) << outcome.message();
    EXPECT_EQ(*base::readFile(base::joinPath(folder, data::kWorkingFileName)), bank);
    EXPECT_FALSE(exists(data::kGeneratedFileName));
}

TEST_F(TestPreparationTest, ReadOnlyFolderIsAnError)
{
    writeBank(5);
    ASSERT_EQ(::chmod(temp.path().c_str(), 0555), 0);
    if (::access(temp.path().c_str(), W_OK) == 0) {
        ::chmod(temp.path().c_str(), 0755);
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    auto outcome = prepare();
    ::chmod(temp.path().c_str(), 0755);
    ASSERT_FALSE(outcome.ok());
    EXPECT_FALSE(exists(data::kGeneratedFileName));
}

TEST_F(TestPreparationTest, QuestionFilterSearchesTextFiles)
{
    std::vector<data::QuestionRecord> bank;
    bank.push_back(makeQuestion({ .id = "F1", .text = "\\\\FILE: long.txt" }, e.scrambler));
    bank.push_back(makeQuestion({ .id = "F2", .text = "A volcano question" }, e.scrambler));
    bank.push_back(makeQuestion({ .id = "F3", .text = "\\\\blank: volcano" }, e.scrambler));
    ASSERT_TRUE(QuestionBankFile::writeAll(base::joinPath(folder, data::kWorkingFileName), bank).ok());
    ASSERT_TRUE(base::writeFileAtomic(base::joinPath(folder, "Long.TXT"), "Which volcano\r\nerupted in 79?\n").ok());
    setHeader(HeaderField::UseRules, "1");
    setHeader(HeaderField::ShuffleQuestions, "0");
    setHeader(HeaderField::GenerationRules, "RULE\r\nmatch question >VOLCANO<\r\nuse all");
    ASSERT_TRUE(prepare().ok());
    EXPECT_EQ(setIds(), (std::vector<std::string> { "F1", "F2" }));
}

TEST_F(TestPreparationTest, FinishingPutsTheSetInPlaceOfTheBank)
{
    const std::string bank = writeBank(12);
    setHeader(HeaderField::QuestionCount, "5");
    TestPreparation prep(e.random, e.clock, e.scrambler);
    RecordingProgress progress;
    prep.setProgress(&progress);
    ASSERT_TRUE(prep.prepare({ .testFolder = folder }, header).ok());
    const std::string set = *base::readFile(base::joinPath(folder, data::kGeneratedFileName));
    ASSERT_TRUE(prep.finish(folder).ok());
    EXPECT_EQ(progress.messages.back(), "Finalizing Test Prep ...");
    EXPECT_EQ(*base::readFile(base::joinPath(folder, data::kWorkingFileName)), set);
    EXPECT_EQ(*base::readFile(base::joinPath(folder, data::kBankFileName)), bank);
    EXPECT_FALSE(exists(data::kGeneratedFileName));
    EXPECT_EQ(set.size(), 5 * data::QuestionRecord::kSize);
}

TEST_F(TestPreparationTest, AFolderStillInSessionIsNotPrepared)
{
    const std::string bank = writeBank(6);
    ASSERT_TRUE(base::copyFile(base::joinPath(folder, data::kWorkingFileName), base::joinPath(folder, data::kBankFileName)).ok());
    auto outcome = prepare();
    ASSERT_FALSE(outcome.ok());
    EXPECT_NE(outcome.message().find("still in session"), std::string::npos) << outcome.message();
    EXPECT_FALSE(exists(data::kGeneratedFileName));

    // An empty OrigQ.dat holds no bank: the folder is at rest.
    ASSERT_TRUE(base::writeFileAtomic(base::joinPath(folder, data::kBankFileName), "").ok());
    EXPECT_TRUE(prepare().ok());
}

// The preparation reads the bank from its file record by record; the set it
// writes is byte for byte the one the steps on the bank held in memory give
// with the same seed: the same picks, choice layouts (gaps closed, "0" flags
// drawn afresh) and question order. The larger banks span several read-ahead
// pieces and written batches, and their rules mix lines that take every match
// (their choices' shapes taken as the questions are matched, or ahead of the
// lines for the largest) with lines that pick some.
TEST_F(TestPreparationTest, SetFromTheFileIsTheSetFromTheBankInMemory)
{
    struct Case {
        int questions;
        const char* rules;
    };
    const Case cases[] = {
        { 30, "RULE\r\nmatch category >Even<\r\nuse 6\r\nRULE\r\nuse all\r\n" },
        { 300, "RULE\r\nmatch category >Odd<\r\nuse 150\r\nRULE\r\nmatch weight range 2-5\r\nuse 40\r\n"
               "RULE\r\nuse 70\r\nRULE\r\nmatch category >Even<\r\nuse all\r\n" },
        // Large enough for the first facts to be read ahead on several threads.
        { 2100, "RULE\r\nmatch weight range 2-7\r\nuse all\r\nRULE\r\nuse 300\r\n" },
        { 2100, "RULE\r\nmatch category >Odd<\r\nuse 500\r\nRULE\r\nuse all\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.questions);
        std::vector<data::QuestionRecord> bank;
        for (int n = 1; n <= c.questions; ++n) {
            std::vector<std::string> choices { "one", "", "three", "four" };
            choices.resize(static_cast<std::size_t>(2 + n % 3));
            bank.push_back(makeQuestion({ .id = fmt::format("S{:03}", n),
                                          .weight = std::to_string(n % 9),
                                          .category = n % 2 ? "Odd" : "Even",
                                          .choices = choices,
                                          .correct = { 1 },
                                          .type = n % 5 ? "1" : "3",
                                          .shuffle = n % 4 ? "1" : "0" },
                                        e.scrambler));
        }
        ASSERT_TRUE(QuestionBankFile::writeAll(base::joinPath(folder, data::kWorkingFileName), bank).ok());
        setHeader(HeaderField::UseRules, "1");
        setHeader(HeaderField::GenerationRules, c.rules);
        setHeader(HeaderField::ShuffleQuestions, "1");

        for (std::uint64_t seed : { 3u, 11u, 2026u }) {
            SCOPED_TRACE(seed);
            e.random.setFixedSeed(seed);
            auto outcome = prepare();
            ASSERT_TRUE(outcome.ok()) << outcome.message();
            const std::string written = *base::readFile(base::joinPath(folder, data::kGeneratedFileName));

            e.random.setFixedSeed(seed);
            PrepRandom draws(e.random, e.clock);
            QuestionSetBuilder builder(e.scrambler, draws);
            builder.setTextResolver([this](std::string_view text) {
                return QuestionBankFile::resolveText(folder, e.scrambler, text);
            });
            std::vector<data::QuestionRecord> set = builder.build(bank, c.rules);
            ASSERT_TRUE(builder.shuffleChoices(set).ok());
            builder.shuffleQuestions(set);
            std::string expected;
            for (const data::QuestionRecord& r : set)
                expected += r.bytes();
            EXPECT_EQ(set.size(), static_cast<std::size_t>(outcome->questionCount));
            EXPECT_TRUE(written == expected);
        }
    }
}

// The session takes the set's journal identity and point values from the
// outcome instead of reading the set again: they are what the file gives.
TEST_F(TestPreparationTest, TheOutcomeCarriesWhatTheWrittenSetGives)
{
    writeBank(40);
    setHeader(HeaderField::UseRules, "1");
    setHeader(HeaderField::GenerationRules, "RULE\r\nmatch category >Odd<\r\nuse 5\r\nRULE\r\nuse all\r\n");
    setHeader(HeaderField::ShuffleQuestions, "1");
    for (std::uint64_t seed : { 5u, 77u }) {
        SCOPED_TRACE(seed);
        e.random.setFixedSeed(seed);
        auto outcome = prepare();
        ASSERT_TRUE(outcome.ok()) << outcome.message();
        const std::string path = base::joinPath(folder, data::kGeneratedFileName);
        auto fromFile = data::SessionJournal::identify(path);
        ASSERT_TRUE(fromFile.ok());
        EXPECT_EQ(outcome->setId, *fromFile);
        auto set = QuestionBankFile::readAll(path);
        ASSERT_TRUE(set.ok());
        std::vector<std::string> weights;
        for (const data::QuestionRecord& r : *set)
            weights.push_back(r.text(data::QuestionField::Weight, e.scrambler));
        EXPECT_EQ(outcome->weights, weights);
        EXPECT_EQ(weights.size(), 40u);
    }
}
