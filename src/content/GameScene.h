#pragma once
#include <optional>
#include <string>

#include "catalogue/Game.h"

namespace skew {

class Scene;

// Which level the game scene opens with: a level of the catalogue, or a level text of its own
// read in the dialect of the game.
struct GameStart {
    Game game = Game::Skewpoise1;
    int level = 0;
    std::optional<std::string> levelText;
    // The title lies over the level when the scene starts, as for a player launching the game;
    // without it the level is played at once.
    bool showTitle = false;
    // The title shows the button that opens every pack: for developers, never for players.
    bool developer = false;
};

// The screen shapes (width over height) the game's layouts are made for; the program shows
// the game within a window of any other shape at the nearest of them.
inline constexpr float kNarrowestAspect = 4.0f / 3;
inline constexpr float kWidestAspect = 21.0f / 9;

// Names the game's component types for templates (once per process).
void RegisterGameComponentTypes();

// The "In Game" scene: the managers, the block registry with its templates, the shared
// particle systems and the root of the background blocks' drop shadows.
void BuildGameScene(Scene& scene, const GameStart& start);

}  // namespace skew
