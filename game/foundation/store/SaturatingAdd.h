#pragma once

#include <limits>

namespace Quenbrook {

// An amount of the save game plus a payment or a charge, held at the ends of an int instead of
// wrapping round: a player at the top keeps the top, never a negative count.
inline int SaturatingAdd(int amount, int change) {
    int sum = 0;
    if (!__builtin_add_overflow(amount, change, &sum)) {
        return sum;
    }
    return change > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

} // namespace Quenbrook
