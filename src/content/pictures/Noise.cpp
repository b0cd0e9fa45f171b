#include "content/pictures/Noise.h"

#include <cmath>
#include <string>

#include "platform/Log.h"

namespace skew::pictures {
namespace {

float Smooth(float t) { return t * t * (3 - 2 * t); }

int Wrap(int i, int period) {
    const int r = i % period;
    return r < 0 ? r + period : r;
}

}  // namespace

TilingNoise::TilingNoise(int period, int octaves, uint32_t seed) {
    if (period < 1 || octaves < 1 || octaves > 8) {
        Log("TilingNoise: period " + std::to_string(period) + " and " + std::to_string(octaves) +
            " octaves are out of range, using 1 and 1");
        period = 1;
        octaves = 1;
    }
    float weight = 1, total = 0;
    for (int k = 0; k < octaves; ++k, weight *= 0.5f) {
        Octave octave{period << k, weight, {}};
        octave.values.resize(static_cast<size_t>(octave.period) * octave.period);
        for (int j = 0; j < octave.period; ++j)
            for (int i = 0; i < octave.period; ++i)
                octave.values[static_cast<size_t>(j) * octave.period + i] = Hash01(i, j, seed + 7919u * k);
        total += weight;
        m_octaves.push_back(std::move(octave));
    }
    for (Octave& octave : m_octaves) octave.weight /= total;
}

float TilingNoise::At(float x, float y) const {
    float sum = 0;
    for (const Octave& octave : m_octaves) {
        const float fx = std::floor(x), fy = std::floor(y);
        const float tx = Smooth(x - fx), ty = Smooth(y - fy);
        const int p = octave.period;
        const int x0 = Wrap(static_cast<int>(fx), p), y0 = Wrap(static_cast<int>(fy), p);
        const int x1 = x0 + 1 == p ? 0 : x0 + 1, y1 = y0 + 1 == p ? 0 : y0 + 1;
        const float* row0 = &octave.values[static_cast<size_t>(y0) * p];
        const float* row1 = &octave.values[static_cast<size_t>(y1) * p];
        const float bottom = row0[x0] + (row0[x1] - row0[x0]) * tx;
        const float top = row1[x0] + (row1[x1] - row1[x0]) * tx;
        sum += octave.weight * (bottom + (top - bottom) * ty);
        x *= 2;
        y *= 2;
    }
    return sum;
}

}  // namespace skew::pictures
