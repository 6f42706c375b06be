#include "base/File.h"
#include "data/QuestionFile.h"
#include "data/TestFolder.h"
#include "data/TestHeader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "FolderFixture.h"
#include "TempFolder.h"

using namespace kv;
using namespace kv::data;
namespace fs = std::filesystem;

namespace {

struct Prompted {
    std::string title;
    std::string message;
};

}

TEST(QuestionFile, CountsWholeRecordsAndSaysWhenALengthIsNot)
{
    struct Case {
        const char* label;
        std::size_t bytes;
        int count;
        bool whole;
    };
    const Case cases[] = {
        { "empty file", 0, 0, true },
        { "one record", 9188, 1, true },
        { "three records", 3 * 9188, 3, true },
        { "truncated second record", 9188 + 100, 1, false },
        { "shorter than a record", 500, 0, false },
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string path = dir.path() + "/kvqd.dat";
        putFile(path, std::string(c.bytes, 'x'));
        QuestionFile file(path);
        ASSERT_TRUE(file.count().ok());
        EXPECT_EQ(*file.count(), c.count);
        base::Status check = file.checkWholeRecords();
        EXPECT_EQ(check.ok(), c.whole);
        if (!c.whole) {
            EXPECT_NE(check.message().find(std::to_string(c.bytes % 9188) + " bytes left over"), std::string::npos)
                << check.message();
        }
    }
}

TEST(QuestionFile, MissingFileCountsZeroButAnUnreachableOneIsAnError)
{
    TempFolder dir;
    QuestionFile missing(dir.path() + "/kvqd.dat");
    ASSERT_TRUE(missing.count().ok());
    EXPECT_EQ(*missing.count(), 0);
    EXPECT_FALSE(fs::exists(dir.path() + "/kvqd.dat"));  // counting creates nothing

    QuestionFile noFolder(dir.path() + "/gone/kvqd.dat");
    ASSERT_FALSE(noFolder.count().ok());
    EXPECT_NE(noFolder.count().message().find("gone"), std::string::npos);

    fs::create_directory(dir.path() + "/dir.dat");
    QuestionFile folderNotFile(dir.path() + "/dir.dat");
    EXPECT_FALSE(folderNotFile.count().ok());
    EXPECT_FALSE(folderNotFile.readAll().ok());
}

TEST(QuestionFile, RecordsAreReadAndWrittenWholeInPlace)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 3);
    QuestionFile file(dir.path() + "/kvqd.dat");
    ASSERT_TRUE(file.writeAll(bank).ok());
    EXPECT_EQ(fileBytes(file.path()), bytesOf(bank));

    QuestionRecord changed = makeQuestion(env.scrambler, 42);
    ASSERT_TRUE(file.write(2, changed).ok());
    auto all = file.readAll();
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0].bytes(), bank[0].bytes());
    EXPECT_EQ((*all)[1].bytes(), changed.bytes());
    EXPECT_EQ((*all)[2].bytes(), bank[2].bytes());
    EXPECT_EQ(file.read(3)->bytes(), bank[2].bytes());

    // One past the end appends; anything further, or before 1, is refused.
    ASSERT_TRUE(file.write(4, changed).ok());
    EXPECT_EQ(*file.count(), 4);
    for (int n : { 0, 6, -1 }) {
        EXPECT_FALSE(file.write(n, changed).ok()) << n;
        EXPECT_FALSE(file.read(n).ok()) << n;
    }
    EXPECT_FALSE(file.read(5).ok());
    EXPECT_EQ(*file.count(), 4);
}

TEST(TestFolder, HeaderNotFoundGivesTheMessageOfItsBox)
{
    DataEnv env;
    TempFolder dir;
    TestFolder folder(dir.path(), env.scrambler);  // without a trailing separator
    EXPECT_EQ(folder.folder(), dir.folder());
    std::string expected = "Unable to find the following test: \r\n\r\n" + dir.folder() + "test.dat";

    auto missing = folder.readHeader();
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.message(), expected);

    putFile(dir.path() + "/Test.dat", std::string(1000, 'x'));  // truncated
    ASSERT_FALSE(folder.readHeader().ok());
    EXPECT_EQ(folder.readHeader().message(), expected);

    auto header = TestHeader::withDefaults(env.scrambler, env.clock);
    ASSERT_TRUE(header.ok());
    ASSERT_TRUE(header->setText(HeaderField::GenerationRules, "<MISSED ONLY>", env.scrambler).ok());
    fs::remove(dir.path() + "/Test.dat");
    putFile(dir.path() + "/TEST.DAT", header->bytes());
    auto read = folder.readHeader();
    ASSERT_TRUE(read.ok()) << read.message();
    EXPECT_EQ(read->bytes(), header->bytes());
    EXPECT_EQ(*folder.readGenerationRules(), "<MISSED ONLY>");
}

