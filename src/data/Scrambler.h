#pragma once

// The light scrambling of stored text fields, and the keyed pair behind the
// script's string encryption.
//
// A scrambled value is a marker (kMarkerBase + shift k), the plain codes minus
// k (a result of 32 stored as kSubstituteCode), and a copy of the last two
// characters written so far. A keyed value is a marker (kKeyedMarkerBase + k),
// then a filler, then for each character of key + text its code plus k and a
// filler. Fillers are random letters that carry nothing.

#include "base/Result.h"

#include <string>
#include <string_view>

namespace kv::base {
class Clock;
class Random;
}

namespace kv::data {

inline constexpr int kMarkerBase = 200;
inline constexpr int kKeyedMarkerBase = 100;
inline constexpr int kShiftLow = 1;
inline constexpr int kShiftHigh = 9;
inline constexpr int kSubstituteCode = 20;
inline constexpr int kFillerLow = 97;
inline constexpr int kFillerHigh = 122;
inline constexpr const char* kInvalidDecryptKey = "[Invalid decrypt key provided]";

enum class ScramblerVariant {
    Client,     // the test client: a shifted space is stored as the substitute code
    Flashcard,  // no substitute code; the warm-up reads the seconds of the time
    Launcher,   // no substitute code; the warm-up reads the hour of the time
};

class Scrambler {
public:
    Scrambler(base::Random& random, const base::Clock& clock, ScramblerVariant variant = ScramblerVariant::Client);

    ScramblerVariant variant() const { return m_variant; }

    // Fails (and stores nothing) only when no shift of the range keeps every
    // character inside 1..255 and off the codes that would not decode back.
    base::Result<std::string> scramble(std::string_view plain) const;
    std::string unscramble(std::string_view stored) const;

    base::Result<std::string> keyedEncrypt(std::string_view text, std::string_view key) const;
    std::string keyedDecrypt(std::string_view stored, std::string_view key) const;

private:
    int drawShift() const;
    bool shiftFits(std::string_view plain, int k) const;

    base::Random& m_random;
    const base::Clock& m_clock;
    ScramblerVariant m_variant;
};

}
