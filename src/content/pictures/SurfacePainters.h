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
    float left, right, bottom, top;  // pixels to the stone's sides
    float tone, hue;                 // two numbers in [0, 1) of the stone's own

    float Joint() const { return std::min({left, right, bottom, top}); }
};

// A wall of rows x columns equal stones over the tile. Rows are offset by half a stone, or by
// a hashed amount when a seed is given. The stones across the tile's seam are whole: the
// column wraps.
class Courses {
public:
    Courses(int rows, int columns, uint32_t seed, bool hashedStagger);

    // What a pixel row shares; y within the tile.
    struct Row {
        int row;
        float bottom, top, shift;
    };
    Row RowAt(float y) const {
        const int row = std::min(static_cast<int>(y * m_perHeight), m_rows - 1);
        const float bottom = y - row * m_height;
        return {row, bottom, m_height - bottom, m_shifts[row]};
    }
    // x within the tile. Inline: the walls ask for every pixel.
    Course At(const Row& row, float x) const {
        const float across = x * m_perWidth + row.shift;
        const int column = static_cast<int>(across);
        const float left = (across - column) * m_width;
        const float* stone =
            &m_stones[(row.row * m_columns + (column >= m_columns ? column - m_columns : column)) * 2];
        return {left, m_width - left, row.bottom, row.top, stone[0], stone[1]};
    }

private:
    int m_rows, m_columns;
    float m_height, m_width;        // pixels a stone
    float m_perHeight, m_perWidth;  // stones a pixel
    std::vector<float> m_shifts;    // each row's offset, in stones
    std::vector<float> m_stones;    // tone and hue of every stone
};

// Sets every pixel of the tile, opaque: rowAt(y) once a pixel row, then colourAt(pixel centre,
// what rowAt gave) for each of its pixels.
template <class RowAt, class ColourAt>
void FillTile(Canvas& tile, RowAt&& rowAt, ColourAt&& colourAt) {
    for (int y = 0; y < tile.Height(); ++y) {
        const auto row = rowAt(y + 0.5f);
        for (int x = 0; x < tile.Width(); ++x)
            tile.Set(x, y, 0, WithAlpha(colourAt(Vec2(x + 0.5f, y + 0.5f), row), 1));
    }
}

// Marks of the tile, drawn again across the seams where they reach them.
void TileLine(Canvas& tile, Vec2 from, Vec2 to, float width, const Ink& ink);
void TileDisc(Canvas& tile, Vec2 centre, float radius, const Ink& ink, float feather);

}  // namespace skew::pictures