TEST(TestFolder, WorkingFileNamesMatchWithoutRegardToCase)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 2);
    putFile(dir.path() + "/KVQD.DAT", bytesOf(bank));
    TestFolder folder(dir.folder(), env.scrambler);
    EXPECT_EQ(*folder.countQuestions(), 2);
    EXPECT_EQ(folder.readQuestion(2)->text(QuestionField::QuestionId, env.scrambler), "Q2");

    QuestionRecord current = *folder.readQuestion(1);
    ASSERT_TRUE(folder.writeOutcome(1, current, "1").ok());
    EXPECT_EQ(folder.readQuestion(1)->text(QuestionField::AnsweredCorrectly, env.scrambler), "1");
    EXPECT_EQ(current.text(QuestionField::AnsweredCorrectly, env.scrambler), "1");
    EXPECT_TRUE(sameApartFromAnswered(fileBytes(dir.path() + "/KVQD.DAT"), bytesOf(bank)));
    EXPECT_FALSE(fs::exists(dir.path() + "/kvqd.dat"));  // the existing file was written, not a second one
}

TEST(TestFolder, ResolvesFileAndBlankTexts)
{
    DataEnv env;
    TempFolder dir;
    putFile(dir.path() + "/Notes.txt", "First line\r\nSecond line");
    putFile(dir.path() + "/unix.txt", "one\ntwo\n\nfour\n");
    putFile(dir.path() + "/empty.txt", "");
    fs::create_directory(dir.path() + "/folder.txt");
    fs::create_directory(dir.path() + "/sub");
    putFile(dir.path() + "/sub/inner.txt", "inner");
    TestFolder folder(dir.folder(), env.scrambler);

    struct Case {
        const char* value;
        const char* question;     // shown as question text
        const char* explanation;  // shown as explanation
    };
    const Case cases[] = {
        { "\\\\FILE: notes.TXT  ", "First line\r\nSecond line\r\n", "First line\r\nSecond line\r\n" },
        { "\\\\file:Notes.txt\r\n", "First line\r\nSecond line\r\n", "First line\r\nSecond line\r\n" },
        { "\\\\File:unix.txt", "one\r\ntwo\r\n\r\nfour\r\n", "one\r\ntwo\r\n\r\nfour\r\n" },
        { "\\\\file: sub\\inner.txt", "inner\r\n", "inner\r\n" },
        { "\\\\file: empty.txt", "", "" },
        { "\\\\file: folder.txt", "[Question Text file not found]", "" },
        { "\\\\file: nosuch\\x.txt", "[Question Text file not found]", "" },
        { "\\\\file:   ", "[Question Text file not found]", "" },
        { "\\\\file: /etc/hostname", "[Question Text file not found]", "" },
        { "\\\\BLANK: whatever is here", "", "" },
        { "\\\\blank:", "", "" },
        { "\\\\equation: x^2", "\\\\equation: x^2", "\\\\equation: x^2" },
        { "\\\\fil", "\\\\fil", "\\\\fil" },
        { "\\file: Notes.txt", "\\file: Notes.txt", "\\file: Notes.txt" },
        { "Plain question text", "Plain question text", "Plain question text" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(folder.resolveText(c.value, TextKind::QuestionText), c.question);
        EXPECT_EQ(folder.resolveText(c.value, TextKind::Explanation), c.explanation);
    }
    EXPECT_FALSE(fs::exists(dir.path() + "/nosuch"));
}

// A "\\file:" name is a file of the test folder: one that climbs out of it
// is neither read nor created, wherever it points.
TEST(TestFolder, TextFilesOutsideTheFolderAreRefused)
{
    DataEnv env;
    TempFolder outer;
    const std::string dir = outer.path() + "/test";
    fs::create_directories(dir + "/sub");
    putFile(outer.path() + "/secret.txt", "secret");
    putFile(dir + "/sub/inner.txt", "inner");
    TestFolder folder(dir + "/", env.scrambler);

    for (const char* value : { "\\\\file: ..\\secret.txt", "\\\\file: sub/../../secret.txt", "\\\\file: ../made.txt",
             "\\\\file: sub\\..\\..\\test\\sub\\inner.txt" }) {
        SCOPED_TRACE(value);
        EXPECT_EQ(folder.resolveText(value, TextKind::QuestionText), "[Question Text file not found]");
        EXPECT_EQ(folder.resolveText(value, TextKind::Explanation), "");
    }
    EXPECT_FALSE(fs::exists(outer.path() + "/made.txt"));
    EXPECT_EQ(folder.resolveText("\\\\file: sub\\inner.txt", TextKind::QuestionText), "inner\r\n");
}

TEST(TestFolder, TextFilesTooLargeToShowAreNamedInstead)
{
    DataEnv env;
    TempFolder dir;
    TestFolder folder(dir.folder(), env.scrambler);
    const std::string line(99, 'x');
    std::string largest;
    while (largest.size() + 101 <= kLargestTextFile)
        largest += line + "\r\n";
    putFile(dir.folder() + "largest.txt", largest);
    putFile(dir.folder() + "huge.txt", largest + std::string(kLargestTextFile, 'y'));
    EXPECT_EQ(folder.resolveText("\\\\file:largest.txt", TextKind::QuestionText), largest);
    EXPECT_EQ(folder.resolveText("\\\\file:huge.txt", TextKind::QuestionText),
              "[Question Text file too large to show: huge.txt]");
    EXPECT_EQ(folder.resolveText("\\\\file:huge.txt", TextKind::Explanation), "[Text file too large to show: huge.txt]");
}

TEST(TestFolder, MissingTextFileIsCreatedEmpty)
{
    DataEnv env;
    TempFolder dir;
    TestFolder folder(dir.folder(), env.scrambler);
    EXPECT_EQ(folder.resolveText("\\\\file: Later.txt", TextKind::QuestionText), "");
    ASSERT_TRUE(fs::exists(dir.path() + "/Later.txt"));
    EXPECT_EQ(fs::file_size(dir.path() + "/Later.txt"), 0u);
}

// A folder on a read-only medium: every change fails, reads go on working.
TEST(TestFolder, ReadOnlyFolderServesEverythingThatNeedsNoWrite)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 3);
    auto header = TestHeader::withDefaults(env.scrambler, env.clock);
    putFile(dir.path() + "/Test.dat", header->bytes());
    putFile(dir.path() + "/kvqd.dat", bytesOf(bank));
    putFile(dir.path() + "/text.txt", "a text");
    TestFolder folder(dir.folder(), env.scrambler);

    base::failFileChangesAfter(0);
    EXPECT_TRUE(folder.readHeader().ok());
    EXPECT_EQ(*folder.countQuestions(), 3);
    EXPECT_EQ(folder.readQuestion(3)->bytes(), bank[2].bytes());
    EXPECT_EQ(folder.resolveText("\\\\file: text.txt", TextKind::QuestionText), "a text\r\n");
    EXPECT_EQ(folder.resolveText("\\\\file: absent.txt", TextKind::QuestionText), "");
    EXPECT_EQ(folder.state(), FolderState::AtRest);
    auto recovered = folder.recoverInterruptedSession({});
    EXPECT_TRUE(recovered.ok());  // a folder at rest needs no write
    QuestionRecord current = bank[0];
    EXPECT_FALSE(folder.writeOutcome(1, current, "1").ok());
    EXPECT_FALSE(folder.finishPreparation().ok());
    base::failFileChangesAfter(-1);

    EXPECT_FALSE(fs::exists(dir.path() + "/absent.txt"));
    EXPECT_EQ(fileBytes(dir.path() + "/kvqd.dat"), bytesOf(bank));
}

