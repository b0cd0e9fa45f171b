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

// Each plank has its own tone, two butt joints and its own offset of the grain rings.
class Planks {
public:
    explicit Planks(uint32_t seed) : m_warp(16, 3, seed), m_seed(seed) {
        for (int plank = 0; plank < kPlanks; ++plank)
            m_planks.push_back({0.85f + 0.25f * Hash01(plank, 3, seed),
                                Hash01(plank, 0, seed) * kTileSize / 2,
                                (1 + Hash01(plank, 1, seed)) * kTileSize / 2, 7 * Hash01(plank, 2, seed)});
    }

    // What a pixel row shares.
    struct Row {
        int plank;
        float bottom, top;
        float bevel;   // + near the plank's top edge, - near its bottom
        float streak;  // a long streak along the grain, 0..1
    };
    Row RowAt(float y) const {
        const int plank = std::min(static_cast<int>(y * (1 / kPlankHeight)), kPlanks - 1);
        const float bottom = y - plank * kPlankHeight, top = kPlankHeight - bottom;
        return {plank, bottom, top, Smoothstep(4, 0, top) - Smoothstep(4, 0, bottom),
                Hash01(static_cast<int>(y), 5, m_seed)};
    }

    float Tone(const Row& row) const { return m_planks[row.plank].tone; }

    // 1 on a gap between planks or on a butt joint, 0 away from them.
    float Gap(const Row& row, float x) const {
        const Plank& plank = m_planks[row.plank];
        const float dx1 = std::abs(x - plank.joint1), dx2 = std::abs(x - plank.joint2);
        const float joint =
            std::min({dx1, kTileSize - dx1, dx2, kTileSize - dx2});  // wrapped across the seam
        return std::clamp(1.5f - std::min({row.bottom, row.top, joint}), 0.0f, 1.0f);
    }

    // 0..1, 1 on a dark grain line: the rings of the log, warped.
    float Grain(const Row& row, Vec2 p) const {
        const float rings =
            (row.bottom + 9 * m_warp.At(p.x / 32, p.y / 32) + m_planks[row.plank].rings) * (1 / 4.5f);
        const float phase = rings - FloorToInt(rings);
        const float line = 1 - 4 * phase * (1 - phase);
        return line * line;
    }

private:
    struct Plank {
        float tone, joint1, joint2, rings;
    };
    TilingNoise m_warp;
    uint32_t m_seed;
    std::vector<Plank> m_planks;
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
            Crack(tile, next, angle + (Hash01(seed, static_cast<uint32_t>(k), 8u) < 0.5f ? 0.9f : -0.9f),
                  length * 0.4f, width * 0.7f, ink, Hash(seed, static_cast<uint32_t>(k)));
        at = next;
    }
}

}  // namespace

std::shared_ptr<Texture> PaintWood(bool burning) {
    const Planks planks(401);
    const TilingNoise heat(4, 3, 404);
    auto texture = Texture::Create(kTileSize, kTileSize);
    Canvas tile(*texture);
    FillTile(
        tile, [&](float y) { return planks.RowAt(y); },
        [&](Vec2 p, const Planks::Row& row) {
            const float grain = planks.Grain(row, p), gap = planks.Gap(row, p.x);
            if (!burning) {
                const Color wood = Mix({0.82f, 0.60f, 0.36f, 1}, {0.50f, 0.30f, 0.15f, 1},
                                       0.7f * grain + 0.25f * row.streak);
                return Mix(Scale(wood, planks.Tone(row) + 0.12f * row.bevel), {0.24f, 0.13f, 0.06f, 1}, gap);
            }
            // Charred planks, patches still glowing red, the gaps glowing brightest.
            const Color charred =
                Mix({0.18f, 0.10f, 0.06f, 1}, {0.07f, 0.04f, 0.03f, 1}, grain + 0.3f * row.streak);
            const float glow =
                0.75f * Smoothstep(0.45f, 0.8f, heat.At(p.x / 128, p.y / 128)) * (1 - 0.6f * grain);
            const Color embers = Mix(Scale(charred, planks.Tone(row)), {0.62f, 0.09f, 0.02f, 1}, glow);
            return Mix(embers, {1, 0.45f, 0.06f, 1}, gap);
        });
    if (burning) {
        // Embers: cracks glowing through the char, a soft red glow under a bright core.
        for (uint32_t k = 0; k < 14; ++k) {
            const Vec2 from{Hash01(k, 0u, 405u) * kTileSize, Hash01(k, 1u, 405u) * kTileSize};
            const float angle = Hash01(k, 2u, 405u) * 2 * kPi, length = 60 + 120 * Hash01(k, 3u, 405u);
            Crack(tile, from, angle, length, 9, Color{0.85f, 0.12f, 0.02f, 0.3f}, Hash(k, 406u));
            Crack(tile, from, angle, length, 2.2f, Color{1, 0.62f, 0.12f, 1}, Hash(k, 406u));
        }
        for (uint32_t k = 0; k < 40; ++k) {
            const Vec2 at{Hash01(k, 0u, 407u) * kTileSize, Hash01(k, 1u, 407u) * kTileSize};
            TileDisc(tile, at, 1.5f + 2 * Hash01(k, 2u, 407u), Color{1, 0.75f, 0.3f, 0.9f}, 3);
        }
    }
    return texture;
}

// Pale blue ice, cloudy, with white frost cracks wandering across the seams.
std::shared_ptr<Texture> PaintIce() {
    const TilingNoise clouds(8, 3, 501);
    auto texture = Texture::Create(kTileSize, kTileSize);
    Canvas tile(*texture);
    FillTile(
        tile, [](float) { return 0; },
        [&](Vec2 p, int) {
            const float cloud = clouds.At(p.x / 64, p.y / 64);
            const float sheen =
                0.08f * Wave(2 * (p.x + p.y) / kTileSize);  // twice across the tile, so it tiles
            const Color ice = Scale({0.76f, 0.89f, 0.97f, 1}, 0.9f + sheen + 0.1f * cloud);
            return Mix(ice, {0.95f, 0.98f, 1, 1}, cloud * 1.5f - 0.7f);
        });
    for (uint32_t k = 0; k < 7; ++k) {
        const Vec2 from{Hash01(k, 0u, 502u) * kTileSize, Hash01(k, 1u, 502u) * kTileSize};
        Crack(tile, from, Hash01(k, 2u, 502u) * 2 * kPi, 160 + 140 * Hash01(k, 3u, 502u), 1.6f,
              Color{1, 1, 1, 0.85f}, Hash(k, 503u));
    }
    for (uint32_t k = 0; k < 24; ++k) {
        const Vec2 from{Hash01(k, 0u, 504u) * kTileSize, Hash01(k, 1u, 504u) * kTileSize};
        Crack(tile, from, Hash01(k, 2u, 504u) * 2 * kPi, 30 + 50 * Hash01(k, 3u, 504u), 1.1f,
              Color{1, 1, 1, 0.45f}, Hash(k, 505u));
    }
    return texture;
}

}  // namespace skew::pictures
