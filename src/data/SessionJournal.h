#pragma once

// The journal of a running session: what a client needs to take an
// interrupted test up again where the student left it. Kept in the test
// folder after each step of the student, removed when the session ends
// normally or its folder is put back.
//
// It names the question set it belongs to by the working file's size and a
// checksum of its records, in which the AnsweredCorrectly field does not count
// (test-preparation mode writes that field back while the session runs). The
// script's state travels as named text values that the session layer fills
// and reads; this layer only keeps them.

#include "base/Result.h"
#include "data/AnswerState.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::data {

// The journal is kept in two slots written in turn, each sealed, so that a
// write stopped half way always leaves the other one whole; the newest whole
// slot is the journal.
inline constexpr const char* kJournalFileName = "Session.jnl";
inline constexpr const char* kJournalSecondFileName = "Session2.jnl";

// Which question set a journal belongs to.
struct WorkingSetId {
    std::uint64_t bytes { 0 };
    std::uint64_t checksum { 0 };
    bool operator==(const WorkingSetId&) const = default;
};

struct SessionJournal {
    std::string clientVersion;  // the program that wrote it; another version's journal is not trusted
    std::uint64_t sequence { 0 };  // counts the writes of one session: the higher slot is the newer
    WorkingSetId workingSet;
    int questionNumber { 0 };   // the question the student was on
    int elapsedSeconds { 0 };   // the clock's time used
    // One per question of the set, in order. The point values are not kept:
    // the session's point table gives them again.
    std::vector<AnswerState> answers;
    std::vector<std::pair<std::string, std::string>> values;  // the script's state and other session values

    // The value stored under `name`, or `fallback`.
    std::string value(std::string_view name, std::string_view fallback = {}) const;

    std::string toBytes() const;
    // The bytes of `journal` with `answers` in place of its own (so a caller
    // holding the states need not copy them).
    static std::string encode(const SessionJournal& journal, std::span<const AnswerState> answers);
    // The same in two steps, for a writer that keeps each question's line and
    // encodes again only those that changed: the line of question n (empty
    // for a question not touched yet), and the journal around such lines.
    static std::string answerLine(std::size_t n, const AnswerState& answer);
    static std::string assemble(const SessionJournal& journal, std::span<const std::string> answerLines);
    // The checksum that seals a journal's last line.
    static std::uint64_t sealOf(std::string_view bytes);
    // An error when the bytes are not a whole journal of this format (cut
    // short, changed, or of another format).
    static base::Result<SessionJournal> fromBytes(std::string_view bytes);

    // --- Steps appended to a slot ----------------------------------------------
    // A slot holds a whole journal followed by the steps taken since, each a
    // small record whose seal chains on the seal before it, so that a step
    // costs what it changed: the sequence, the position and the clock, the
    // answers of the questions it touched and, when they changed, all the values.
    struct Step {
        std::uint64_t sequence { 0 };
        int questionNumber { 0 };
        int elapsedSeconds { 0 };
        std::vector<std::pair<std::size_t, AnswerState>> answers;  // question number (from 1), state
        const std::vector<std::pair<std::string, std::string>>* values { nullptr };  // null: unchanged
    };
    static std::string stepRecord(const Step& step, std::uint64_t previousSeal);
    // The seal on the last line of a journal or of a step record; nothing when there is none.
    static std::optional<std::uint64_t> lastSealOf(std::string_view bytes);
    // A slot's content: its journal with every whole step after it applied.
    // A step cut short at the end (its write stopped) is left out; a step
    // that is whole but changed makes the slot damaged.
    static base::Result<SessionJournal> fromSlotBytes(std::string_view bytes);
    // Which slot (0: Session.jnl, 1: Session2.jnl) readIn took the journal from; -1 for none.
    int slot { -1 };

    // The identity of the question file at `path`.
    static base::Result<WorkingSetId> identify(std::string_view path);
    // The same identity built record by record, for a writer that has each
    // record's bytes in hand: fed the records of a file in order, `id` is
    // what `identify` gives for that file.
    class Identity {
    public:
        void add(std::string_view record);
        WorkingSetId id() const { return m_id; }

    private:
        static constexpr std::uint64_t kStart = 0x9e3779b97f4a7c15ull;
        WorkingSetId m_id { 0, kStart };
    };

    // How many questions hold an answer (submitted at least once).
    int answeredCount() const;

    // --- The two slots in a folder (the test folder, or in network mode the
    // client's own folder) ------------------------------------------------------
    static bool existsIn(std::string_view folder);
    // Writes over the older slot (chosen by `sequence`), in place and without
    // waiting for the disk; a process that dies in the middle leaves the other whole.
    static base::Status writeIn(std::string_view folder, std::string_view bytes, std::uint64_t sequence);
    // The newest whole slot; an error when there is none.
    static base::Result<SessionJournal> readIn(std::string_view folder);
    static base::Status removeIn(std::string_view folder);
    // ".bad" added to each slot's name.
    static base::Status setAsideIn(std::string_view folder);
};

}
