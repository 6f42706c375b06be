#pragma once

// A scrambler that stores the same values in every run of a fuzz target: a
// fixed seed and a clock stopped at one moment.

#include "base/Clock.h"
#include "base/Random.h"
#include "data/Scrambler.h"

#include <cstdint>

namespace kv::fuzz {

struct FixedScrambling {
    base::Random random;
    base::Clock clock;
    data::Scrambler scrambler { random, clock };

    explicit FixedScrambling(std::uint64_t seed)
    {
        random.setFixedSeed(seed);
        clock.setManual({ 2026, 3, 4, 10, 20, 30 });
    }
};

}
