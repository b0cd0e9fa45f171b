#pragma once
#include <cstdint>
#include <vector>

#include "content/sounds/Synth.h"

// Voices built from the synth parts: pitched instruments, drums, and the layers the sound
// effects are made of. Each renders one note or one layer into a buffer of its own length.
namespace skew::sound {

enum class Instrument {
    Marimba,    // struck bar: three inharmonic modes
    Pluck,      // plucked string (Karplus-Strong)
    Bell,       // two-operator FM with a long inharmonic tail
    ElectricPiano,
    Pad,        // two detuned saws, slow attack, low pass
    Organ,      // drawbar sines
    Flute,      // sine with breath and vibrato
    SquareLead, // chip lead with delayed vibrato
    Arp,        // short pulse blip
    Bass,       // round triangle bass
    SynthBass,  // filtered saw bass
    Kick,
    Snare,
    HiHat,
    Shaker,
    Brush,
};

// One note: `held` seconds until release; the buffer includes the release tail.
Buffer PlayNote(Instrument instrument, float midiNote, float held, float velocity, uint32_t seed);

// A pitched layer of a sound effect: a wave gliding exponentially from `from` to `to` Hz over
// `glide` seconds, under an envelope, optionally low-passed, with optional vibrato.
struct ToneLayer {
    Wave wave = Wave::Sine;
    float from = 440, to = 440, glide = 0.1f;
    Envelope envelope;
    float held = 0;
    float length = 0.3f;
    float lowpass = 0;  // cutoff in Hz, 0 for none
    float vibratoHz = 0, vibratoSemitones = 0;
    float tremoloHz = 0, tremoloDepth = 0;  // amplitude pulsing (engines, buzzers)
};
Buffer Render(const ToneLayer& layer);

// Filtered noise whose cutoff glides from `from` to `to` over `glide` seconds.
struct NoiseLayer {
    Filter::Mode mode = Filter::Mode::Band;
    float from = 1000, to = 1000, glide = 0.1f;
    float resonance = 1;
    Envelope envelope;
    float held = 0;
    float length = 0.3f;
    float crackle = 0;  // 0..1: share of the noise replaced by sparse impulses (fire, sparks)
    uint32_t seed = 1;
};
Buffer Render(const NoiseLayer& layer);

// A struck resonant body: sine modes at ratios of the base frequency, each with its own decay.
struct Mode {
    float ratio, amplitude, decay;
};
struct RingLayer {
    float frequency = 1000;
    std::vector<Mode> modes;
    float length = 1;
    float strike = 0.2f;  // share of a short noise click at the strike
    uint32_t seed = 1;
};
Buffer Render(const RingLayer& layer);

}  // namespace skew::sound
