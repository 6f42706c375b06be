#include "prep/PrepRandom.h"

#include "base/Clock.h"
#include "base/Random.h"

#include <string>

namespace kv::prep {

PrepRandom::PrepRandom(base::Random& random, const base::Clock& clock)
    : m_random(random)
    , m_clock(clock)
{
}

double PrepRandom::draw()
{
    std::string time = m_clock.timeText();
    int discard = 0;
    if (time.size() >= 2) {
        char tens = time[time.size() - 2];
        char units = time[time.size() - 1];
        if (tens >= '0' && tens <= '9' && units >= '0' && units <= '9')
            discard = (tens - '0') * 10 + (units - '0');
    }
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
