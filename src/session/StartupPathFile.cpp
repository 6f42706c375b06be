#include "session/StartupPathFile.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/ProgramFiles.h"
#include "base/Vb.h"
#include "data/Scrambler.h"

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
    return base::writeFileRange(m_path, 0, record);
}

}
