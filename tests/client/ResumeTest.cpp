// An interrupted test taken up again: a client is killed from outside while
// it waits in the middle of a test, and the next start offers to continue.

#ifdef KVC_HAS_QT

#include "ClientProcess.h"

#include <functional>
#include "base/Clock.h"
#include "base/Random.h"
#include "data/AnswerState.h"
#include "data/QuestionFile.h"
#include "data/Scrambler.h"
#include "data/SessionJournal.h"

namespace {

const std::string kWelcome = "expect msgbox\n"
                             "click msgbox.cmdOK\n";

// Question 1 right, question 2 wrong and marked, question 3 marked after
// three seconds of its clock: the part taken before the machine dies.
const std::string kFirstPart = "expect test\n"
                               "set test.chkAnswer[1].Value \"1\"\n"
                               "click test.cmdNext\n"
                               "expect test\n"
                               "set test.chkAnswer[1].Value \"1\"\n"
                               "set test.chkMarkQuestion.Value \"1\"\n"
                               "click test.cmdNext\n"
                               "expect test\n"
                               "advance 3\n"
                               "set test.chkMarkQuestion.Value \"1\"\n";

// The rest: back to question 2 and on again, 3 right, 4 right, end the review.
const std::string kRest = "click test.cmdBack\n"
                          "expect test\n"
                          "assert test.chkAnswer[1].Value == \"1\"\n"
                          "assert test.chkMarkQuestion.Value == \"1\"\n"
                          "click test.cmdNext\n"
                          "expect test\n"
                          "assert test.chkMarkQuestion.Value == \"1\"\n"
                          "set test.chkAnswer[1].Value \"1\"\n"
                          "click test.cmdNext\n"
                          "expect test\n"
                          "set test.chkAnswer[2].Value \"1\"\n"
                          "click test.cmdNext\n"
                          "expect reviewq\n"
                          "click reviewq.cmdEndTest\n";

// The session log's answer states without their time of day (the killed
// client ran on the real clock, the others on the fixed one).
std::vector<kv::data::AnswerState> loggedAnswers(const std::string& log)
{
    std::vector<kv::data::AnswerState> out;
    for (std::size_t at = 0; at + kv::data::AnswerState::kSize <= log.size(); at += kv::data::AnswerState::kSize) {
        auto state = kv::data::AnswerState::fromBytes(std::string_view(log).substr(at, kv::data::AnswerState::kSize));
        EXPECT_TRUE(state.ok());
        if (state.ok()) {
            state->answerTime.clear();
            out.push_back(*state);
        }
    }
    return out;
}

// The AnsweredCorrectly of every question of a question file (scrambled
// afresh by each write, so only the values compare).
std::vector<std::string> outcomes(const std::string& path)
{
    kv::base::Random random;
    kv::base::Clock clock;
    kv::data::Scrambler scrambler(random, clock);
    std::vector<std::string> out;
    auto records = kv::data::QuestionFile(path).readAll();
    EXPECT_TRUE(records.ok());
    if (records.ok())
        for (const auto& record : *records)
            out.push_back(record.text(kv::data::QuestionField::AnsweredCorrectly, scrambler));
    return out;
}

// The journal is kept in two slots written in turn.
bool hasJournal(const ClientFolder& folder)
{
    return kv::base::fileExists(folder.test() + "Session.jnl") || kv::base::fileExists(folder.test() + "Session2.jnl");
}

void eachSlot(const ClientFolder& folder, const std::function<void(std::string&)>& change)
{
    for (const char* name : { "Session.jnl", "Session2.jnl" }) {
        std::string path = folder.test() + name;
        if (!kv::base::fileExists(path))
            continue;
        std::string bytes = ClientFolder::contents(path);
        change(bytes);
        ASSERT_TRUE(kv::base::writeFileAtomic(path, bytes).ok());
    }
}

// Starts the first client, lets it take the first part (and `then`) and kills it while it waits.
void takeFirstPartAndDie(const ClientFolder& folder, const std::string& then = {})
{
    pid_t first = 0;
    ASSERT_TRUE(folder.startHeld(first, "first", kWelcome + kFirstPart + then));
    ClientFolder::kill(first);
    ASSERT_TRUE(hasJournal(folder));
    // The steps after the first are added to the slot written last, so the
    // journal read back is a whole one with steps after it.
    std::string slots;
    for (const char* name : { "Session.jnl", "Session2.jnl" })
        if (kv::base::fileExists(folder.test() + name))
            slots += ClientFolder::contents(folder.test() + name);
    EXPECT_NE(slots.find("\nstep "), std::string::npos);
}

}

