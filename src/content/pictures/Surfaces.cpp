#include <algorithm>
#include <cmath>
#include <string>

#include "content/pictures/Noise.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/SurfacePainters.h"
#include "platform/Log.h"

namespace skew::pictures {
namespace {

int Wrap(int i, int period) {
    const int r = i % period;
    return r < 0 ? r + period : r;
}

}  // namespace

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
    const int row = Wrap(static_cast<int>(std::floor(p.y / height)), rows);
    const float shift = staggerSeed ? Hash01(row, 0, staggerSeed) : (row % 2) * 0.5f;
    const float across = p.x / width + shift;
    const float column = std::floor(across);
    const float left = (across - column) * width, bottom = p.y - row * height;
    return {Wrap(static_cast<int>(column), columns), row, left, width - left, bottom, height - bottom};
}

float CellBorderDistance(Vec2 p, int cells, uint32_t seed) {
    const float size = static_cast<float>(kTileSize) / cells;
    const int ix = static_cast<int>(std::floor(p.x / size)), iy = static_cast<int>(std::floor(p.y / size));
    Vec2 sites[9];
    int nearest = 0;
    for (int k = 0; k < 9; ++k) {
        const int cx = ix + k % 3 - 1, cy = iy + k / 3 - 1;
        const int wx = Wrap(cx, cells), wy = Wrap(cy, cells);
        sites[k] = Vec2(cx + 0.15f + 0.7f * Hash01(wx, wy, seed), cy + 0.15f + 0.7f * Hash01(wx, wy, seed + 1)) * size;
        if ((p - sites[k]).Length() < (p - sites[nearest]).Length()) nearest = k;
    }
    float border = 1e9f;
    for (int k = 0; k < 9; ++k) {
        if (k == nearest) continue;
        const Vec2 between = sites[k] - sites[nearest];
        const float length = between.Length();
        if (length > 1e-4f) border = std::min(border, Dot(p - (sites[k] + sites[nearest]) / 2, between / length) * -1);
    }
    return border;
}

}  // namespace skew::pictures
