#pragma once

namespace skew {

class LevelManager;
class Scene;

// The menus of the game scene, over the level and its in-game screen: the title, the level
// selection with the end screen, the settings, instructions and credits, and the overlay of the
// side areas of wide screens. With `startInLevel` the title and the level selection start
// closed and the level is played at once. Only with `developer` does the title carry the button
// that opens every pack (players have the hidden sequence, which nobody stumbles on).
void BuildScreens(Scene& scene, LevelManager& levelManager, bool startInLevel, bool developer = false);

// The scenery behind the level: background, clouds and the sun.
void BuildScenery(Scene& scene);

}  // namespace skew
