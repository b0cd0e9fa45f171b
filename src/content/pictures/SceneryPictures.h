#pragma once
#include <memory>
#include <vector>

#include "catalogue/Game.h"
#include "platform/Math.h"

namespace skew {
class Texture;
}

// The scenery's pictures, painted by our own code in each game's look.
namespace skew::pictures {

// A background of 20.48 x 10.24 world units (wide enough for a 2:1 screen) at 25 pixels per
// unit: sky, sun and layered land of the game; `index` is the band of nine levels, each band a
// later hour of the day. Painted once per process and shared.
constexpr int kBackgroundWidth = 512;
constexpr int kBackgroundHeight = 256;
constexpr float kBackgroundPixelsPerUnit = 25;
constexpr int kBackgroundCount[3] = {7, 5, 5};
std::shared_ptr<Texture> BackgroundPicture(Game game, int index);
// Where the sun stands in the world; the backgrounds glow around it.
constexpr Vec2 kSunWorldPosition{5.0f, 1.2f};

// Soft white clouds about 2.4 x 1.2 units at 100 pixels per unit; variant 0..2.
constexpr int kCloudVariants = 3;
std::shared_ptr<Texture> CloudPicture(int variant);
// The joke cloud: a cloud in the shape of a toilet.
std::shared_ptr<Texture> JokeCloudPicture();

// The sun of the sky in frames of glittering rays, 1.6 units across.
std::vector<std::shared_ptr<Texture>> SunFrames();
// A ring of soft rays that turns behind the title logo, 512 pixels across.
std::shared_ptr<Texture> SunburstPicture();

}  // namespace skew::pictures
