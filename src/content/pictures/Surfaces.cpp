#include <algorithm>
#include <cmath>
#include <string>

#include "content/pictures/Noise.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/SurfacePainters.h"
#include "platform/Log.h"

namespace skew::pictures {
std::shared_ptr<Texture> PaintSurface(Surface surface) {
    switch (surface) {
        case Surface::Background1: return PaintStoneWall();
        case Surface::Background2: return PaintDuskBricks();
        case Surface::Background4: return PaintSandstone();
        case Surface::Wood: return PaintWood(false);
        case Surface::WoodBurning: return PaintWood(true);
        case Surface::Ice: return PaintIce();
    }
    Log("PaintSurface: INVALID Surface = " + std::to_string(static_cast<int>(surface)));
    return Texture::Create(1, 1);
}

float Course::Joint() const { return std::min({left, right, bottom, top}); }

Course CourseAt(Vec2 p, int rows, int columns, uint32_t staggerSeed) {
    const float height = static_cast<float>(kTileSize) / rows, width = static_cast<float>(kTileSize) / columns;
    const int row = std::clamp(static_cast<int>(p.y / height), 0, rows - 1);  // p lies within the tile
    const float shift = staggerSeed ? Hash01(row, 0, staggerSeed) : (row % 2) * 0.5f;
    const float across = p.x / width + shift;
    const float column = std::floor(across);
    const float left = (across - column) * width, bottom = p.y - row * height;
    const int wrapped = static_cast<int>(column) % columns;  // the stone across the seam starts at column 0
    return {wrapped, row, left, width - left, bottom, height - bottom};
}

CellBorders::CellBorders(int cells, uint32_t seed)
    : m_cells(std::max(1, cells)), m_size(static_cast<float>(kTileSize) / m_cells) {
    for (int y = 0; y < m_cells; ++y)
        for (int x = 0; x < m_cells; ++x)
            m_sites.push_back(Vec2(x + 0.15f + 0.7f * Hash01(x, y, seed), y + 0.15f + 0.7f * Hash01(x, y, seed + 1)) *
                              m_size);
}

float CellBorders::DistanceAt(Vec2 p) const {
    const int ix = static_cast<int>(p.x / m_size), iy = static_cast<int>(p.y / m_size);
    Vec2 sites[9];
    int nearest = 0;
    float nearest2 = 1e18f;
    for (int k = 0; k < 9; ++k) {
        const int cx = ix + k % 3 - 1, cy = iy + k / 3 - 1;
        const int wx = cx < 0 ? cx + m_cells : cx >= m_cells ? cx - m_cells : cx;
        const int wy = cy < 0 ? cy + m_cells : cy >= m_cells ? cy - m_cells : cy;
        // A neighbour across the tile's seam is the site of the wrapped cell, moved by a tile.
        sites[k] = m_sites[wy * m_cells + wx] + Vec2(static_cast<float>(cx - wx), static_cast<float>(cy - wy)) * m_size;
        const Vec2 off = p - sites[k];
        if (Dot(off, off) < nearest2) {
            nearest2 = Dot(off, off);
            nearest = k;
        }
    }
    float border = 1e9f;
    for (int k = 0; k < 9; ++k) {
        if (k == nearest) continue;
        const Vec2 between = sites[k] - sites[nearest];
        const float length = between.Length();
        if (length > 1e-4f) border = std::min(border, Dot((sites[k] + sites[nearest]) / 2 - p, between) / length);
    }
    return border;
}

}  // namespace skew::pictures
