#include "base/AbsentFiles.h"

#include "base/FolderNames.h"

#include <cerrno>
#include <ctime>

namespace kv::base {

namespace {

// A few sounds of a few test folders; past this many the notes start afresh.
constexpr std::size_t kMostKept = 64;

}

AbsentFiles& AbsentFiles::shared()
{
    static AbsentFiles files;
    return files;
}

std::optional<std::string> AbsentFiles::find(std::string_view path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_absent.find(std::string(path));
    if (it == m_absent.end())
        return std::nullopt;
    const Absence& absence = it->second;
    struct stat status {};
    if (::stat(absence.folder.c_str(), &status) != 0 || status.st_dev != absence.device
        || status.st_ino != absence.inode || status.st_mtim.tv_sec != absence.modified.tv_sec
        || status.st_mtim.tv_nsec != absence.modified.tv_nsec) {
        m_absent.erase(it);
        return std::nullopt;
    }
    return absence.text;
}

void AbsentFiles::note(std::string_view path, const std::filesystem::path& local, std::string text)
{
    const std::filesystem::path folderPath = local.parent_path();
    const std::string folder = folderPath.empty() ? std::string(".") : folderPath.string();
    // The folder first: an entry added after this look changes its time.
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode))
        return;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat entry {};
    if (::lstat(local.c_str(), &entry) == 0 || errno != ENOENT || !FolderNames::settled(folderStatus, now))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_absent.size() >= kMostKept)
        m_absent.clear();
    m_absent[std::string(path)] = Absence { folder, folderStatus.st_dev, folderStatus.st_ino, folderStatus.st_mtim,
                                            std::move(text) };
}

}
