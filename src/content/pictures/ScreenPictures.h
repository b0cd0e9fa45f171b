#pragma once
#include <memory>
#include <string_view>

#include "catalogue/Game.h"
#include "platform/Math.h"

namespace skew {
class Texture;
}

// The pictures of the menus, painted by our own code, at one pixel per UI unit unless said.
namespace skew::pictures {

// A rounded box with an edge and a soft gloss along its top: cards, panels and buttons.
struct BoxStyle {
    Color fill;
    Color fillBottom;  // the fill fades to this at the bottom
    Color edge;
    float edgeWidth = 4;
    float radius = 18;
    float gloss = 0.25f;  // white over the upper half
    float shadow = 0;     // a dark drop below the box, in pixels
};
std::shared_ptr<Texture> BoxPicture(int width, int height, const BoxStyle& style);

// The colours of a game's menus: its bricks, mortar and outline.
BoxStyle GameButtonStyle(Game game);
BoxStyle GamePanelStyle(Game game);

// A word spelled in letters built of small bricks (A-Z, 0-9, blank), in the game's colours,
// every brick `cell` pixels tall; slightly skewed, as the collection's name asks.
std::shared_ptr<Texture> BrickWordPicture(std::string_view word, int cell, Game game);

// A vertical gradient from the bottom colour to the top one, edge to edge.
std::shared_ptr<Texture> GradientPicture(int width, int height, Color top, Color bottom);

// The silhouettes along the seam of the title's parting panels: standing up from the bottom
// edge, stacks of shapes balancing on the horizon; hanging down from the top edge, the dark rim
// of the ground below it.
std::shared_ptr<Texture> BlackBlocksPicture(int width, int height, bool hanging);

std::shared_ptr<Texture> LockPicture();                       // 64 x 64
std::shared_ptr<Texture> PerfectStrikeIndicatorPicture(bool yes);  // 32 x 32: a star, or an empty socket
std::shared_ptr<Texture> SelectionRingPicture();              // 128 x 128, notched so that its turn shows
std::shared_ptr<Texture> MedalPicture(int rank);              // 160 x 160; bronze, silver, gold
std::shared_ptr<Texture> MedalShadowPicture();                // 160 x 160
std::shared_ptr<Texture> HandPicture();                       // 96 x 128, a pointing finger
std::shared_ptr<Texture> TBlockPicture();                     // 96 x 96
std::shared_ptr<Texture> CentreMarkPicture();                 // 32 x 32
std::shared_ptr<Texture> OffsetFieldPicture(int size);        // a ring with a hole in it
std::shared_ptr<Texture> VinesPicture(int width, int height, bool right);
std::shared_ptr<Texture> RotationIconPicture(int mode);      // 96 x 96: free, 22.5 and 45 degree steps
std::shared_ptr<Texture> ScoreBarPicture();                   // 16 x 64, a glossy column
std::shared_ptr<Texture> ShapeContainerPicture(int width, int height);  // the band with shapes waiting

}  // namespace skew::pictures
