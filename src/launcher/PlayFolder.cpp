#include "launcher/PlayFolder.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"

#include <algorithm>
#include <filesystem>

namespace kv::launcher {

namespace fs = std::filesystem;

base::Status PlayFolder::prepare(std::string_view folder)
{
    fs::path path = base::localPath(folder);
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec)
        return base::Status::failure("The folder " + std::string(folder) + " could not be emptied: " + ec.message());
    fs::create_directories(path, ec);
    if (ec)
        return base::Status::failure("The folder " + std::string(folder) + " could not be created: " + ec.message());
    return {};
}

base::Status PlayFolder::copyTestFiles(std::string_view from, std::string_view to,
                                       const std::vector<std::string>& excluded)
{
    fs::path source = base::localPath(from);
    std::error_code ec;
    fs::directory_iterator entries(source, ec);
    if (ec)
        return base::Status::failure("The folder " + std::string(from) + " could not be read: " + ec.message());
    for (const fs::directory_entry& entry : entries) {
        std::error_code kind;
        if (!entry.is_regular_file(kind) || entry.is_symlink(kind))
            continue;
        std::string name = base::systemText(entry.path().filename());
        if (name.empty() || name.front() == '.')
            continue;
        bool skip = std::any_of(excluded.begin(), excluded.end(),
                                [&](const std::string& e) { return base::equalsNoCase(name, e); });
        if (skip)
            continue;
        if (base::Status copied = base::copyFile(base::systemText(entry.path()), base::joinPath(to, name)); !copied)
            return copied;
    }
    return {};
}

}
