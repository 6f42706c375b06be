#include "launcher/ProgramLocator.h"

#include <filesystem>
#include <unistd.h>

namespace kv::launcher {

namespace fs = std::filesystem;

ProgramLocator::ProgramLocator(std::string_view launcherPath)
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        self = fs::path(std::string(launcherPath));
        if (!self.has_parent_path())
            return;  // found on PATH: no folder of its own to look in
        self = fs::absolute(self, ec);
    }
    m_folder = self.parent_path().string() + "/";
}

std::string ProgramLocator::locate(std::string_view program) const
{
    if (!m_folder.empty()) {
        std::string beside = m_folder + std::string(program);
        if (::access(beside.c_str(), X_OK) == 0 && !fs::is_directory(beside))
            return beside;
    }
    return std::string(program);
}

}
