#include <algorithm>
#include <cmath>
#include <string>

#include "content/pictures/Noise.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/SurfacePainters.h"
#include "platform/render/Texture.h"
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

Courses::Courses(int rows, int columns, uint32_t staggerSeed)
    : m_rows(std::max(1, rows)),
      m_columns(std::max(1, columns)),
      m_height(static_cast<float>(kTileSize) / m_rows),
      m_width(static_cast<float>(kTileSize) / m_columns) {
    for (int row = 0; row < m_rows; ++row)
        m_shifts.push_back(staggerSeed ? Hash01(row, 0, staggerSeed) : (row % 2) * 0.5f);
}

Course Courses::At(Vec2 p) const {
    const int row = std::clamp(static_cast<int>(p.y / m_height), 0, m_rows - 1);
    const float across = p.x / m_width + m_shifts[row];
    const int column = static_cast<int>(across);  // the stone across the seam is column 0 again
    const float left = (across - column) * m_width, bottom = p.y - row * m_height;
    return {column >= m_columns ? column - m_columns : column, row, left, m_width - left, bottom, m_height - bottom};
}

void TileLine(Canvas& tile, Vec2 from, Vec2 to, float width, const Ink& ink) {
    const float size = static_cast<float>(kTileSize), reach = width + 1;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Vec2 shift{dx * size, dy * size};
            const Vec2 a = from + shift, b = to + shift;
            if (std::max(a.x, b.x) < -reach || std::min(a.x, b.x) > size + reach || std::max(a.y, b.y) < -reach ||
                std::min(a.y, b.y) > size + reach)
                continue;
            tile.Line(a, b, width, ink);
        }
}

}  // namespace skew::pictures
