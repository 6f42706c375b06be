#include "PackageFixture.h"
#include "TempFolder.h"

#include "base/FileLock.h"
#include "launcher/ScoreHistory.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

using namespace kv;
using namespace kv::launcher;
using R = kv::data::AnswerResult;

namespace {

struct History {
    TempFolder temp;
    PackageFixture package { temp.folder() };
    base::Random random;
    base::Clock clock;
    data::Scrambler reader { random, clock };
    ScoreHistory history;

    explicit History(std::chrono::milliseconds patience = kScoreHistoryPatience)
        : history(temp.folder(), reader, clock, patience)
    {
        clock.setManual({ 2024, 3, 5, 14, 30, 0, 0 });
    }
    std::string text() { return base::readFile(history.path()).value(); }
};

}

TEST(ScoreHistory, ScoresComeFromTheSessionLog)
{
    struct Case {
        const char* what;
        std::string logName;
        std::vector<data::AnswerState> log;
        std::string totalPoints;
        RunScore score;
    };
    auto a = &PackageFixture::answer;
    const Case cases[] = {
        { "four right of 25", "Student", { a(R::Correct, 25, ""), a(R::Correct, 25, ""), a(R::Correct, 25, ""), a(R::Correct, 25, "") },
          "100", { "100", "75", 100, 75 } },
        { "no log", "", {}, "100", { "0", "0", 0, 0 } },
        { "partial credit", "Student", { a(R::Partial, 50, "3"), a(R::Partial, 10, "2"), a(R::Wrong, 40, ""), a(R::Partial, 10, "9") },
          "100", { "28", "75", 28, 75 } },
        { "unnamed log", "", { a(R::Correct, 12.5, ""), a(R::Correct, 12.5, "") }, "1000", { "25", "75", 2, 7 } },
        { "no maximum", "Student", { a(R::Correct, 30, "") }, "0", { "30", "75", 0, 0 } },
        // A damaged log: records of noise are worth nothing, or at most what a whole number holds.
        { "damaged records", "Student",
          { a(R::Correct, std::numeric_limits<float>::quiet_NaN(), ""), a(R::Correct, std::numeric_limits<float>::infinity(), ""),
            a(R::Partial, -std::numeric_limits<float>::infinity(), "6"), a(R::Correct, 25, "") },
          "100", { "25", "75", 25, 75 } },
        { "a vast point value", "Student", { a(R::Correct, 3e38f, "") }, "100",
          { "1000000000000000", "75", std::numeric_limits<int>::max(), 75 } },
        { "a vast maximum", "Student", { a(R::Correct, 30, "") }, "1e300", { "30", "75", 0, 0 } },
    };
    for (const Case& c : cases) {
        History h;
        h.package.writeTestFolder(1, { "T", "", { "A" }, c.totalPoints, "75" });
        if (!c.log.empty())
            PackageFixture::writeLog(h.package.folder(1), c.logName, c.log);
        EXPECT_EQ(h.history.scoreOf(h.package.folder(1)), c.score) << c.what;
    }
}

TEST(ScoreHistory, AnEmptyStudentLogFallsBackToTheUnnamedLog)
{
    History h;
    h.package.writeTestFolder(1, { "T", "", { "A" } });
    ASSERT_TRUE(base::writeFileAtomic(h.package.folder(1) + "student.log", "").ok());
    PackageFixture::writeLog(h.package.folder(1), "", { PackageFixture::answer(R::Correct, 40) });
    EXPECT_EQ(h.history.scoreOf(h.package.folder(1)).scoreText, "40");
}

