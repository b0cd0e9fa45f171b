#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The small instruments every clip of the game is made with: oscillators, noise, envelopes
// and filters, all mono float signals at one sample rate.
namespace skew::sound {

constexpr int kSampleRate = 44100;
using Buffer = std::vector<float>;

size_t Frames(float seconds);
float MidiToHz(float note);
// sin(2π·turns) from a table, interpolated: a few parts in ten million off, many times
// quicker than std::sin, which the voices would otherwise call for every sample.
float SineOfTurns(double turns);

// Noise of its own generator, never the engine's: a clip sounds the same on every run and
// making one does not disturb the game's random sequence.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed * 2654435761u + 0x9e3779b9u) {}
    float White();               // [-1, 1]
    float Uniform(float lo, float hi);

private:
    uint32_t m_state;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// A phase accumulator; saw and square are band-limited (polyBLEP) so high notes do not alias.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0) : m_wave(wave), m_phase(phase) {}
    float Next(float frequency);

private:
    Wave m_wave;
    double m_phase;
};

// Attack, decay to a sustain level while held, then release; times in seconds. A percussive
// envelope has sustain 0 and a decay time constant.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.2f;  // time constant of the fall towards sustain
    float sustain = 0;
    float release = 0.05f;
    // held: how long the note is held before its release; 0 for a struck sound with no release.
    float At(float t, float held) const;
};

// Chamberlin state-variable filter: low, band and high pass from one state, cutoff and
// resonance changeable per sample (sweeps).
class Filter {
public:
    enum class Mode { Low, Band, High };
    Filter(Mode mode, float cutoff, float resonance = 0.7f) : m_mode(mode) { Set(cutoff, resonance); }
    void Set(float cutoff, float resonance);
    float Process(float in);

private:
    Mode m_mode;
    float m_f = 0, m_damp = 1;
    float m_low = 0, m_band = 0;
};

// One-pole smoothing, for gentle darkening without resonance.
class OnePole {
public:
    explicit OnePole(float cutoff);
    float Low(float in) { return m_state += m_a * (in - m_state); }
    float High(float in) { return in - Low(in); }

private:
    float m_a;
    float m_state = 0;
};

// Adds `source` into `target` from frame `at`, scaled; grows nothing (what falls past the end
// is dropped) unless `wrap`, which folds it back to the start (seamless loops).
void MixInto(Buffer& target, const Buffer& source, size_t at, float gain = 1, bool wrap = false);

// Shapes for playback: a short fade at both ends (no click), then the peak scaled to `peak`.
void FinishClip(Buffer& samples, float peak, float fadeInSeconds = 0.003f, float fadeOutSeconds = 0.01f);
float Peak(const Buffer& samples);

// A feedback echo applied round a loop: what echoes past the end comes back at its start.
void LoopEcho(Buffer& samples, float delaySeconds, float feedback, float mix);

}  // namespace skew::sound
