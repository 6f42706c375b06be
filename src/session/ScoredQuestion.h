#pragma once

// What checking, scoring and feedback need to know of one question, read once
// from its record so that the rules below work on plain values.

#include <array>
#include <string>

namespace kv::data {
class QuestionRecord;
class Scrambler;
}

namespace kv::session {

inline constexpr int kChoiceCount = 8;

struct ScoredQuestion {
    bool typedAnswer { false };               // QuestionType "3"
    std::array<bool, kChoiceCount> choiceCorrect {};  // choice 1 at index 0
    std::array<std::string, kChoiceCount> choices;    // for a typed answer, choice 1 is the key
    std::string weight;                       // "1".."9"; "0" = unscored
    std::string partialCredit;                // the level copied on a partly correct answer

    static ScoredQuestion fromRecord(const data::QuestionRecord& record, const data::Scrambler& scrambler);

    const std::string& answerKey() const { return choices[0]; }
    // The first line of the key as it is stored: what Show Answers puts in the answer box.
    std::string firstKeyLine() const;
    bool unscored() const { return weight == "0"; }
};

}
