#include <algorithm>
#include <cmath>
#include <vector>

#include "content/pictures/Canvas.h"
#include "content/pictures/Looks.h"
#include "content/pictures/Noise.h"
#include "content/pictures/Shading.h"
#include "content/pictures/ShapeField.h"
#include "content/pictures/ShapeGeometry.h"

namespace skew::pictures {
namespace {

constexpr Color kGlass{0.62f, 0.90f, 0.97f, 0.5f};
constexpr Color kGlassRim{0.30f, 0.68f, 0.80f, 0.9f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCrack{1, 1, 1, 0.95f};
constexpr float kRim = 3.5f;
constexpr float kCrackStep = 0.04f;  // units between the kinks of a crack

// Translucent body with a stronger rim, a bright line inside the lit edges and two diagonal
// glare streaks across the whole pane.
void PaintPane(Canvas& canvas, const LookInput& in) {
    const ShapeField& field = in.field;
    const Rect b = Bounds(in.shape);
    const float diagonal = b.width + b.height, perHeight = 1 / b.height;
    // Where each streak lies along the diagonal, and its half width in pixels.
    const float streaks[][2] = {{0.3f * diagonal, 5}, {0.4f * diagonal, 2}};
    for (int y = 0; y < field.Height(); ++y)
        for (int x = 0; x < field.Width(); ++x) {
            const float d = field.Distance(x, y);
            if (d <= -0.5f) continue;
            const Vec2 p = field.ToUnits(x, y);
            Color c = WithAlpha(kGlass, kGlass.a + 0.08f * (1 - (p.y - b.y) * perHeight));
            const float along = (p.x - b.x) + (p.y - b.y);
            for (const auto& streak : streaks) {
                const float across = std::abs(along - streak[0]) * kPixelsPerUnit * 0.7071f;
                c = Mix(c, WithAlpha(kWhite, 0.75f), streak[1] + 0.5f - across);
            }
            c = Mix(c, WithAlpha(kWhite, 0.85f),
                    std::max(field.Facing(x, y), 0.0f) * Ramp(std::abs(d - 5.5f), 1.2f));
            c = Mix(c, kGlassRim, kRim + 0.5f - d);
            c.a *= field.Coverage(x, y);
            for (int layer = 0; layer < canvas.Layers(); ++layer) canvas.Set(x, y, layer, c);
        }
}

// A crack wandering from `from` in the direction `angle`, kinked by the hash, until it has run
// `length` or left the glass. A longer crack of the same seed starts with the shorter one.
std::vector<Vec2> CrackPath(const Shape& shape, Vec2 from, float angle, float length, uint32_t seed) {
    std::vector<Vec2> path{from};
    for (int k = 0; k * kCrackStep < length; ++k) {
        angle += (Hash01(seed, static_cast<uint32_t>(k)) - 0.5f) * 0.8f;
        const Vec2 next = path.back() + Vec2(std::cos(angle), std::sin(angle)) * kCrackStep;
        if (SignedDistance(shape, next) < 0.01f) break;
        path.push_back(next);
    }
    return path;
}

void DrawCrack(Canvas& canvas, const ShapeField& field, const std::vector<Vec2>& path) {
    for (size_t k = 1; k < path.size(); ++k) {
        const float width = 1.9f - 0.8f * k / path.size();  // thinner towards the tip
        canvas.Line(field.ToPixels(path[k - 1]), field.ToPixels(path[k]), width, kCrack);
    }
}

// Phase 1: four short cracks from the impact. Phase 2: the same cracks run on much farther,
// four more join them and the first ones branch.
void PaintCracks(Canvas& canvas, const LookInput& in, int phase) {
    const Rect b = Bounds(in.shape);
    const float extent = std::max(b.width, b.height);
    const Vec2 impact = DeepestPoint(in.shape);
    const int count = phase == 1 ? 4 : 8;
    for (int k = 0; k < count; ++k) {
        const uint32_t seed = Hash(in.seed, static_cast<uint32_t>(k));
        const float angle = 2 * kPi * (k % 4 + 0.4f * Hash01(seed)) / 4 + (k >= 4 ? kPi / 4 : 0);
        const float length = phase == 1 ? std::max(0.15f, 0.3f * extent) : (k < 4 ? 0.9f : 0.55f) * extent;
        const std::vector<Vec2> crack = CrackPath(in.shape, impact, angle, length, seed);
        DrawCrack(canvas, in.field, crack);
        if (phase == 2 && k < 4 && crack.size() > 4) {
            const Vec2 fork = crack[crack.size() * 2 / 5];
            DrawCrack(canvas, in.field, CrackPath(in.shape, fork, angle + 0.7f, 0.3f * extent, seed + 1));
        }
    }
}

}  // namespace

void PaintGlassLook(Canvas& canvas, const LookInput& in, int cracks) {
    PaintPane(canvas, in);
    if (cracks == 0) return;
    canvas.Clip(&in.field);
    PaintCracks(canvas, in, cracks);
    canvas.Clip(nullptr);
}

}  // namespace skew::pictures
