#pragma once

// A test folder and its working files.
//
// At rest, kvqd.dat is the question bank and there is no OrigQ.dat. In
// session, kvqd.dat is the session's question set in presentation order and
// OrigQ.dat holds the bank. Finishing the preparation moves the folder into
// session; restoring the working files moves it back, carrying the outcomes of
// a test-preparation ("ENTERPRISE") session into the bank.
//
// The bank is never absent: every step that replaces a file is atomic, and the
// steps are ordered so that a process that dies between any two of them leaves
// a folder that `recoverInterruptedSession` puts back at rest without losing the
// bank or the outcomes already written. Reads never open a file for writing, so
// a read-only folder works for everything that needs no write.

#include "base/FileLock.h"
#include "base/Result.h"
#include "data/QuestionFile.h"
#include "data/QuestionRecord.h"
#include "data/RetryPrompt.h"
#include "data/SessionJournal.h"
#include "data/TestHeader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::data {

class Scrambler;

inline constexpr const char* kHeaderFileName = "test.dat";
inline constexpr const char* kWorkingFileName = "kvqd.dat";
inline constexpr const char* kBankFileName = "OrigQ.dat";
inline constexpr const char* kGeneratedFileName = "ToUse.dat";
// Locked (never written) for as long as a session runs on the folder.
inline constexpr const char* kLockFileName = "Session.lck";

inline constexpr const char* kTestNotFoundTitle = "Test Not Found";
inline constexpr const char* kQuestionTextFileNotFound = "[Question Text file not found]";
// A "\\file:" text longer than this is not shown: no student reads it, and
// laying out megabytes would hold the window for many seconds.
inline constexpr std::uintmax_t kLargestTextFile = 1024 * 1024;

enum class TextKind { QuestionText, Explanation };

enum class FolderState { AtRest, InSession };

// How the session that is being ended was run.
struct SessionOptions {
    bool enterprise { false };  // "ENTERPRISE" mode: outcomes go back to the bank
    std::string sourceFolder;   // holds the bank in its kvqd.dat; empty: the bank is this folder's OrigQ.dat
};

class TestFolder {
public:
    // `folder` as test content writes it, with or without a trailing separator.
    TestFolder(std::string_view folder, const Scrambler& scrambler, RetryPrompt prompt = {});

    // The folder with its trailing separator.
    const std::string& folder() const { return m_folder; }
    std::string filePath(std::string_view name) const;
    std::string headerPath() const { return filePath(kHeaderFileName); }
    QuestionFile workingFile() const { return QuestionFile(filePath(kWorkingFileName)); }
    QuestionFile bankFile() const { return QuestionFile(filePath(kBankFileName)); }
    QuestionFile generatedFile() const { return QuestionFile(filePath(kGeneratedFileName)); }

    // Called before each new attempt of a retried read; without one, reads fail at once.
    void setRetryPrompt(RetryPrompt prompt) { m_prompt = std::move(prompt); }
    const RetryPrompt& retryPrompt() const { return m_prompt; }

    // Record 1 of Test.dat. The error's message is the text of the "Test Not Found" box.
    base::Result<TestHeader> readHeader() const;
    // The header's GenerationRules (retried).
    base::Result<std::string> readGenerationRules() const;

    // The working question file (retried; an error only without a prompt).
    base::Result<int> countQuestions() const;
    base::Result<QuestionRecord> readQuestion(int n) const;
    base::Status writeQuestion(int n, const QuestionRecord& record) const;

    // Display text of an unscrambled QuestionText or Explanation: "\\file:" reads
    // a text file of the folder, "\\blank:" gives nothing, anything else is itself.
    // A file larger than kLargestTextFile gives a text that says so, naming it.
    std::string resolveText(std::string_view value, TextKind kind) const;

    FolderState state() const;

    // Claims the folder for one session: `lock` holds it until released or
    // until the process ends. Busy while another live session has it; a
    // folder where the lock file cannot be made (read-only) gives Unavailable.
    base::FileLock::Outcome lockSession(base::FileLock& lock) const;

    // Swaps the generated set (ToUse.dat) in: the bank goes to OrigQ.dat and the
    // set becomes kvqd.dat. Refuses, changing nothing, while OrigQ.dat holds a
    // bank. Without a generated set the session gets an empty set (the session
    // start check then ends it) and the error says why.
    base::Status finishPreparation() const;

    // Ends a session: in "ENTERPRISE" mode stores each session question's
    // AnsweredCorrectly into the first bank question with the same QuestionId,
    // then puts the bank back as kvqd.dat and removes the session's journal.
    // Ending the program is the caller's job.
    base::Status restoreWorkingFiles(const SessionOptions& options) const;

    // Stores `answeredCorrectly` in `current` and writes it as record n of the working file.
    base::Status writeOutcome(int n, QuestionRecord& current, std::string_view answeredCorrectly) const;

    // --- The session journal (Session.jnl, Session2.jnl) ---------------------------
    std::string journalPath() const { return filePath(kJournalFileName); }
    bool hasJournal() const;
    // Writes the journal over the older of its two slots (chosen by its
    // sequence), in place and without waiting for the disk: it is written on
    // every step of the student. A process that dies in the middle leaves the
    // other slot whole; a power loss may cost the journal, never the bank.
    base::Status writeJournal(const SessionJournal& journal) const;
    // The same with the journal's bytes already encoded.
    base::Status writeJournal(std::string_view bytes, std::uint64_t sequence) const;
    // The newest whole slot; an error when there is none.
    base::Result<SessionJournal> readJournal() const;
    // Removes both slots.
    base::Status removeJournal() const;
    // Moves an unusable journal out of the way (".bad" added to each slot's
    // name), so it is never offered again yet stays for whoever wants to look at it.
    base::Status setAsideJournal() const;
    // The identity of the working question file as it stands.
    base::Result<WorkingSetId> identifyWorkingSet() const;

    // Gives every question of the bank AnsweredCorrectly "0" (the bank is the
    // source folder's kvqd.dat, or this folder's OrigQ.dat), then puts this
    // folder back at rest.
    base::Status resetMissedOnly(std::string_view sourceFolder) const;

    // Puts back a folder left in session by a process that ended without
    // restoring it (crash, power loss, or a path that ends the program early).
    // Call it before anything reads kvqd.dat. Returns whether anything was done;
    // an error (with the student's message) when the folder cannot hold a
    // session: a working-file name taken by a folder, or a damaged OrigQ.dat
    // (kept, with kvqd.dat, as found). Nothing is written before these checks.
    base::Result<bool> recoverInterruptedSession(const SessionOptions& options) const;

private:
    base::Status writeBackOutcomes(const QuestionFile& bank) const;
    base::Status removeLeftoverTemporaries() const;
    // An error when a name the session must replace belongs to a folder (or another non-file).
    base::Status checkWorkingFileNames() const;

    std::string m_folder;
    const Scrambler& m_scrambler;
    RetryPrompt m_prompt;
};

}
