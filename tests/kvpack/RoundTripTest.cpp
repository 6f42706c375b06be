#include "PackTestEnv.h"

#include "data/ScriptFile.h"
#include "pack/FolderDumper.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kv;
using namespace kv::data;
using namespace kv::pack;
namespace fs = std::filesystem;

namespace {

// Differences between two records: unscrambled texts of scrambled fields, bytes of everything else.
std::vector<std::string> differences(const FieldRecord& a, const FieldRecord& b, const Scrambler& s)
{
    std::vector<std::string> out;
    for (const RecordField& f : a.layout()) {
        for (int i = 1; i <= f.count; ++i) {
            bool same = f.kind == FieldKind::Scrambled ? a.text(f, s, i) == b.text(f, s, i) : a.rawElement(f, i) == b.rawElement(f, i);
            if (!same)
                out.push_back(std::string(f.name) + "(" + std::to_string(i) + "): \"" + a.text(f, s, i) + "\" vs \"" + b.text(f, s, i) + "\"");
        }
    }
    return out;
}

// Dumps `folder`, builds the dump into `again` and expects the same test there.
void expectRoundTrip(const PackTestEnv& env, const fs::path& folder, const fs::path& again)
{
    FolderImage first = FolderImage::load(folder);
    auto dumped = FolderDumper::dump(first, env.scrambler, env.clock);
    ASSERT_TRUE(dumped.ok()) << dumped.message();
    auto rebuilt = env.read(*dumped, "/nonexistent");  // the dump names its own folder
    ASSERT_TRUE(rebuilt.ok()) << rebuilt.message() << "\n" << *dumped;
    ASSERT_TRUE(FolderWriter::write(*rebuilt, again, env.scrambler).ok());
    FolderImage second = FolderImage::load(again);

    ASSERT_TRUE(first.header && second.header);
    for (const std::string& d : differences(*first.header, *second.header, env.scrambler))
        ADD_FAILURE() << "header " << d;
    ASSERT_EQ(first.questions.size(), second.questions.size());
    for (std::size_t i = 0; i < first.questions.size(); ++i) {
        for (const std::string& d : differences(first.questions[i], second.questions[i], env.scrambler))
            ADD_FAILURE() << "question " << i + 1 << " " << d;
    }
    ASSERT_TRUE(first.storedScript && second.storedScript);
    EXPECT_EQ(ScriptFile::decode(*first.storedScript), ScriptFile::decode(*second.storedScript));
    EXPECT_EQ(first.otherFiles, second.otherFiles);
    EXPECT_EQ(first.options.allowResume, second.options.allowResume);
    for (const std::string& name : first.otherFiles)
        EXPECT_EQ(readText(folder / name), readText(again / name)) << name;
}

}

TEST(RoundTrip, DemoTestBuildsTheSameFolderFromItsDump)
{
    PackTestEnv env;
    TempFolder temp;
    auto test = SourceReader(env.scrambler, env.clock).read(KV_SOURCE_DIR "/examples/demo/test.yaml");
    ASSERT_TRUE(test.ok()) << test.message();
    fs::path one = fs::path(temp.path()) / "one";
    ASSERT_TRUE(FolderWriter::write(*test, one, env.scrambler).ok());
    expectRoundTrip(env, one, fs::path(temp.path()) / "two");
}

// Printing straight from the folder, a record at a time, gives the same text
// as printing the folder read whole.
TEST(RoundTrip, ADumpReadingRecordsAsItGoesPrintsTheSame)
{
    PackTestEnv env;
    TempFolder temp;
    auto test = SourceReader(env.scrambler, env.clock).read(KV_SOURCE_DIR "/examples/demo/test.yaml");
    ASSERT_TRUE(test.ok()) << test.message();
    ASSERT_GT(test->questions.size(), 1u);
    fs::path one = fs::path(temp.path()) / "one";
    ASSERT_TRUE(FolderWriter::write(*test, one, env.scrambler).ok());

    auto whole = FolderDumper::dump(FolderImage::load(one), env.scrambler, env.clock);
    ASSERT_TRUE(whole.ok()) << whole.message();
    FolderImage onDisk = FolderImage::load(one, false);
    EXPECT_TRUE(onDisk.questions.empty());
    std::ostringstream streamed;
    ASSERT_TRUE(FolderDumper::dump(onDisk, env.scrambler, env.clock, streamed).ok());
    EXPECT_EQ(streamed.str(), *whole);
}

