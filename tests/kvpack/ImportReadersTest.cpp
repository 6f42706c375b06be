#include "base/Clock.h"
#include "base/Random.h"
#include "data/Scrambler.h"
#include "pack/BankSourceWriter.h"
#include "pack/CsvReader.h"
#include "pack/GiftReader.h"
#include "pack/ImportCommand.h"
#include "pack/MoodleXmlReader.h"
#include "pack/SourceReader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "TempFolder.h"

using namespace kv::pack;

namespace {

using Reader = kv::base::Result<ImportedBank> (*)(std::string_view);

struct BadInput {
    const char* what;
    Reader read;
    std::string bytes;
    const char* message;  // a part of the error
};

}

// Every refusal names the place; none gives a bank.
TEST(ImportReaders, BadInputIsRefusedWithItsPlace)
{
    const BadInput cases[] = {
        { "GIFT: answer block not closed", &GiftReader::read, "::A::Question one {=yes ~no}\n\n::B::Two\nlines {=a ~b\n",
          "line 4: the answer block \"{\" is not closed" },
        { "GIFT: title not closed", &GiftReader::read, "\n\n::Title Question {=a ~b}\n", "line 3: the title" },
        { "GIFT: bad weight", &GiftReader::read, "Q {~%fifty%a ~b}\n", "line 1: a weight must be a percentage" },
        { "GIFT: bad number", &GiftReader::read, "Q\n{#abc}\n", "line 2: \"abc\" is not a number" },
        { "GIFT: no correct answer", &GiftReader::read, "::Q1::Pick {~a ~b}\n", "question \"Q1\" has no correct answer" },
        { "GIFT: empty answer", &GiftReader::read, "Q {= ~b}\n", "line 1: an answer has no text" },
        { "GIFT: Moodle XML given as GIFT", &GiftReader::read,
          "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"essay\"/>\n</quiz>\n", "no question the suite can hold" },
        { "GIFT: Windows-1252 bytes", &GiftReader::read, "Q1 {=yes ~no}\n\nCaf\xE9 {=a ~b}\n",
          "line 3: byte 0xE9 is not UTF-8" },
        { "GIFT: UTF-16", &GiftReader::read, std::string("\xFF\xFEQ\0", 4), "UTF-16" },
        { "XML: broken nesting", &MoodleXmlReader::read, "<?xml version=\"1.0\"?>\n<quiz>\n<question>\n</quiz>\n",
          "line 4: </quiz> closes <question> of line 3" },
        { "XML: not closed", &MoodleXmlReader::read, "<quiz>\n<question type=\"truefalse\">\n",
          "is not closed" },
        { "XML: unknown entity", &MoodleXmlReader::read, "<quiz>\n<x>&bogus;</x></quiz>", "line 2: the entity \"&bogus;\"" },
        { "XML: other encoding", &MoodleXmlReader::read, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><quiz/>",
          "the encoding \"ISO-8859-1\" is not read" },
        { "XML: GIFT given as XML", &MoodleXmlReader::read, "// comment\n::Q::A {=b ~c}\n", "not an XML file" },
        { "XML: another root", &MoodleXmlReader::read, "<html><body/></html>", "not <quiz>" },
        { "XML: bad fraction", &MoodleXmlReader::read,
          "<quiz>\n<question type=\"multichoice\"><name><text>F</text></name>\n<answer fraction=\"lots\"><text>a</text></answer>\n"
          "</question></quiz>",
          "line 3: question \"F\": the fraction \"lots\" is not a number" },
        { "XML: bad base64", &MoodleXmlReader::read,
          "<quiz><question type=\"truefalse\"><name><text>P</text></name><questiontext><text>t</text>\n"
          "<file name=\"a.png\" encoding=\"base64\">@@@</file></questiontext></question></quiz>",
          "line 2: question \"P\": the file \"a.png\" is not valid base64" },
        { "CSV: missing column", &CsvReader::read, "question,choice1,choice2\nWhy?,a,b\n",
          "line 1: the header row has no column \"correct\"" },
        { "CSV: too many fields", &CsvReader::read, "question,correct\nA,b\nC,d,e\n", "line 3: 3 fields" },
        { "CSV: bad choice", &CsvReader::read, "question,choice1,choice2,correct\nQ,a,b,C\n",
          "line 2, column \"correct\": \"C\" names no choice" },
        { "CSV: bad weight", &CsvReader::read, "question,correct,weight\nQ,x,12\n", "line 2, column \"weight\"" },
        { "CSV: open quote", &CsvReader::read, "question,correct\n\"Q,x\n", "line 2: a quoted field is not closed" },
        { "CSV: XML given as CSV", &CsvReader::read, "<?xml version=\"1.0\"?>\n<quiz/>\n", "has no column \"question\"" },
    };
    for (const BadInput& c : cases) {
        auto bank = c.read(c.bytes);
        ASSERT_FALSE(bank.ok()) << c.what;
        EXPECT_NE(bank.message().find(c.message), std::string::npos) << c.what << ": " << bank.message();
    }
}