TEST(TestFolder, ReadOnlyPermissionsAreHonoured)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 2);
    putFile(dir.path() + "/kvqd.dat", bytesOf(bank));
    fs::permissions(dir.path() + "/kvqd.dat", fs::perms::owner_read);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    TestFolder folder(dir.folder(), env.scrambler);
    EXPECT_EQ(*folder.countQuestions(), 2);
    EXPECT_TRUE(folder.readQuestion(2).ok());
    EXPECT_EQ(folder.resolveText("\\\\file: absent.txt", TextKind::QuestionText), "");
    fs::permissions(dir.path(), fs::perms::owner_all);
}

TEST(TestFolder, FailedReadsAreRetriedUntilTheFileIsBack)
{
    DataEnv env;
    TempFolder root;
    std::string path = root.path() + "/share/";
    auto bank = makeBank(env.scrambler, 2);
    auto header = TestHeader::withDefaults(env.scrambler, env.clock);

    struct Case {
        const char* label;
        const char* message;
        std::function<bool(TestFolder&)> read;  // true when the read succeeded
    };
    const Case cases[] = {
        { "count", kConnectionRetry, [](TestFolder& f) { auto r = f.countQuestions(); return r.ok() && *r == 2; } },
        { "question", kQuestionReadRetry,
            [&](TestFolder& f) { auto r = f.readQuestion(2); return r.ok() && r->bytes() == bank[1].bytes(); } },
        { "rules", kConnectionRetry, [](TestFolder& f) { return f.readGenerationRules().ok(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(path);  // the share is gone
        std::vector<Prompted> prompts;
        TestFolder folder(path, env.scrambler, [&](const std::string& title, const std::string& message) {
            prompts.push_back({ title, message });
            if (prompts.size() == 3) {  // the share comes back while the third message is open
                fs::create_directory(path);
                putFile(path + "kvqd.dat", bytesOf(bank));
                putFile(path + "Test.dat", header->bytes());
            }
        });
        EXPECT_TRUE(c.read(folder));
        ASSERT_EQ(prompts.size(), 3u);
        for (const Prompted& p : prompts) {
            EXPECT_EQ(p.title, "Database Syncronization Message");
            EXPECT_EQ(p.message, c.message);
        }

        // Without a prompt the failure comes back at once.
        fs::remove_all(path);
        TestFolder tool(path, env.scrambler);
        EXPECT_FALSE(c.read(tool));
    }
}

TEST(TestFolder, QuestionBeyondTheEndIsNotRetried)
{
    DataEnv env;
    TempFolder dir;
    putFile(dir.path() + "/kvqd.dat", bytesOf(makeBank(env.scrambler, 2)));
    int prompts = 0;
    TestFolder folder(dir.folder(), env.scrambler, [&](const std::string&, const std::string&) { ++prompts; });
    EXPECT_FALSE(folder.readQuestion(3).ok());
    EXPECT_EQ(prompts, 0);
}

// A working file deleted from a reachable folder is a failed read: retried
// once with the message (it may be back after OK), then given up for good.
TEST(TestFolder, WorkingFileGoneFromAReachableFolderIsToldOnceThenGivenUp)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 2);
    std::vector<std::string> messages;
    bool bringBack = false;
    TestFolder folder(dir.folder(), env.scrambler, [&](const std::string&, const std::string& message) {
        messages.push_back(message);
        if (bringBack)
            putFile(dir.path() + "/kvqd.dat", bytesOf(bank));
    });
    auto gone = folder.readQuestion(2);
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.error().code, kWorkingFileGone);
    EXPECT_EQ(messages, std::vector<std::string> { kQuestionReadRetry });

    messages.clear();
    bringBack = true;
    auto back = folder.readQuestion(2);
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back->bytes(), bank[1].bytes());
    EXPECT_EQ(messages.size(), 1u);
}

