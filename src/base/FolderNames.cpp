#include "base/FolderNames.h"

#include "base/Cp1252.h"
#include "base/Vb.h"

#include <ctime>
#include <system_error>

namespace kv::base {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kListingsKept = 8;

// How long after its last change a folder's time is trusted to tell later
// changes apart. Times with a fraction of a second come from file systems
// that keep fine times; they are stamped from the kernel's tick (a hundredth
// of a second at most). Whole-second times may come from volumes that keep
// seconds or two-second steps.
constexpr long long kFineStepNs = 100'000'000;
constexpr long long kCoarseStepNs = 3'000'000'000;

long long nanoseconds(const timespec& t)
{
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}

FolderNames& FolderNames::shared()
{
    static FolderNames names;
    return names;
}

std::optional<fs::path> FolderNames::find(const fs::path& folder, std::string_view name, const struct stat* status)
{
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    struct stat now {};
    if (!status) {
        if (::stat(where.c_str(), &now) != 0)
            return std::nullopt;
        status = &now;
    }
    const std::string key = lowerCase(name);
    auto answer = [&](const Listing& listing) -> std::optional<fs::path> {
        auto it = listing.names.find(key);
        if (it == listing.names.end())
            return std::nullopt;
        return folder / it->second;
    };

    const std::string id = where.string();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_listings.begin(); it != m_listings.end(); ++it) {
        if (it->first != id)
            continue;
        if (it->second.device == status->st_dev && it->second.inode == status->st_ino
            && sameTime(it->second.modified, status->st_mtim)) {
            m_listings.splice(m_listings.begin(), m_listings, it);
            return answer(m_listings.front().second);
        }
        m_listings.erase(it);
        break;
    }

    timespec listedAt {};
    ::clock_gettime(CLOCK_REALTIME, &listedAt);
    bool whole = false;
    std::optional<Listing> listing = read(where, *status, whole);
    if (!listing)
        return std::nullopt;
    std::optional<fs::path> found = answer(*listing);
    if (whole && settled(*status, listedAt)) {
        m_listings.emplace_front(id, std::move(*listing));
        if (m_listings.size() > kListingsKept)
            m_listings.pop_back();
    }
    return found;
}

bool FolderNames::settled(const struct stat& status, const timespec& now)
{
    const long long step = status.st_mtim.tv_nsec != 0 ? kFineStepNs : kCoarseStepNs;
    return nanoseconds(status.st_mtim) + step < nanoseconds(now);
}

std::optional<FolderNames::Listing> FolderNames::read(const fs::path& folder, const struct stat& status, bool& whole)
{
    whole = false;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    Listing listing;
    listing.device = status.st_dev;
    listing.inode = status.st_ino;
    listing.modified = status.st_mtim;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return listing;  // what was read before the error still answers
        fs::path file = it->path().filename();
        listing.names.emplace(lowerCase(fileNameToText(file.string())), std::move(file));
    }
    whole = !ec;
    return listing;
}

}
