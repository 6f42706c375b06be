#pragma once

// Where the launcher finds the programs it starts: a program of that name
// beside the launcher's own binary, else the bare name, which the process
// runner looks up on PATH.

#include <string>
#include <string_view>

namespace kv::launcher {

class ProgramLocator {
public:
    // `launcherPath`: the launcher binary as started (argv[0]); the running
    // executable is preferred when the system names it.
    explicit ProgramLocator(std::string_view launcherPath);

    const std::string& launcherFolder() const { return m_folder; }
    std::string locate(std::string_view program) const;

private:
    std::string m_folder;  // with a trailing separator; empty when unknown
};

}
