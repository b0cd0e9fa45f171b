#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// A texture's texels that are not transparent black, with their bytes, and one bit a texel to
// say which those are: a picture with much empty room around its shapes (a sheet of bricks)
// takes a fraction of its pixels' memory, and reads stay one lookup. See Texture::Sparse.
class SparseTexels {
public:
    explicit SparseTexels(const Texture& texture);  // reads (and so paints) its pixels

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The texel's bytes, as Texture::GetPixelBytes gives them; the coordinates must be inside.
    Rgba8 At(int x, int y) const {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
        const uint64_t word = m_kept[i >> 6];
        const uint64_t bit = uint64_t{1} << (i & 63);
        if (!(word & bit)) return {};
        return m_texels[m_before[i >> 6] + BitsSet(word & (bit - 1))];
    }
    size_t HeldBytes() const {
        return m_kept.size() * sizeof(uint64_t) + m_before.size() * sizeof(uint32_t) + m_texels.size() * sizeof(Rgba8);
    }

private:
    // std::popcount is a library call on processors without the instruction, and a burst asks
    // for tens of thousands of texels: counted inline instead.
    static size_t BitsSet(uint64_t x) {
        x = x - ((x >> 1) & 0x5555555555555555u);
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
        return static_cast<size_t>((x * 0x0101010101010101u) >> 56);
    }

    int m_width, m_height;
    std::vector<uint64_t> m_kept;    // bit i of texel i, counted from the bottom row up
    std::vector<uint32_t> m_before;  // kept texels before each word of bits
    std::vector<Rgba8> m_texels;
};

// A texture's kept texels read without a check per texel: every read is clamped to the
// rectangle first.
class PixelReader {
public:
    PixelReader(const Texture& texture, const Rect& rect)
        : m_texels(texture.Sparse()) {
        // The far edge of the rectangle belongs to its last column and row.
        m_lastX = std::clamp(static_cast<int>(rect.x + rect.width) - 1, 0, m_texels.Width() - 1);
        m_lastY = std::clamp(static_cast<int>(rect.y + rect.height) - 1, 0, m_texels.Height() - 1);
    }
    // The pixel under a texel, its coordinates cut to whole pixels.
    Rgba8 At(Vec2 texel) const {
        return m_texels.At(std::clamp(static_cast<int>(texel.x), 0, m_lastX),
                           std::clamp(static_cast<int>(texel.y), 0, m_lastY));
    }

private:
    const SparseTexels& m_texels;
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
    const SparseTexels* m_texels = nullptr;
    Vec2 m_uvOrigin, m_uvX, m_uvY;
    bool m_mapped = false;
};

}  // namespace skew
