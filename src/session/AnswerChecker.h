#pragma once

// Whether an answer is right: the choice check and the typed-answer key rules.
//
// A typed-answer key holds one rule per line; its first character selects the rule:
//   "!"  the answer equals the rest exactly, letter case counting
//   "@"  the answer contains the rest          (letter case ignored)
//   "$"  the answer begins with the rest       (letter case ignored)
//   "&"  the answer ends with the rest         (letter case ignored)
//   "*"  the rest lists alternatives separated by "*"; the answer equals one (case ignored)
//   "^"  the answer matches the rest as a wildcard pattern (base/WildcardPattern.h)
//   other: the whole line equals the answer    (letter case ignored)
//
// An empty answer is never right through an empty part of a key: a rule
// character with nothing after it matches no answer, and empty alternatives
// of a "*" line are skipped. A line beginning with "#HIDDEN" only marks where
// the part of the key not shown to the student starts; it is no rule.

#include "data/AnswerState.h"
#include "session/ScoredQuestion.h"

#include <array>
#include <string>
#include <string_view>

namespace kv::session {

class AnswerChecker {
public:
    // Correct when every correct choice and no other is selected; wrong when a
    // wrong one or none of the correct ones is; partly correct otherwise.
    static data::AnswerResult checkChoices(const std::array<bool, kChoiceCount>& correct,
                                           const std::array<bool, kChoiceCount>& selected);

    // The number of key lines that `answer` matches (the answer is trimmed first).
    static int countMatchingKeyLines(std::string_view answer, std::string_view key);
    // One rule: `line` and `answer` as they are (both already trimmed).
    static bool keyLineMatches(std::string_view answer, std::string_view line);

    // The result of the question for the given selection or typed answer.
    static data::AnswerResult evaluate(const ScoredQuestion& question, const std::array<bool, kChoiceCount>& selected,
                                       std::string_view typedAnswer);

    // Stores the result in `state`; a partly correct answer also takes the
    // question's partial-credit level.
    static data::AnswerResult check(const ScoredQuestion& question, const std::array<bool, kChoiceCount>& selected,
                                    std::string_view typedAnswer, data::AnswerState& state);

    // The question record's AnsweredCorrectly flag for a result ("1" or "0").
    static std::string answeredCorrectlyFlag(data::AnswerResult result);
};

}
