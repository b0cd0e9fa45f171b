#pragma once
#include <string_view>
#include <vector>

#include "content/sounds/Loudness.h"
#include "content/sounds/Synth.h"

namespace skew::sound {

// One clip list of the sound players: its field name, how many variants it holds, the kind
// of sound it is (which sets its loudness), and the recipe that composes a variant (0-based)
// with its length known before it is made.
struct EffectRecipe {
    const char* list;
    int variants;
    float (*length)(int variant);
    Buffer (*make)(int variant);  // composed at its own level; MakeEffect gives the mixed clip
    SoundRole role;
};

// A variant as the game plays it: composed, then set to its role's loudness.
Buffer MakeEffect(const EffectRecipe& recipe, int variant);
// The second half of that: a composed variant set to its role's loudness.
void SetEffectLoudness(const EffectRecipe& recipe, Buffer& samples);

// Every clip list of both players: SFXPlayer's in its field order, then SFXPlayer3D's.
const std::vector<EffectRecipe>& EffectRecipes();
const EffectRecipe* FindEffectRecipe(std::string_view list);

}  // namespace skew::sound
