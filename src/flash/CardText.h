#pragma once

// The texts of the two sides of a card: the front with its optional topic
// and weight header, the back with the correct choices and the explanation.

#include <array>
#include <string>
#include <string_view>

namespace kv::flash {

inline constexpr const char* kClickToSeeAnswer = "Click here to see answer.";

struct CardFront {
    bool showTopic { false };
    bool showWeight { false };
    std::string topic;
    std::string weight;
    float pointValue { 0 };
    std::string question;
};

// The header lines (topic, weight and worth, a blank line) and the question.
std::string frontText(const CardFront& front);

// The text of every choice flagged correct, in order, each with a line end;
// then, when the explanation is not blank, a blank line, a rule of
// underscores and the explanation.
std::string backText(const std::array<std::string, 8>& choices, const std::array<bool, 8>& correct,
                     std::string_view explanation);

}