TEST(TestFolder, FinishingThePreparationSwapsTheSetIn)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 4);
    std::vector<QuestionRecord> set { bank[2], bank[0] };
    putFile(dir.path() + "/kvqd.dat", bytesOf(bank));
    putFile(dir.path() + "/ToUse.dat", bytesOf(set));
    TestFolder folder(dir.folder(), env.scrambler);

    ASSERT_TRUE(folder.finishPreparation().ok());
    EXPECT_EQ(folder.state(), FolderState::InSession);
    EXPECT_EQ(fileBytes(dir.path() + "/kvqd.dat"), bytesOf(set));
    EXPECT_EQ(fileBytes(dir.path() + "/OrigQ.dat"), bytesOf(bank));
    EXPECT_FALSE(fs::exists(dir.path() + "/ToUse.dat"));

    // A second finish would copy the session set over the bank: refused, nothing changes.
    putFile(dir.path() + "/ToUse.dat", bytesOf(set));
    EXPECT_FALSE(folder.finishPreparation().ok());
    EXPECT_EQ(fileBytes(dir.path() + "/OrigQ.dat"), bytesOf(bank));

    ASSERT_TRUE(folder.restoreWorkingFiles({}).ok());
    EXPECT_EQ(folder.state(), FolderState::AtRest);
    EXPECT_EQ(fileBytes(dir.path() + "/kvqd.dat"), bytesOf(bank));
}

