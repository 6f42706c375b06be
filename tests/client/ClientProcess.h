#pragma once

// Client processes on one built test folder: started in the background and
// left waiting, killed from outside, or run to their end under a drive script.

#include "TempFolder.h"
#include "base/File.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Drive steps: the question shown answered with its first choice, then Next.
inline const std::string kFirstChoiceAndNext = "expect test\n"
                                               "set test.chkAnswer[1].Value \"1\"\n"
                                               "click test.cmdNext\n";

class ClientFolder {
public:
    // Builds fixtures/NAME.yaml into a fresh test folder.
    explicit ClientFolder(const std::string& fixture, const char* program = KVC_PROGRAM)
        : m_program(program)
    {
        std::filesystem::create_directories(programFolder());
        std::string command = std::string("'") + KVPACK_PROGRAM + "' build '" + CLIENT_FIXTURES + "/" + fixture + ".yaml' '"
            + test() + "' > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::string test() const { return m_temp.folder() + "test/"; }
    std::string programFolder() const { return m_temp.folder() + "program/"; }

    // Every file of the test folder with its size and a hash of its bytes.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(test())) {
            std::string bytes = contents(entry.path().string());
            out[entry.path().filename().string()] = entry.is_regular_file()
                ? std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string> {}(bytes))
                : "a folder";
        }
        return out;
    }

    // Starts the client in the background under `drive`; its output goes to
    // the file `name`.out. `program` replaces the folder's own program.
    pid_t start(const std::string& name, const std::string& platform, const std::string& drive,
                const std::string& args = {}, const std::string& program = {}) const
    {
        std::string steps = m_temp.folder() + name + ".drive";
        EXPECT_TRUE(kv::base::writeFileAtomic(steps, drive).ok());
        std::string command = "cd '" + programFolder() + "' && exec env LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen '" + (program.empty() ? m_program : program)
            + "' --platform " + platform + " --seed 7 --drive '" + steps + "' '" + test() + "'" + args + " > '" + outputPath(name)
            + "' 2>&1";
        pid_t pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }

    // Runs the client to its end; gives its exit status.
    int run(const std::string& name, const std::string& drive, const std::string& platform = "headless") const
    {
        return wait(start(name, platform, drive));
    }

    static int wait(pid_t pid)
    {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Kills a waiting client as a power cut would.
    static void kill(pid_t pid)
    {
        ::kill(pid, SIGKILL);
        (void)wait(pid);
    }

    std::string output(const std::string& name) const { return contents(outputPath(name)); }

    static std::string contents(const std::string& path)
    {
        kv::base::Result<std::string> bytes = kv::base::readFile(path);
        return bytes ? *bytes : std::string();
    }

    // Waits (up to 60 s) until the client's output holds `text`.
    bool waitForOutput(const std::string& name, const std::string& text) const
    {
        for (int i = 0; i < 600; ++i) {
            if (output(name).find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // Starts the client on the Qt backend under `drive` and holds it where the
    // drive leaves it (two minutes of its clock), to be killed there. Fails,
    // with the client's output, when the client does not get there.
    ::testing::AssertionResult startHeld(pid_t& pid, const std::string& name, const std::string& drive,
                                         const std::string& program = {}) const
    {
        pid = start(name, "qt", drive + "echo ready\nadvance 120\n", {}, program);
        if (waitForOutput(name, "ready"))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << output(name);
    }

private:
    std::string outputPath(const std::string& name) const { return m_temp.folder() + name + ".out"; }

    TempFolder m_temp;
    std::string m_program;
};
