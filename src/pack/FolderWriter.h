#pragma once

// Writes a packed test as a test folder: Test.dat, kvqd.dat, SCR_ (the script
// with this test's integrity tag, encoded) and the other files.
//
// The folder is written beside its final place under a temporary name and
// renamed into place only when every file is written, so a failure leaves
// whatever was there before; what an interrupted write leaves beside the
// folder is cleared (or put back) by the next write. An existing folder is replaced only when it is
// empty or is a test folder (holds Test.dat), never any other folder.
//
// The question records may be handed over one by one while the test is still
// being read (addQuestion), so a large bank goes to disk as it is compiled and
// is never held whole; finish() then writes the rest and puts the folder in
// place. A writer dropped without finish() leaves everything as it was.

#include "base/Result.h"
#include "pack/PackedTest.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kv::data {
class Scrambler;
}

namespace kv::pack {

class FolderWriter {
public:
    FolderWriter(std::filesystem::path target, const data::Scrambler& scrambler);
    ~FolderWriter();
    FolderWriter(const FolderWriter&) = delete;
    FolderWriter& operator=(const FolderWriter&) = delete;

    // Appends one record to kvqd.dat of the folder being written. After the
    // first failure nothing more is written and finish() gives that failure.
    base::Status addQuestion(const data::QuestionRecord& question);
    // Writes the header, the records of `test.questions` (after those added
    // one by one), the script and the other files, and puts the folder in place.
    base::Status finish(const PackedTest& test);
    // Removes what was written so far; the folder stays as it was.
    void abandon();

    static base::Status write(const PackedTest& test, const std::filesystem::path& folder, const data::Scrambler& scrambler);

    // What the programs recorded in a folder that a build replaces is the
    // class's results, not part of the test: a network test's student.dat,
    // the session logs (*.log) and the launcher's score files
    // (scorelog.htm, session_score.htm). Copies those of `from` into `to`,
    // except a name `to` already holds (the source's own file of that name
    // wins), and adds the names copied to `carried`.
    static base::Status carryResults(const std::filesystem::path& from, const std::filesystem::path& to,
                                     std::vector<std::string>& carried);
    // A failure naming `folder` while a client runs a session in it (holds
    // its session lock), which replacing the folder would lose; else success.
    static base::Status notInSession(const std::filesystem::path& folder);
    // The names of the result files (as carryResults takes them) in `folder`, sorted.
    static std::vector<std::string> resultFiles(const std::filesystem::path& folder);
    // The result files the last finish() took over from the folder it replaced.
    const std::vector<std::string>& carried() const { return m_carried; }

    // A name beside `folder` that is not taken yet: the folder's name,
    // ".PURPOSE-" and eight random hexadecimal digits.
    static std::filesystem::path besideName(const std::filesystem::path& folder, std::string_view purpose);

private:
    base::Status begin();
    base::Status failed(base::Status status);
    // Appends to kvqd.dat through m_pending: the file is written in whole
    // chunks, as one write per record (a few KB) costs the kernel several
    // times as much for the same bytes. False when the writing failed.
    bool writeBank(std::string_view bytes);
    // Hands the full chunk of m_pending to the bank thread, once the chunk
    // before it is written. False when a write of kvqd.dat failed.
    bool flushBank();
    // Writes m_pending here and now (the rest at the end, or every chunk
    // when there is no bank thread).
    bool writePending();
    // kvqd.dat is written on a thread of its own, a whole chunk at a time,
    // while the next chunk is filled: the kernel's copy of the bytes then
    // overlaps the compiling. While the thread runs only it writes m_questions.
    void runBankThread();
    // Waits for the chunk being written, then ends the thread.
    void stopBankThread();

    std::filesystem::path m_folder;
    const data::Scrambler& m_scrambler;
    bool m_begun { false };
    bool m_exists { false };  // a folder stood at the place when the writing began
    std::optional<base::Status> m_failure;
    std::filesystem::path m_staging;
    std::filesystem::path m_createdParent;  // the outermost folder made for the place, if any
    std::ofstream m_questions;
    std::string m_pending;  // bytes of kvqd.dat not written yet, less than one chunk
    int m_bankError { 0 };  // the system's reason when a write of kvqd.dat failed
    std::thread m_bankThread;
    std::mutex m_bankMutex;  // guards the members below and m_bankError while the thread runs
    std::condition_variable m_bankChanged;
    std::string m_writing;  // the chunk the thread writes
    bool m_writeQueued { false };
    bool m_bankStop { false };
    bool m_bankFailed { false };
    std::vector<std::string> m_carried;
};

}
