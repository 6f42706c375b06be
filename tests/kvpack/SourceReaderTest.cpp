#include "PackTestEnv.h"

#include "data/QuestionRecord.h"
#include "data/TestHeader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::data;
using testing::HasSubstr;

namespace {

// A source of one question around `questionLines`, and `headerLines` under "header:".
std::string source(const std::string& headerLines, const std::string& questionLines)
{
    return "header:\n  test_name: T\n" + headerLines + "questions:\n  - id: A\n" + questionLines;
}

const char* kChoices = "    choices:\n      - text: yes\n        correct: true\n      - no\n";

}

TEST(SourceReader, HeaderSettingsLandInTheirFields)
{
    PackTestEnv env;
    auto test = env.read(source("  TotalPoints: 250\n"
                                "  passing_score: 80\n"
                                "  allow_back: false\n"
                                "  show_score: \"0\"\n"
                                "  sound_correct: 1\n"
                                "  question_count: ALL\n"
                                "  title_bar_color: [1, 2, 255]\n"
                                "  help_text: |\n    Line one\n    Line two\n"
                                "  description: Café – €5\n",
        kChoices));
    ASSERT_TRUE(test.ok()) << test.message();
    const TestHeader& h = test->header;
    const Scrambler& s = env.scrambler;
    struct Case {
        HeaderField field;
        std::string value;
    } cases[] = {
        { HeaderField::TestName, "T" },
        { HeaderField::TotalPoints, "250" },
        { HeaderField::PassingScore, "80" },
        { HeaderField::AllowBack, "0" },
        { HeaderField::ShowScore, "0" },
        { HeaderField::SoundCorrect, "1" },
        { HeaderField::QuestionCount, "ALL" },
        { HeaderField::HelpText, "Line one\r\nLine two" },      // CR LF inside, the block's last line end dropped
        { HeaderField::Description, "Caf\xE9 \x96 \x80" "5" },  // Windows-1252
        { HeaderField::CompileType, "STANDARD" },               // kvpack's own default
        { HeaderField::AllowMarking, "1" },                     // the header's default
        { HeaderField::SelectionFilter, kAnyCategoryFilter },
        { HeaderField::StampDate1, "2026-03-04" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(h.text(c.field, s), c.value) << TestHeader::field(c.field).name;
    EXPECT_EQ(h.colour(HeaderField::TitleBarColor), (Rgb { 1, 2, 255 }));
    EXPECT_EQ(h.colour(HeaderField::BackgroundColor), (Rgb { 150, 150, 150 }));
}

TEST(SourceReader, QuestionKeysLandInTheirFields)
{
    PackTestEnv env;
    auto test = env.read("header:\n  test_name: T\nquestions:\n"
                         "  - id: Q-17\n"
                         "    type: choice\n"
                         "    category: Rocks\n"
                         "    weight: 7\n"
                         "    partial_credit: 3\n"
                         "    shuffle: true\n"
                         "    text: |\n      First line\n      Second line\n"
                         "    explanation: Because.\n"
                         "    script: |\n      onview\n      answerbox off\n      end onview\n"
                         "    choices:\n      - text: A\n        correct: true\n      - B\n      - text: C\n        correct: \"1\"\n"
                         "    raw:\n      reserved1: \"4142\"\n"
                         "  - type: typed\n"
                         "    weight: 0\n"
                         "    text: Capital?\n"
                         "    answer: |\n      Paris\n      #HIDDEN\n      @paris\n");
    ASSERT_TRUE(test.ok()) << test.message();
    ASSERT_EQ(test->questions.size(), 2u);
    const QuestionRecord& q = test->questions[0];
    const Scrambler& s = env.scrambler;
    struct Case {
        QuestionField field;
        int index;
        std::string value;
    } cases[] = {
        { QuestionField::QuestionId, 1, "Q-17" },
        { QuestionField::QuestionType, 1, "1" },
        { QuestionField::Category, 1, "Rocks" },
        { QuestionField::Weight, 1, "7" },
        { QuestionField::PartialCredit, 1, "3" },
        { QuestionField::ShuffleChoices, 1, "1" },
        { QuestionField::AnsweredCorrectly, 1, "0" },
        { QuestionField::QuestionText, 1, "First line\r\nSecond line" },
        { QuestionField::Explanation, 1, "Because." },
        // A question script keeps its last line end: the client drops a last line without one.
        { QuestionField::QuestionScript, 1, "onview\r\nanswerbox off\r\nend onview\r\n" },
        { QuestionField::Choices, 1, "A" },
        { QuestionField::Choices, 2, "B" },
        { QuestionField::Choices, 4, "" },
        { QuestionField::ChoiceCorrect, 1, "1" },
        { QuestionField::ChoiceCorrect, 2, "0" },
        { QuestionField::ChoiceCorrect, 3, "1" },
        { QuestionField::ChoiceCorrect, 8, "0" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(q.text(c.field, s, c.index), c.value) << QuestionRecord::field(c.field).name << "(" << c.index << ")";
    EXPECT_EQ(q.rawElement(QuestionRecord::field(QuestionField::Reserved1)), std::string("AB") + std::string(8, '\0'));
    EXPECT_EQ(q.rawElement(QuestionRecord::field(QuestionField::Reserved5)), std::string(100, '\0'));

    const QuestionRecord& typed = test->questions[1];
    EXPECT_EQ(typed.text(QuestionField::QuestionId, s), "2");  // the position when no id is given
    EXPECT_EQ(typed.text(QuestionField::QuestionType, s), "3");
    EXPECT_EQ(typed.text(QuestionField::Choices, s, 1), "Paris\r\n#HIDDEN\r\n@paris");
    EXPECT_EQ(typed.visibleAnswerKey(s), "Paris");
}

TEST(SourceReader, ScriptIsStoredWithCrLfAndCollectsItsFiles)
{
    PackTestEnv env;
    TempFolder temp;
    writeText(std::filesystem::path(temp.path()) / "pic.gif", "GIF89a");
    writeText(std::filesystem::path(temp.path()) / "q2.txt", "Caf\xC3\xA9?\n");  // UTF-8
    writeText(std::filesystem::path(temp.path()) / "more.kvs", "#include sub/deeper.kvs\n");
    writeText(std::filesystem::path(temp.path()) / "sub" / "Deeper.KVS", "' caf\xE9\n");  // already Windows-1252
    auto test = env.read(kSmallSource, temp.path());
    ASSERT_TRUE(test.ok()) << test.message();
    EXPECT_EQ(test->script, "onstart\r\nmessage hi\r\nend onstart\r\n#INCLUDE more.kvs\r\n");
    std::map<std::string, std::string> files;
    for (const auto& f : test->files)
        files[f.name] = f.bytes;
    EXPECT_EQ(files.size(), 4u);
    EXPECT_EQ(files["pic.gif"], "GIF89a");
    EXPECT_EQ(files["q2.txt"], "Caf\xE9?\r\n");
    EXPECT_EQ(files["sub/deeper.kvs"], "' caf\xE9\n");
}

TEST(SourceReader, BadSourcesNameFileLineAndField)
{
    PackTestEnv env;
    struct Case {
        std::string yaml;
        std::string message;
    } cases[] = {
        { source("  total_point: 5\n", kChoices), "t.yaml:3: header field \"total_point\": unknown header field" },
        { source("  allow_back: maybe\n", kChoices), "t.yaml:3: header field \"allow_back\": must be true or false" },
        { source("  total_points: lots\n", kChoices), "t.yaml:3: header field \"total_points\": must be a number" },
        { source("  total_points: 0\n", kChoices), "t.yaml:3: header field \"total_points\": must be more than 0" },
        { source("  time_limit: 1.5\n", kChoices), "t.yaml:3: header field \"time_limit\": must be a whole number" },
        { source("  text_color: [1, 2]\n", kChoices), "t.yaml:3: header field \"text_color\": must be three numbers" },
        { source("  text_color: [1, 2, 256]\n", kChoices), "t.yaml:3: header field \"text_color\": a colour part" },
        { source("  test_name: U\n", kChoices), "t.yaml:3: header field \"test_name\": is given twice" },
        { source("  app_title: " + std::string(40, 'x') + "\n", kChoices),
            "t.yaml:3: header field \"app_title\": is 40 characters long; the field holds at most 37" },
        { source("", "    weight: 10\n" + std::string(kChoices)), "t.yaml:5: question 1 (id \"A\"), field \"weight\": must be a whole number from 0 to 9" },
        { source("", "    partial_credit: 7\n" + std::string(kChoices)), "t.yaml:5: question 1 (id \"A\"), field \"partial_credit\"" },
        { source("", "    typ: typed\n" + std::string(kChoices)), "t.yaml:5: question 1 (id \"A\"): unknown key \"typ\"" },
        { source("", "    type: essay\n" + std::string(kChoices)), "t.yaml:5: question 1 (id \"A\"), field \"type\": must be choice, single or typed" },
        { source("", "    text: \"arrow \xE2\x86\x92\"\n" + std::string(kChoices)),
            "t.yaml:5: question 1 (id \"A\"), field \"text\": the character \"\xE2\x86\x92\" (U+2192) has no Windows-1252 code" },
        { source("", "    text: |\n      fine\n      \xE2\x9C\x93 tick\n" + std::string(kChoices)),
            "field \"text\": line 2 of the text: the character" },
        { source("", "    choices:\n      - a\n      - b\n"), "t.yaml:4: question 1 (id \"A\"): a scored choice question needs at least one correct choice" },
        { source("", "    type: single\n    choices:\n      - text: a\n        correct: true\n      - text: b\n        correct: true\n"),
            "needs exactly one correct choice, not 2" },
        { source("", "    type: typed\n"), "t.yaml:4: question 1 (id \"A\"): a typed question needs an answer key" },
        { source("", "    answer: x\n" + std::string(kChoices)), "field \"answer\": only a typed question has an answer key" },
        { source("", "    exhibit: missing.gif\n" + std::string(kChoices)),
            "t.yaml:5: question 1 (id \"A\"), field \"exhibit\": names the file \"missing.gif\", which is not in the current folder" },
        { source("", "    exhibit: ../up.gif\n" + std::string(kChoices)), "names the file \"../up.gif\" outside the test folder" },
        { source("", "    text: '\\\\file: nothere.txt'\n" + std::string(kChoices)), "field \"text\": names the file \"nothere.txt\"" },
        { source("", std::string(kChoices)) + "  - id: A\n" + kChoices, "t.yaml:9: question 2 (id \"A\"): another question has the number 00000A" },
        { source("", std::string(kChoices)) + "scrpt: x\n", "t.yaml:9: key \"scrpt\": unknown key" },
        { source("", std::string(kChoices)) + "files: [Test.dat]\n", "t.yaml:9: files: \"Test.dat\" is a file that kvpack or the programs write" },
        { source("", std::string(kChoices)) + "script: x\nscript_file: y\n", "t.yaml:10: script_file: give either script or script_file" },
        { "header: [1\n", "t.yaml:" },
        { "- just\n- a list\n", "t.yaml:1: source: a test source is a mapping" },
        { "header:\n  test_name: T\n", "t.yaml:1: questions: a test needs at least one question" },
    };
    for (const Case& c : cases) {
        auto test = env.read(c.yaml);
        ASSERT_FALSE(test.ok()) << c.yaml;
        EXPECT_THAT(test.message(), HasSubstr(c.message)) << c.yaml;
    }
    // A name that is a folder of the source folder is said to be one.
    TempFolder temp;
    std::filesystem::create_directory(std::filesystem::path(temp.path()) / "pictures");
    auto folderNamed = env.read(source("", "    exhibit: pictures\n" + std::string(kChoices)), temp.path());
    ASSERT_FALSE(folderNamed.ok());
    EXPECT_THAT(folderNamed.message(), HasSubstr("field \"exhibit\": names \"pictures\", which is a folder in "));
}

TEST(SourceReader, ReportsEveryProblemAtOnce)
{
    PackTestEnv env;
    auto test = env.read(source("  bogus: 1\n", "    weight: x\n    choices: [a]\n"));
    ASSERT_FALSE(test.ok());
    EXPECT_THAT(test.message(), HasSubstr("t.yaml:3: header field \"bogus\""));
    EXPECT_THAT(test.message(), HasSubstr("t.yaml:6: question 1 (id \"A\"), field \"weight\""));
}

TEST(SourceReader, RefusesIncludeFilesThatIncludeEachOther)
{
    PackTestEnv env;
    TempFolder temp;
    std::filesystem::path folder = temp.path();
    writeText(folder / "a.kvs", "#INCLUDE b.kvs\n");
    writeText(folder / "b.kvs", "' loops back\n#include A.kvs\n");
    auto test = env.read(source("", kChoices) + "script: |\n  #INCLUDE a.kvs\n", folder);
    ASSERT_FALSE(test.ok());
    EXPECT_THAT(test.message(), HasSubstr("t.yaml:9: script: the include files include each other: a.kvs -> b.kvs -> A.kvs"));
}

TEST(SourceReader, ScriptFileAndSourceFolderNameFilesBesideTheSource)
{
    PackTestEnv env;
    TempFolder temp;
    std::filesystem::path folder = temp.path();
    writeText(folder / "media" / "main.kvs", "onstart\nmessage Gr\xC3\xBC\xC3\x9F Gott\nend onstart");
    writeText(folder / "media" / "Pic.GIF", "GIF89a");
    auto test = env.read(source("", "    exhibit: pictures\\pic.gif\n" + std::string(kChoices))
            + "source_folder: media\nscript_file: main.kvs\n",
        folder);
    ASSERT_FALSE(test.ok());
    EXPECT_THAT(test.message(), HasSubstr("names the file \"pictures/pic.gif\", which is not in"));

    test = env.read(source("", "    exhibit: PIC.gif\n" + std::string(kChoices)) + "source_folder: media\nscript_file: main.kvs\n", folder);
    ASSERT_TRUE(test.ok()) << test.message();
    EXPECT_EQ(test->script, "onstart\r\nmessage Gr\xFC\xDF Gott\r\nend onstart\r\n");
    ASSERT_EQ(test->files.size(), 1u);
    EXPECT_EQ(test->files[0].name, "PIC.gif");  // the name as the question writes it
    EXPECT_EQ(test->files[0].bytes, "GIF89a");
}

// A source that is not UTF-8 is named at the line of its first bad byte, not
// at an earlier character of several bytes, whether it is read from a text
// or from a file (which is read a megabyte at a time: a character may be cut
// by the end of a piece and still be whole).
TEST(SourceReader, ASourceThatIsNotUtf8IsReportedAtTheBadLine)
{
    PackTestEnv env;
    TempFolder temp;
    const std::string good = source("  description: Caf\xC3\xA9\n", kChoices);  // 9 lines
    // A first line that puts the é of "# café" below across the first megabyte's end.
    const std::string padding = "# " + std::string((1u << 20) - 9, 'x') + "\n";
    const struct {
        const char* what;
        std::string text;
        int badLine;  // 0: the source is fine
    } cases[] = {
        { "a bad byte after a good é", good + "# \xFF\n", 10 },
        { "a cut sequence at the end", good + "# \xC3", 10 },
        { "a long source, é across a piece's end", padding + "# caf\xC3\xA9\n" + good, 0 },
        { "a long source, bad at its end", padding + "# caf\xC3\xA9\n" + good + "\n\xE2\x82", 13 },
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = std::filesystem::path(temp.path()) / "t.yaml";
        writeText(file, c.text);
        auto fromText = env.read(c.text);
        auto fromFile = pack::SourceReader(env.scrambler, env.clock).read(file);
        if (c.badLine == 0) {
            EXPECT_TRUE(fromText.ok()) << c.what << ": " << fromText.message();
            EXPECT_TRUE(fromFile.ok()) << c.what << ": " << fromFile.message();
            continue;
        }
        const std::string expected = ":" + std::to_string(c.badLine) + ": source: the source is not UTF-8";
        EXPECT_EQ(fromText.message(), "t.yaml" + expected) << c.what;
        EXPECT_EQ(fromFile.message(), file.string() + expected) << c.what;
    }
}
