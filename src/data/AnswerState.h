#pragma once

// The run-time state of one question of a session, and its 146-byte form in
// the session log.

#include "base/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::data {

enum class AnswerResult : std::int16_t { Wrong = 0, Correct = 1, Partial = 2 };

struct AnswerState {
    static constexpr std::size_t kSize = 146;
    static constexpr std::size_t kAnswerTimeWidth = 20;
    static constexpr std::size_t kTypedAnswerWidth = 90;
    static constexpr std::size_t kCreditLevelWidth = 10;

    bool marked { false };
    std::array<bool, 8> choiceSelected {};  // choice 1 at index 0
    int submitCount { 0 };
    std::string answerTime;   // time of day of the last submission
    AnswerResult result { AnswerResult::Wrong };
    float pointValue { 0 };
    std::string typedAnswer;  // cut at 90 characters when stored
    std::string creditLevel;

    std::string toBytes() const;
    static base::Result<AnswerState> fromBytes(std::string_view bytes);
    bool operator==(const AnswerState&) const = default;
};

}
