#include "ui/ProcessRunner.h"

#include "base/Path.h"
#include "base/Vb.h"
#include "ui/CommandLine.h"

#include <cerrno>
#include <functional>
#include <spawn.h>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kv::ui {

namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The working folder on this system: "c:\" (any case) is the user's home folder.
std::string localFolder(const std::string& folder)
{
    std::string trimmed = base::trimSpaces(folder);
    if (trimmed.empty())
        return {};
    if (base::equalsNoCase(trimmed, "c:\\") || base::equalsNoCase(trimmed, "c:")) {
        const char* home = std::getenv("HOME");
        return home ? std::string(home) : std::string("/");
    }
    return base::localPath(trimmed).string();
}

std::vector<std::string> candidates(const std::string& program)
{
    std::vector<std::string> names { program };
    if (base::endsWithNoCase(program, ".exe"))
        names.push_back(program.substr(0, program.size() - 4));
    return names;
}

struct Prepared {
    std::string program;
    std::vector<std::string> args;
    std::string folder;
};

base::Result<Prepared> prepare(const std::string& commandLine, const std::string& workingFolder)
{
    auto args = splitCommandLine(commandLine);
    if (args.empty())
        return base::Result<Prepared>::failure("empty command line");
    Prepared prepared;
    prepared.folder = localFolder(workingFolder);
    auto program = ProcessRunner::resolveProgram(args[0], workingFolder);
    if (!program)
        return program.error();
    prepared.program = *program;
    prepared.args = std::move(args);
    return prepared;
}

// The child is made by posix_spawn with everything it needs (argument
// vector, working folder) built beforehand: a forked copy of this
// multi-threaded program must not allocate or take locks before exec, and
// posix_spawn runs nothing of ours in between. A program that cannot be
// started (no such folder, no permission) is reported by the call itself.
base::Result<pid_t> spawn(const Prepared& prepared)
{
    std::vector<char*> argv;
    argv.reserve(prepared.args.size() + 1);
    for (const auto& arg : prepared.args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0)
        return base::Result<pid_t>::failure("cannot start program: " + prepared.program);
    int failed = 0;
    if (!prepared.folder.empty())
        failed = ::posix_spawn_file_actions_addchdir_np(&actions, prepared.folder.c_str());
    pid_t child = -1;
    if (failed == 0)
        failed = ::posix_spawn(&child, prepared.program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return base::Result<pid_t>::failure(std::string(std::strerror(failed)), failed == ENOENT ? 53 : 0);
    return child;
}

// The program of `commandLine` started in `workingFolder`; its process id.
base::Result<pid_t> launch(const std::string& commandLine, const std::string& workingFolder)
{
    auto prepared = prepare(commandLine, workingFolder);
    if (!prepared)
        return prepared.error();
    return spawn(*prepared);
}

base::Result<int> exitStatusOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
}

}

base::Result<std::string> ProcessRunner::resolveProgram(const std::string& program, const std::string& workingFolder)
{
    std::string folder = localFolder(workingFolder);
    bool hasSeparator = program.find_first_of("/\\") != std::string::npos;
    for (const auto& name : candidates(program)) {
        std::string path;
        if (base::isAbsolutePath(name))
            path = base::localPath(name).string();
        else if (!folder.empty())
            path = base::localPath(base::joinPath(folder + "/", name)).string();
        else
            path = base::localPath(name).string();
        if (isExecutableFile(path))
            return path;
    }
    if (!hasSeparator) {
        const char* pathVariable = std::getenv("PATH");
        std::string paths = pathVariable ? pathVariable : "/usr/bin:/bin";
        std::size_t start = 0;
        while (start <= paths.size()) {
            std::size_t end = paths.find(':', start);
            if (end == std::string::npos)
                end = paths.size();
            std::string dir = paths.substr(start, end - start);
            if (!dir.empty()) {
                for (const auto& name : candidates(program)) {
                    std::string path = dir + "/" + name;
                    if (isExecutableFile(path))
                        return path;
                }
            }
            start = end + 1;
        }
    }
    return base::Result<std::string>::failure("program not found: " + program, 53);
}

base::Status ProcessRunner::start(const std::string& commandLine, const std::string& workingFolder)
{
    auto child = launch(commandLine, workingFolder);
    if (!child)
        return child.status();
    // Nobody waits for it here; a thread of its own reaps it when it ends,
    // so no finished child is left behind.
    std::thread([pid = *child] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
    return {};
}

base::Result<int> ProcessRunner::runAndWait(const std::string& commandLine, const std::string& workingFolder)
{
    auto child = launch(commandLine, workingFolder);
    if (!child)
        return child.error();
    int status = 0;
    while (::waitpid(*child, &status, 0) < 0) {
        if (errno != EINTR)
            return base::Result<int>::failure(std::string("cannot wait for program: ") + std::strerror(errno));
    }
    return exitStatusOf(status);
}

base::Result<int> ProcessRunner::runAndWait(const std::string& commandLine, const std::string& workingFolder,
                                            const std::function<void()>& whileWaiting)
{
    auto child = launch(commandLine, workingFolder);
    if (!child)
        return child.error();
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(*child, &status, WNOHANG);
        if (done == *child)
            return exitStatusOf(status);
        if (done < 0 && errno != EINTR)
            return base::Result<int>::failure(std::string("cannot wait for program: ") + std::strerror(errno));
        whileWaiting();
    }
}

base::Result<std::int32_t> ProcessRunner::volumeSerialNumber(const std::string& path)
{
    std::string local = base::localPath(path.empty() ? std::string(".") : path).string();
    struct statvfs info {};
    if (::statvfs(local.c_str(), &info) != 0)
        return base::Result<std::int32_t>::failure("no volume for " + path, 53);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(info.f_fsid));
}

}
