#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace skew {

class GameObject;
class MeshRenderer;
class SpriteRenderer;

// Reading back what a renderer shows, for effects that break a picture into pieces of its colours.

// From world points to texels of one sprite renderer: the renderer's inverse transform (which
// is affine), mirrored as drawn, in pixels from the texture's bottom-left corner.
struct TexelMapping {
    Vec2 origin, axisX, axisY;
    Rect rect;
    bool valid = false;

    static TexelMapping Of(const SpriteRenderer& renderer);

    // The texel under the point, or (-1, -1) outside the rectangle (its bounds included).
    Vec2 Texel(Vec2 world) const {
        if (!valid || !std::isfinite(world.x) || !std::isfinite(world.y)) return {-1, -1};
        const Vec2 t = origin + axisX * world.x + axisY * world.y;
        if (!(t.x >= rect.x && t.x <= rect.x + rect.width && t.y >= rect.y && t.y <= rect.y + rect.height))
            return {-1, -1};
        return t;
    }
};

// The pixels of a texture read straight from its rows (top row first), without a check per
// pixel: every read is clamped first.
class PixelReader {
public:
    PixelReader(const Texture& texture, const Rect& rect)
        : m_bytes(texture.Bytes()), m_width(texture.Width()), m_height(texture.Height()) {
        // The far edge of the rectangle belongs to its last column and row.
        m_lastX = std::clamp(static_cast<int>(rect.x + rect.width) - 1, 0, m_width - 1);
        m_lastY = std::clamp(static_cast<int>(rect.y + rect.height) - 1, 0, m_height - 1);
    }
    // The pixel under a texel, its coordinates cut to whole pixels.
    const uint8_t* At(Vec2 texel) const {
        const int x = std::clamp(static_cast<int>(texel.x), 0, m_lastX);
        const int y = std::clamp(static_cast<int>(texel.y), 0, m_lastY);
        const size_t row = static_cast<size_t>(m_height - 1 - y);  // rows are kept top row first
        return m_bytes + (row * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    }

private:
    const uint8_t* m_bytes;
    int m_width, m_height;
    int m_lastX = 0, m_lastY = 0;
};

// The colour a mesh shows at a world point: its material's texture (repeating) under the
// texture coordinates there, tinted by the material. The meshes of blocks map their texture
// linearly over the block, so one triangle gives the map for the whole mesh.
class MeshColor {
public:
    MeshColor(const GameObject& object, const MeshRenderer* renderer);

    Color At(Vec2 world) const;

private:
    const GameObject& m_object;
    Color m_tint;
    const Texture* m_texture = nullptr;
    Vec2 m_uvOrigin, m_uvX, m_uvY;
    bool m_mapped = false;
};

}  // namespace skew
