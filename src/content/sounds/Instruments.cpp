/*
 * Builds each note or sound layer sample by sample in a new buffer. PlayNote turns the note number
 * into a frequency, hands struck, plucked and drum sounds to their own generators, and runs the
 * remaining instruments through one shared loop of oscillators, filter and envelope. It then
 * scales the result by velocity and finishes its ends. The Render overloads do the same for the
 * layers of sound effects, but return their samples without that finishing step. Noise is drawn
 * from the seed passed in, and no state is kept between calls.
 */
#include "content/sounds/Instruments.h"

#include <algorithm>
#include <cmath>

namespace skew::sound {
namespace {
constexpr float kTwoPi = 6.2831853f;

// Moves by equal ratios in equal times, as pitch is heard: 150 to 45 over 0.12 s stands at about
// 82 after 0.06 s. Both ends must be above zero because of the division and the power. A glide of
// zero or less gives the target at once and never reaches the division by it.
float Glide(float from, float to, float glide, float t) {
    if (glide <= 0 || t >= glide) return to;
    return from * std::pow(to / from, t / glide);
}

// Adds up one decaying sine per mode, then lays a short noise click over the start. A strike of
// zero or less leaves the click out.
Buffer Modal(float frequency, const std::vector<Mode>& modes, float length, float strike, uint32_t seed) {
    Buffer out(Frames(length), 0.0f);
    for (const Mode& mode : modes) {
        const float f = frequency * mode.ratio;
        // A mode this near half the sample rate is dropped, as anything beyond that half would
        // fold back as a wrong, lower pitch. High notes therefore keep fewer modes.
        if (f >= kSampleRate * 0.45f) continue;
        // A damped resonator: each sample from the two before, a decaying sine without sin().
        const double step = 2.0 * 3.141592653589793 * f / kSampleRate;
        // The loss per sample that leaves 1/e of the amplitude, about 37%, after `decay` seconds.
        const double fall = std::exp(-1.0 / (mode.decay * kSampleRate));
        const double coefficient = 2 * fall * std::cos(step);
        // The recurrence needs two starting values: sample 0 of a sine, which is zero, and sample
        // 1. That is why the loop below begins at index 1.
        double previous = 0, current = mode.amplitude * std::sin(step);
        for (size_t i = 1; i < out.size(); ++i) {
            out[i] += static_cast<float>(current);
            const double next = coefficient * current - fall * fall * previous;
            previous = current;
            current = next;
        }
    }
    if (strike > 0) {
        Noise noise(seed);
        Filter bright(Filter::Mode::High, std::min(frequency * 2, 8000.0f), 0.7f);
        // The click lasts 12 ms, or the whole clip if that is shorter, so the loop cannot run past
        // the buffer.
        const size_t clickFrames = std::min(out.size(), Frames(0.012f));
        for (size_t i = 0; i < clickFrames; ++i) {
            // Falls in a line from 1 towards 0 and is squared below, so halfway through the click
            // only a quarter of its level is left.
            const float env = 1 - static_cast<float>(i) / static_cast<float>(clickFrames);
            out[i] += strike * env * env * bright.Process(noise.White());
        }
    }
    return out;
}

Buffer KarplusStrong(float frequency, float held, float velocity, uint32_t seed) {
    const float length = held + 1.2f;
    Buffer out(Frames(length), 0.0f);
    // One period in whole samples, so the pitch is rounded to what the line can hold. It needs at
    // least two cells, as each pass averages a cell with its neighbour.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kSampleRate / frequency)));
    Buffer line(period);
    Noise noise(seed);
    // A softer pluck for quieter notes: the excitation is smoothed more.
    OnePole soften(2000 + 6000 * velocity);
    // The noise in the line is the pluck itself. The loop below adds no further energy, it only
    // wears this down.
    for (float& s : line) s = soften.Low(noise.White());
    const float damping = 0.996f;
    size_t index = 0;
    const size_t releaseAt = Frames(held);
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t next = (index + 1) % period;
        const float value = line[index];
        // Each cell is rewritten once per period, so this is the loss per period. After release,
        // 440 Hz makes 44 passes in a tenth of a second, and 0.96 to the 44th leaves about a
        // sixth.
        const float loss = i < releaseAt ? damping : 0.96f;
        // Averaging two neighbours takes the high partials away faster than the low ones, so the
        // tone darkens as it rings. The old value was read first and is what goes to the output.
        line[index] = loss * 0.5f * (value + line[next]);
        out[i] = value;
        index = next;
    }
    return out;
}

// Each drum has a fixed length and takes no account of how long the note is held. Levels here are
// for full velocity, since PlayNote scales the result. An instrument that is no drum yields an
// empty buffer.
Buffer Drum(Instrument instrument, float velocity, uint32_t seed) {
    Noise noise(seed);
    switch (instrument) {
        case Instrument::Kick: {
            Buffer out(Frames(0.4f));
            Oscillator body(Wave::Sine);
            for (size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / kSampleRate;
                out[i] = body.Next(Glide(150, 45, 0.12f, t)) * std::exp(-t / 0.12f);
            }
            return out;
        }
        case Instrument::Snare: {
            Buffer out(Frames(0.3f));
            Oscillator body(Wave::Triangle);
            Filter snap(Filter::Mode::High, 1800, 0.8f);
            for (size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / kSampleRate;
                // The tone dies twice as fast as the noise: after 80 ms their envelopes stand at
                // about 0.07 and 0.22, so the rattle outlasts the body.
                out[i] = 0.5f * body.Next(Glide(240, 170, 0.05f, t)) * std::exp(-t / 0.04f) +
                         0.6f * snap.Process(noise.White()) * std::exp(-t / 0.08f);
            }
            return out;
        }
        case Instrument::HiHat:
        case Instrument::Shaker:
        case Instrument::Brush: {
            const bool hat = instrument == Instrument::HiHat;
            const bool brush = instrument == Instrument::Brush;
            Buffer out(Frames(brush ? 0.25f : 0.12f));
            // The hat keeps only what lies above its cutoff, while brush and shaker keep a band
            // around theirs, the brush the lower one.
            Filter shape(hat ? Filter::Mode::High : Filter::Mode::Band, hat ? 7000.0f : brush ? 3000.0f : 5500.0f,
                         hat ? 0.7f : 1.2f);
            const float attack = instrument == Instrument::Shaker ? 0.015f : brush ? 0.03f : 0.0005f;
            const float decay = hat ? 0.03f : brush ? 0.07f : 0.035f;
            for (size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / kSampleRate;
                // A straight rise, then an exponential fall counted from the end of the rise, so
                // the two meet at 1. A brush is at 0.5 after 15 ms, at 1 after 30 ms and at 0.37
                // after 100 ms.
                const float env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
                out[i] = 0.5f * shape.Process(noise.White()) * env;
            }
            return out;
        }
        default: break;
    }
    (void)velocity;
    return {};
}
}  // namespace

