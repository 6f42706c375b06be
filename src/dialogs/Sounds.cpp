#include "dialogs/Sounds.h"

#include "base/Path.h"
#include "ui/Platform.h"

namespace kv::dialogs {

void Sounds::play(const char* file)
{
    std::string path = m_folder->empty() ? std::string(file) : base::joinPath(*m_folder, file);
    // Looked up once here; the platform plays the file found without looking again.
    const std::filesystem::path local = base::localPath(path);
    m_platform->playLocalSound(local, base::systemText(local));
}

}
