#include "data/SessionLog.h"
#include "data/StudentAdmin.h"
#include "data/StudentFile.h"
#include "pack/ResultsReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PackTestEnv.h"

using namespace kv::pack;

// A network test's students: the progress while a test runs, the score once
// it is done; the passwords appear nowhere.
TEST(ResultsReport, StudentsWithoutPasswords)
{
    PackTestEnv env;
    TempFolder folder;
    kv::data::StudentAdmin admin(folder.folder(), env.scrambler);
    ASSERT_TRUE(admin.add("Ann Lee", "hunter2pw").ok());
    ASSERT_TRUE(admin.add("Bob", "zebra99pw", "DENY").ok());
    ASSERT_TRUE(admin.add("=cmd|calc", "formula1pw").ok());
    kv::data::StudentFile file(folder.folder(), env.scrambler);
    ASSERT_TRUE(file.logIn({ "Ann Lee", "hunter2pw" }).ok());
    ASSERT_TRUE(file.finish({ "Ann Lee", "hunter2pw" }, 87.5).ok());
    ASSERT_TRUE(file.logIn({ "=cmd|calc", "formula1pw" }).ok());

    auto results = ResultsReport::read(folder.path(), env.scrambler);
    ASSERT_TRUE(results.ok()) << results.message();
    std::string csv = ResultsReport::studentsCsv(*results);
    EXPECT_EQ(csv, "name,state,progress,score\r\n"
                   "Ann Lee,DONE,,87.5\r\n"
                   "Bob,DENY,,\r\n"
                   "'=cmd|calc,ONLINE,q-1,\r\n");
    std::string json = ResultsReport::json(*results);
    for (const std::string& out : { csv, json })
        for (const char* password : { "hunter2pw", "zebra99pw", "formula1pw" })
            EXPECT_EQ(out.find(password), std::string::npos) << password;
    EXPECT_NE(json.find("{\"name\": \"Ann Lee\", \"state\": \"DONE\", \"progress\": \"\", \"score\": \"87.5\"}"),
              std::string::npos)
        << json;
    EXPECT_TRUE(results->notes.empty());

    // A student file cut off in a record: the whole records, and a note.
    std::filesystem::resize_file(file.path(), 2 * kv::data::StudentRecord::kSize + 7);
    auto cut = ResultsReport::read(folder.path(), env.scrambler);
    ASSERT_TRUE(cut.ok()) << cut.message();
    EXPECT_EQ(cut->students.size(), 2u);
    ASSERT_EQ(cut->notes.size(), 1u);
    EXPECT_NE(cut->notes[0].find("the 7 bytes after record 2 are left out"), std::string::npos) << cut->notes[0];
}

// A log whose questions were drawn or shuffled cannot be named: the log's
// own columns only, and a note that says why.
TEST(ResultsReport, ShuffledSessionIsNotNamed)
{
    PackTestEnv env;
    TempFolder folder;
    auto test = env.read("header:\n  shuffle_questions: true\nquestions:\n"
                         "  - text: One\n    choices: [{text: a, correct: true}, b]\n"
                         "  - text: Two\n    type: typed\n    answer: x\n");
    ASSERT_TRUE(test.ok()) << test.message();
    kv::data::AnswerState first;
    first.result = kv::data::AnswerResult::Correct;
    first.pointValue = 50;
    first.choiceSelected[0] = true;
    first.answerTime = "10:01:02";
    kv::data::AnswerState second;
    second.typedAnswer = "-x+1";
    second.answerTime = "10:02:03";
    std::vector<std::string> notes;
    SessionResult session
        = ResultsReport::session({ first, second }, test->questions, &test->header, env.scrambler, notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("drawn or shuffled"), std::string::npos);
    Results results;
    session.student = "Student";
    results.sessions.push_back(session);
    EXPECT_EQ(ResultsReport::questionsCsv(results), "student,number,id,category,weight,points,result,answer,time\r\n"
                                                    "Student,1,,,,50.00,correct,A,10:01:02\r\n"
                                                    "Student,2,,,,0.00,wrong,'-x+1,10:02:03\r\n");
}

