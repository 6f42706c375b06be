#include "flash/CardText.h"

#include "base/Vb.h"

#include <cmath>

namespace kv::flash {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kRule = "____________________";

}

std::string frontText(const CardFront& front)
{
    std::string header;
    if (front.showTopic)
        header += "Topic: " + front.topic + kLineEnd;
    if (front.showWeight) {
        long long worth = static_cast<long long>(base::roundHalfEven(front.pointValue));
        header += "Question Weight : " + front.weight + " (Worth " + std::to_string(worth) + " points)" + kLineEnd;
    }
    if (front.showTopic || front.showWeight)
        header += kLineEnd;
    return header + front.question;
}

std::string backText(const std::array<std::string, 8>& choices, const std::array<bool, 8>& correct,
                     std::string_view explanation)
{
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (correct[i])
            text += choices[i] + kLineEnd;
    if (!base::trimSpaces(explanation).empty())
        text += std::string(kLineEnd) + kRule + kLineEnd + std::string(explanation);
    return text;
}

}
