#include "data/JournalSlots.h"

#include "base/Path.h"
#include "data/SessionJournal.h"

namespace kv::data {

void JournalSlots::open(std::string_view folder)
{
    const std::string base = base::withTrailingSeparator(folder);
    m_slots[0] = base::InPlaceFile(base::joinPath(base, kJournalFileName));
    m_slots[1] = base::InPlaceFile(base::joinPath(base, kJournalSecondFileName));
    m_open = true;
}

base::Status JournalSlots::write(std::string_view bytes, std::uint64_t sequence)
{
    if (!m_open)
        return base::Status::failure("Cannot write the session journal: it has no folder");
    return m_slots[sequence % 2].overwrite(bytes);
}

void JournalSlots::close()
{
    for (base::InPlaceFile& slot : m_slots)
        slot = base::InPlaceFile();
    m_open = false;
}

}
