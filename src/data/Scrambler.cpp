#include "data/Scrambler.h"

#include "base/Clock.h"
#include "base/Random.h"
#include "base/Vb.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>

namespace kv::data {

using base::trimSpaces;

namespace {

constexpr int kShiftCount = kShiftHigh - kShiftLow + 1;

unsigned code(char c) { return static_cast<unsigned char>(c); }

std::string_view trimmedSpaces(std::string_view text)
{
    // Stored fields are mostly padding: the trailing spaces are skipped
    // eight at a time.
    std::size_t end = text.size();
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020ULL;
    while (end >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + end - 8, 8);
        if (word != kEightSpaces)
            break;
        end -= 8;
    }
    while (end > 0 && text[end - 1] == ' ')
        --end;
    std::size_t begin = 0;
    while (begin < end && text[begin] == ' ')
        ++begin;
    return text.substr(begin, end - begin);
}

// For each shift of the range, what every stored code decodes to (-1 for a
// code that cannot be decoded and is skipped), with and without the
// substitute code for a space.
struct DecodeTables {
    std::array<std::array<std::array<std::int16_t, 256>, kShiftHigh + 1>, 2> plain {};
    DecodeTables()
    {
        for (int substitute = 0; substitute < 2; ++substitute) {
            for (int k = kShiftLow; k <= kShiftHigh; ++k) {
                for (int value = 0; value < 256; ++value) {
                    int decoded = value == kSubstituteCode && substitute ? 32 + k : value + k;
                    plain[substitute][k][value] = static_cast<std::int16_t>(decoded < 0 || decoded > 255 ? -1 : decoded);
                }
            }
        }
    }
};

const DecodeTables& decodeTables()
{
    static const DecodeTables tables;
    return tables;
}

}

Scrambler::Scrambler(base::Random& random, const base::Clock& clock, ScramblerVariant variant)
    : m_random(random)
    , m_clock(clock)
    , m_variant(variant)
{
}

int Scrambler::drawShift() const
{
    // Warm-up: discard as many values as the two digits of the time text say,
    // so that values written in the same run differ even after a re-seed.
    // The time text is "HH:MM:SS": its first two digits are the hour, its last two the second.
    const base::LocalTime time = m_random.warmUpTime(m_clock);
    int discard = m_variant == ScramblerVariant::Launcher ? time.hour : time.second;
    m_random.skip(discard);
    int k = static_cast<int>(m_random.next() * kShiftCount) + kShiftLow;
    return k < kShiftLow ? kShiftLow : k > kShiftHigh ? kShiftHigh : k;
}

bool Scrambler::shiftFits(std::string_view plain, int k) const
{
    // A code fits unless shifting it gives less than 1 (the code is at most
    // k) or the substitute code. Eight codes at a time: whether any byte of
    // a word is below k + 1, or equal to kSubstituteCode + k.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const std::uint64_t below = kOnes * static_cast<std::uint64_t>(k + 1);
    const std::uint64_t substitute = kOnes * static_cast<std::uint64_t>(kSubstituteCode + k);
    std::size_t i = 0;
    for (; i + 8 <= plain.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, plain.data() + i, 8);
        const std::uint64_t same = word ^ substitute;
        if (((word - below) & ~word & kHighs) | ((same - kOnes) & ~same & kHighs))
            return false;
    }
    for (; i < plain.size(); ++i) {
        int shifted = static_cast<int>(code(plain[i])) - k;
        if (shifted < 1 || shifted == kSubstituteCode)
            return false;
    }
    // Without a substitute code an inner space is stored as a space; only a
    // space at the value's end (its last character, repeated by the trailing
    // copy) would be trimmed away with the field's padding.
    if (m_variant != ScramblerVariant::Client && static_cast<int>(code(plain.back())) - k == 32)
        return false;
    return true;
}

