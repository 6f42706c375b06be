#pragma once

// The two slots of a running session's journal (see SessionJournal), kept
// open from the first write to the end of the session, so that a step of the
// student costs one positioned write and no walk of the paths. A whole
// journal goes over the slot not written last; the steps after it are added
// to its end, until they outgrow it and a whole journal goes to the other slot.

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
    // client's own folder); opened at the first write. `newest` is the slot
    // that holds the journal a continued session was read from (-1: none),
    // which the first write must not go over.
    void open(std::string_view folder, int newest = -1);
    bool isOpen() const { return m_open; }
    // Writes a whole journal over the slot that does not hold the newest
    // whole one (at the first write of a new session: the one `sequence`
    // names): a process that dies in the middle leaves the other one whole.
    base::Status write(std::string_view bytes, std::uint64_t sequence);
    // Whether a step record of `size` bytes may be added to the slot written
    // last, and the seal its chain goes on from.
    bool canAppend(std::size_t size) const;
    std::uint64_t lastSeal() const { return m_seal; }
    // Adds a step record (SessionJournal::stepRecord) to the slot written
    // last. After an error the next step must be written whole.
    base::Status append(std::string_view record);
    // Before the journal is removed or set aside.
    void close();

private:
    std::array<base::InPlaceFile, 2> m_slots;
    bool m_open { false };
    // The slot that holds the newest whole journal (the one a continued
    // session was read from, then the one written last); -1: none yet.
    int m_last { -1 };
    bool m_appendable { false };  // steps may be added to it
    std::uint64_t m_end { 0 };    // its length
    std::uint64_t m_whole { 0 };  // the length of the whole journal at its start
    std::uint64_t m_seal { 0 };
};

}
