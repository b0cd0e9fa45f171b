#pragma once
#include <limits>
#include <vector>

#include "content/sounds/Synth.h"

// How loud a clip sounds rather than how high its peak reaches: the mix of the game is set by
// these figures, one target loudness per kind of sound.
namespace skew::sound {

// The loudness of silence (and of a clip too quiet to pass the absolute gate).
constexpr float kSilentLoudness = -std::numeric_limits<float>::infinity();
// Nothing the game makes goes above this (-1 dBFS), so no clip ever clips on the device.
constexpr float kPeakCeiling = 0.89f;

// Integrated loudness in LUFS of a mono clip at kSampleRate: the signal K-weighted (a high
// shelf for the head's boost of the presence range, a high pass below the bass), its mean
// square taken over 400 ms blocks that overlap by three quarters, blocks under -70 LUFS
// dropped, then blocks more than 10 LU under the mean of the rest dropped. A full-scale sine
// at 1 kHz reads -3.01. A clip shorter than one block is measured as one block of its own
// length: a click is judged by how loud it is while it sounds.
float IntegratedLoudness(const Buffer& samples);

// The same measure fed a piece at a time (a long loop measured over several frames).
class LoudnessMeter {
public:
    LoudnessMeter();
    void Add(const float* samples, size_t count);
    float Integrated() const;

    struct Biquad {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double Process(double x);
    };
private:
    Biquad m_shelf, m_cut;
    std::vector<double> m_hops;  // the weighted energy of every whole 100 ms
    double m_partial = 0;        // of the hop being filled
    size_t m_inHop = 0;
    size_t m_count = 0;
};

// Waveform likeness of two clips lined up at their starts: the normalised cross-correlation
// at lag 0 over the longer length (the shorter one padded with silence). 1 for the same
// shape, 0 for unrelated sounds; 0 when either is silent.
float Correlation(const Buffer& a, const Buffer& b);

// Holds every peak at or under `ceiling` with a gain that glides down just before a peak
// (about 1.5 ms) and recovers over about 60 ms, so it neither clicks nor pumps. `loop`
// treats the clip as a loop: the gain round the seam is the same at both ends.
void LimitPeaks(Buffer& samples, float ceiling, bool loop = false);

// Scales the clip to `target` LUFS with its peaks held under `ceiling`; where the limiter
// takes level away the scale is raised again, a few rounds. A silent clip is left alone.
void MatchLoudness(Buffer& samples, float target, float ceiling = kPeakCeiling, bool loop = false);

// The kinds of sound the mix is balanced by.
enum class SoundRole { Music, UiClick, PickUp, Hit, Break, Explosion, Fanfare };
constexpr int kSoundRoleCount = 7;

struct RoleLoudness {
    SoundRole role;
    const char* name;
    float target;  // LUFS of the clip at full scale
};
// The mix: one target per role, in SoundRole's order.
const RoleLoudness& LoudnessOf(SoundRole role);

}  // namespace skew::sound
