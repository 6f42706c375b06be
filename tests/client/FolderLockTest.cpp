// One live session per test folder: a second client started beside it is
// refused and changes nothing; once the first is killed, the next start
// takes its session for the crash it is and puts the bank back.

#ifdef KVC_HAS_QT

#include "ClientProcess.h"

namespace {

// Answers every question of the four-question test with its first choice.
const std::string kWholeTest = kFirstChoiceAndNext + kFirstChoiceAndNext + kFirstChoiceAndNext + kFirstChoiceAndNext;

}

TEST(FolderLock, SecondClientIsRefusedWhileTheFirstRunsAndRecoversAfterItIsKilled)
{
    ClientFolder folder("four");
    const std::string bank = ClientFolder::contents(folder.test() + "kvqd.dat");

    pid_t first = 0;
    ASSERT_TRUE(folder.startHeld(first, "first", kFirstChoiceAndNext + "expect test\n"));
    ASSERT_TRUE(kv::base::fileExists(folder.test() + "OrigQ.dat"));
    const auto inSession = folder.files();

    EXPECT_EQ(folder.run("second", "expect msgbox\n"
                                   "echo refused: ${msgbox.lblMessage.Text}\n"
                                   "click msgbox.cmdOK\n"),
              1)
        << folder.output("second");
    EXPECT_NE(folder.output("second").find("refused: This test is already running on this computer or another one."),
              std::string::npos)
        << folder.output("second");
    EXPECT_EQ(folder.files(), inSession) << "the refused client changed the folder";

    ClientFolder::kill(first);
    // The first client's session is offered to be continued; No puts the bank back.
    EXPECT_EQ(folder.run("third", "expect prompt\nclick prompt.cmdNO\n" + kWholeTest), 0) << folder.output("third");
    EXPECT_TRUE(ClientFolder::contents(folder.test() + "kvqd.dat") == bank) << "the bank was not put back";
    EXPECT_FALSE(kv::base::fileExists(folder.test() + "OrigQ.dat"));
}

#endif
