/*
 * Gives a game's name as a string literal, which the caller must not free.
 */
#include "catalogue/Game.h"

namespace skew {

const char* GameName(Game game) {
    switch (game) {
        case Game::Skewpoise1: return "Skewpoise1";
        case Game::Skewpoise2: return "Skewpoise2";
        case Game::Skewpoise3: return "Skewpoise3";
    }
    return "?";
}

}  // namespace skew