TEST(ImportReaders, PartialCreditLevelIsTheNearestShare)
{
    const std::pair<double, int> cases[] = { { 0.5, 3 }, { 1.0 / 3, 2 }, { 0.25, 1 }, { 0.2, 1 }, { 0.7, 4 },
        { 0.75, 5 }, { 0.9, 6 }, { 0, 0 }, { -0.5, 0 } };
    for (auto [share, level] : cases)
        EXPECT_EQ(partialCreditLevelFor(share), level) << share;
}

TEST(ImportReaders, GiftEscapesCommentsAndHtml)
{
    auto bank = GiftReader::read("// a comment {=not a question}\n"
                                 "::Esc\\:aped:: [html]<p>Is 1 \\= 1 &amp; 2\\~2?</p>{T}\n"
                                 "\n"
                                 "// another\n"
                                 "Semicolons; and \\{braces\\} {=yes ~no}\n");
    ASSERT_TRUE(bank.ok()) << bank.message();
    ASSERT_EQ(bank->questions.size(), 2u);
    EXPECT_EQ(bank->questions[0].name, "Esc:aped");
    EXPECT_EQ(bank->questions[0].text, "Is 1 = 1 & 2~2?");
    EXPECT_EQ(bank->questions[0].line, 2);
    EXPECT_EQ(bank->questions[1].text, "Semicolons; and {braces}");
    EXPECT_EQ(bank->questions[1].line, 5);
}