TEST(TestFolder, FinishingWithoutAGeneratedSetStartsAnEmptySession)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 3);
    putFile(dir.path() + "/kvqd.dat", bytesOf(bank));
    TestFolder folder(dir.folder(), env.scrambler);

    base::Status finished = folder.finishPreparation();
    ASSERT_FALSE(finished.ok());
    EXPECT_NE(finished.message().find("ToUse.dat"), std::string::npos);
    EXPECT_EQ(*folder.countQuestions(), 0);  // the session start check ends this session
    EXPECT_EQ(fileBytes(dir.path() + "/OrigQ.dat"), bytesOf(bank));
    ASSERT_TRUE(folder.restoreWorkingFiles({}).ok());
    EXPECT_EQ(fileBytes(dir.path() + "/kvqd.dat"), bytesOf(bank));
}

TEST(TestFolder, EnterpriseRestoreCarriesOutcomesIntoTheBank)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 5);
    bank[3] = makeQuestion(env.scrambler, 1);  // a second "Q1": only the first one is matched
    std::vector<QuestionRecord> set { bank[2], bank[0], makeQuestion(env.scrambler, 99) };
    putFile(dir.path() + "/kvqd.dat", bytesOf(bank));
    putFile(dir.path() + "/ToUse.dat", bytesOf(set));
    TestFolder folder(dir.folder(), env.scrambler);
    ASSERT_TRUE(folder.finishPreparation().ok());

    for (int n = 1; n <= 3; ++n) {
        QuestionRecord current = *folder.readQuestion(n);
        ASSERT_TRUE(folder.writeOutcome(n, current, "1").ok());
    }
    ASSERT_TRUE(folder.restoreWorkingFiles({ .enterprise = true, .sourceFolder = {} }).ok());
    EXPECT_EQ(folder.state(), FolderState::AtRest);
    std::string after = fileBytes(dir.path() + "/kvqd.dat");
    EXPECT_TRUE(sameApartFromAnswered(after, bytesOf(bank)));
    EXPECT_EQ(answeredValues(after, env.scrambler), (std::vector<std::string> { "1", "0", "1", "0", "0" }));
    // Rewritten values are scrambled afresh, untouched records stay byte for byte.
    EXPECT_EQ(after.substr(9188, 9188), bank[1].bytes());
    EXPECT_EQ(after.substr(4 * 9188), bank[4].bytes());
}

TEST(TestFolder, RestoreOutsideEnterpriseLeavesTheBankAsItWas)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 3);
    putFile(dir.path() + "/kvqd.dat", bytesOf(bank));
    putFile(dir.path() + "/ToUse.dat", bytesOf({ bank[1] }));
    TestFolder folder(dir.folder(), env.scrambler);
    ASSERT_TRUE(folder.finishPreparation().ok());
    QuestionRecord current = *folder.readQuestion(1);
    ASSERT_TRUE(folder.writeOutcome(1, current, "1").ok());
    ASSERT_TRUE(folder.restoreWorkingFiles({ .enterprise = false, .sourceFolder = {} }).ok());
    EXPECT_EQ(fileBytes(dir.path() + "/kvqd.dat"), bytesOf(bank));
}

TEST(TestFolder, EnterpriseRestoreFromACopyUpdatesOnlyTheSourceFolder)
{
    DataEnv env;
    TempFolder source, copy;
    auto bank = makeBank(env.scrambler, 4, "1");
    putFile(source.path() + "/kvqd.dat", bytesOf(bank));
    putFile(copy.path() + "/kvqd.dat", bytesOf(bank));
    putFile(copy.path() + "/ToUse.dat", bytesOf({ bank[3], bank[1] }));
    TestFolder folder(copy.folder(), env.scrambler);
    ASSERT_TRUE(folder.finishPreparation().ok());
    QuestionRecord current = *folder.readQuestion(1);
    ASSERT_TRUE(folder.writeOutcome(1, current, "0").ok());  // Q4 missed; Q2 keeps "1"

    ASSERT_TRUE(folder.restoreWorkingFiles({ .enterprise = true, .sourceFolder = source.path() }).ok());
    EXPECT_EQ(fileBytes(copy.path() + "/kvqd.dat"), bytesOf(bank));
    EXPECT_FALSE(fs::exists(copy.path() + "/OrigQ.dat"));
    std::string updated = fileBytes(source.path() + "/kvqd.dat");
    EXPECT_TRUE(sameApartFromAnswered(updated, bytesOf(bank)));
    EXPECT_EQ(answeredValues(updated, env.scrambler), (std::vector<std::string> { "1", "1", "1", "0" }));
    EXPECT_EQ(updated.substr(0, 9188), bank[0].bytes());  // not in the session: untouched
}