TEST(Resume, YesContinuesWhereTheStudentWasAndEndsAsIfNothingHadHappened)
{
    ClientFolder reference("resume");
    ASSERT_EQ(reference.run("whole", kWelcome + kFirstPart + kRest), 0) << reference.output("whole");

    ClientFolder folder("resume");
    // Eleven more seconds (of real time: the killed client runs on Qt) on
    // question 3 after its last answer: the journal keeps the clock as it
    // ticks, at least every ten seconds, so the time is not lost with the kill.
    takeFirstPartAndDie(folder, "advance 11\n");
    ASSERT_EQ(folder.run("again", "expect prompt\n"
                                  "echo title: ${prompt.lblTitle.Caption}\n"
                                  "echo offer: ${prompt.lblMessage.Text}\n"
                                  "click prompt.cmdYES\n"
                                  "expect test\n"
                                  "echo counter: ${test.lblQCounter.Caption}\n"
                                  "echo objective: ${test.lblObjective.Caption}\n"
                                  "assert test.chkMarkQuestion.Value == \"1\"\n"
                                  "advance 1\n"
                                  "echo clock: ${test.lblElapsedData.Caption}\n"
                                  + kRest),
              0)
        << folder.output("again");
    const std::string out = folder.output("again");
    EXPECT_NE(out.find("title: Resume Test"), std::string::npos) << out;
    EXPECT_NE(out.find("offer: Continue the test you were taking?\r\n2 of 4 questions answered, time used 0:00:1"),
              std::string::npos)
        << out;
    // No greeting again (onstart does not run), the question it was on, its
    // view run with the moves the script had counted (in a slot, the session
    // store and the data source's record number), the clock going on.
    EXPECT_NE(out.find("counter: 3 of 4"), std::string::npos) << out;
    EXPECT_NE(out.find("objective: Moves 2, seen 2, record 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("clock: 0:00:1"), std::string::npos) << "the clock went back to the last answer's time:\n" << out;

    // The same log and the same outcomes in the bank as the test taken in one go.
    std::string log = ClientFolder::contents(folder.test() + ".log");
    ASSERT_EQ(log.size(), 4u * kv::data::AnswerState::kSize);
    EXPECT_EQ(loggedAnswers(log), loggedAnswers(ClientFolder::contents(reference.test() + ".log")));
    EXPECT_EQ(outcomes(folder.test() + "kvqd.dat"), outcomes(reference.test() + "kvqd.dat"));
    EXPECT_EQ(outcomes(folder.test() + "kvqd.dat"), (std::vector<std::string> { "1", "0", "1", "1" }));
    EXPECT_FALSE(kv::base::fileExists(folder.test() + "OrigQ.dat"));
    EXPECT_FALSE(hasJournal(folder));
}

// Stopped in the end review, after the last answer: the test continues on the
// last question with that answer kept, and ends from there.
TEST(Resume, AStopInTheEndReviewKeepsTheLastAnswer)
{
    ClientFolder folder("resume");
    pid_t first = 0;
    ASSERT_TRUE(folder.startHeld(first, "first", kWelcome + kFirstPart + kRest.substr(0, kRest.find("click reviewq"))));
    ClientFolder::kill(first);
    ASSERT_TRUE(hasJournal(folder));
    ASSERT_EQ(folder.run("again", "expect prompt\n"
                                  "echo offer: ${prompt.lblMessage.Text}\n"
                                  "click prompt.cmdYES\n"
                                  "expect test\n"
                                  "echo counter: ${test.lblQCounter.Caption}\n"
                                  "assert test.chkAnswer[2].Value == \"1\"\n"
                                  "click test.cmdNext\n"
                                  "expect reviewq\n"
                                  "click reviewq.cmdEndTest\n"),
              0)
        << folder.output("again");
    const std::string out = folder.output("again");
    EXPECT_NE(out.find("offer: Continue the test you were taking?\r\n4 of 4 questions answered"), std::string::npos) << out;
    EXPECT_NE(out.find("counter: 4 of 4"), std::string::npos) << out;
    EXPECT_EQ(outcomes(folder.test() + "kvqd.dat"), (std::vector<std::string> { "1", "0", "1", "1" }));
    EXPECT_FALSE(hasJournal(folder));
}

TEST(Resume, NoDamagedOrForeignJournalsRecoverAndStartAgain)
{
    struct Case {
        const char* label;
        std::function<void(const ClientFolder&)> damage;
        std::string steps;   // up to the greeting of the new test
        std::string told;    // what the student reads, when told anything
    };
    const Case cases[] = {
        { "the student says No", [](const ClientFolder&) {},
          "expect prompt\nclick prompt.cmdNO\n", "" },
        { "a damaged journal",
          [](const ClientFolder& f) {
              eachSlot(f, [](std::string& bytes) { bytes[bytes.size() / 2] ^= 1; });
          },
          "expect msgbox\necho told: ${msgbox.lblMessage.Text}\nclick msgbox.cmdOK\n",
          "told: The saved state of the interrupted test is damaged, so the test starts again." },
        { "a working file changed since",
          [](const ClientFolder& f) {
              std::string bytes = ClientFolder::contents(f.test() + "kvqd.dat");
              bytes[100] ^= 1;
              ASSERT_TRUE(kv::base::writeFileAtomic(f.test() + "kvqd.dat", bytes).ok());
          },
          "expect msgbox\necho told: ${msgbox.lblMessage.Text}\nclick msgbox.cmdOK\n",
          "told: The questions of the interrupted test have changed since it was saved" },
        { "another client version",
          [](const ClientFolder& f) {
              eachSlot(f, [](std::string& bytes) {
                  auto journal = kv::data::SessionJournal::fromSlotBytes(bytes);
                  ASSERT_TRUE(journal.ok()) << journal.message();
                  journal->clientVersion = "9" + journal->clientVersion;
                  bytes = journal->toBytes();
              });
          },
          "expect msgbox\necho told: ${msgbox.lblMessage.Text}\nclick msgbox.cmdOK\n",
          "told: The interrupted test was saved by another version of this program" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ClientFolder folder("resume");
        const std::string bank = ClientFolder::contents(folder.test() + "kvqd.dat");
        takeFirstPartAndDie(folder);
        c.damage(folder);
        // The recovery of today: the bank back, a new test from question 1 with its greeting.
        ASSERT_EQ(folder.run("again", c.steps + kWelcome
                                          + "expect test\n"
                                            "echo counter: ${test.lblQCounter.Caption}\n"
                                            "assert test.chkMarkQuestion.Value == \"0\"\n"
                                            "assert test.chkAnswer[1].Value == \"0\"\n"
                                            "click test.cmdExit\n"
                                            "expect prompt\n"
                                            "click prompt.cmdYES\n"),
                  0)
            << folder.output("again");
        const std::string out = folder.output("again");
        EXPECT_NE(out.find("counter: 1 of 4"), std::string::npos) << out;
        if (!c.told.empty()) {
            EXPECT_NE(out.find(c.told), std::string::npos) << out;
        }
        EXPECT_FALSE(hasJournal(folder));
        EXPECT_FALSE(kv::base::fileExists(folder.test() + "OrigQ.dat"));
        if (std::string(c.label) != "a working file changed since") {
            EXPECT_EQ(ClientFolder::contents(folder.test() + "kvqd.dat").size(), bank.size());
        }
    }
}

TEST(Resume, SecondClientBesideARunningOneIsRefusedAndLeavesTheJournal)
{
    ClientFolder folder("resume");
    pid_t first = 0;
    ASSERT_TRUE(folder.startHeld(first, "first", kWelcome + kFirstPart));
    const std::string journal = ClientFolder::contents(folder.test() + "Session.jnl") + "|"
        + ClientFolder::contents(folder.test() + "Session2.jnl");
    ASSERT_TRUE(hasJournal(folder));
    EXPECT_EQ(folder.run("second", "expect msgbox\nclick msgbox.cmdOK\n"), 1) << folder.output("second");
    EXPECT_EQ(ClientFolder::contents(folder.test() + "Session.jnl") + "|" + ClientFolder::contents(folder.test() + "Session2.jnl"),
              journal);
    ClientFolder::kill(first);
}

#endif

#ifdef KVC_HAS_QT

// An exam that forbids continuing keeps no journal: after a kill the next
// start recovers at once, without asking.
TEST(Resume, ATestThatForbidsItIsNeverOffered)
{
    ClientFolder folder("exam");
    pid_t first = 0;
    ASSERT_TRUE(folder.startHeld(first, "first", kFirstChoiceAndNext + "expect test\n"));
    EXPECT_FALSE(hasJournal(folder));
    ClientFolder::kill(first);
    EXPECT_EQ(folder.run("again", "expect test\n"
                                  "echo counter: ${test.lblQCounter.Caption}\n"
                                  "click test.cmdExit\n"
                                  "expect prompt\n"
                                  "click prompt.cmdYES\n"),
              0)
        << folder.output("again");
    EXPECT_NE(folder.output("again").find("counter: 1 of 4"), std::string::npos) << folder.output("again");
}

#endif

#if defined(KVC_HAS_QT) && defined(FLASH_PROGRAM)

// The flashcard program journals its deck session the same way: the card
// shown and every card's mark come back after a kill.
TEST(Resume, FlashcardDeckSessionContinuesWithItsMarks)
{
    ClientFolder folder("../../flash/fixtures/cards", FLASH_PROGRAM);  // the flashcard tests' five cards
    pid_t first = 0;
    ASSERT_TRUE(folder.startHeld(first, "first",
                                 "expect flashcard\n"
                                 "select flashcard.Toolbar1 \"Next\"\n"
                                 "select flashcard.Toolbar1 \"Correct\"\n"
                                 "select flashcard.Toolbar1 \"Next\"\n"
                                 "select flashcard.Toolbar1 \"Incorrect\"\n"));
    ClientFolder::kill(first);
    ASSERT_EQ(folder.run("again", "expect prompt\n"
                                  "echo offer: ${prompt.lblMessage.Text}\n"
                                  "click prompt.cmdYES\n"
                                  "expect flashcard\n"
                                  "echo at: ${flashcard.StatusBar1.Text}\n"
                                  "click flashcard.mnuExit\n"),
              0)
        << folder.output("again");
    const std::string out = folder.output("again");
    EXPECT_NE(out.find("offer: Continue the flashcards you were working through?\r\n2 of 5 cards marked."), std::string::npos)
        << out;
    EXPECT_NE(out.find("at: Viewing flashcard 3 of 5."), std::string::npos) << out;
    std::vector<kv::data::AnswerState> log = loggedAnswers(ClientFolder::contents(folder.test() + "Student.log"));
    ASSERT_EQ(log.size(), 5u);
    for (std::size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].result, i == 1 ? kv::data::AnswerResult::Correct : kv::data::AnswerResult::Wrong) << "card " << i + 1;
    EXPECT_FALSE(hasJournal(folder));
    EXPECT_FALSE(kv::base::fileExists(folder.test() + "OrigQ.dat"));
}


// A test interrupted in the client is not continued as a deck session.
TEST(Resume, TheFlashcardProgramDoesNotTakeUpAClientsSession)
{
    ClientFolder folder("resume", FLASH_PROGRAM);
    pid_t first = 0;
    ASSERT_TRUE(folder.startHeld(first, "first", kWelcome + kFirstPart, KVC_PROGRAM));
    ClientFolder::kill(first);
    ASSERT_EQ(folder.run("again", "expect msgbox\n"
                                  "echo told: ${msgbox.lblMessage.Text}\n"
                                  "click msgbox.cmdOK\n"
                                  "expect flashcard\n"
                                  "click flashcard.mnuExit\n"),
              0)
        << folder.output("again");
    EXPECT_NE(folder.output("again").find("told: The interrupted session was taken with another program"), std::string::npos)
        << folder.output("again");
    EXPECT_FALSE(kv::base::fileExists(folder.test() + "OrigQ.dat"));
}

#endif

#if defined(KVC_HAS_QT) && defined(KVADMIN_PROGRAM)

// Network mode: the record stays ONLINE as the last move left it; the same
// student logging on again on this client (which holds the journal) goes on
// where the test stopped, and the end records the score as usual.
TEST(Resume, NetworkStudentLogsOnAgainOnTheSameClientAndGoesOn)
{
    ClientFolder folder("../../kvc/fixtures/network/test");  // the network tests' three sums
    const std::string admin = std::string("'") + KVADMIN_PROGRAM + "' '" + folder.test() + "' ";
    ASSERT_EQ(std::system((admin + "add ann pw PERMIT > /dev/null").c_str()), 0);
    const std::string login = "expect login\n"
                              "set login.txtName.Text \"ann\"\n"
                              "set login.txtPassword.Text \"pw\"\n"
                              "click login.cmdLogin\n";
    pid_t first = 0;
    ASSERT_TRUE(folder.startHeld(first, "first", login + kFirstChoiceAndNext + "expect test\n"));
    ClientFolder::kill(first);
    EXPECT_FALSE(hasJournal(folder)) << "a network session keeps its journal in the client's folder";
    EXPECT_TRUE(kv::base::fileExists(folder.programFolder() + "Session.jnl")
                || kv::base::fileExists(folder.programFolder() + "Session2.jnl"));

    ASSERT_EQ(folder.run("again", login + "expect test\n"
                                          "echo counter: ${test.lblQCounter.Caption}\n"
                                          "click test.cmdBack\n"
                                          "expect test\n"
                                          "assert test.chkAnswer[1].Value == \"1\"\n"
                                          "click test.cmdNext\n"
                                          "expect test\n"
                                          "set test.chkAnswer[1].Value \"1\"\n"
                                          "click test.cmdNext\n"
                                          "expect test\n"
                                          "set test.chkAnswer[1].Value \"1\"\n"
                                          "click test.cmdNext\n"),
              0)
        << folder.output("again");
    EXPECT_NE(folder.output("again").find("counter: 2 of 3"), std::string::npos) << folder.output("again");
    FILE* listing = ::popen((admin + "list").c_str(), "r");
    ASSERT_NE(listing, nullptr);
    std::string listed;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, listing))
        listed += buffer;
    ::pclose(listing);
    EXPECT_NE(listed.find("\tann\tDONE\tS-100\n"), std::string::npos) << listed;
    EXPECT_EQ(ClientFolder::contents(folder.test() + "ann.log").size(), 3u * kv::data::AnswerState::kSize);
    EXPECT_FALSE(kv::base::fileExists(folder.programFolder() + "Session.jnl"));
    EXPECT_FALSE(kv::base::fileExists(folder.programFolder() + "Session2.jnl"));
}

#endif
