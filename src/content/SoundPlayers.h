#pragma once

namespace skew {

class Scene;

// The music player with its looping source, and both effect players with their pools of
// sources, each pool source an object of its own (the positioned ones are moved to the sound).
void AddSoundPlayers(Scene& scene);

}  // namespace skew
