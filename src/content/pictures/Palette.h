#pragma once
#include "catalogue/Game.h"
#include "platform/Math.h"

namespace skew::pictures {

// The colours of the brick-built looks in one game. Each look keeps its pattern in every game;
// only these colours change.
struct Palette {
    Color brick, brickAlt, mortar, outline;  // Bricks and Hinged
    Color gravity, gravityAlt, gravityMark;  // Gravity
    Color helium, heliumOutline;             // Helium
    Color iron, ironOutline, stamp;          // Heavy
    Color gold, goldAlt, goldOutline, star;  // Bonus
};

// A value outside the three games gets the first game's colours; callers log bad games.
const Palette& PaletteOf(Game game);

}  // namespace skew::pictures
