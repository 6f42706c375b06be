#include "base/ProgramFiles.h"

#include "base/Path.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace kv::base {

namespace fs = std::filesystem;

namespace {

bool writable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

}

std::string configFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (xdg && xdg[0] == '/') {
        folder = xdg;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home && *home ? home : "/") + "/.config";
    }
    return withTrailingSeparator(systemText(fs::path(folder) / "kv"));
}

bool runsInstalled()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return !ec && !writable(self.parent_path());
}

std::string userFilePath(std::string_view programFolder, std::string_view name)
{
    if (!runsInstalled())
        return programFilePath(programFolder, name);
    std::string folder = configFolder();
    std::error_code ec;
    fs::create_directories(localPath(folder), ec);
    return joinPath(folder, name);
}

std::string programFilePath(std::string_view programFolder, std::string_view name)
{
    std::string inProgramFolder = joinPath(programFolder, name);
    fs::path local = localPath(inProgramFolder);
    std::error_code ec;
    if (fs::exists(local, ec) ? writable(local) : writable(localPath(programFolder)))
        return inProgramFolder;
    std::string folder = configFolder();
    fs::create_directories(localPath(folder), ec);
    return joinPath(folder, name);
}

}