// A picture name from the file can name no place outside the output folder.
TEST(ImportReaders, EmbeddedFileNamesStayInTheFolder)
{
    TempFolder work;
    std::string xml = "<quiz><question type=\"truefalse\"><name><text>P</text></name>"
                      "<questiontext><text>t</text><file name=\"../../%2e%2e%2fevil.png\" encoding=\"base64\">aGk=</file>"
                      "</questiontext><answer fraction=\"100\"><text>true</text></answer></question></quiz>";
    std::string input = work.folder() + "bank.xml";
    std::ofstream(input) << xml;
    std::filesystem::create_directory(work.folder() + "out");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(ImportCommand::run({ "moodle-xml", input, work.folder() + "out/bank.yaml" }, out, err), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(work.folder() + "out/evil.png"));
    EXPECT_FALSE(std::filesystem::exists(work.folder() + "evil.png"));

    // Names that differ only in case, a name the programs use themselves, and
    // the source's own name: each picture is kept under a name of its own.
    auto picture = [](const char* name, const char* base64) {
        return std::string("<file name=\"") + name + "\" encoding=\"base64\">" + base64 + "</file>";
    };
    std::ofstream(input) << "<quiz><question type=\"truefalse\"><name><text>P</text></name><questiontext><text>t</text>"
                         << picture("a.png", "b25l") << picture("A.png", "dHdv") << picture("Test.dat", "dGhyZWU=")
                         << picture("bank.yaml", "Zm91cg==")
                         << "</questiontext><answer fraction=\"100\"><text>true</text></answer></question></quiz>";
    std::filesystem::path named = work.folder() + "named";
    std::filesystem::create_directory(named);
    ASSERT_EQ(ImportCommand::run({ "moodle-xml", input, (named / "bank.yaml").string() }, out, err), 0) << err.str();
    auto content = [&](const char* name) {
        std::ifstream in(named / name);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    EXPECT_EQ(content("a.png"), "one");
    EXPECT_EQ(content("2-A.png"), "two");
    EXPECT_EQ(content("picture-Test.dat"), "three");
    EXPECT_EQ(content("picture-bank.yaml"), "four");
    EXPECT_FALSE(std::filesystem::exists(named / "Test.dat"));
    EXPECT_NE(content("bank.yaml").find("exhibit: a.png"), std::string::npos);
}

// A bank that cannot be read writes nothing, and an existing picture of
// another content is not replaced.
TEST(ImportReaders, RefusedImportWritesNothing)
{
    TempFolder work;
    std::string input = work.folder() + "bank.gift";
    std::ofstream(input) << "Q {=a ~b\n";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(ImportCommand::run({ "gift", input, work.folder() + "bank.yaml" }, out, err), 1);
    EXPECT_NE(err.str().find("bank.gift:1: the answer block"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("nothing was written"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(work.folder() + "bank.yaml"));

    std::string xml = work.folder() + "pic.xml";
    std::ofstream(xml) << "<quiz><question type=\"truefalse\"><name><text>P</text></name>"
                          "<questiontext><text>t</text><file name=\"a.png\" encoding=\"base64\">aGk=</file>"
                          "</questiontext><answer fraction=\"100\"><text>true</text></answer></question></quiz>";
    std::ofstream(work.folder() + "a.png") << "mine";
    EXPECT_EQ(ImportCommand::run({ "moodle-xml", xml, work.folder() + "bank.yaml" }, out, err), 1);
    EXPECT_FALSE(std::filesystem::exists(work.folder() + "bank.yaml"));
    // A folder named as the source: refused before its picture is written.
    std::string other = work.folder() + "other.xml";
    std::ofstream(other) << "<quiz><question type=\"truefalse\"><name><text>P</text></name>"
                            "<questiontext><text>t</text><file name=\"b.png\" encoding=\"base64\">aGk=</file>"
                            "</questiontext><answer fraction=\"100\"><text>true</text></answer></question></quiz>";
    std::filesystem::create_directory(work.folder() + "sub");
    err.str("");
    EXPECT_EQ(ImportCommand::run({ "moodle-xml", other, work.folder() + "sub" }, out, err), 1);
    EXPECT_NE(err.str().find("sub is a folder; name the file the test source goes to, such as"), std::string::npos)
        << err.str();
    EXPECT_TRUE(std::filesystem::is_empty(work.folder() + "sub"));
    EXPECT_FALSE(std::filesystem::exists(work.folder() + "b.png"));
    std::ifstream kept(work.folder() + "a.png");
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, "mine");

    // The source may not take the place of the bank it is made from, by any name.
    std::string sheet = work.folder() + "bank.csv";
    std::ofstream(sheet) << "question,correct\nQ?,a\n";
    std::filesystem::create_symlink(sheet, work.folder() + "link.yaml");
    for (std::string target : { sheet, work.folder() + "./bank.csv", work.folder() + "link.yaml" }) {
        err.str("");
        EXPECT_EQ(ImportCommand::run({ "csv", sheet, target }, out, err), 1) << target;
        EXPECT_NE(err.str().find("is the question bank itself"), std::string::npos) << err.str();
        std::ifstream bank(sheet);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(bank)), {}), "question,correct\nQ?,a\n");
    }
}

