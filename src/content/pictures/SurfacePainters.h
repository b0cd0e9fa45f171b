#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/pictures/Canvas.h"
#include "content/pictures/Shading.h"
#include "platform/Math.h"

// The painters of the tiling surfaces and what they share. Every pattern is a function of the
// pixel position that repeats exactly every kTileSize pixels in x and y, and every mark drawn
// over it is drawn again a tile over where it crosses the seam.
namespace skew::pictures {

constexpr int kTileSize = 512;  // one repeat: 10 world units

std::shared_ptr<Texture> PaintStoneWall();
std::shared_ptr<Texture> PaintDuskBricks();
std::shared_ptr<Texture> PaintSandstone();
std::shared_ptr<Texture> PaintWood(bool burning);
std::shared_ptr<Texture> PaintIce();

// Where a point of a wall lies in its courses of equal stones.
struct Course {
    int column, row;                 // wrapped, so the stone across the tile's seam is one stone
    float left, right, bottom, top;  // pixels to the stone's sides

    float Joint() const { return std::min({left, right, bottom, top}); }
};

// A wall of rows x columns equal stones over the tile. Rows are offset by half a stone, or by
// a hashed amount when a seed is given.
class Courses {
public:
    Courses(int rows, int columns, uint32_t staggerSeed = 0);

    Course At(Vec2 p) const;  // p within the tile

private:
    int m_rows, m_columns;
    float m_height, m_width;      // pixels a stone
    std::vector<float> m_shifts;  // each row's offset, in stones
};

// Sets every pixel of the tile to colourAt(pixel centre), opaque.
template <class ColourAt>
void FillTile(Canvas& tile, ColourAt&& colourAt) {
    for (int y = 0; y < tile.Height(); ++y)
        for (int x = 0; x < tile.Width(); ++x) tile.Set(x, y, 0, WithAlpha(colourAt(Vec2(x + 0.5f, y + 0.5f)), 1));
}

// A line of the tile's marks, drawn again across the seams where it reaches them.
void TileLine(Canvas& tile, Vec2 from, Vec2 to, float width, const Ink& ink);

}  // namespace skew::pictures
