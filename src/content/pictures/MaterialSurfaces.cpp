#include <algorithm>
#include <cmath>
#include <vector>

#include "content/pictures/Noise.h"
#include "content/pictures/Shading.h"
#include "content/pictures/SurfacePainters.h"
#include "platform/render/Texture.h"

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

// Each plank has two butt joints and its own offset of the grain rings.
class Planks {
public:
    explicit Planks(uint32_t seed) : m_warp(16, 3, seed) {
        for (int plank = 0; plank < kPlanks; ++plank)
            m_planks.push_back({(0 + Hash01(plank, 0, seed)) * kTileSize / 2, (1 + Hash01(plank, 1, seed)) * kTileSize / 2,
                                7 * Hash01(plank, 2, seed)});
    }

    Plank At(Vec2 p) const {
        const int index = std::min(static_cast<int>(p.y / kPlankHeight), kPlanks - 1);
        const Row& plank = m_planks[index];
        const float bottom = p.y - index * kPlankHeight, top = kPlankHeight - bottom;
        float joint = kTileSize;
        for (float x : {plank.joint1, plank.joint2}) {
            const float dx = std::abs(p.x - x);
            joint = std::min({joint, dx, kTileSize - dx});  // wrapped across the seam
        }
        const float rings = (bottom + 9 * m_warp.At(p.x / 32, p.y / 32) + plank.rings) / 4.5f;
        const float phase = rings - std::floor(rings);
        const float line = 1 - 4 * phase * (1 - phase);  // 1 on a grain line, 0 between
        return {std::clamp(1.5f - std::min({bottom, top, joint}), 0.0f, 1.0f),
                Smoothstep(4, 0, top) - Smoothstep(4, 0, bottom), line * line * line};
    }

private:
    struct Row {
        float joint1, joint2, rings;
    };
    TilingNoise m_warp;
    std::vector<Row> m_planks;
};

// A crack wandering from `from` for `length` pixels, kinked by the hash, with a branch or two.
void Crack(Canvas& tile, Vec2 from, float angle, float length, float width, const Ink& ink, uint32_t seed) {
    constexpr float kStep = 6;
    Vec2 at = from;
    for (int k = 0; k * kStep < length; ++k) {
        angle += (Hash01(seed, static_cast<uint32_t>(k)) - 0.5f) * 0.9f;
        const Vec2 next = at + Vec2(std::cos(angle), std::sin(angle)) * kStep;
        TileLine(tile, at, next, width * (1 - 0.5f * k * kStep / length), ink);
        if (Hash01(seed, static_cast<uint32_t>(k), 7u) < 0.06f && length > 60)
            Crack(tile, next, angle + (Hash01(seed, static_cast<uint32_t>(k), 8u) < 0.5f ? 0.9f : -0.9f), length * 0.4f,
                  width * 0.7f, ink, Hash(seed, static_cast<uint32_t>(k)));
        at = next;
    }
}

}  // namespace

std::shared_ptr<Texture> PaintWood(bool burning) {
    const Planks planks(401);
    const TilingNoise veins(8, 3, 404);
    auto texture = Texture::Create(kTileSize, kTileSize);
    Canvas tile(*texture);
    FillTile(tile, [&](Vec2 p) {
        const Plank plank = planks.At(p);
        if (!burning) {
            const Color wood = Mix({0.80f, 0.58f, 0.34f, 1}, {0.56f, 0.36f, 0.19f, 1}, 0.65f * plank.grain);
            return Mix(Scale(wood, 1 + 0.12f * plank.bevel), {0.24f, 0.13f, 0.06f, 1}, plank.gap);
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
    return texture;
}

// Pale blue ice, cloudy, with white frost cracks wandering across the seams.
std::shared_ptr<Texture> PaintIce() {
    const TilingNoise clouds(8, 3, 501);
    auto texture = Texture::Create(kTileSize, kTileSize);
    Canvas tile(*texture);
    FillTile(tile, [&](Vec2 p) {
        const float cloud = clouds.At(p.x / 64, p.y / 64);
        const float sheen = 0.04f * std::sin(2 * kPi * 2 * (p.x + p.y) / kTileSize);
        const Color ice = Scale({0.76f, 0.89f, 0.97f, 1}, 0.94f + sheen + 0.1f * cloud);
        return Mix(ice, {0.95f, 0.98f, 1, 1}, cloud * 1.5f - 0.7f);
    });
    for (uint32_t k = 0; k < 7; ++k) {
        const Vec2 from{Hash01(k, 0u, 502u) * kTileSize, Hash01(k, 1u, 502u) * kTileSize};
        Crack(tile, from, Hash01(k, 2u, 502u) * 2 * kPi, 160 + 140 * Hash01(k, 3u, 502u), 1.6f, Color{1, 1, 1, 0.85f},
              Hash(k, 503u));
    }
    for (uint32_t k = 0; k < 24; ++k) {
        const Vec2 from{Hash01(k, 0u, 504u) * kTileSize, Hash01(k, 1u, 504u) * kTileSize};
        Crack(tile, from, Hash01(k, 2u, 504u) * 2 * kPi, 30 + 50 * Hash01(k, 3u, 504u), 1.1f, Color{1, 1, 1, 0.45f},
              Hash(k, 505u));
    }
    return texture;
}

}  // namespace skew::pictures
