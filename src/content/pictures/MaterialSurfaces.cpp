#include <algorithm>
#include <cmath>

#include "content/pictures/Noise.h"
#include "content/pictures/SurfacePainters.h"
#include "content/pictures/Shading.h"

// Wood, burning wood and ice.
namespace skew::pictures {
namespace {

constexpr int kPlanks = 20;  // half a world unit each
constexpr float kPlankHeight = static_cast<float>(kTileSize) / kPlanks;

// Where a point lies among the planks: how near a gap or butt joint, and the grain.
struct Plank {
    float gap;    // 1 on a gap between planks or a butt joint, 0 away from them
    float bevel;  // + near a plank's top edge, - near its bottom
    float grain;  // 0..1, 1 on a dark grain line
};

Plank PlankAt(Vec2 p, const TilingNoise& warp) {
    const int plank = static_cast<int>(p.y / kPlankHeight);
    const float bottom = p.y - plank * kPlankHeight, top = kPlankHeight - bottom;
    float joint = 1e9f;
    for (int k = 0; k < 2; ++k) {  // two butt joints a plank, wrapped across the seam
        const float x = (k + Hash01(plank, k, 401)) * kTileSize / 2;
        const float dx = std::abs(p.x - x);
        joint = std::min(joint, std::min(dx, kTileSize - dx));
    }
    const float edge = std::min({bottom, top, joint});
    const float rings = bottom + 9 * warp.At(p.x / 32, p.y / 32) + 7 * Hash01(plank, 0, 402);
    const float line = 0.5f + 0.5f * std::cos(2 * kPi * rings / 4.5f);
    return {std::clamp(1.5f - edge, 0.0f, 1.0f), Smoothstep(4, 0, top) - Smoothstep(4, 0, bottom), line * line * line};
}

}  // namespace

std::shared_ptr<Texture> PaintWood(bool burning) {
    const TilingNoise warp(16, 3, 403), veins(8, 3, 404);
    return PaintTile([&](Vec2 p) {
        const Plank plank = PlankAt(p, warp);
        if (!burning) {
            Color wood = Mix({0.80f, 0.58f, 0.34f, 1}, {0.56f, 0.36f, 0.19f, 1}, 0.65f * plank.grain);
            wood = Scale(wood, 1 + 0.12f * plank.bevel);
            return Mix(wood, {0.24f, 0.13f, 0.06f, 1}, plank.gap);
        }
        // Charred planks with glowing veins of ember and glowing gaps.
        const float n = veins.At(p.x / 64, p.y / 64);
        const float vein = Smoothstep(0.86f, 0.97f, 1 - std::abs(2 * n - 1));
        const float heat = std::max(vein, plank.gap * (0.6f + 0.4f * n));
        const Color charred = Mix({0.16f, 0.09f, 0.06f, 1}, {0.08f, 0.045f, 0.03f, 1}, plank.grain);
        Color c = Mix(charred, {0.65f, 0.08f, 0.02f, 1}, heat * 2);
        c = Mix(c, {1, 0.5f, 0.06f, 1}, heat * 2 - 0.7f);
        return Mix(c, {1, 0.88f, 0.4f, 1}, heat * 3 - 2.2f);
    });
}

std::shared_ptr<Texture> PaintIce() {
    const TilingNoise clouds(8, 3, 501);
    const CellBorders cracks(5, 502), fineCracks(12, 503);
    return PaintTile([&](Vec2 p) {
        const float cloud = clouds.At(p.x / 64, p.y / 64);
        const float sheen = 0.04f * std::sin(2 * kPi * 2 * (p.x + p.y) / kTileSize);
        Color ice = Scale({0.76f, 0.89f, 0.97f, 1}, 0.94f + sheen + 0.1f * cloud);
        ice = Mix(ice, {0.95f, 0.98f, 1, 1}, cloud * 1.5f - 0.7f);
        ice = Mix(ice, {1, 1, 1, 1}, 0.85f * std::clamp(1.4f - cracks.DistanceAt(p), 0.0f, 1.0f));
        return Mix(ice, {0.98f, 1, 1, 1}, 0.45f * std::clamp(1.0f - fineCracks.DistanceAt(p), 0.0f, 1.0f));
    });
}

}  // namespace skew::pictures
