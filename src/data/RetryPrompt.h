#pragma once

// Reads of the shared test files (which may sit on an unreliable network
// share) are repeated until they succeed. Before each new attempt the user is
// told, through a prompt the message box connects to; the loop has no limit
// and no cancel. Without a prompt (tools such as kvpack) the first failure is
// returned as an error instead.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace kv::data {

inline constexpr const char* kRetryTitle = "Database Syncronization Message";
inline constexpr const char* kQuestionReadRetry = "Data Syncroniztion Timing failed. Click OK to try again.";
inline constexpr const char* kConnectionRetry = "Database Connection Problem. Click OK to reconnect.";
inline constexpr const char* kLogWriteRetry = "Log Database synchronize failed. Click OK to try again. ";

// An error with this code (Basic's "Bad record number") is a caller's mistake,
// not a failing share: it is returned at once instead of retried.
inline constexpr int kBadRecordNumber = 63;
// The working question file is gone from a folder that can still be read
// (deleted, not a failing share): told once through the retry message, then
// returned at once, because no retry brings it back.
inline constexpr int kWorkingFileGone = 53;

// Shows `message` under `title` with an OK button and returns when it is closed.
using RetryPrompt = std::function<void(const std::string& title, const std::string& message)>;

// Runs `attempt` (returning a base::Status or base::Result) until it succeeds,
// prompting with `message` after each failure; without a prompt returns the
// first failure. `attempt` starts again from opening the file each time.
template<typename Attempt>
auto retried(const RetryPrompt& prompt, std::string_view message, Attempt&& attempt) -> decltype(attempt())
{
    while (true) {
        auto outcome = attempt();
        if (outcome.ok() || !prompt || outcome.error().code == kBadRecordNumber || outcome.error().code == kWorkingFileGone)
            return outcome;
        prompt(kRetryTitle, std::string(message));
    }
}

}
