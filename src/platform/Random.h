#pragma once
#include <cstdint>
#include <random>

namespace skew {

// The engine's one random generator; seedable so that headless runs repeat.
class Random {
public:
    static void Seed(uint32_t seed);
    // A float in [min, max], both bounds included.
    static float Range(float min, float max);
    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    static float Value();  // [0, 1]

    explicit Random(uint32_t seed = 0) : m_engine(seed) {}
    void Reseed(uint32_t seed) { m_engine.seed(seed); }
    float NextFloat(float min, float max);
    int NextInt(int min, int maxExclusive);

private:
    std::mt19937 m_engine;
};

}  // namespace skew
