#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "content/sounds/Instruments.h"
#include "content/sounds/Loudness.h"
#include "content/sounds/Synth.h"

namespace skew::sound {

// An effect being assembled: layers placed at times as they are given, notes kept to be made
// one a step (they are most of the work), then faded at both ends and scaled to a peak.
class EffectClip {
public:
    explicit EffectClip(float seconds) : m_samples(Frames(seconds), 0.0f) {}
    EffectClip& Add(const Buffer& layer, float at = 0, float gain = 1);
    // Another clip as a layer: made whole now.
    EffectClip& Add(EffectClip inner, float at = 0, float gain = 1);
    // Notes one after another, `step` seconds apart, each held `held` seconds.
    EffectClip& Notes(Instrument instrument, std::initializer_list<float> notes, float at, float step, float held,
                      float gain = 1, uint32_t seed = 1);
    EffectClip& Chord(Instrument instrument, std::initializer_list<float> notes, float at, float held, float gain = 1,
                      float strum = 0);
    EffectClip& Finish(float peak);  // the peak it will be scaled to
    // Makes one waiting note; true once none is left.
    bool Step();
    Buffer Take();  // everything made, faded and scaled

private:
    struct Note {
        Instrument instrument;
        float note, held, velocity;
        uint32_t seed;
        float at, gain;
    };
    Buffer m_samples;
    std::vector<Note> m_notes;
    size_t m_made = 0;
    float m_peak = 0.7f;
};

// One clip list of the sound players: its field name, how many variants it holds, the kind
// of sound it is (which sets its loudness), and the recipe that composes a variant (0-based)
// with its length known before it is made.
struct EffectRecipe {
    const char* list;
    int variants;
    float (*length)(int variant);
    EffectClip (*compose)(int variant);  // at its own level; MakeEffect gives the mixed clip
    SoundRole role;
};

// A variant as the game plays it: composed, then set to its role's loudness.
Buffer MakeEffect(const EffectRecipe& recipe, int variant);
// The last part of that: a composed variant set to its role's loudness.
void SetEffectLoudness(const EffectRecipe& recipe, Buffer& samples);

// Every clip list of both players: SFXPlayer's in its field order, then SFXPlayer3D's.
const std::vector<EffectRecipe>& EffectRecipes();
const EffectRecipe* FindEffectRecipe(std::string_view list);

}  // namespace skew::sound
