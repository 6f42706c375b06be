#pragma once

// The session log written at the end of every session: record i (146 bytes)
// is the AnswerState of question i. The file is the test folder, the login
// name and ".log" (outside network mode the name is "Student" or empty, so
// the file may be ".log"). Records beyond the session's questions are kept.

#include "base/Result.h"
#include "data/AnswerState.h"
#include "data/RetryPrompt.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::data {

class SessionLog {
public:
    SessionLog(std::string_view folder, std::string_view loginName);

    // The log's path. Characters that a file name cannot hold (folder
    // separators among them) are stored as "_", so a login name never
    // names a file outside the test folder.
    const std::string& path() const { return m_path; }

    // Writes record i = states[i - 1]; retried with the log message through
    // `prompt`, or an error without one. The file is replaced atomically.
    base::Status write(std::span<const AnswerState> states, const RetryPrompt& prompt = {}) const;

    // Every whole record of the log.
    base::Result<std::vector<AnswerState>> read() const;

private:
    std::string m_path;
};

}
