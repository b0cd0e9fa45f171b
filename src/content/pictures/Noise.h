#pragma once
#include <cstdint>
#include <vector>

// Every variation in the pictures comes from here, so they come out the same in every run.
namespace skew::pictures {

// A well-mixed 32-bit hash of up to three integers.
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
// The hash as a number in [0, 1).
float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);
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
