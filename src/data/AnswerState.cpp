#include "data/AnswerState.h"

#include "base/Vb.h"

#include <cstring>
#include <fmt/format.h>

namespace kv::data {

namespace {

// Offsets of the stored form.
constexpr std::size_t kMarked = 0;
constexpr std::size_t kChoiceSelected = 2;
constexpr std::size_t kSubmitCount = 18;
constexpr std::size_t kAnswerTime = 20;
constexpr std::size_t kResult = 40;
constexpr std::size_t kPointValue = 42;
constexpr std::size_t kTypedAnswer = 46;
constexpr std::size_t kCreditLevel = 136;
static_assert(kCreditLevel + AnswerState::kCreditLevelWidth == AnswerState::kSize, "AnswerState layout");
static_assert(kTypedAnswer + AnswerState::kTypedAnswerWidth == kCreditLevel, "AnswerState layout");
static_assert(sizeof(float) == 4, "PointValue is a 32-bit float");

void putInt16(std::string& out, std::size_t at, int value)
{
    auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    out[at] = static_cast<char>(bits & 0xFF);
    out[at + 1] = static_cast<char>(bits >> 8);
}

int getInt16(std::string_view in, std::size_t at)
{
    auto bits = static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) | static_cast<unsigned char>(in[at + 1]) << 8);
    return static_cast<std::int16_t>(bits);
}

void putText(std::string& out, std::size_t at, std::size_t width, std::string_view text)
{
    std::string padded(text.substr(0, width));
    padded.resize(width, ' ');
    out.replace(at, width, padded);
}

std::string getText(std::string_view in, std::size_t at, std::size_t width)
{
    std::string_view raw = in.substr(at, width);
    std::size_t nul = raw.find('\0');
    return base::trimRightSpaces(raw.substr(0, nul));
}

}

std::string AnswerState::toBytes() const
{
    std::string out(kSize, '\0');
    putInt16(out, kMarked, marked ? 1 : 0);
    for (std::size_t i = 0; i < choiceSelected.size(); ++i)
        putInt16(out, kChoiceSelected + 2 * i, choiceSelected[i] ? 1 : 0);
    putInt16(out, kSubmitCount, submitCount);
    putText(out, kAnswerTime, kAnswerTimeWidth, answerTime);
    putInt16(out, kResult, static_cast<int>(result));
    std::uint32_t bits;
    std::memcpy(&bits, &pointValue, 4);
    for (int i = 0; i < 4; ++i)
        out[kPointValue + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    putText(out, kTypedAnswer, kTypedAnswerWidth, typedAnswer);
    putText(out, kCreditLevel, kCreditLevelWidth, creditLevel);
    return out;
}

base::Result<AnswerState> AnswerState::fromBytes(std::string_view in)
{
    if (in.size() != kSize)
        return base::Error { fmt::format("An answer record must be {} bytes long, not {}.", kSize, in.size()) };
    AnswerState state;
    state.marked = getInt16(in, kMarked) != 0;
    for (std::size_t i = 0; i < state.choiceSelected.size(); ++i)
        state.choiceSelected[i] = getInt16(in, kChoiceSelected + 2 * i) != 0;
    state.submitCount = getInt16(in, kSubmitCount);
    state.answerTime = getText(in, kAnswerTime, kAnswerTimeWidth);
    state.result = static_cast<AnswerResult>(getInt16(in, kResult));
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[kPointValue + i])) << (8 * i);
    std::memcpy(&state.pointValue, &bits, 4);
    state.typedAnswer = getText(in, kTypedAnswer, kTypedAnswerWidth);
    state.creditLevel = getText(in, kCreditLevel, kCreditLevelWidth);
    return state;
}

}
