#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Texture.h"

// The painters of the tiling surfaces and what they share. Every pattern is a function of the
// pixel position that repeats exactly every kTileSize pixels in x and y.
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

    float Joint() const;  // pixels to the nearest side
};
// Rows are offset by half a stone, or by a hashed amount when a seed is given.
Course CourseAt(Vec2 p, int rows, int columns, uint32_t staggerSeed = 0);

// A tiling cellular pattern of cells x cells around hashed sites; its borders are frost cracks.
class CellBorders {
public:
    CellBorders(int cells, uint32_t seed);

    // Pixels from p (within the tile) to the nearest border between two cells.
    float DistanceAt(Vec2 p) const;

private:
    int m_cells;
    float m_size;              // pixels a cell
    std::vector<Vec2> m_sites;  // one a cell, in pixels
};

// An opaque tile of colourAt(pixel centre).
template <class ColourAt>
std::shared_ptr<Texture> PaintTile(ColourAt&& colourAt) {
    auto texture = Texture::Create(kTileSize, kTileSize);
    uint8_t* bytes = texture->MutableBytes();
    for (int y = 0; y < kTileSize; ++y) {
        uint8_t* row = bytes + static_cast<size_t>(kTileSize - 1 - y) * kTileSize * 4;
        for (int x = 0; x < kTileSize; ++x) {
            Color c = colourAt(Vec2(x + 0.5f, y + 0.5f));
            c.a = 1;
            const Rgba8 pixel = Rgba8::FromColor(c);
            row[x * 4] = pixel.r;
            row[x * 4 + 1] = pixel.g;
            row[x * 4 + 2] = pixel.b;
            row[x * 4 + 3] = pixel.a;
        }
    }
    return texture;
}

}  // namespace skew::pictures