base::Result<std::string> Scrambler::scramble(std::string_view plainText) const
{
    const std::string_view plain = trimmedSpaces(plainText);
    if (plain.empty())
        return std::string();
    if (plain[0] == '\0')
        return std::string(plain);
    int drawn = drawShift();
    int k = 0;
    for (int attempt = 0; attempt < kShiftCount; ++attempt) {
        int candidate = kShiftLow + (drawn - kShiftLow + attempt) % kShiftCount;
        if (shiftFits(plain, candidate)) {
            k = candidate;
            break;
        }
    }
    if (k == 0)
        return base::Result<std::string>::failure(
            fmt::format("The text \"{}\" holds characters that cannot be stored.", plain));
    // The marker, the shifted codes, and the last two of those written.
    const std::size_t n = plain.size();
    std::string out(n + 3, '\0');
    char* at = out.data();
    at[0] = static_cast<char>(kMarkerBase + k);
    const bool substitute = m_variant == ScramblerVariant::Client;
    std::size_t i = 0;
    // Eight codes at a time: every code is above k (shiftFits), so no byte
    // borrows from its neighbour; a shifted space becomes the substitute code.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, plain.data() + i, 8);
        word -= kOnes * static_cast<std::uint64_t>(k);
        if (substitute) {
            const std::uint64_t spaces = word ^ (kOnes * 32);
            const std::uint64_t isSpace = ~(((spaces & kLows) + kLows) | spaces | kLows);  // 0x80 in each byte that was 32
            const std::uint64_t mask = (isSpace >> 7) * 0xFF;
            word = (word & ~mask) | (kOnes * static_cast<std::uint64_t>(kSubstituteCode) & mask);
        }
        std::memcpy(at + 1 + i, &word, 8);
    }
    for (; i < n; ++i) {
        const int shifted = static_cast<int>(code(plain[i])) - k;
        at[i + 1] = static_cast<char>(shifted == 32 && substitute ? kSubstituteCode : shifted);
    }
    at[n + 1] = at[n - 1];
    at[n + 2] = at[n];
    return base::Result<std::string>(std::move(out));
}

std::string Scrambler::unscramble(std::string_view stored) const
{
    // Decodes into one buffer and trims in place: fields are read by the
    // thousand, so no intermediate copies of the (mostly padding) field.
    std::string_view text = trimmedSpaces(stored);
    if (text.empty() || text[0] == '\0')
        return {};
    int k = static_cast<int>(code(text[0])) - kMarkerBase;
    bool substitute = m_variant == ScramblerVariant::Client;
    std::string decoded(text.size(), '\0');
    std::size_t length = 0;
    if (k >= kShiftLow && k <= kShiftHigh) {
        const auto& table = decodeTables().plain[substitute ? 1 : 0][static_cast<std::size_t>(k)];
        for (char c : text) {
            int plain = table[code(c)];
            if (plain >= 0)
                decoded[length++] = static_cast<char>(plain);
        }
    } else {
        for (char c : text) {
            int value = static_cast<int>(code(c));
            int plain = value == kSubstituteCode && substitute ? 32 + k : value + k;
            if (plain < 0 || plain > 255)
                continue;  // a character that cannot be decoded is skipped
            decoded[length++] = static_cast<char>(plain);
        }
    }
    if (length < 3)
        return {};
    // Drop the decoded marker and the trailing copy of two characters, then trim.
    std::size_t begin = 1;
    std::size_t end = length - 2;
    while (begin < end && decoded[begin] == ' ')
        ++begin;
    while (end > begin && decoded[end - 1] == ' ')
        --end;
    decoded.resize(end);
    decoded.erase(0, begin);
    return decoded;
}

base::Result<std::string> Scrambler::keyedEncrypt(std::string_view textIn, std::string_view key) const
{
    std::string text = trimSpaces(textIn);
    if (text.empty())
        return std::string();
    if (text[0] == '\0')
        return text;
    std::string payload = std::string(key) + text;
    int drawn = drawShift();
    int k = 0;
    for (int attempt = 0; attempt < kShiftCount && k == 0; ++attempt) {
        int candidate = kShiftLow + (drawn - kShiftLow + attempt) % kShiftCount;
        bool fits = true;
        for (char c : payload) {
            int shifted = static_cast<int>(code(c)) + candidate;
            if (shifted > 255 || shifted == kSubstituteCode)
                fits = false;
        }
        if (fits)
            k = candidate;
    }
    if (k == 0)
        return base::Result<std::string>::failure(
            fmt::format("The text \"{}\" holds characters that cannot be encrypted.", text));
    auto filler = [this] { return static_cast<char>(m_random.between(kFillerLow, kFillerHigh)); };
    std::string out;
    out.reserve(2 * payload.size() + 2);
    out += static_cast<char>(kKeyedMarkerBase + k);
    out += filler();
    for (char c : payload) {
        int shifted = static_cast<int>(code(c)) + k;
        out += static_cast<char>(shifted == 32 ? kSubstituteCode : shifted);
        out += filler();
    }
    return out;
}

std::string Scrambler::keyedDecrypt(std::string_view stored, std::string_view key) const
{
    std::string text = trimSpaces(stored);
    if (text.empty() || text[0] == '\0')
        return {};
    int k = static_cast<int>(code(text[0])) - kKeyedMarkerBase;
    std::string joined;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = static_cast<int>(code(text[i]));
        int plain = value == kSubstituteCode ? 32 - k : value - k;
        if (plain < 0 || plain > 255)
            continue;
        joined += static_cast<char>(plain);
    }
    joined = trimSpaces(joined);
    if (joined.size() < key.size() + 1 || std::string_view(joined).substr(1, key.size()) != key)
        return kInvalidDecryptKey;
    return joined.substr(1 + key.size());
}

}