// A control character in an imported text (no shift of the field scrambler
// stores it) becomes "?" with a note, so the written source still compiles.
TEST(ImportReaders, ControlCharactersBecomeQuestionMarks)
{
    auto bank = GiftReader::read("::Odd:: What is\x01 the capital\x15 of France? {=Paris ~Lyon\x02}\n");
    ASSERT_TRUE(bank.ok()) << bank.message();
    std::string source = BankSourceWriter::write(*bank, "Odd");
    ASSERT_EQ(bank->notes.size(), 1u);
    EXPECT_EQ(bank->notes[0].text, "control characters became \"?\"");

    kv::base::Random random;
    kv::base::Clock clock;
    kv::data::Scrambler scrambler(random, clock);
    TempFolder work;
    auto test = SourceReader(scrambler, clock).readText(source, "odd.yaml", work.path());
    ASSERT_TRUE(test.ok()) << test.message() << "\n" << source;
    ASSERT_EQ(test->questions.size(), 1u);
    EXPECT_EQ(test->questions[0].text(kv::data::QuestionField::QuestionText, scrambler), "What is? the capital? of France?");
}

// Short answers: the line shown is the first answer that is no rule; a "*"
// in an answer makes it a pattern; partly right answers are listed, not kept.
TEST(ImportReaders, GiftShortAnswerKeys)
{
    auto bank = GiftReader::read("::W::A planet ending in -us? {=*us =Venus =%50%Earth}\n");
    ASSERT_TRUE(bank.ok()) << bank.message();
    ASSERT_EQ(bank->questions.size(), 1u);
    const ImportedQuestion& q = bank->questions[0];
    EXPECT_EQ(q.kind, ImportedKind::Typed);
    EXPECT_EQ(q.keyLines, std::vector<std::string> { "Venus" });
    EXPECT_EQ(q.hiddenKeyLines, (std::vector<std::string> { "*Venus", "^*us" }));
    ASSERT_EQ(bank->notes.size(), 2u);
    EXPECT_NE(bank->notes[0].text.find("\"Earth\" earns 50%"), std::string::npos) << bank->notes[0].text;
}

// The header row shows the separator: a comma, a semicolon or a tab, as a
// spreadsheet saves its sheet; a separator of another kind inside a cell is text.
TEST(ImportReaders, CsvSeparatorIsTheHeaderRows)
{
    const std::pair<const char*, const char*> sheets[] = {
        { "question,choice1,choice2,correct\nCapital of France; of Spain?,Paris\tMadrid,Lyon,1\n",
          "Capital of France; of Spain?" },
        { "question;choice1;choice2;correct\nCapital of France, of Spain?;Paris\tMadrid;Lyon;1\n",
          "Capital of France, of Spain?" },
        { "question\tchoice1\tchoice2\tcorrect\r\nCapital of France, of Spain?\tParis; Madrid\tLyon\t1\r\n",
          "Capital of France, of Spain?" },
    };
    for (auto [sheet, text] : sheets) {
        auto bank = CsvReader::read(sheet);
        ASSERT_TRUE(bank.ok()) << bank.message() << "\n" << sheet;
        ASSERT_EQ(bank->questions.size(), 1u) << sheet;
        const ImportedQuestion& q = bank->questions[0];
        EXPECT_EQ(q.text, text);
        ASSERT_EQ(q.choices.size(), 2u) << sheet;
        EXPECT_TRUE(q.choices[0].correct);
        EXPECT_EQ(q.choices[1].text, "Lyon");
    }
}