// `held` shapes the plucked and the oscillator voices; marimba, bell and drums ring for their own
// fixed time. Drums also ignore the pitch.
Buffer PlayNote(Instrument instrument, float midiNote, float held, float velocity, uint32_t seed) {
    const float frequency = MidiToHz(midiNote);
    Buffer out;
    switch (instrument) {
        case Instrument::Marimba:
            // Each triple is ratio, amplitude and decay in seconds. For a 440 Hz note the modes
            // lie at 440, about 1756 and 4686 Hz, the higher ones gone soonest.
            out = Modal(frequency, {{1, 1, 0.35f}, {3.99f, 0.35f, 0.08f}, {10.65f, 0.12f, 0.02f}}, 1.2f, 0.15f, seed);
            break;
        case Instrument::Bell:
            out = Modal(frequency, {{1, 1, 1.4f}, {2.0f, 0.5f, 0.9f}, {2.76f, 0.45f, 0.6f}, {5.4f, 0.25f, 0.25f},
                                    {8.93f, 0.12f, 0.12f}},
                        2.2f, 0.05f, seed);
            break;
        case Instrument::Pluck: out = KarplusStrong(frequency, held, velocity, seed); break;
        case Instrument::Kick:
        case Instrument::Snare:
        case Instrument::HiHat:
        case Instrument::Shaker:
        case Instrument::Brush: out = Drum(instrument, velocity, seed); break;
        default: {
            Envelope envelope;
            float tail = 0.3f;
            switch (instrument) {
                case Instrument::ElectricPiano: envelope = {0.003f, 0.6f, 0.15f, 0.25f}; break;
                case Instrument::Pad: envelope = {0.25f, 1.5f, 0.7f, 0.6f}; tail = 1.5f; break;
                case Instrument::Organ: envelope = {0.01f, 0.5f, 0.8f, 0.08f}; break;
                case Instrument::Flute: envelope = {0.06f, 0.8f, 0.7f, 0.12f}; tail = 0.4f; break;
                case Instrument::SquareLead: envelope = {0.005f, 0.3f, 0.6f, 0.06f}; break;
                case Instrument::Arp: envelope = {0.002f, 0.08f, 0.0f, 0.03f}; tail = 0.2f; break;
                case Instrument::Bass: envelope = {0.004f, 0.4f, 0.5f, 0.06f}; break;
                case Instrument::SynthBass: envelope = {0.004f, 0.25f, 0.4f, 0.05f}; break;
                default: break;
            }
            // The buffer runs `tail` seconds past the release, which gives the envelope room to
            // fade.
            out.assign(Frames(held + tail), 0.0f);
            Oscillator a(instrument == Instrument::Pad || instrument == Instrument::SynthBass ? Wave::Saw
                         : instrument == Instrument::SquareLead                                ? Wave::Square
                         : instrument == Instrument::Arp                                       ? Wave::Pulse25
                         : instrument == Instrument::Bass                                      ? Wave::Triangle
                                                                                               : Wave::Sine);
            Oscillator b(instrument == Instrument::Pad ? Wave::Saw : Wave::Sine, 0.3);
            Oscillator c(Wave::Sine, 0.6);
            Filter tone(Filter::Mode::Low, 2000, 0.8f);
            Noise breath(seed);
            Filter breathBand(Filter::Mode::Band, frequency * 2, 2);
            // Filter sweeps and vibrato move slowly: they are updated every 16 samples.
            float vibrato = 1;
            float env = 0;
            // Through the attack the envelope is followed every sample, after it every 16.
            const size_t attackFrames = Frames(envelope.attack) + 16;
            for (size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / kSampleRate;
                const bool control = (i & 15) == 0;
                if (control || i < attackFrames) env = envelope.At(t, held);
                float v = 0;
                switch (instrument) {
                    case Instrument::ElectricPiano: {
                        // The modulator fades faster than the carrier: a bright attack, a mellow tail.
                        const float index = 1.8f * std::exp(-t / 0.25f) * velocity;
                        const float mod = b.Next(frequency) * index;
                        // The phase is counted in turns, so the modulation, in radians, is divided
                        // by two pi. The product is taken in double because the count of turns
                        // keeps growing while its fraction sets the sample.
                        v = SineOfTurns(static_cast<double>(frequency) * t + mod / kTwoPi) * 0.8f + 0.2f * c.Next(frequency * 2);
                        break;
                    }
                    case Instrument::Pad:
                        // The cutoff swings between 200 and 1600 Hz once every four seconds.
                        if (control) tone.Set(900 + 700 * std::sin(kTwoPi * 0.25f * t), 0.8f);
                        // The two saws sit 0.3% either side of the note: 438.7 and 441.3 Hz for
                        // 440, which beat about 2.6 times a second.
                        v = tone.Process(0.5f * (a.Next(frequency * 0.997f) + b.Next(frequency * 1.003f)));
                        break;
                    case Instrument::Organ:
                        v = 0.6f * a.Next(frequency) + 0.3f * b.Next(frequency * 2) + 0.15f * c.Next(frequency * 3);
                        break;
                    case Instrument::Flute: {
                        // The vibrato reaches 0.15 semitone at 5 Hz, growing to full depth over
                        // the first third of a second.
                        if (control)
                            vibrato = std::pow(2.0f, 0.15f / 12 * std::sin(kTwoPi * 5 * t) * std::min(t * 3, 1.0f));
                        v = 0.85f * a.Next(frequency * vibrato) + 0.12f * c.Next(frequency * 2 * vibrato) +
                            0.08f * breathBand.Process(breath.White());
                        break;
                    }
                    case Instrument::SquareLead: {
                        const float depth = t > 0.15f ? 0.25f : 0.0f;
                        if (control) {
                            vibrato = std::pow(2.0f, depth / 12 * std::sin(kTwoPi * 6 * t));
                            tone.Set(3500, 0.7f);
                        }
                        v = 0.5f * tone.Process(a.Next(frequency * vibrato));
                        break;
                    }
                    case Instrument::Arp:
                        // The cutoff falls from 6500 Hz towards 2500 Hz and is near 3970 Hz after
                        // 30 ms, which gives the blip its bright edge.
                        if (control) tone.Set(2500 + 4000 * std::exp(-t / 0.03f), 1);
                        v = 0.45f * tone.Process(a.Next(frequency));
                        break;
                    case Instrument::Bass: v = 0.7f * a.Next(frequency) + 0.4f * c.Next(frequency); break;
                    case Instrument::SynthBass:
                        if (control) tone.Set(300 + 1500 * std::exp(-t / 0.08f), 1.6f);
                        v = 0.6f * tone.Process(a.Next(frequency));
                        break;
                    default: break;
                }
                out[i] = v * env;
            }
            break;
        }
    }
    // Scaled before the finish, so that the peak handed to FinishClip is that of the note as it
    // will be heard.
    for (float& s : out) s *= velocity;
    // Every note starts from silence and ends there, whatever its waveform's phase.
    FinishClip(out, Peak(out), 0.002f, 0.005f);
    return out;
}

