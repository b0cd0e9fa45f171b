#pragma once

namespace skew {

class Scene;

// The boot scene: a quiet start picture, the hidden notification and the BootManager that asks the
// boot endpoint before "In Game" is loaded.
void BuildBootScene(Scene& scene);

}  // namespace skew
