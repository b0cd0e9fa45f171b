/*
 * Builds sounds sample by sample from oscillators, noise, envelopes and filters, then mixes and
 * levels whole buffers. Oscillator, Noise, Filter and OnePole carry state from one sample to the
 * next, so their samples must be drawn in order, while Envelope is a pure function of time.
 * MixInto layers finished parts, LoopEcho needs the complete loop, and FinishClip sets the final
 * peak, so anything mixed in after it can change that peak.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skew::sound {
namespace {
constexpr double kTwoPi = 6.283185307179586;

// Residual that turns a naive step into a band-limited one near the discontinuity.
float PolyBlep(double t, double dt) {
    // With t = 0 this gives -1, so the saw's -1 becomes 0, halfway up its jump. When dt is 0
    // neither branch is taken, which avoids dividing by it.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0;
}
}  // namespace

size_t Frames(float seconds) { return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * kSampleRate)); }

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float SineOfTurns(double turns) {
    constexpr int kSize = 4096;
    static const std::vector<float> table = [] {
        std::vector<float> values(kSize + 1);
        for (int i = 0; i <= kSize; ++i) values[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        return values;
    }();
    const double position = (turns - std::floor(turns)) * kSize;
    // A tiny negative turn can round up to exactly 1.0, giving position 4096; the cap then reads
    // between entries 4095 and 4096, the extra one.
    const int index = std::min(static_cast<int>(position), kSize - 1);
    const float fraction = static_cast<float>(position - index);
    return table[static_cast<size_t>(index)] + fraction * (table[static_cast<size_t>(index) + 1] - table[static_cast<size_t>(index)]);
}

float Noise::White() {
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
}

float Noise::Uniform(float lo, float hi) { return lo + (hi - lo) * (White() * 0.5f + 0.5f); }

float Oscillator::Next(float frequency) {
    // The step is at most half a turn, so one subtraction below is enough to wrap the phase. A
    // negative frequency holds the phase still.
    const double dt = std::clamp(static_cast<double>(frequency) / kSampleRate, 0.0, 0.5);
    const double t = m_phase;
    float value = 0;
    switch (m_wave) {
        case Wave::Sine: value = SineOfTurns(t); break;
        case Wave::Triangle: value = static_cast<float>(t < 0.5 ? 4 * t - 1 : 3 - 4 * t); break;
        case Wave::Saw: value = static_cast<float>(2 * t - 1) - PolyBlep(t, dt); break;
        case Wave::Square:
        case Wave::Pulse25: {
            const double width = m_wave == Wave::Square ? 0.5 : 0.25;
            value = t < width ? 1.0f : -1.0f;
            value += PolyBlep(t, dt);
            // Shifts the phase so that the falling edge at width lies at 0: for the square, t =
            // 0.5 becomes 0 and the correction lifts -1 to 0.
            value -= PolyBlep(std::fmod(t + 1 - width, 1.0), dt);
            break;
        }
    }
    m_phase += dt;
    if (m_phase >= 1) m_phase -= 1;
    return value;
}

float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    auto level = [this](float time) {
        if (time < attack) return time / attack;
        const float fall = decay > 0 ? std::exp(-(time - attack) / decay) : 0.0f;
        return sustain + (1 - sustain) * fall;
    };
    // Held for no time: a struck sound, which runs through its attack and decay untouched.
    if (held <= 0 || t < held) return level(t);
    // The release starts from the level reached, even in mid-attack: attack 0.1 and held 0.05 fade
    // from 0.5, without a jump.
    const float atRelease = level(held);
    return release > 0 ? atRelease * std::exp(-(t - held) / release) : 0.0f;
}

// Leaves the filter's running state alone, so a sweep continues smoothly. The upper limit is about
// 6785 Hz, which keeps m_f below 1.
void Filter::Set(float cutoff, float resonance) {
    // The Chamberlin form is stable for f below about a sixth of the rate.
    const float clamped = std::clamp(cutoff, 10.0f, kSampleRate / 6.5f);
    m_f = 2 * std::sin(static_cast<float>(kTwoPi / 2) * clamped / kSampleRate);
    m_damp = 1 / std::max(resonance, 0.5f);
}

float Filter::Process(float in) {
    // The order matters: low takes the previous band, high takes the new low, and band is updated
    // last.
    m_low += m_f * m_band;
    const float high = in - m_low - m_damp * m_band;
    m_band += m_f * high;
    switch (m_mode) {
        case Mode::Low: return m_low;
        case Mode::Band: return m_band;
        case Mode::High: return high;
    }
    return m_low;
}

OnePole::OnePole(float cutoff)
    : m_a(1 - std::exp(-static_cast<float>(kTwoPi) * std::max(cutoff, 1.0f) / kSampleRate)) {}

void MixInto(Buffer& target, const Buffer& source, size_t at, float gain, bool wrap) {
    if (target.empty()) return;
    for (size_t i = 0; i < source.size(); ++i) {
        size_t index = at + i;
        if (index >= target.size()) {
            if (!wrap) break;
            // With 100 frames in the target, index 105 folds to 5; a source longer than the loop
            // laps it repeatedly.
            index %= target.size();
        }
        target[index] += source[i] * gain;
    }
}

float Peak(const Buffer& samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

void FinishClip(Buffer& samples, float peak, float fadeInSeconds, float fadeOutSeconds) {
    const size_t fadeIn = std::min(Frames(fadeInSeconds), samples.size());
    for (size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    const size_t fadeOut = std::min(Frames(fadeOutSeconds), samples.size());
    for (size_t i = 0; i < fadeOut; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    // Measured after the fades, since they may have lowered the loudest sample. A silent clip
    // returns unscaled instead of dividing by zero.
    const float current = Peak(samples);
    if (current <= 0) return;
    const float scale = peak / current;
    for (float& sample : samples) sample *= scale;
}

void LoopEcho(Buffer& samples, float delaySeconds, float feedback, float mix) {
    const size_t delay = Frames(delaySeconds);
    if (samples.empty() || delay == 0) return;
    const size_t length = samples.size();
    // Two turns round the loop let the feedback settle as if the loop had always been playing.
    Buffer wet(length, 0.0f);
    for (int turn = 0; turn < 2; ++turn) {
        for (size_t i = 0; i < length; ++i) {
            // Folds long delays too: length 100 and delay 130 act as 30, so frame 10 reads frame
            // 80.
            const size_t from = (i + length - delay % length) % length;
            wet[i] = samples[from] * mix + wet[from] * feedback;
        }
    }
    // Added only now, because both turns must read the dry samples.
    for (size_t i = 0; i < length; ++i) samples[i] += wet[i];
}

}  // namespace skew::sound
