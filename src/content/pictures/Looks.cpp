#include "content/pictures/Looks.h"

#include <algorithm>
#include <string>

#include "content/pictures/Canvas.h"
#include "content/pictures/Palette.h"
#include "content/pictures/ShapeField.h"
#include "content/pictures/ShapeGeometry.h"
#include "content/pictures/Shading.h"
#include "platform/Log.h"

namespace skew::pictures {
namespace {

constexpr float kBevelWidth = 9;  // pixels inside the rim over which an edge catches the light

}  // namespace

void PaintLook(Canvas& canvas, const Shape& shape, const ShapeField& field, Look look, Game game) {
    if (canvas.Width() != field.Width() || canvas.Height() != field.Height()) {
        Log("PaintLook: canvas and shape field differ in size");
        return;
    }
    const LookInput in{shape, field, PaletteOf(game), ShapeSeed(shape)};
    switch (look) {
        case Look::Bricks:
        case Look::Gravity:
        case Look::Hinged:
        case Look::Bonus: PaintBrickLook(canvas, in, look); return;
        case Look::Helium: PaintHeliumLook(canvas, in); return;
        case Look::Heavy: PaintIronLook(canvas, in); return;
        case Look::Metal: PaintSteelLook(canvas, in); return;
        case Look::Glass: PaintGlassLook(canvas, in, 0); return;
        case Look::GlassCrack1: PaintGlassLook(canvas, in, 1); return;
        case Look::GlassCrack2: PaintGlassLook(canvas, in, 2); return;
    }
    Log("PaintLook: INVALID Look = " + std::to_string(static_cast<int>(look)));
}

Color ShadeEdge(Color colour, float distance, float facing, Color rim, float rimWidth, float bevel) {
    colour = Scale(colour, 1 + bevel * facing * Ramp(distance - rimWidth, kBevelWidth));
    return Mix(colour, WithAlpha(rim, colour.a), rimWidth + 0.5f - distance);
}

}  // namespace skew::pictures
