#pragma once
#include <string_view>
#include <vector>

#include "content/sounds/Synth.h"

namespace skew::sound {

// One clip list of the sound players: its field name, how many variants it holds, and the
// recipe that makes a variant (0-based) with its length known before it is made.
struct EffectRecipe {
    const char* list;
    int variants;
    float (*length)(int variant);
    Buffer (*make)(int variant);
};

// Every clip list of both players: SFXPlayer's in its field order, then SFXPlayer3D's.
const std::vector<EffectRecipe>& EffectRecipes();
const EffectRecipe* FindEffectRecipe(std::string_view list);

}  // namespace skew::sound