TEST(ScoreHistory, EntriesAppendAfterTheOpeningLine)
{
    History h;
    h.package.writeTestFolder(2, { "T", "", { "A" } });
    PackageFixture::writeLog(h.package.folder(2), "Student", { PackageFixture::answer(R::Correct, 100) });
    ASSERT_TRUE(h.history.AppendScoreHistory("\\2\\", "Standard Test (Default Authored Features)", "Net <Basics>").ok());
    ASSERT_TRUE(h.history.AppendScoreHistory("\\play\\", "Used these categories: -A <br>Used these settings: ", "Second").ok());

    std::string text = h.text();
    EXPECT_EQ(text.rfind("<html><head><title>Score Record</title></head>\r\n\r\n<table", 0), 0u);
    EXPECT_EQ(text.find("<html>", 1), std::string::npos);
    EXPECT_NE(text.find("Net &lt;Basics&gt;"), std::string::npos);
    EXPECT_NE(text.find("Taken 2024-03-05, 14:30:00<br>Details: Standard Test (Default Authored Features)"), std::string::npos);
    EXPECT_NE(text.find("<table width=\"100%\""), std::string::npos);
    EXPECT_NE(text.find(">100</font>"), std::string::npos);
    EXPECT_NE(text.find("Details: Used these categories: -A <br>Used these settings: "), std::string::npos);
    EXPECT_NE(text.find("<table width=\"0%\""), std::string::npos);  // the play folder has no log
    EXPECT_EQ(text.find('%' + std::string("SCORE%")), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 8), "&nbsp;\r\n");
}

TEST(ScoreHistory, AFileWithoutTheOpeningIsRestartedAndDeletionIsQuiet)
{
    History h;
    ASSERT_TRUE(base::writeFileAtomic(h.history.path(), "leftover text").ok());
    ASSERT_TRUE(h.history.AppendScoreHistory("\\1\\", "d", "A test named %DATE%").ok());
    std::string text = h.text();
    EXPECT_EQ(text.find("leftover"), std::string::npos);
    EXPECT_EQ(text.rfind("<html>", 0), 0u);
    EXPECT_NE(text.find(">A test named %DATE%<"), std::string::npos);

    h.history.remove();
    EXPECT_FALSE(base::fileExists(h.history.path()));
    h.history.remove();  // nothing to delete: no error
}

// Launchers on one folder finishing at once: each append opens the history
// afresh, so the threads contend for the lock as separate processes would
// (a flock belongs to the open file, not to the process).
TEST(ScoreHistory, AppendsAtTheSameTimeLoseNoEntry)
{
    History h;
    constexpr int kWriters = 4;
    constexpr int kEntries = 40;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&h, w] {
            base::Random random;
            base::Clock clock;
            data::Scrambler reader { random, clock };
            ScoreHistory history { h.temp.folder(), reader, clock };
            for (int i = 0; i < kEntries; ++i)
                EXPECT_TRUE(history.AppendScoreHistory("\\1\\", "d", "W" + std::to_string(w) + "-E" + std::to_string(i)).ok());
        });
    }
    for (std::thread& writer : writers)
        writer.join();

    std::string text = h.text();
    EXPECT_EQ(text.rfind(kScoreHistoryOpening, 0), 0u);
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kEntries; ++i) {
            std::string name = ">W" + std::to_string(w) + "-E" + std::to_string(i) + "<";
            std::size_t at = text.find(name);
            EXPECT_NE(at, std::string::npos) << name;
            EXPECT_EQ(text.find(name, at + 1), std::string::npos) << name;
        }
    }
}

// A history another program keeps locked beyond the patience is not
// touched, and the failure says so; once it is free the entry goes in.
TEST(ScoreHistory, ABusyHistoryIsReportedAndLeftAsItIs)
{
    History h { std::chrono::milliseconds(0) };
    ASSERT_TRUE(h.history.AppendScoreHistory("\\1\\", "d", "First").ok());
    const std::string before = h.text();

    base::FileLock other;
    ASSERT_EQ(other.acquire(h.history.path()), base::FileLock::Outcome::Held);
    base::Status busy = h.history.AppendScoreHistory("\\1\\", "d", "Second");
    ASSERT_FALSE(busy.ok());
    EXPECT_NE(busy.message().find("being written by another program"), std::string::npos) << busy.message();
    EXPECT_NE(busy.message().find(h.history.path()), std::string::npos) << busy.message();
    EXPECT_EQ(h.text(), before);

    other.release();
    ASSERT_TRUE(h.history.AppendScoreHistory("\\1\\", "d", "Second").ok());
    EXPECT_NE(h.text().find(">Second<"), std::string::npos);
}
