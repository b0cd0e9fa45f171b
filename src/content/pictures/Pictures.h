#pragma once
#include <memory>
#include <vector>

#include "catalogue/Game.h"
#include "platform/Math.h"

namespace skew {
class Texture;
}

// The game's pictures, painted by our own code when the scene is built. Sizes are in template
// units at 100 pixels per unit; every texture keeps readable pixels.
namespace skew::pictures {

constexpr float kPixelsPerUnit = 100;

// What a shape is made of, which decides how it is painted. Every look is told apart by its
// pattern and marks, not by colour alone.
enum class Look {
    Bricks,    // ordinary shape: bricks in the game's colours, outline, shading
    Helium,    // lighter than air: pale, glossy, rising-bubble marks
    Heavy,     // the "1T" shapes: dark riveted iron plates with a "1T" stamp
    Gravity,   // the "G" shapes: bricks with arrows towards the shape's own down (-y)
    Hinged,    // pieces on a hinge or axle: bricks with a pin drawn at every pin point
    Bonus,     // bonus shapes: gold bricks with stars
    Glass,     // glass, whole; GlassCrack1 and GlassCrack2 are the two crack phases
    GlassCrack1,
    GlassCrack2,
    Metal,     // steel plates (saws, turbine, carts, motor pieces)
};

// A shape in template units around its pivot (0, 0): an outline (simple polygon, either
// winding, concave allowed), or a circle when radius > 0.
struct Shape {
    std::vector<Vec2> outline;
    float radius = 0;
    std::vector<Vec2> pins;  // drawn as pins (hinge and axle points)
};

// Where a picture lies in its texture: rectangle in pixels (from the bottom-left) and the pivot
// (0..1 within the rectangle) at which the shape's (0, 0) lies. Every picture is centred on the
// shape's (0, 0), so the pivot is (0.5, 0.5) and a sprite cut with the centre pivot sits right;
// the rectangle includes a transparent border of two pixels, so linear filtering never reads a
// neighbour on the sheet.
struct Placement {
    int sheet = -1;  // brick sheet index, or -1 for a picture of its own
    Rect pixels;
    Vec2 pivot{0.5f, 0.5f};
};

// The eight brick sheets. Shapes are placed once; every game gets its own eight textures with
// the same layout, so the same rectangle cut from sheet i of any game is the same shape.
// A shape that cannot be painted (no outline and no radius, or larger than a sheet) logs a line
// and gets a small transparent picture; a sheet outside 0..7, a full sheet or an Add after
// Paint logs a line and gives sheet -1 with an empty rectangle.
class BrickSheets {
public:
    static constexpr int kSheetCount = 8;

    BrickSheets();
    ~BrickSheets();

    // Reserves room for the shape on sheet (0..7) and returns where it will be.
    Placement Add(int sheet, const Shape& shape, Look look);
    // Makes the sheets of all three games; call once, after the last Add. Each texture paints
    // its game's pictures on its own first use.
    void Paint();
    // The eight textures of the game, after Paint (an empty list before, or for a bad game).
    const std::vector<std::shared_ptr<Texture>>& Textures(Game game) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A shape on a texture of its own (glass and its cracks, metal pieces), with its placement:
// sheet -1, the whole texture, pivot at the centre. The brick-built looks wear the first
// game's colours here.
std::shared_ptr<Texture> PaintShape(const Shape& shape, Look look, Placement& placement);

// The special items and the pieces with a drawing of their own; each texture is the whole
// picture, its pivot at the centre, sized as stated in template units.
// A cart scales its body picture by 0.85 of its half-length, and its collider is twice its
// half-length long: at this width the picture covers the collider to its ends.
constexpr float kCartBodyWidth = 2.36f;

enum class Item {
    Hammer,              // 1.0 x 1.0
    EraseBomb,           // round bomb, diameter 1.0
    FlamePiece,          // flame in a round token, diameter 1.0
    GravityChangePiece,  // round token with an arrow pointing to -y, diameter 1.0
    Saw,                 // toothed disc, diameter 2.0
    Turbine,             // fan disc, diameter 2.0
    BlackHole,           // swirl disc, diameter 2.0
    CartBody,            // kCartBodyWidth x 0.5 (scaled in x by the cart's length)
    CartUp,              // 1.0 x 1.0 (scaled to the upright part)
    CartWheel,           // diameter 1.0
    GravityBoxArea,      // 1.0 x 1.0, translucent, stripes along +x (scaled to the box)
    GravityArrow,        // 0.5 x 0.5 arrow pointing to -y
    HingeGear,           // small gear, diameter 0.4
    DropShadow,          // 1.0 x 1.0 soft dark square
};
std::shared_ptr<Texture> PaintItem(Item item);

// Tiling textures for meshes whose texture coordinates are world units x 0.1 (one repeat
// every 10 world units): the three background materials, wood, burning wood, ice.
enum class Surface { Background1, Background2, Background4, Wood, WoodBurning, Ice };
std::shared_ptr<Texture> PaintSurface(Surface surface);

}  // namespace skew::pictures
