#include "base/StaleTemporaries.h"

#include "base/File.h"
#include "base/Path.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace kv::base {

namespace fs = std::filesystem;

int removeStaleTemporaries(std::string_view folder, std::initializer_list<std::string_view> names,
                           std::chrono::seconds minimumAge)
{
    const fs::path local = localPath(folder);
    std::error_code ec;
    fs::directory_iterator it(local, ec);
    if (ec)
        return 0;
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> stale;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const std::string name = it->path().filename().string();
        if (!isTemporaryName(name))
            continue;
        const std::string_view own = std::string_view(name).substr(0, name.rfind(".tmp-"));
        if (std::find(names.begin(), names.end(), own) == names.end())
            continue;
        // lstat: a link of that name is not ours, and its target is not looked at.
        struct stat info;
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (info.st_mtime > now || now - info.st_mtime < minimumAge.count())
            continue;
        stale.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& path : stale) {
        // A temporary that went meanwhile (another process cleaning, or it was renamed) is no error.
        if (removeFile(systemText(path)).ok())
            ++removed;
    }
    return removed;
}

}