TEST(TestFolder, MissedOnlyResetLeavesTheFolderAtRest)
{
    DataEnv env;
    for (bool withSource : { false, true }) {
        SCOPED_TRACE(withSource ? "with source folder" : "without source folder");
        TempFolder source, dir;
        auto bank = makeBank(env.scrambler, 3, "1");
        putFile(source.path() + "/kvqd.dat", bytesOf(bank));
        // Every question was answered correctly: the generated set is empty.
        putFile(dir.path() + "/kvqd.dat", bytesOf(bank));
        putFile(dir.path() + "/ToUse.dat", "");
        TestFolder folder(dir.folder(), env.scrambler);
        ASSERT_TRUE(folder.finishPreparation().ok());
        ASSERT_EQ(*folder.countQuestions(), 0);

        ASSERT_TRUE(folder.resetMissedOnly(withSource ? source.path() : "").ok());
        EXPECT_EQ(folder.state(), FolderState::AtRest);
        std::string reset = fileBytes((withSource ? source.path() : dir.path()) + "/kvqd.dat");
        EXPECT_TRUE(sameApartFromAnswered(reset, bytesOf(bank)));
        EXPECT_EQ(answeredValues(reset, env.scrambler), (std::vector<std::string> { "0", "0", "0" }));
        if (withSource) {
            EXPECT_EQ(fileBytes(dir.path() + "/kvqd.dat"), bytesOf(bank));  // the copy's own bank is put back
        }
    }
}

TEST(TestFolder, RestoreWithoutABankLeavesTheWorkingFile)
{
    DataEnv env;
    TempFolder dir;
    auto set = makeBank(env.scrambler, 2);
    putFile(dir.path() + "/kvqd.dat", bytesOf(set));
    TestFolder folder(dir.folder(), env.scrambler);
    for (const char* bankContent : { "<none>", "" }) {
        SCOPED_TRACE(bankContent);
        if (std::string(bankContent) != "<none>")
            putFile(dir.path() + "/OrigQ.dat", bankContent);
        ASSERT_TRUE(folder.restoreWorkingFiles({ .enterprise = true, .sourceFolder = {} }).ok());
        EXPECT_EQ(folder.state(), FolderState::AtRest);
        EXPECT_EQ(fileBytes(dir.path() + "/kvqd.dat"), bytesOf(set));
    }
}

TEST(TestFolder, ForeignAndDamagedFilesGiveErrorsNotCrashes)
{
    DataEnv env;
    TempFolder dir;
    putFile(dir.path() + "/Test.dat", std::string(TestHeader::kSize, '\xff'));
    putFile(dir.path() + "/kvqd.dat", std::string(9188 * 2 + 7, '\0'));
    TestFolder folder(dir.folder(), env.scrambler);
    auto header = folder.readHeader();
    ASSERT_TRUE(header.ok());  // garbage decodes to something, never a crash
    (void)header->text(HeaderField::CompileType, env.scrambler);
    EXPECT_EQ(*folder.countQuestions(), 2);
    EXPECT_FALSE(folder.workingFile().checkWholeRecords().ok());
    EXPECT_EQ(folder.readQuestion(2)->text(QuestionField::QuestionText, env.scrambler), "");

    TestFolder gone(dir.path() + "/no/such/folder", env.scrambler);
    EXPECT_FALSE(gone.countQuestions().ok());
    EXPECT_FALSE(gone.recoverInterruptedSession({}).ok());
    EXPECT_FALSE(gone.finishPreparation().ok());
    EXPECT_EQ(gone.resolveText("\\\\file: a.txt", TextKind::QuestionText), "[Question Text file not found]");
}