// A question the record cannot hold (more than eight choices, a text longer
// than its field) is left out with a note, as an essay is, and the source
// written from the rest builds.
TEST(ImportReaders, QuestionsTooBigForTheRecordAreLeftOut)
{
    const std::string longText(2503, 'x');
    const std::string longChoice(403, 'y');
    struct Case {
        const char* format;
        const char* file;
        std::string bytes;
        std::vector<const char*> notes;
    };
    const std::string moodleNine = "<question type=\"multichoice\"><name><text>Nine</text></name><questiontext>"
                                   "<text>Pick</text><file name=\"nine.png\" encoding=\"base64\">aGk=</file></questiontext>"
        + [] {
              std::string answers;
              for (int i = 0; i < 9; ++i)
                  answers += "<answer fraction=\"" + std::string(i ? "0" : "100") + "\"><text>" + std::to_string(i)
                      + "</text></answer>";
              return answers;
          }()
        + "</question>";
    const Case cases[] = {
        { "gift", "bank.gift",
          "::Good:: Capital of France? {=Paris ~Lyon}\n\n::Nine:: Pick {=1 ~2 ~3 ~4 ~5 ~6 ~7 ~8 ~9}\n\n"
          "::Long:: " + longText + " {=a ~b}\n\n::Wide:: Which? {=" + longChoice + " ~b}\n",
          { "bank.gift:3: question \"Nine\": 9 choices cannot be held (a question holds at most 8); left out",
            "bank.gift:5: question \"Long\": the text has 2503 characters, more than the 2502 a question holds; left out",
            "bank.gift:7: question \"Wide\": the choice has 403 characters, more than the 402 a question holds; left out" } },
        { "moodle-xml", "bank.xml",
          "<quiz>\n<question type=\"truefalse\"><name><text>Good</text></name><questiontext><text>Sky is blue"
          "</text></questiontext><answer fraction=\"100\"><text>true</text></answer><answer fraction=\"0\"><text>"
          "false</text></answer></question>\n" + moodleNine + "\n</quiz>\n",
          { "bank.xml:3: question \"Nine\": 9 answers cannot be held (a question holds at most 8); left out" } },
    };
    for (const Case& c : cases) {
        TempFolder work;
        std::ofstream(work.folder() + c.file) << c.bytes;
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(ImportCommand::run({ c.format, work.folder() + c.file, work.folder() + "bank.yaml" }, out, err), 0)
            << err.str();
        for (const char* note : c.notes)
            EXPECT_NE(err.str().find(note), std::string::npos) << note << "\n" << err.str();
        EXPECT_NE(out.str().find("(1 question, 0 pictures;"), std::string::npos) << out.str();
        EXPECT_FALSE(std::filesystem::exists(work.folder() + "nine.png"));

        kv::base::Random random;
        kv::base::Clock clock;
        kv::data::Scrambler scrambler(random, clock);
        std::ifstream written(work.folder() + "bank.yaml");
        std::string source((std::istreambuf_iterator<char>(written)), {});
        auto test = SourceReader(scrambler, clock).readText(source, "bank.yaml", work.path());
        ASSERT_TRUE(test.ok()) << test.message() << "\n" << source;
        EXPECT_EQ(test->questions.size(), 1u);
    }
}

// A category or id is one line in a source: line breaks in a sheet's cell
// (or a category path) become blanks, so the source builds.
TEST(ImportReaders, CategoryAndIdAreOneLine)
{
    TempFolder work;
    std::ofstream(work.folder() + "sheet.csv") << "question,correct,category,id\n"
                                                  "Capital of France?,Paris,\"Europe\r\nWest\",\"q\n7\"\n";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(ImportCommand::run({ "csv", work.folder() + "sheet.csv", work.folder() + "sheet.yaml" }, out, err), 0)
        << err.str();
    kv::base::Random random;
    kv::base::Clock clock;
    kv::data::Scrambler scrambler(random, clock);
    std::ifstream written(work.folder() + "sheet.yaml");
    std::string source((std::istreambuf_iterator<char>(written)), {});
    auto test = SourceReader(scrambler, clock).readText(source, "sheet.yaml", work.path());
    ASSERT_TRUE(test.ok()) << test.message() << "\n" << source;
    ASSERT_EQ(test->questions.size(), 1u);
    EXPECT_EQ(test->questions[0].text(kv::data::QuestionField::Category, scrambler), "Europe West");
    EXPECT_EQ(test->questions[0].text(kv::data::QuestionField::QuestionId, scrambler), "q 7");
}
