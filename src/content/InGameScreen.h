#pragma once

namespace skew {

class GameObject;
class LevelManager;
class Scene;

// The height of the bar along the bottom, in reference units: the playfield shows above it.
inline constexpr float kInGameBarHeight = 100;

// The in-game screen on the 1024 x 768 reference canvas: a bar along the bottom with the menu,
// retry, previous and next buttons, the level number, the points, best and total, the
// information toggle and the developers' play/edit and print buttons, the block description
// above it; the phases of the balance test and the level-end sprite and buttons in the middle.
// Every button is named after its handler without "OnPressed", so a script clicks it by name.
// Fills the level manager's scene references and returns the canvas, for the other in-game
// messages to be added to.
GameObject& BuildInGameScreen(Scene& scene, LevelManager& levelManager);

}  // namespace skew
