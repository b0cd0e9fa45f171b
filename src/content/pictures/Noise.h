#pragma once
#include <cstdint>
#include <vector>

#include "content/pictures/Shading.h"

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
inline float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0) {
    return (Hash(a, b, c) >> 8) * (1.0f / 16777216.0f);
}
inline float Hash01(int a, int b = 0, uint32_t c = 0) {
    return Hash01(static_cast<uint32_t>(a), static_cast<uint32_t>(b), c);
}

// Grain of a surface, -0.5..0.5 at every pixel: a cheaper, rougher hash, as nobody reads
// the pattern of single pixels.
inline float Grain(int x, int y, uint32_t seed) {
    uint32_t h = (static_cast<uint32_t>(x) * 0x8DA6B343u) ^ (static_cast<uint32_t>(y) * 0xD8163841u) ^ seed;
    h *= 0x9E3779B1u;
    return (h >> 8) * (1.0f / 16777216.0f) - 0.5f;
}

// Smooth value noise in 0..1 that repeats every `period` lattice cells in x and y (a power of
// two), summed over octaves of doubling frequency and halving weight. The sum is tabulated at
// two samples a cell of the finest octave up front, so a sample costs one bilinear lookup.
class TilingNoise {
public:
    TilingNoise(int period, int octaves, uint32_t seed);

    // x and y in lattice cells of the first octave. Inline: surfaces sample every pixel.
    float At(float x, float y) const {
        x *= m_perCell;
        y *= m_perCell;
        const int ix = FloorToInt(x), iy = FloorToInt(y);
        const float tx = x - ix, ty = y - iy;
        const int mask = m_size - 1;  // a power of two: masking wraps negative coordinates too
        const int x0 = ix & mask, y0 = iy & mask, x1 = (x0 + 1) & mask, y1 = (y0 + 1) & mask;
        const float* row0 = &m_table[static_cast<size_t>(y0) * m_size];
        const float* row1 = &m_table[static_cast<size_t>(y1) * m_size];
        const float bottom = row0[x0] + (row0[x1] - row0[x0]) * tx;
        const float top = row1[x0] + (row1[x1] - row1[x0]) * tx;
        return bottom + (top - bottom) * ty;
    }

private:
    int m_size;       // table samples across one repeat, a power of two
    float m_perCell;  // table samples per first-octave cell
    std::vector<float> m_table;
};

}  // namespace skew::pictures
