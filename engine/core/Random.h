#pragma once

#include <cstdint>
#include <random>

namespace Quenbrook {

// The one source of randomness: a seed makes a whole session repeatable.
class Random {
public:
    explicit Random(uint32_t seed = 20261223u) : m_engine(seed) {}

    void Seed(uint32_t seed) { m_engine.seed(seed); }

    // Uniform integer in [a, b); never b. Returns a when the range is empty.
    int Range(int a, int b);
    // Uniform float in [a, b).
    float Range(float a, float b);
    // Uniform float in [0, 1).
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 m_engine;
};

} // namespace Quenbrook
