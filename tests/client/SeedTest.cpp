// A seeded run repeats under every backend: the Qt backend runs on the real
// clock, whose second must not change the questions' order.

#ifdef KVC_HAS_QT

#include "ClientProcess.h"

#include <algorithm>
#include <ctime>
#include <thread>

namespace {

// Each of the four questions named, then answered with its first choice.
std::string namingEveryQuestion()
{
    std::string drive;
    for (int i = 0; i < 4; ++i)
        drive += "expect test\necho question: ${test.txtQChecksum.Text}\n" + kFirstChoiceAndNext;
    return drive;
}

std::string questionLines(const std::string& output)
{
    std::string lines;
    for (std::size_t at = output.find("question: "); at != std::string::npos; at = output.find("question: ", at + 1))
        lines += output.substr(at, output.find('\n', at) - at + 1);
    return lines;
}

}

TEST(Seed, QtRunsInDifferentSecondsShowTheOrderOfTheHeadlessRun)
{
    ClientFolder folder("four");
    ASSERT_EQ(folder.run("headless", namingEveryQuestion()), 0) << folder.output("headless");
    const std::string order = questionLines(folder.output("headless"));
    ASSERT_EQ(std::count(order.begin(), order.end(), '\n'), 4) << folder.output("headless");

    std::time_t previous = 0;
    for (const std::string name : { "qt-first", "qt-second" }) {
        // The next run starts in a later second of the real clock.
        while (std::time(nullptr) == previous)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        previous = std::time(nullptr);
        ASSERT_EQ(folder.run(name, namingEveryQuestion(), "qt"), 0) << folder.output(name);
        EXPECT_EQ(questionLines(folder.output(name)), order) << name;
    }
}

#endif
