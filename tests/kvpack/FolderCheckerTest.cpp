#include "PackTestEnv.h"

#include "data/ScriptFile.h"
#include "pack/FolderChecker.h"
#include "pack/FolderDumper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using namespace kv::data;
using namespace kv::pack;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

// Rewrites byte `at` of a file.
void poke(const fs::path& path, std::size_t at, char value)
{
    std::string bytes = readText(path);
    bytes[at] = value;
    writeText(path, bytes);
}

// The offset of the last byte of a stored value (before its padding) in record `n` of kvqd.dat.
std::size_t lastValueByte(const fs::path& file, int n, QuestionField f, int index = 1)
{
    std::string bytes = readText(file);
    const RecordField& field = QuestionRecord::field(f);
    std::size_t start = (n - 1) * QuestionRecord::kSize + field.offset + field.width * (index - 1);
    std::size_t last = bytes.find_last_not_of(' ', start + field.width - 1);
    return last;
}

template<typename Record>
void rewrite(const fs::path& file, const PackTestEnv& env, int n, const std::function<void(Record&)>& change)
{
    std::string bytes = readText(file);
    Record r;
    ASSERT_TRUE(r.setBytes(bytes.substr((n - 1) * Record::kSize, Record::kSize)).ok());
    change(r);
    bytes.replace((n - 1) * Record::kSize, Record::kSize, r.bytes());
    writeText(file, bytes);
    (void)env;
}

}

TEST(FolderChecker, BuiltFolderIsClean)
{
    PackTestEnv env;
    TempFolder temp;
    fs::path folder = buildSmall(env, temp);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(joined(FolderChecker::check(FolderImage::load(folder), env.scrambler)), "");
}

TEST(FolderChecker, NamesEveryDamageWithItsRecordAndField)
{
    PackTestEnv env;
    const Scrambler& s = env.scrambler;
    using Damage = std::function<void(const fs::path&)>;
    struct Case {
        const char* what;
        Damage damage;
        std::string problem;
    } cases[] = {
        { "question file cut", [](const fs::path& f) { fs::resize_file(f / "kvqd.dat", 2 * 9188 - 100); },
            "kvqd.dat: 18276 bytes long, not a whole number of 9188-byte records (1 whole, 9088 bytes left over)" },
        { "header cut", [](const fs::path& f) { fs::resize_file(f / "Test.dat", 15000); }, "Test.dat: 15000 bytes long; a header is 15925 bytes" },
        { "header missing", [](const fs::path& f) { fs::remove(f / "Test.dat"); }, "Test.dat: the file is missing" },
        { "question file missing", [](const fs::path& f) { fs::remove(f / "kvqd.dat"); }, "kvqd.dat: the file is missing" },
        { "question file empty", [](const fs::path& f) { fs::resize_file(f / "kvqd.dat", 0); }, "kvqd.dat: the file holds no questions" },
        { "marker out of range", [](const fs::path& f) { poke(f / "kvqd.dat", 263, 'A'); },
            "kvqd.dat, question 1 (id \"Q1\"), field Category: the marker byte 65 is out of range" },
        { "trailing copy damaged",
            [](const fs::path& f) { poke(f / "kvqd.dat", lastValueByte(f / "kvqd.dat", 2, QuestionField::QuestionText), 'z'); },
            "kvqd.dat, question 2 (id \"Q2\"), field QuestionText: the trailing copy does not match" },
        { "choice flag cut",
            [](const fs::path& f) { poke(f / "kvqd.dat", lastValueByte(f / "kvqd.dat", 1, QuestionField::ChoiceCorrect, 2), ' '); },
            "kvqd.dat, question 1 (id \"Q1\"), field ChoiceCorrect(2): too short" },
        { "NUL inside a value", [](const fs::path& f) { poke(f / "kvqd.dat", 9188 + 3573 + 2, '\0'); },
            "question 2 (id \"Q2\"), field QuestionText: character 2 (byte 0) does not decode" },
        { "colour out of range", [](const fs::path& f) { poke(f / "Test.dat", 15752 + 1, 1); },
            "Test.dat, header, field TextColor: colour part 1 is 256, outside 0 to 255" },
        { "script missing", [](const fs::path& f) { fs::remove(f / "SCR_"); }, "SCR_: the file is missing" },
        { "script of another test", [](const fs::path& f) { writeText(f / "SCR_", ScriptFile::encodeTagged("onstart\r\n", "Other")); },
            "SCR_: the script does not carry the integrity tag of this test (TestName \"Small\")" },
        { "script not encoded", [](const fs::path& f) { writeText(f / "SCR_", "onstart\r\n"); },
            "SCR_: byte 0 is not in the script encoding" },
        { "exhibit missing", [](const fs::path& f) { fs::remove(f / "pic.gif"); },
            "kvqd.dat, question 1 (id \"Q1\"), field Exhibit: names the file \"pic.gif\", which is missing" },
        { "text file missing", [](const fs::path& f) { fs::remove(f / "q2.txt"); },
            "kvqd.dat, question 2 (id \"Q2\"), field QuestionText: names the file \"q2.txt\", which is missing" },
        { "include missing", [](const fs::path& f) { fs::remove(f / "more.kvs"); }, "SCR_: the include file \"more.kvs\" is missing" },
        { "folder in session", [](const fs::path& f) { fs::copy_file(f / "kvqd.dat", f / "OrigQ.dat"); },
            "OrigQ.dat: the folder is in session (2 questions of the bank wait in OrigQ.dat)" },
        { "bank name taken by a folder", [](const fs::path& f) { fs::create_directory(f / "OrigQ.dat"); },
            "OrigQ.dat: not a file (a folder or other entry has its name)" },
        { "bank cut short", [](const fs::path& f) { writeText(f / "OrigQ.dat", std::string(9188 + 100, ' ')); },
            "OrigQ.dat: not a whole number of 9188-byte records (100 bytes left over)" },
        { "logo missing",
            [&](const fs::path& f) { rewrite<TestHeader>(f / "Test.dat", env, 1, [&](TestHeader& h) { (void)h.setText(HeaderField::LogoImage, "gif", s); }); },
            "Test.dat, header, field LogoImage: names the file \"logo.gif\", which is missing" },
        { "compile type DEV",
            [&](const fs::path& f) { rewrite<TestHeader>(f / "Test.dat", env, 1, [&](TestHeader& h) { (void)h.setText(HeaderField::CompileType, "DEV", s); }); },
            "Test.dat, header, field CompileType: \"DEV\" marks a test that is not compiled" },
        { "weight not a digit",
            [&](const fs::path& f) { rewrite<QuestionRecord>(f / "kvqd.dat", env, 2, [&](QuestionRecord& q) { (void)q.setText(QuestionField::Weight, "12", s); }); },
            "kvqd.dat, question 2 (id \"Q2\"), field Weight: \"12\" is not a weight from 0 to 9" },
        { "question script without last line end",
            [&](const fs::path& f) {
                rewrite<QuestionRecord>(f / "kvqd.dat", env, 1, [&](QuestionRecord& q) { (void)q.setText(QuestionField::QuestionScript, "onview\r\nend onview", s); });
            },
            "kvqd.dat, question 1 (id \"Q1\"), field QuestionScript: the last line has no line end" },
    };
    for (const Case& c : cases) {
        TempFolder temp;
        fs::path folder = buildSmall(env, temp);
        ASSERT_FALSE(folder.empty());
        c.damage(folder);
        std::string problems = joined(FolderChecker::check(FolderImage::load(folder), s));
        EXPECT_THAT(problems, HasSubstr(c.problem)) << c.what;
    }
}

