/*
 * Holds one fixed set of colours per game and hands it out by the game's number. The order of the
 * table entries is therefore tied to the values of Game: moving an entry gives its colours to
 * another game. Within an entry the named fields have to stay in the order Palette declares them,
 * as C++ requires of designated initialisers.
 */
#include "content/pictures/Palette.h"

namespace skew::pictures {
namespace {

// Warm terracotta, cool blue and teal, green with violet.
const Palette kPalettes[] = {
    {
        .brick = {0.74f, 0.33f, 0.20f},
        .brickAlt = {0.86f, 0.50f, 0.24f},
        .mortar = {0.88f, 0.80f, 0.68f},
        .outline = {0.30f, 0.11f, 0.06f},
        .gravity = {0.58f, 0.15f, 0.22f},
        .gravityAlt = {0.68f, 0.22f, 0.30f},
        .gravityMark = {1.00f, 0.90f, 0.62f},
        .helium = {1.00f, 0.88f, 0.78f},
        .heliumOutline = {0.86f, 0.56f, 0.44f},
        .iron = {0.31f, 0.28f, 0.26f},
        .ironOutline = {0.10f, 0.08f, 0.07f},
        .stamp = {0.88f, 0.80f, 0.68f},
        .gold = {0.97f, 0.77f, 0.22f},
        .goldAlt = {0.90f, 0.62f, 0.12f},
        .goldOutline = {0.50f, 0.30f, 0.05f},
        .star = {1.00f, 0.98f, 0.80f},
    },
    {
        .brick = {0.20f, 0.42f, 0.72f},
        .brickAlt = {0.14f, 0.60f, 0.64f},
        .mortar = {0.78f, 0.87f, 0.93f},
        .outline = {0.05f, 0.12f, 0.28f},
        .gravity = {0.14f, 0.19f, 0.50f},
        .gravityAlt = {0.18f, 0.25f, 0.58f},
        .gravityMark = {0.85f, 0.98f, 1.00f},
        .helium = {0.82f, 0.93f, 1.00f},
        .heliumOutline = {0.42f, 0.63f, 0.85f},
        .iron = {0.23f, 0.26f, 0.31f},
        .ironOutline = {0.06f, 0.08f, 0.11f},
        .stamp = {0.74f, 0.82f, 0.90f},
        .gold = {0.92f, 0.82f, 0.44f},
        .goldAlt = {0.82f, 0.70f, 0.32f},
        .goldOutline = {0.40f, 0.32f, 0.10f},
        .star = {1.00f, 1.00f, 0.90f},
    },
    {
        .brick = {0.34f, 0.62f, 0.24f},
        .brickAlt = {0.50f, 0.70f, 0.20f},
        .mortar = {0.85f, 0.79f, 0.93f},
        .outline = {0.24f, 0.10f, 0.34f},
        .gravity = {0.58f, 0.22f, 0.62f},
        .gravityAlt = {0.66f, 0.28f, 0.70f},
        .gravityMark = {0.92f, 1.00f, 0.70f},
        .helium = {0.91f, 0.86f, 1.00f},
        .heliumOutline = {0.60f, 0.48f, 0.82f},
        .iron = {0.25f, 0.29f, 0.24f},
        .ironOutline = {0.09f, 0.06f, 0.12f},
        .stamp = {0.82f, 0.88f, 0.72f},
        .gold = {0.98f, 0.68f, 0.16f},
        .goldAlt = {0.90f, 0.55f, 0.10f},
        .goldOutline = {0.42f, 0.20f, 0.22f},
        .star = {1.00f, 0.95f, 0.72f},
    },
};

}  // namespace

// The reference points into a constant table that lasts as long as the program, so callers may
// keep it and needn't copy the palette.
const Palette& PaletteOf(Game game) {
    const int index = static_cast<int>(game);
    // Values 0, 1 and 2 pick their own entry, while -1 or 3 quietly gets entry 0. The 3 is the
    // table's length written out, so a fourth palette would stay out of reach until this bound
    // grows with it.
    return kPalettes[index >= 0 && index < 3 ? index : 0];
}

}  // namespace skew::pictures
