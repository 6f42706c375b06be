#include "base/PluginFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace kv::base {

namespace fs = std::filesystem;

std::vector<std::string> pluginPaths(std::string_view file)
{
    std::vector<fs::path> folders;
    if (const char* own = std::getenv("KV_PLUGIN_DIR"); own && *own)
        folders.emplace_back(own);
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path programFolder = self.parent_path();
        folders.push_back(programFolder / "plugins");
        folders.push_back(programFolder / ".." / "lib" / "kv" / "plugins");
    }
    // Empty in a packager's build: an empty folder would name the current one.
    if (std::string_view(KV_PLUGIN_BUILD_DIR).size() > 0)
        folders.emplace_back(KV_PLUGIN_BUILD_DIR);

    std::vector<std::string> paths;
    for (const fs::path& folder : folders) {
        const fs::path path = folder / std::string(file);
        if (fs::is_regular_file(path, ec))
            paths.push_back(path.lexically_normal().string());
    }
    return paths;
}

}