// Truncated and random files give problems, never a crash, in check and in dump.
TEST(FolderChecker, SurvivesTruncatedAndRandomFiles)
{
    PackTestEnv env;
    TempFolder temp;
    fs::path folder = buildSmall(env, temp);
    ASSERT_FALSE(folder.empty());
    const std::string header = readText(folder / "Test.dat");
    const std::string questions = readText(folder / "kvqd.dat");
    const std::string script = readText(folder / "SCR_");
    base::Random noise;
    noise.setFixedSeed(99);
    auto garbage = [&](std::size_t size) {
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = static_cast<char>(noise.between(0, 255));
        return bytes;
    };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        switch (round % 4) {
        case 0:  // cut every file somewhere
            writeText(folder / "Test.dat", header.substr(0, noise.between(0, int(header.size()))));
            writeText(folder / "kvqd.dat", questions.substr(0, noise.between(0, int(questions.size()))));
            writeText(folder / "SCR_", script.substr(0, noise.between(0, int(script.size()))));
            break;
        case 1:  // whole records of noise
            writeText(folder / "Test.dat", garbage(TestHeader::kSize));
            writeText(folder / "kvqd.dat", garbage(QuestionRecord::kSize * noise.between(0, 3)));
            writeText(folder / "SCR_", garbage(noise.between(0, 500)));
            break;
        case 2:  // good records with noise sprinkled in
        {
            std::string h = header, q = questions;
            for (int i = 0; i < 40; ++i) {
                h[noise.between(0, int(h.size()) - 1)] = static_cast<char>(noise.between(0, 255));
                q[noise.between(0, int(q.size()) - 1)] = static_cast<char>(noise.between(0, 255));
            }
            writeText(folder / "Test.dat", h);
            writeText(folder / "kvqd.dat", q);
            writeText(folder / "SCR_", ScriptFile::encode(garbage(50)));
            break;
        }
        default:  // noise of any length
            writeText(folder / "Test.dat", garbage(noise.between(0, 20000)));
            writeText(folder / "kvqd.dat", garbage(noise.between(0, 30000)));
            writeText(folder / "SCR_", garbage(noise.between(0, 100)));
        }
        FolderImage image = FolderImage::load(folder);
        std::vector<std::string> problems = FolderChecker::check(image, env.scrambler);
        EXPECT_FALSE(problems.empty());
        auto dumped = FolderDumper::dump(image, env.scrambler, env.clock);
        if (dumped)
            (void)env.read(*dumped);  // may be refused, must not crash
    }
}

TEST(FolderChecker, ScrambledValueRules)
{
    PackTestEnv env;
    auto good = env.scrambler.scramble("Paris");
    ASSERT_TRUE(good.ok());
    struct Case {
        std::string stored;
        std::string problem;  // empty: decodes
    } cases[] = {
        { *good + "     ", "" },
        { "", "" },
        { std::string(10, ' '), "" },
        { std::string(10, '\0'), "" },
        { "Paris", "the marker byte 80 is out of range" },
        { good->substr(0, good->size() - 1), "the trailing copy does not match" },
        { good->substr(0, 3), "too short" },
        { std::string("\xCA\x01\xCA\x01", 4), "" },
        { std::string("\xD1\xFA\xD1\xFA", 4), "character 1 (byte 250) does not decode" },  // 250 + 9 is beyond 255
    };
    for (const Case& c : cases) {
        std::string why = FolderChecker::scrambledValueProblem(c.stored);
        if (c.problem.empty())
            EXPECT_EQ(why, "") << c.stored;
        else
            EXPECT_THAT(why, HasSubstr(c.problem)) << c.stored;
    }
}
