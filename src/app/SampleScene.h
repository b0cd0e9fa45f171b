#pragma once

namespace skew {

class Scene;

// A developer scene, not part of the game, that shows what the drawing layer can do: a red
// sprite beside the same sprite flashed white, a mesh whose texture repeats, a particle burst,
// and text and a button (which lets out another burst) drawn over the world.
void BuildSampleScene(Scene& scene);

}  // namespace skew
