#include "ui/ProcessRunner.h"

#include "base/Path.h"
#include "base/Vb.h"
#include "ui/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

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

[[noreturn]] void execChild(const Prepared& prepared)
{
    if (!prepared.folder.empty() && ::chdir(prepared.folder.c_str()) != 0)
        ::_exit(127);
    std::vector<char*> argv;
    for (const auto& arg : prepared.args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(prepared.program.c_str(), argv.data());
    ::_exit(127);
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
    auto prepared = prepare(commandLine, workingFolder);
    if (!prepared)
        return prepared.status();
    pid_t child = ::fork();
    if (child < 0)
        return base::Status::failure(std::string("cannot start program: ") + std::strerror(errno));
    if (child == 0) {
        // The grandchild runs the program; the child ends at once so nothing is left to reap.
        pid_t grandchild = ::fork();
        if (grandchild == 0)
            execChild(*prepared);
        ::_exit(grandchild < 0 ? 127 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return base::Status::failure("cannot start program: " + prepared->program);
    return {};
}

base::Result<int> ProcessRunner::runAndWait(const std::string& commandLine, const std::string& workingFolder)
{
    auto prepared = prepare(commandLine, workingFolder);
    if (!prepared)
        return prepared.error();
    pid_t child = ::fork();
    if (child < 0)
        return base::Result<int>::failure(std::string("cannot start program: ") + std::strerror(errno));
    if (child == 0)
        execChild(*prepared);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return base::Result<int>::failure(std::string("cannot wait for program: ") + std::strerror(errno));
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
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
