#pragma once

// The process's random generator (Basic's Rnd and Randomize).
//
// `randomize` seeds it from the clock, as the programs do at start-up. When a
// fixed seed was given (`--seed N` or the environment variable KV_SEED), the
// first `randomize` seeds with it and later ones change nothing, so a whole
// run repeats exactly.

#include "base/Clock.h"

#include <cstdint>
#include <optional>

namespace kv::base {

class Random {
public:
    Random();  // takes KV_SEED from the environment when set

    void setFixedSeed(std::uint64_t seed);
    std::optional<std::uint64_t> fixedSeed() const { return m_fixedSeed; }

    void randomize(const Clock& clock);
    void seed(std::uint64_t value);

    // The time of day whose digits say how many values the warm-up before a
    // draw discards (the scrambler's shift, the preparation's draws): the
    // clock's own, except in a seeded run on the real clock, where it is
    // kRepeatableStart. A seeded run then draws the same in every second and
    // under every backend; an unseeded one still follows the clock.
    LocalTime warmUpTime(const Clock& clock) const;

    // A value in [0, 1).
    double next();
    // Moves on as `count` calls of next() do, without making their values
    // (the warm-ups discard them).
    void skip(int count);
    // A whole number in [low, high], both included.
    int between(int low, int high);

private:
    std::uint64_t m_state[4] {};
    std::optional<std::uint64_t> m_fixedSeed;
    bool m_seededFromFixed { false };
};

}
