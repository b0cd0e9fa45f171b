#pragma once
#include <cstdint>
#include <vector>

// Every variation in the pictures comes from here, so they come out the same in every run.
namespace skew::pictures {

// A well-mixed 32-bit hash of up to three integers; inline, as painters hash every pixel.
inline uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}
// The hash as a number in [0, 1).
inline float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0) { return (Hash(a, b, c) >> 8) * (1.0f / 16777216.0f); }
inline float Hash01(int a, int b = 0, uint32_t c = 0) {
    return Hash01(static_cast<uint32_t>(a), static_cast<uint32_t>(b), c);
}

// Smooth value noise in 0..1 that repeats every `period` lattice cells in x and y, summed over
// octaves of doubling frequency and halving weight. The lattice values are tabulated up front,
// so a sample costs a few table reads per octave.
class TilingNoise {
public:
    TilingNoise(int period, int octaves, uint32_t seed);

    // x and y in lattice cells of the first octave.
    float At(float x, float y) const;

private:
    struct Octave {
        int period;
        float weight;
        std::vector<float> values;
    };
    std::vector<Octave> m_octaves;
};

}  // namespace skew::pictures
