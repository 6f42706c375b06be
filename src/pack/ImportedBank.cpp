#include "pack/ImportedBank.h"

#include <array>
#include <cmath>

namespace kv::pack {

int partialCreditLevelFor(double share)
{
    // The shares of the partial-credit levels 1 to 6.
    constexpr std::array<double, 6> kShares { 0.2, 0.33, 0.5, 0.66, 0.75, 1.0 };
    if (!(share > 0))
        return 0;
    int best = 1;
    for (int level = 2; level <= 6; ++level)
        if (std::fabs(kShares[level - 1] - share) < std::fabs(kShares[best - 1] - share))
            best = level;
    return best;
}

}
