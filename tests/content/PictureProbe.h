#pragma once
#include <memory>

#include "content/pictures/Pictures.h"
#include "platform/render/Texture.h"

// Reading painted pictures back the way the game reads them: through a placement, in template
// units around the shape's (0, 0).
namespace skew::pictures::probe {

// The texel under a point of the shape, as TextureSpaceCoord finds it for a sprite cut with
// the placement at 100 pixels a unit.
inline Rgba8 At(const Texture& texture, const Placement& placement, Vec2 units) {
    const Rect& r = placement.pixels;
    const float x = r.x + placement.pivot.x * r.width + units.x * kPixelsPerUnit;
    const float y = r.y + placement.pivot.y * r.height + units.y * kPixelsPerUnit;
    return texture.GetPixelBytes(static_cast<int>(x), static_cast<int>(y));
}

inline float Luma(Rgba8 p) { return (0.299f * p.r + 0.587f * p.g + 0.114f * p.b) / 255; }

// A rectangle's outline around (0, 0).
inline Shape Box(float width, float height) {
    return {{{-width / 2, -height / 2},
             {width / 2, -height / 2},
             {width / 2, height / 2},
             {-width / 2, height / 2}}};
}

}  // namespace skew::pictures::probe
