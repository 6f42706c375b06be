#include "base/File.h"
#include "data/SessionLog.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "FolderFixture.h"
#include "TempFolder.h"

using namespace kv;
using namespace kv::data;
namespace fs = std::filesystem;

namespace {

AnswerState answered(int question)
{
    AnswerState state;
    state.marked = question % 2 == 0;
    state.choiceSelected[question % 8] = true;
    state.submitCount = question;
    state.answerTime = "10:20:3" + std::to_string(question % 10);
    state.result = question % 3 == 0 ? AnswerResult::Correct : AnswerResult::Wrong;
    state.pointValue = 2.5f * question;
    state.typedAnswer = "answer " + std::to_string(question);
    return state;
}

std::vector<AnswerState> states(int count)
{
    std::vector<AnswerState> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(answered(i));
    return out;
}

}

TEST(SessionLog, IsNamedAfterTheLoginInTheTestFolder)
{
    struct Case {
        const char* login;
        const char* file;
    };
    const Case cases[] = {
        { "Student", "Student.log" },
        { "", ".log" },
        { "jane.doe", "jane.doe.log" },
        { "..\\..\\etc/passwd", ".._.._etc_passwd.log" },  // never outside the folder
        { "a:b*c?", "a_b_c_.log" },
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        SessionLog log(dir.path(), c.login);
        EXPECT_EQ(log.path(), dir.folder() + c.file);
        ASSERT_TRUE(log.write(states(1)).ok());
        EXPECT_TRUE(fs::exists(dir.folder() + c.file));
    }
}

TEST(SessionLog, WritesOneRecordPerQuestionAndKeepsLaterOnes)
{
    TempFolder dir;
    SessionLog log(dir.folder(), "Student");
    // An earlier session with five questions left its log.
    auto earlier = states(5);
    earlier[3].typedAnswer = "kept 4";
    earlier[4].typedAnswer = "kept 5";
    ASSERT_TRUE(log.write(earlier).ok());
    std::string before = fileBytes(log.path());
    ASSERT_EQ(before.size(), 5u * 146);

    auto now = states(3);
    now[0].typedAnswer = "new 1";
    ASSERT_TRUE(log.write(now).ok());
    std::string after = fileBytes(log.path());
    ASSERT_EQ(after.size(), 5u * 146);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after.substr(i * 146, 146), now[i].toBytes()) << i;
    EXPECT_EQ(after.substr(3 * 146), before.substr(3 * 146));

    auto read = log.read();
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->size(), 5u);
    EXPECT_EQ((*read)[0].typedAnswer, "new 1");
    EXPECT_EQ((*read)[4].typedAnswer, "kept 5");
    EXPECT_EQ((*read)[1], now[1]);
}

TEST(SessionLog, WritesIntoAnExistingLogWhateverTheCaseOfItsName)
{
    TempFolder dir;
    putFile(dir.path() + "/student.LOG", std::string(146 * 2, 'z'));
    ASSERT_TRUE(SessionLog(dir.path(), "Student").write(states(1)).ok());
    EXPECT_FALSE(fs::exists(dir.path() + "/Student.log"));
    std::string bytes = fileBytes(dir.path() + "/student.LOG");
    EXPECT_EQ(bytes.substr(0, 146), answered(1).toBytes());
    EXPECT_EQ(bytes.substr(146), std::string(146, 'z'));
}

TEST(SessionLog, FailedWriteIsRetriedWithTheLogMessage)
{
    TempFolder root;
    std::string folder = root.path() + "/share";
    SessionLog log(folder, "Student");
    std::vector<std::pair<std::string, std::string>> prompts;
    auto prompt = [&](const std::string& title, const std::string& message) {
        prompts.emplace_back(title, message);
        if (prompts.size() == 2)
            fs::create_directory(folder);
    };
    ASSERT_TRUE(log.write(states(2), prompt).ok());
    ASSERT_EQ(prompts.size(), 2u);
    for (const auto& [title, message] : prompts) {
        EXPECT_EQ(title, "Database Syncronization Message");
        EXPECT_EQ(message, "Log Database synchronize failed. Click OK to try again. ");
    }
    EXPECT_EQ(log.read()->size(), 2u);

    // Without a prompt the failure is returned, and nothing is left half written.
    fs::remove_all(folder);
    EXPECT_FALSE(log.write(states(2)).ok());
    fs::create_directory(folder);
    putFile(log.path(), answered(9).toBytes());
    base::failFileChangesAfter(1);
    EXPECT_FALSE(log.write(states(2)).ok());
    base::failFileChangesAfter(-1);
    EXPECT_EQ(fileBytes(log.path()), answered(9).toBytes());
}
