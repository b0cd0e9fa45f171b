/*
 * Hands out the tiling surfaces as textures and supplies what their painters share. PaintSurface
 * checks the value and returns a texture that calls PaintSurfaceNow only when its pixels are
 * needed. Courses prepares the offsets and tones of a wall once, so that looking up a pixel is
 * mere arithmetic, while TileLine and TileDisc repeat marks through AcrossSeams to keep the tile's
 * edges matching.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "content/pictures/Noise.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/SurfacePainters.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"

namespace skew::pictures {
namespace {

// Calls draw(shift) for each shift of a whole tile that brings the box [lo, hi] onto the tile.
template <class Draw>
void AcrossSeams(Vec2 lo, Vec2 hi, Draw&& draw) {
    const float size = static_cast<float>(kTileSize);
    // A disc at x = 2 reaching 5 pixels spans -3 to 7, so it is drawn in place and again 512 to
    // the right, where its cut-off part shows. One tile each way is enough for marks that start on
    // or near the tile.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Vec2 shift{dx * size, dy * size};
            if (hi.x + shift.x < 0 || lo.x + shift.x > size || hi.y + shift.y < 0 || lo.y + shift.y > size)
                continue;
            draw(shift);
        }
}

std::shared_ptr<Texture> PaintSurfaceNow(Surface surface) {
    switch (surface) {
        case Surface::Background1:
            return PaintStoneWall();
        case Surface::Background2:
            return PaintDuskBricks();
        case Surface::Background4:
            return PaintSandstone();
        case Surface::Wood:
            return PaintWood(false);
        case Surface::WoodBurning:
            return PaintWood(true);
        case Surface::Ice:
            return PaintIce();
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<Texture> PaintSurface(Surface surface) {
    if (static_cast<int>(surface) < 0 || static_cast<int>(surface) > static_cast<int>(Surface::Ice)) {
        Log("PaintSurface: INVALID Surface = " + std::to_string(static_cast<int>(surface)));
        return Texture::Create(1, 1);
    }
    // Every surface is one tile; its pixels are painted on first use.
    return Texture::PaintedFrom(kTileSize, kTileSize, [surface] { return PaintSurfaceNow(surface); });
}

// Members are initialised in the order they are declared, and the sizes and their inverses depend
// on the clamped counts before them.
Courses::Courses(int rows, int columns, uint32_t seed, bool hashedStagger)
    : m_rows(std::max(1, rows)),
      m_columns(std::max(1, columns)),
      m_height(static_cast<float>(kTileSize) / m_rows),
      m_width(static_cast<float>(kTileSize) / m_columns),
      m_perHeight(1 / m_height),
      m_perWidth(1 / m_width) {
    for (int row = 0; row < m_rows; ++row) {
        // Shifts stay below one stone, so At needs to wrap a column only once. Without hashing, an
        // even number of rows keeps the stagger alternating across the top and bottom seam.
        m_shifts.push_back(hashedStagger ? Hash01(row, 0, seed) : (row % 2) * 0.5f);
        for (int column = 0; column < m_columns; ++column) {
            // Tone then hue, row by row: At finds a stone by this layout.
            m_stones.push_back(Hash01(column, row, seed + 1));
            m_stones.push_back(Hash01(column, row, seed + 2));
        }
    }
}

void TileLine(Canvas& tile, Vec2 from, Vec2 to, float width, const Ink& ink) {
    // The box includes the line's thickness and a pixel more, so a line running just beside a seam
    // is repeated as well.
    const Vec2 reach{width + 1, width + 1};
    AcrossSeams(Vec2(std::min(from.x, to.x), std::min(from.y, to.y)) - reach,
                Vec2(std::max(from.x, to.x), std::max(from.y, to.y)) + reach,
                [&](Vec2 shift) { tile.Line(from + shift, to + shift, width, ink); });
}

void TileDisc(Canvas& tile, Vec2 centre, float radius, const Ink& ink, float feather) {
    const Vec2 reach{radius + feather, radius + feather};
    AcrossSeams(centre - reach, centre + reach,
                [&](Vec2 shift) { tile.Disc(centre + shift, radius, ink, feather); });
}

}  // namespace skew::pictures
