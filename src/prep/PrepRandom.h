#pragma once

// The random draws of the preparation. Each draw is preceded by the same
// warm-up as the scrambler's shift: as many values as the last two digits of
// the time of day are drawn and discarded, then one value is taken.

namespace kv::base {
class Clock;
class Random;
}

namespace kv::prep {

class PrepRandom {
public:
    PrepRandom(base::Random& random, const base::Clock& clock);

    // One value in [0, 1) after the warm-up.
    double draw();
    // 1 plus the integer part of `n` times a draw, held to 1..n (n >= 1).
    int pick(int n);

private:
    base::Random& m_random;
    const base::Clock& m_clock;
};

}
