#include "content/pictures/Noise.h"

#include <cmath>
#include <string>

#include "platform/Log.h"

namespace skew::pictures {
namespace {

float Smooth(float t) { return t * t * (3 - 2 * t); }

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Value noise of one octave: the lattice of `period` x `period` hashed values, smoothly
// interpolated, at x and y in lattice cells.
float Octave(float x, float y, int period, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int mask = period - 1;
    const int x0 = static_cast<int>(fx) & mask, y0 = static_cast<int>(fy) & mask;
    const int x1 = (x0 + 1) & mask, y1 = (y0 + 1) & mask;
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float bottom = Hash01(x0, y0, seed) + (Hash01(x1, y0, seed) - Hash01(x0, y0, seed)) * tx;
    const float top = Hash01(x0, y1, seed) + (Hash01(x1, y1, seed) - Hash01(x0, y1, seed)) * tx;
    return bottom + (top - bottom) * ty;
}

}  // namespace

TilingNoise::TilingNoise(int period, int octaves, uint32_t seed) {
    if (!IsPowerOfTwo(period) || octaves < 1 || period << (octaves - 1) > 256) {
        Log("TilingNoise: period " + std::to_string(period) + " with " + std::to_string(octaves) +
            " octaves is not a power of two up to 256 at the finest, using 4 and 1");
        period = 4;
        octaves = 1;
    }
    m_perCell = static_cast<float>(2 << (octaves - 1));
    m_size = period * static_cast<int>(m_perCell);
    m_table.resize(static_cast<size_t>(m_size) * m_size);
    float total = 0;
    for (int k = 0; k < octaves; ++k) total += 1.0f / (1 << k);
    for (int j = 0; j < m_size; ++j)
        for (int i = 0; i < m_size; ++i) {
            float sum = 0;
            for (int k = 0; k < octaves; ++k) {
                const float scale = static_cast<float>(1 << k) / m_perCell;
                sum += Octave(i * scale, j * scale, period << k, seed + 7919u * k) / (1 << k);
            }
            m_table[static_cast<size_t>(j) * m_size + i] = sum / total;
        }
}

float TilingNoise::At(float x, float y) const {
    x *= m_perCell;
    y *= m_perCell;
    const float fx = std::floor(x), fy = std::floor(y);
    const int mask = m_size - 1;
    const int x0 = static_cast<int>(fx) & mask, y0 = static_cast<int>(fy) & mask;
    const int x1 = (x0 + 1) & mask, y1 = (y0 + 1) & mask;
    const float tx = x - fx, ty = y - fy;
    const float* row0 = &m_table[static_cast<size_t>(y0) * m_size];
    const float* row1 = &m_table[static_cast<size_t>(y1) * m_size];
    const float bottom = row0[x0] + (row0[x1] - row0[x0]) * tx;
    const float top = row1[x0] + (row1[x1] - row1[x0]) * tx;
    return bottom + (top - bottom) * ty;
}

}  // namespace skew::pictures
