// The working question file deleted under a running session: the student is
// told (the read retry's message, then why the test ends) and the end routine
// runs with the answers given so far; the bank is put back.

#ifdef KVC_HAS_QT

#include "ClientProcess.h"

TEST(LostQuestions, DeletedWorkingFileEndsTheTestWithTheAnswersGiven)
{
    ClientFolder folder("four");
    const std::string bank = ClientFolder::contents(folder.test() + "kvqd.dat");

    pid_t client = folder.start("client", "qt",
                                "expect test\n"
                                "set test.chkAnswer[1].Value \"1\"\n"
                                "click test.cmdNext\n"
                                "expect test\n"
                                "echo ready\n"
                                "advance 6\n"
                                "set test.chkAnswer[1].Value \"1\"\n"
                                "click test.cmdNext\n"
                                "expect msgbox\n"
                                "echo retry: ${msgbox.lblMessage.Text}\n"
                                "click msgbox.cmdOK\n"
                                "expect msgbox\n"
                                "echo ends: ${msgbox.lblMessage.Text}\n"
                                "click msgbox.cmdOK\n");
    ASSERT_TRUE(folder.waitForOutput("client", "ready")) << folder.output("client");
    std::filesystem::remove(folder.test() + "kvqd.dat");
    EXPECT_EQ(ClientFolder::wait(client), 0) << folder.output("client");
    const std::string out = folder.output("client");
    EXPECT_NE(out.find("retry: Data Syncroniztion Timing failed. Click OK to try again."), std::string::npos) << out;
    EXPECT_NE(out.find("ends: The questions of this test can no longer be read"), std::string::npos) << out;

    // The end routine ran: a log of the four answer states, the bank back in place.
    EXPECT_EQ(ClientFolder::contents(folder.test() + ".log").size(), 4u * 146u);
    EXPECT_EQ(ClientFolder::contents(folder.test() + "kvqd.dat"), bank);
    EXPECT_FALSE(kv::base::fileExists(folder.test() + "OrigQ.dat"));
}

#endif
