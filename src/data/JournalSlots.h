#pragma once

// The two slots of a running session's journal (see SessionJournal), kept
// open from the first write to the end of the session, so that a step of the
// student costs one positioned write and no walk of the paths.

#include "base/InPlaceFile.h"
#include "base/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::data {

class JournalSlots {
public:
    // The slots in `folder` (the test folder, or in network mode the
    // client's own folder); opened at the first write.
    void open(std::string_view folder);
    bool isOpen() const { return m_open; }
    // Writes over the older slot (chosen by `sequence`, as SessionJournal::writeIn):
    // a process that dies in the middle leaves the other one whole.
    base::Status write(std::string_view bytes, std::uint64_t sequence);
    // Before the journal is removed or set aside.
    void close();

private:
    std::array<base::InPlaceFile, 2> m_slots;
    bool m_open { false };
};

}
