#include "content/sounds/Loudness.h"

#include <algorithm>
#include <cmath>

namespace skew::sound {
namespace {

using Biquad = LoudnessMeter::Biquad;

// The two stages of the K-weighting, from their analogue shapes through the bilinear
// transform at our rate: a +4 dB shelf above about 1.7 kHz, then a high pass at 38 Hz.
// Doubles: the shelf's effect is small against the signal, floats would drift on long loops.
Biquad PresenceShelf() {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(3.141592653589793 * f0 / kSampleRate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad BassCut() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(3.141592653589793 * f0 / kSampleRate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

const size_t kHop = Frames(0.1f);
constexpr size_t kHopsPerBlock = 4;  // 400 ms blocks, a new one every 100 ms

double LoudnessOfPower(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

}  // namespace

double LoudnessMeter::Biquad::Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

LoudnessMeter::LoudnessMeter() : m_shelf(PresenceShelf()), m_cut(BassCut()) {}

void LoudnessMeter::Add(const float* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const double weighted = m_cut.Process(m_shelf.Process(samples[i]));
        m_partial += weighted * weighted;
        if (++m_inHop == kHop) {
            m_hops.push_back(m_partial);
            m_partial = 0;
            m_inHop = 0;
        }
    }
    m_count += count;
}

float LoudnessMeter::Integrated() const {
    if (m_count == 0) return kSilentLoudness;
    std::vector<double> blocks;
    const size_t blockFrames = kHop * kHopsPerBlock;
    if (m_count <= blockFrames) {
        double total = m_partial;
        for (double hop : m_hops) total += hop;
        blocks.push_back(total / static_cast<double>(m_count));
    } else {
        for (size_t first = 0; first + kHopsPerBlock <= m_hops.size(); ++first) {
            double total = 0;
            for (size_t h = first; h < first + kHopsPerBlock; ++h) total += m_hops[h];
            blocks.push_back(total / static_cast<double>(blockFrames));
        }
    }
    const double absoluteGate = std::pow(10.0, (-70.0 + 0.691) / 10.0);
    auto meanAbove = [&blocks](double gate, size_t& count) {
        double total = 0;
        count = 0;
        for (double power : blocks)
            if (power > gate) {
                total += power;
                ++count;
            }
        return count ? total / static_cast<double>(count) : 0.0;
    };
    size_t count = 0;
    const double ungated = meanAbove(absoluteGate, count);
    if (count == 0) return kSilentLoudness;
    // The relative gate sits 10 LU under the loudness of what passed the absolute one.
    const double gated = meanAbove(std::max(ungated * 0.1, absoluteGate), count);
    return static_cast<float>(LoudnessOfPower(gated));
}

float IntegratedLoudness(const Buffer& samples) {
    LoudnessMeter meter;
    meter.Add(samples.data(), samples.size());
    return meter.Integrated();
}

float Correlation(const Buffer& a, const Buffer& b) {
    const size_t common = std::min(a.size(), b.size());
    double product = 0, energyA = 0, energyB = 0;
    for (size_t i = 0; i < common; ++i) product += static_cast<double>(a[i]) * b[i];
    for (float s : a) energyA += static_cast<double>(s) * s;
    for (float s : b) energyB += static_cast<double>(s) * s;
    if (energyA <= 0 || energyB <= 0) return 0;
    return static_cast<float>(product / std::sqrt(energyA * energyB));
}

void LimitPeaks(Buffer& samples, float ceiling, bool loop) {
    const size_t n = samples.size();
    if (n == 0 || ceiling <= 0 || Peak(samples) <= ceiling) return;
    std::vector<float> gain(n);
    for (size_t i = 0; i < n; ++i) {
        const float level = std::abs(samples[i]);
        gain[i] = level > ceiling ? ceiling / level : 1.0f;
    }
    const float fallPerSample = 1.0f / static_cast<float>(Frames(0.0015f));
    const float recovery = 1.0f - std::exp(-1.0f / (0.06f * kSampleRate));
    // Backwards: the gain reaches each peak's need gliding down over the lookahead. Forwards:
    // it climbs back slowly. Round a loop each pass goes twice, so the seam is no edge.
    const int turns = loop ? 2 : 1;
    float next = 1;
    for (int turn = 0; turn < turns; ++turn)
        for (size_t k = n; k-- > 0;) {
            gain[k] = std::min(gain[k], next + fallPerSample);
            next = gain[k];
        }
    float previous = loop ? gain[n - 1] : 1.0f;
    for (int turn = 0; turn < turns; ++turn)
        for (size_t k = 0; k < n; ++k) {
            gain[k] = std::min(gain[k], previous + (1 - previous) * recovery);
            previous = gain[k];
        }
    for (size_t k = 0; k < n; ++k) samples[k] = std::clamp(samples[k] * gain[k], -ceiling, ceiling);
}

void MatchLoudness(Buffer& samples, float target, float ceiling, bool loop) {
    float loudness = IntegratedLoudness(samples);
    if (!std::isfinite(loudness)) return;
    float scale = std::pow(10.0f, (target - loudness) / 20.0f);
    // A plain scale moves the loudness by exactly its gain: only a clip the limiter touches
    // needs measuring again.
    if (Peak(samples) * scale <= ceiling) {
        for (float& s : samples) s *= scale;
        return;
    }
    // With the limiter at work the loudness grows slower than the gain: the next gain comes
    // from the slope of the last two tries (in dB), a few rounds at most.
    const Buffer original = samples;
    float gainDb = 20 * std::log10(scale);
    float previousGain = 0, previousLoudness = loudness;
    for (int round = 0; round < 6; ++round) {
        samples = original;
        const float gain = std::pow(10.0f, gainDb / 20.0f);
        for (float& s : samples) s *= gain;
        LimitPeaks(samples, ceiling, loop);
        const float reached = IntegratedLoudness(samples);
        const float error = target - reached;
        if (!std::isfinite(reached) || std::abs(error) < 0.1f) return;
        const float step = gainDb - previousGain;
        const float slope = std::abs(step) < 1e-3f ? 1.0f : std::clamp((reached - previousLoudness) / step, 0.2f, 1.0f);
        previousGain = gainDb;
        previousLoudness = reached;
        gainDb += error / slope;
    }
}

const RoleLoudness& LoudnessOf(SoundRole role) {
    // Effects are played at the sound-effect volume (half by default, 6 dB down), music at
    // the music volume (full by default). So at the default settings the effects sit 2 to
    // 5 dB over the music: clear, never shouting it down. Explosions and breaks a little
    // louder than the clicks of the menus, the fanfares as loud as a hit.
    static const RoleLoudness table[kSoundRoleCount] = {
        {SoundRole::Music, "music", -24},
        {SoundRole::UiClick, "ui", -16},
        {SoundRole::PickUp, "pickup", -16},
        {SoundRole::Hit, "hit", -15},
        {SoundRole::Break, "break", -14},
        {SoundRole::Explosion, "explosion", -13},
        {SoundRole::Fanfare, "fanfare", -15},
    };
    return table[static_cast<int>(role)];
}

}  // namespace skew::sound
