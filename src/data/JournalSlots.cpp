#include "data/JournalSlots.h"

#include "base/Path.h"
#include "data/SessionJournal.h"

#include <algorithm>

namespace kv::data {

namespace {

// Steps are added until they are as long as the whole journal they follow
// (at least this much), so the slot is read back in at most about twice
// the journal's time and written whole at most once per that many steps.
constexpr std::uint64_t kLeastStepRoom = 64 * 1024;

}

void JournalSlots::open(std::string_view folder, int newest)
{
    const std::string base = base::withTrailingSeparator(folder);
    m_slots[0] = base::InPlaceFile(base::joinPath(base, kJournalFileName));
    m_slots[1] = base::InPlaceFile(base::joinPath(base, kJournalSecondFileName));
    m_open = true;
    m_last = newest;
    m_appendable = false;
}

base::Status JournalSlots::write(std::string_view bytes, std::uint64_t sequence)
{
    if (!m_open)
        return base::Status::failure("Cannot write the session journal: it has no folder");
    const int target = m_last >= 0 ? 1 - m_last : static_cast<int>(sequence % 2);
    m_appendable = false;
    if (base::Status written = m_slots[static_cast<std::size_t>(target)].overwrite(bytes); !written) {
        // Whatever the target holds now, the other slot is whole: the next write goes over the target again.
        m_last = 1 - target;
        return written;
    }
    m_last = target;
    if (std::optional<std::uint64_t> seal = SessionJournal::lastSealOf(bytes)) {
        m_appendable = true;
        m_end = m_whole = bytes.size();
        m_seal = *seal;
    }
    return {};
}

bool JournalSlots::canAppend(std::size_t size) const
{
    return m_open && m_appendable && m_end - m_whole + size <= std::max(m_whole, kLeastStepRoom);
}

base::Status JournalSlots::append(std::string_view record)
{
    std::optional<std::uint64_t> seal = SessionJournal::lastSealOf(record);
    if (!canAppend(record.size()) || !seal)
        return base::Status::failure("Cannot add a step to the session journal: it must be written whole");
    // Until the step is in place the slot takes no more; its whole part stays the newest journal.
    m_appendable = false;
    if (base::Status written = m_slots[static_cast<std::size_t>(m_last)].writeAt(m_end, record); !written)
        return written;
    m_appendable = true;
    m_end += record.size();
    m_seal = *seal;
    return {};
}

void JournalSlots::close()
{
    for (base::InPlaceFile& slot : m_slots)
        slot = base::InPlaceFile();
    m_open = false;
    m_last = -1;
    m_appendable = false;
}

}
