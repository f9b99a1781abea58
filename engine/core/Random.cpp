/*
 * Draws from half-open ranges; an empty range returns a without advancing the engine.
 */
#include "engine/core/Random.h"

namespace Quenbrook {

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    std::uniform_int_distribution<int> dist(a, b - 1);
    return dist(m_engine);
}

float Random::Range(float a, float b) {
    if (!(b > a)) {
        return a;
    }
    std::uniform_real_distribution<float> dist(a, b);
    float v = dist(m_engine);
    // Rounding can produce b itself.
    return v < b ? v : a;
}

} // namespace Quenbrook
