#include "base/Random.h"

#include "base/Clock.h"

#include <cstdlib>
#include <cstring>

namespace kv::base {

namespace {

std::uint64_t splitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}

Random::Random()
{
    seed(0x4B56);
    if (const char* env = std::getenv("KV_SEED"); env && *env) {
        char* end = nullptr;
        unsigned long long value = std::strtoull(env, &end, 10);
        if (end && *end == '\0')
            setFixedSeed(value);
    }
}

void Random::setFixedSeed(std::uint64_t value)
{
    m_fixedSeed = value;
    m_seededFromFixed = false;
    seed(value);
}

void Random::randomize(const Clock& clock)
{
    if (m_fixedSeed) {
        if (!m_seededFromFixed)
            seed(*m_fixedSeed);
        m_seededFromFixed = true;
        return;
    }
    double timer = clock.secondsSinceMidnight();
    std::uint64_t bits;
    std::memcpy(&bits, &timer, sizeof bits);
    seed(bits ^ static_cast<std::uint64_t>(clock.now().day) << 48);
}

LocalTime Random::warmUpTime(const Clock& clock) const
{
    if (m_fixedSeed && !clock.isManual())
        return kRepeatableStart;
    return clock.now();
}

void Random::seed(std::uint64_t value)
{
    std::uint64_t x = value;
    for (auto& word : m_state)
        word = splitMix(x);
}

double Random::next()
{
    // xoshiro256**
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

void Random::skip(int count)
{
    // The state steps of next(), in registers.
    std::uint64_t s0 = m_state[0], s1 = m_state[1], s2 = m_state[2], s3 = m_state[3];
    for (int i = 0; i < count; ++i) {
        const std::uint64_t t = s1 << 17;
        s2 ^= s0;
        s3 ^= s1;
        s1 ^= s2;
        s0 ^= s3;
        s2 ^= t;
        s3 = rotl(s3, 45);
    }
    m_state[0] = s0;
    m_state[1] = s1;
    m_state[2] = s2;
    m_state[3] = s3;
}

int Random::between(int low, int high)
{
    if (high <= low)
        return low;
    int value = low + static_cast<int>(next() * (high - low + 1));
    return value > high ? high : value;
}

}
