#include "session/StartupPathFile.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/ProgramFiles.h"
#include "base/StaleTemporaries.h"
#include "base/Vb.h"
#include "data/Scrambler.h"

#include <filesystem>
#include <fstream>

namespace kv::session {

StartupPathFile::StartupPathFile(std::string_view programFolder, const data::Scrambler& scrambler)
    : m_path(base::userFilePath(programFolder, kStartupPathFileName))
    , m_scrambler(scrambler)
{
}

std::optional<std::string> StartupPathFile::storedHeaderPath() const
{
    // A program folder that cannot be written (a read-only medium) simply has no stored path.
    (void)base::createIfMissing(m_path);
    auto bytes = base::readFileRange(m_path, 0, kStartupPathRecordLength);
    if (!bytes || bytes.value().empty())
        return std::nullopt;
    std::string path = base::trimRightSpaces(m_scrambler.unscramble(bytes.value()));
    if (path.empty())
        return std::nullopt;
    std::ifstream probe(base::localPath(path), std::ios::binary);
    if (!probe)
        return std::nullopt;
    return path;
}

base::Status StartupPathFile::store(std::string_view headerPath) const
{
    auto scrambled = m_scrambler.scramble(headerPath);
    if (!scrambled)
        return scrambled.error();
    std::string record = scrambled.value();
    record.resize(kStartupPathRecordLength, ' ');
    // Replaced whole (see the header). Where it cannot be, the record is
    // written in place as before: a link named KVC.DAT is written through (a
    // rename would put a file of its own in the link's stead), and so is a
    // file this user may write but not replace (its folder may not be
    // written, or keeps users from renaming over each other's files).
    std::error_code ec;
    if (!std::filesystem::is_symlink(base::localPath(m_path), ec)) {
        if (base::Status replaced = base::writeFileAtomic(m_path, record))
            return replaced;
    }
    return base::writeFileRange(m_path, 0, record);
}

void StartupPathFile::removeStaleTemporaries() const
{
    // The temporaries carry the name the file has on disk, which may differ
    // from "KVC.DAT" in case (names are matched without regard to it).
    const std::string onDisk = base::systemText(base::localPath(m_path).filename());
    (void)base::removeStaleTemporaries(base::folderOf(m_path), { kStartupPathFileName, onDisk });
}

}
