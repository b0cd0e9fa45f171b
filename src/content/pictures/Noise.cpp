/*
 * Fills the table that TilingNoise::At reads. The constructor hashes a lattice of values for each
 * octave, interpolates it smoothly at every table sample, adds it with its weight and finally
 * divides by the sum of weights. Sizes have to be powers of two, because both lookups wrap by
 * masking.
 */
#include "content/pictures/Noise.h"

#include <string>

#include "platform/Log.h"

namespace skew::pictures {
namespace {

// Flat at 0 and 1, so neighbouring cells meet without a visible crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// n & (n - 1) clears the lowest set bit: 8 & 7 is 0, but 6 & 5 leaves 4.
bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Smooth lookup in a lattice of size x size values that repeats (size a power of two); x and
// y in lattice cells, never negative here.
float Lattice(const std::vector<float>& table, int size, float x, float y) {
    // The cast truncates towards zero, which equals rounding down only because the coordinates are
    // never negative.
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const float tx = Smooth(x - ix), ty = Smooth(y - iy);
    const int mask = size - 1;
    const int x0 = ix & mask, y0 = iy & mask, x1 = (x0 + 1) & mask, y1 = (y0 + 1) & mask;
    const float* row0 = &table[static_cast<size_t>(y0) * size];
    const float* row1 = &table[static_cast<size_t>(y1) * size];
    const float bottom = row0[x0] + (row0[x1] - row0[x0]) * tx;
    const float top = row1[x0] + (row1[x1] - row1[x0]) * tx;
    return bottom + (top - bottom) * ty;
}

}  // namespace

TilingNoise::TilingNoise(int period, int octaves, uint32_t seed) {
    // The octave count is tested before the shift, so a count below 1 never becomes a negative
    // shift.
    if (!IsPowerOfTwo(period) || octaves < 1 || period << (octaves - 1) > 256) {
        Log("TilingNoise: period " + std::to_string(period) + " with " + std::to_string(octaves) +
            " octaves is not a power of two up to 256 at the finest, using 4 and 1");
        period = 4;
        octaves = 1;
    }
    // Period 8 with 3 octaves gives 8 samples per cell and a table 64 wide, two samples for each
    // of the 32 cells of the finest lattice.
    m_perCell = static_cast<float>(2 << (octaves - 1));
    m_size = period * static_cast<int>(m_perCell);
    m_table.assign(static_cast<size_t>(m_size) * m_size, 0);
    float total = 0;
    for (int k = 0; k < octaves; ++k) {
        const int lattice = period << k;
        std::vector<float> values(static_cast<size_t>(lattice) * lattice);
        // The seed moves on with k, so the octaves don't repeat each other's values.
        for (int j = 0; j < lattice; ++j)
            for (int i = 0; i < lattice; ++i)
                values[static_cast<size_t>(j) * lattice + i] = Hash01(i, j, seed + 7919u * k);
        const float weight = 1.0f / (1 << k), step = static_cast<float>(lattice) / m_size;
        for (int j = 0; j < m_size; ++j)
            for (int i = 0; i < m_size; ++i)
                m_table[static_cast<size_t>(j) * m_size + i] +=
                    weight * Lattice(values, lattice, i * step, j * step);
        total += weight;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that brings the sum back to 0..1.
    for (float& v : m_table) v /= total;
}

}  // namespace skew::pictures