// A folder as another tool might leave it: awkward texts, odd flag values and
// reserved bytes full of data must all come back from a dump.
TEST(RoundTrip, AwkwardValuesAndReservedBytesSurviveADump)
{
    PackTestEnv env;
    TempFolder temp;
    fs::path one = buildSmall(env, temp);
    ASSERT_FALSE(one.empty());
    FolderImage image = FolderImage::load(one);
    const Scrambler& s = env.scrambler;

    const char* texts[] = {
        "He said \"hi\": ok",
        "line one\r\n  indented two\r\n\tthree with a tab\r\n\r\n\r\nafter empty lines",
        "# not a comment",
        "- not a list",
        "null",
        "~",
        "true",
        "Caf\xE9 \x80 \x81\x8D\x8F\x90\x9D \xFF",
        "ends with a colon:",
        "a\rlone CR",
        "first\r\n   \r\nblank-only line between",
        "'quoted'",
        "[1, 2]",
        "{a: b}",
        "@ * ! | > ? % & ` \\\\backslashes",
        "x\x0By",  // a control character that can be stored
        "\r\n  starts with a line break and an indented line",
    };
    QuestionRecord& q = image.questions[0];
    int n = 0;
    for (const char* t : texts) {
        ++n;
        ASSERT_TRUE(q.setText(QuestionField::QuestionText, t, s).ok());
        ASSERT_TRUE(q.setText(QuestionField::Explanation, t, s).ok());
        ASSERT_TRUE(q.setText(QuestionField::Choices, t, s, 1 + n % 8).ok());
        ASSERT_TRUE(image.header->setText(HeaderField::Description, t, s).ok());
        ASSERT_TRUE(image.header->setText(HeaderField::HeaderReserved10, t, s).ok());
        ASSERT_TRUE(q.setText(QuestionField::QuestionType, "7", s).ok());
        ASSERT_TRUE(q.setText(QuestionField::AnsweredCorrectly, "1", s).ok());
        ASSERT_TRUE(q.setText(QuestionField::PartialCredit, "", s).ok());
        std::string reserved;
        for (int b = 0; b < 45; ++b)
            reserved += static_cast<char>((b * 37 + n) % 256);
        q.setRawElement(QuestionRecord::field(QuestionField::Reserved3), reserved);
        q.setRawElement(QuestionRecord::field(QuestionField::ChoiceSpare), "ab\xFF", 3);
        image.header->setColour(HeaderField::TextColor, { 7, 8, 9 });

        std::string questions;
        for (const QuestionRecord& r : image.questions)
            questions += r.bytes();
        writeText(one / "kvqd.dat", questions);
        writeText(one / "Test.dat", image.header->bytes());
        SCOPED_TRACE(t);
        expectRoundTrip(env, one, fs::path(temp.path()) / ("again" + std::to_string(n)));
    }
}

// A test that forbids continuing an interrupted session says so in the
// options file beside Test.dat; the records stay as they are, and a dump
// gives the setting back.
TEST(RoundTrip, AllowResumeTravelsInTheOptionsFile)
{
    PackTestEnv env;
    TempFolder temp;
    auto test = env.read("header:\n  test_name: Exam\n  allow_resume: false\n"
                         "questions:\n  - id: \"1\"\n    text: Sure?\n    choices:\n      - text: \"Yes\"\n        correct: true\n      - \"No\"\n");
    ASSERT_TRUE(test.ok()) << test.message();
    fs::path one = fs::path(temp.path()) / "one";
    ASSERT_TRUE(FolderWriter::write(*test, one, env.scrambler).ok());
    EXPECT_EQ(readText(one / "TestOptions.ini"), "AllowResume=0\r\n");
    FolderImage image = FolderImage::load(one);
    EXPECT_FALSE(image.options.allowResume);
    EXPECT_TRUE(image.otherFiles.empty());
    auto dumped = FolderDumper::dump(image, env.scrambler, env.clock);
    ASSERT_TRUE(dumped.ok());
    EXPECT_NE(dumped->find("  allow_resume: false\n"), std::string::npos) << *dumped;
    expectRoundTrip(env, one, fs::path(temp.path()) / "two");

    // The default needs no file.
    auto open = env.read("header:\n  test_name: Quiz\n  allow_resume: true\n"
                         "questions:\n  - id: \"1\"\n    text: Sure?\n    choices:\n      - text: \"Yes\"\n        correct: true\n      - \"No\"\n");
    ASSERT_TRUE(open.ok()) << open.message();
    fs::path three = fs::path(temp.path()) / "three";
    ASSERT_TRUE(FolderWriter::write(*open, three, env.scrambler).ok());
    EXPECT_FALSE(fs::exists(three / "TestOptions.ini"));
}

// Files of the folder whose names are not UTF-8 (a Windows-1252 name copied
// byte for byte) or have characters Windows-1252 cannot hold: the dump still
// builds. The first is named by its characters, the second, which no test
// text can name, is left out with a comment that says so.
TEST(RoundTrip, OtherFilesNamedInOtherEncodingsStillBuild)
{
    PackTestEnv env;
    TempFolder temp;
    auto test = env.read("header:\n  test_name: Names\nquestions:\n  - text: Q\n    choices:\n      - text: a\n        correct: true\n");
    ASSERT_TRUE(test.ok()) << test.message();
    fs::path one = fs::path(temp.path()) / "one";
    ASSERT_TRUE(FolderWriter::write(*test, one, env.scrambler).ok());
    writeText(one / "caf\xe9.gif", "picture");
    writeText(one / "\xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb.txt", "text");  // Cyrillic

    auto dumped = FolderDumper::dump(FolderImage::load(one), env.scrambler, env.clock);
    ASSERT_TRUE(dumped.ok()) << dumped.message();
    EXPECT_NE(dumped->find("  - caf\xc3\xa9.gif\n"), std::string::npos) << *dumped;
    EXPECT_EQ(dumped->find("  - \xd1\x84"), std::string::npos) << *dumped;
    EXPECT_NE(dumped->find("# \xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb.txt"), std::string::npos) << *dumped;

    auto rebuilt = env.read(*dumped, "/nonexistent");
    ASSERT_TRUE(rebuilt.ok()) << rebuilt.message() << "\n" << *dumped;
    fs::path two = fs::path(temp.path()) / "two";
    ASSERT_TRUE(FolderWriter::write(*rebuilt, two, env.scrambler).ok());
    const bool copied = fs::exists(two / "caf\xc3\xa9.gif") || fs::exists(two / "caf\xe9.gif");
    EXPECT_TRUE(copied);
}
