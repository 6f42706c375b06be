#include "prep/PrepRandom.h"

#include "base/Clock.h"
#include "base/Random.h"


namespace kv::prep {

PrepRandom::PrepRandom(base::Random& random, const base::Clock& clock)
    : m_random(random)
    , m_clock(clock)
{
}

double PrepRandom::draw()
{
    // As many values as the last two digits of the time text ("HH:MM:SS"), the
    // second; a seeded run on the real clock reads its fixed start instead.
    int discard = m_random.warmUpTime(m_clock).second;
    for (int i = 0; i < discard; ++i)
        m_random.next();
    return m_random.next();
}

int PrepRandom::pick(int n)
{
    int value = 1 + static_cast<int>(n * draw());
    return value < 1 ? 1 : value > n ? n : value;
}

}