Buffer Render(const ToneLayer& layer) {
    Buffer out(Frames(layer.length), 0.0f);
    Oscillator oscillator(layer.wave);
    // The filter is built even when the layer wants none, so it needs some valid cutoff; the loop
    // then never calls it.
    Filter lowpass(Filter::Mode::Low, layer.lowpass > 0 ? layer.lowpass : 10000, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        float frequency = Glide(layer.from, layer.to, layer.glide, t);
        if (layer.vibratoHz > 0)
            frequency *= std::pow(2.0f, layer.vibratoSemitones / 12 * std::sin(kTwoPi * layer.vibratoHz * t));
        float v = oscillator.Next(frequency);
        if (layer.lowpass > 0) v = lowpass.Process(v);
        // The factor moves between 1 and 1 minus the depth, starting midway: a depth of 0.4 begins
        // at 0.8 and swings between 0.6 and 1.
        if (layer.tremoloHz > 0)
            v *= 1 - layer.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * layer.tremoloHz * t));
        out[i] = v * layer.envelope.At(t, layer.held);
    }
    return out;
}

Buffer Render(const NoiseLayer& layer) {
    Buffer out(Frames(layer.length), 0.0f);
    Noise noise(layer.seed);
    Filter filter(layer.mode, layer.from, layer.resonance);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        if ((i & 15) == 0) filter.Set(Glide(layer.from, layer.to, layer.glide, t), layer.resonance);
        float source = noise.White();
        if (layer.crackle > 0) {
            // An impulse needs a draw above 0.992, so most samples get none. Its wider range lets
            // the few that come stand out from the noise.
            const float impulse = noise.White() > 1 - 0.004f * 2 ? noise.Uniform(-3, 3) : 0.0f;
            // A crossfade: a crackle of 0.25 keeps three quarters of the noise and adds a quarter
            // of the impulses.
            source = (1 - layer.crackle) * source + layer.crackle * impulse;
        }
        out[i] = filter.Process(source) * layer.envelope.At(t, layer.held);
    }
    return out;
}

Buffer Render(const RingLayer& layer) { return Modal(layer.frequency, layer.modes, layer.length, layer.strike, layer.seed); }

}  // namespace skew::sound