// A session log cut off (a copy broken off, a full disk) or emptied is not
// passed off as a session with fewer questions: a note names the log and
// what is left out; the whole records are still reported.
TEST(ResultsReport, CutOffOrEmptyLogIsNoted)
{
    PackTestEnv env;
    TempFolder folder;
    kv::data::AnswerState answered;
    answered.result = kv::data::AnswerResult::Correct;
    answered.pointValue = 50;
    const std::vector<kv::data::AnswerState> states { answered, answered };
    struct Case {
        const char* student;
        std::size_t keep;       // bytes of the two-record log kept
        std::size_t questions;  // whole records reported
        const char* note;       // what the note says ("" for none)
    };
    const Case cases[] = {
        { "Whole", 2 * kv::data::AnswerState::kSize, 2, "" },
        { "Cut", 2 * kv::data::AnswerState::kSize - 4, 1, "Cut.log: 288 bytes, not a whole number of 146-byte records" },
        { "Empty", 0, 0, "Empty.log: the log is empty" },
    };
    for (const Case& c : cases) {
        kv::data::SessionLog log(folder.folder(), c.student);
        ASSERT_TRUE(log.write(states).ok());
        std::filesystem::resize_file(log.path(), c.keep);
    }
    auto results = ResultsReport::read(folder.path(), env.scrambler);
    ASSERT_TRUE(results.ok()) << results.message();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.student);
        auto session = std::find_if(results->sessions.begin(), results->sessions.end(),
                                    [&](const SessionResult& s) { return s.student == c.student; });
        ASSERT_NE(session, results->sessions.end());
        EXPECT_EQ(session->questions.size(), c.questions);
        const std::string prefix = std::string(c.student) + ".log";
        // (A folder without a header also gets the note that the questions cannot be named.)
        auto note = std::find_if(results->notes.begin(), results->notes.end(), [&](const std::string& n) {
            return n.rfind(prefix, 0) == 0 && n.find("drawn or shuffled") == std::string::npos;
        });
        if (*c.note == '\0') {
            EXPECT_EQ(note, results->notes.end()) << *note;
        } else {
            ASSERT_NE(note, results->notes.end());
            EXPECT_NE(note->find(c.note), std::string::npos) << *note;
        }
    }
}

TEST(ResultsReport, CsvFields)
{
    const std::pair<const char*, const char*> cases[] = {
        { "plain", "plain" },
        { "a, b", "\"a, b\"" },
        { "say \"hi\"", "\"say \"\"hi\"\"\"" },
        { "two\nlines", "\"two\nlines\"" },
        { " padded ", "\" padded \"" },
        { "=SUM(A1)", "'=SUM(A1)" },
        { "@here", "'@here" },
        { "\t=1+1", "'\t=1+1" },
        { "\r=1+1", "\"'\r=1+1\"" },
        { "-12.5", "-12.5" },  // a number stays a number
        { "+1", "+1" },
        { "", "" },
    };
    for (auto [text, field] : cases)
        EXPECT_EQ(ResultsReport::csvField(text), field) << text;
}

// A log named in Windows-1252 bytes (copied from another system) is reported
// by its name in UTF-8, so the CSV and JSON stay UTF-8.
TEST(ResultsReport, LogNamesAreUtf8)
{
    PackTestEnv env;
    TempFolder folder;
    kv::data::AnswerState answered;
    answered.result = kv::data::AnswerResult::Correct;
    kv::data::SessionLog log(folder.folder(), "Ann");
    ASSERT_TRUE(log.write(std::vector<kv::data::AnswerState> { answered }).ok());
    std::filesystem::copy_file(log.path(), folder.folder() + "Ren\xE9.log");
    std::filesystem::copy_file(log.path(), folder.folder() + "Zo\xC3\xAB.log");
    auto results = ResultsReport::read(folder.path(), env.scrambler);
    ASSERT_TRUE(results.ok()) << results.message();
    std::vector<std::string> students;
    for (const SessionResult& s : results->sessions)
        students.push_back(s.student + " " + s.log);
    std::sort(students.begin(), students.end());
    EXPECT_EQ(students, (std::vector<std::string> { "Ann Ann.log", "Ren\xC3\xA9 Ren\xC3\xA9.log", "Zo\xC3\xAB Zo\xC3\xAB.log" }));
    EXPECT_NE(ResultsReport::questionsCsv(*results).find("\r\nRen\xC3\xA9,1,"), std::string::npos);
}
