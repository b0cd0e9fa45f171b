#pragma once

namespace skew {

class LevelManager;
class Scene;

// The in-game messages, all pictures that carry their words: the digit sprites of the points,
// the shouts, the level tips and the points information, the bad pick-up notification, the
// perfect strike and level pack sprites, and the fireworks template. Creates the points and
// shouts managers and fills the level manager's references to the rest.
void BuildInGameMessages(Scene& scene, LevelManager& levelManager);

}  // namespace skew
