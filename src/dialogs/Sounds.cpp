#include "dialogs/Sounds.h"

#include "base/AbsentFiles.h"
#include "base/Path.h"
#include "ui/Platform.h"

namespace kv::dialogs {

void Sounds::play(const char* file)
{
    std::string path = m_folder->empty() ? std::string(file) : base::joinPath(*m_folder, file);
    // A sound the folder does not hold (asked for at every Next) is ruled out
    // by a look at the folder; else it is looked up once here, and the
    // platform plays the file found without looking again.
    base::AbsentFiles& absent = base::AbsentFiles::shared();
    if (std::optional<std::string> shown = absent.find(path)) {
        m_platform->playLocalSound({}, *shown);
        return;
    }
    const std::filesystem::path local = base::localPath(path);
    std::string shown = base::systemText(local);
    m_platform->playLocalSound(local, shown);
    absent.note(path, local, std::move(shown));
}

}
