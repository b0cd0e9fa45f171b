#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "content/pictures/Canvas.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/Shading.h"
#include "content/pictures/ShapeGeometry.h"

// The painters of the looks, each over a clear canvas of the shape field's size.
namespace skew::pictures {

struct Palette;

// Picks the painter for the look; canvas layer i gets the colours of games[i].
void PaintLook(Canvas& canvas, const Shape& shape, const ShapeField& field, Look look,
               std::span<const Game> games);

struct LookInput {
    const Shape& shape;
    const ShapeField& field;
    const Palette* palettes[Ink::kMaxLayers];  // one for each canvas layer
    int layers;
    uint32_t seed;  // from the outline, so a shape varies alike in every game

    const Palette& PaletteOf(int layer) const { return *palettes[std::min(layer, layers - 1)]; }
    // A colour of the palette, layer by layer.
    template <class ColourOf>
    Ink InkOf(ColourOf&& colourOf) const {
        return Ink::PerLayer([&](int layer) { return colourOf(PaletteOf(layer)); });
    }
};

void PaintBrickLook(Canvas& canvas, const LookInput& in, Look look);  // Bricks, Gravity, Hinged, Bonus
void PaintHeliumLook(Canvas& canvas, const LookInput& in);
void PaintIronLook(Canvas& canvas, const LookInput& in);               // Heavy
void PaintSteelLook(Canvas& canvas, const LookInput& in);              // Metal
void PaintGlassLook(Canvas& canvas, const LookInput& in, int cracks);  // 0, 1 or 2 crack phases

// What every look does at its edge: a rim of `rimWidth` pixels in the rim colour, and a bevel
// inside it that brightens edges facing the top-left light and darkens the others. Measured
// once a pixel, applied to each layer's colour.
struct EdgeShading {
    float light;  // brightness factor of the bevel
    float rim;    // how much of the rim colour

    Color Apply(Color colour, Color rimColour) const {
        return Mix(Scale(colour, light), WithAlpha(rimColour, colour.a), rim);
    }
};
EdgeShading ShadeEdge(float distance, float facing, float rimWidth, float bevel);

// The brick grid along one axis of the picture, measured once a pixel column (or row): the
// grid is the same all along it.
struct GridAxis {
    std::vector<int> brick;    // which brick, clamped to the grid
    std::vector<float> joint;  // pixels from the nearer edge of the mortar; below 0 in the mortar
    std::vector<float> low;    // 1 at the brick's lower side (left or bottom), falling off inwards
    std::vector<float> high;   // the same at its upper side (right or top)
};
enum class Axis { X, Y };
GridAxis MeasureAxis(const BrickGrid& grid, Axis axis, const ShapeField& field, float mortar,
                     float rampWidth);

}  // namespace skew::pictures
