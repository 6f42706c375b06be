#pragma once

// The script's variables: numeric slots ("%V1%" .. ) holding doubles and
// string slots ("%S1%" ..) holding texts, the count of slots in use (9 at
// start), the named variables that "dim" declares over slots 10 onward and
// the parse mode of text expansion.

#include "script/TestScriptTable.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kv::script {

enum class ParseMode { Normal, Recursive, None };

class VariableStore {
public:
    static constexpr int kSlots = 99;       // room for each kind
    static constexpr int kNamesPerKind = 90;
    static constexpr int kStartSlotCount = 9;

    int slotCount() const { return m_slotCount; }
    // "defvar": the count in use, kept within the room of the slots.
    void setSlotCount(int count);

    // Slot k from 1; a slot outside 1 .. room reads 0 or empty and ignores writes.
    double number(int k) const;
    const std::string& text(int k) const;
    void setNumber(int k, double value);
    void setText(int k, std::string value);

    // "dim NAME": "$name" declares a string name, "#name" a numeric one.
    void declare(std::string_view declaration);
    bool hasNames() const { return m_declared; }
    // Replaces the declared names in `line` by their slot tokens.
    std::string rewriteNames(std::string_view line) const;

    // The "Set %V1% ..." and "Set %S1% ..." lines of the script. Gives the
    // lines whose numeric value is no number (they set nothing).
    std::vector<std::string> readInitialValues(const TestScriptTable& table);

    // The declared names of each kind by place (an empty name: a free place),
    // so that a session taken up again after a restart keeps its names.
    const std::vector<std::string>& stringNames() const { return m_stringNames; }
    const std::vector<std::string>& numericNames() const { return m_numericNames; }
    void restoreNames(std::vector<std::string> stringNames, std::vector<std::string> numericNames);

    ParseMode parseMode() const { return m_parseMode; }
    void setParseMode(ParseMode mode) { m_parseMode = mode; }

    static std::string numericToken(int k) { return "%V" + std::to_string(k) + "%"; }
    static std::string stringToken(int k) { return "%S" + std::to_string(k) + "%"; }

private:
    std::array<double, kSlots> m_numbers {};
    std::array<std::string, kSlots> m_texts {};
    std::vector<std::string> m_stringNames;   // index i: slot i + 10 (empty: free)
    std::vector<std::string> m_numericNames;
    bool m_declared { false };
    int m_slotCount { kStartSlotCount };
    ParseMode m_parseMode { ParseMode::Normal };
};

}
