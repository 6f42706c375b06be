#include "dialogs/Sounds.h"

#include "base/Path.h"
#include "ui/Platform.h"

namespace kv::dialogs {

void Sounds::play(const char* file)
{
    std::string path = m_folder->empty() ? std::string(file) : base::joinPath(*m_folder, file);
    m_platform->playSound(base::systemText(base::localPath(path)));
}

}
