#pragma once

// Text expansion: replaces the names of the script language (session
// values, question fields, scores, slot tokens, prompts) in a text by their
// current values. Expansion never fails; a name whose value is not to be had
// gives what its provider gives for a missing value.

#include "script/ScriptHost.h"
#include "script/ScriptState.h"

#include <string>
#include <string_view>

namespace kv::script {

class TextExpander {
public:
    // Guards against values that keep inserting themselves ("%S1%" holding
    // "x%S1%"): the scan stops replacing once the text has grown past this,
    // or once one expansion (its recursive ones included) has made this many
    // replacements; every replacement moves the rest of the text, so the
    // count bounds the time as the size alone does not.
    static constexpr std::size_t kMaxExpandedSize = 1 << 20;
    static constexpr int kMaxReplacements = 10000;
    static constexpr int kMaxRecursion = 16;

    TextExpander(ScriptState& state, ScriptHost& host);

    std::string ExpandText(std::string_view text);

private:
    struct Match {
        std::size_t length { 0 };  // of the name with its argument
        std::string value;
        bool parenthesised { false };
    };

    std::string expand(std::string_view text, int depth);
    bool tryPrompt(std::string& text, int depth);
    bool tryNames(const std::string& text, std::size_t pos, int depth, Match& match);
    bool tryFamily(std::span<const NameRow> rows, const std::string& text, std::size_t pos, int depth, Match& match);
    std::string valueOf(const NameRow& row, const std::string& argument);
    std::string scoreValue(NameKey key);
    // Gives whether a slot token was replaced.
    bool replaceSlots(std::string& text, std::size_t pos, int depth);

    ScriptState& m_state;
    ScriptHost& m_host;
    int m_replacementsLeft { kMaxReplacements };
};

// A single-precision figure as text (seven significant digits, as the
// session keeps its score).
std::string singleText(double value);

}
