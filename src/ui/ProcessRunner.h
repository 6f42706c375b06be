#pragma once

// Starting programs without a shell, for the platforms: the command line is
// split with the Windows rules (CommandLine.h) and exec'd. A program name is
// looked up as given (relative to the working folder), then on PATH; a name
// ending ".exe" (any case) is also tried without it. Children are made with
// posix_spawn, so nothing runs in them between their creation and exec.

#include "base/Result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::ui {

class ProcessRunner {
public:
    // Starts and returns at once; the child is not waited for (no zombie left).
    static base::Status start(const std::string& commandLine, const std::string& workingFolder);
    // Starts and waits; gives the exit status (128 + signal when killed).
    static base::Result<int> runAndWait(const std::string& commandLine, const std::string& workingFolder);
    // Starts and waits, calling `whileWaiting` again and again until the
    // program has ended (the caller keeps its windows and timers going there
    // and paces the calls).
    static base::Result<int> runAndWait(const std::string& commandLine, const std::string& workingFolder,
                                        const std::function<void()>& whileWaiting);
    // The file system id of the folder holding `path`, as a signed 32-bit number.
    static base::Result<std::int32_t> volumeSerialNumber(const std::string& path);
    // Where a program name resolves to; error when nowhere.
    static base::Result<std::string> resolveProgram(const std::string& program, const std::string& workingFolder);
};

}
