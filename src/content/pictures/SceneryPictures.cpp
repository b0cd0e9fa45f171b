/*
 * Paints the backdrops of the three games: landscapes, clouds, an animated sun and a sunburst. The
 * public functions look in a static cache first and, on a miss, build a texture whose painter is a
 * lambda run later, so a painter must own copies of what it uses. For a landscape that painter is
 * PaintNow, which takes colours from HoursOf and ridge lines from LandHeight. Both cloud functions
 * only lay out puffs and leave the drawing to PaintPuffs. Shapes vary through hashes of fixed
 * inputs, so the same arguments give the same picture on each run. The caches have no locking of
 * their own.
 */
#include "content/pictures/SceneryPictures.h"

#include <array>
#include <cmath>
#include <map>

#include "content/pictures/Canvas.h"
#include "content/pictures/Noise.h"
#include "content/pictures/Shading.h"
#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace skew::pictures {
namespace {

// The hours of a game's day: the sky at the zenith and at the horizon, the sun, and the three
// layers of land from far to near. Bands of levels walk through these keys.
struct Hour {
    // Within an hour the land colours go far, middle, near, the same order in which PaintNow
    // numbers and paints its layers 0, 1 and 2.
    Color zenith, horizon, sun;
    Color far, middle, near;
};

// Warm terracotta mesas, cool blue glaciers over the sea, green hills under a violet sky.
const std::vector<Hour>& HoursOf(Game game) {
    // The rows are in order of time, and PaintNow treats the last row of a game as night, so a new
    // hour must go in before it. The row counts 7, 5 and 5 match kBackgroundCount in the header;
    // change both together.
    static const std::vector<Hour> kHours[3] = {
        {
            {{0.45f, 0.66f, 0.90f}, {0.98f, 0.86f, 0.66f}, {1.0f, 0.96f, 0.80f}, {0.86f, 0.62f, 0.50f}, {0.78f, 0.45f, 0.30f}, {0.60f, 0.30f, 0.18f}},
            {{0.36f, 0.60f, 0.92f}, {0.92f, 0.88f, 0.78f}, {1.0f, 0.98f, 0.88f}, {0.82f, 0.64f, 0.54f}, {0.74f, 0.44f, 0.30f}, {0.56f, 0.28f, 0.16f}},
            {{0.40f, 0.58f, 0.86f}, {1.00f, 0.80f, 0.56f}, {1.0f, 0.92f, 0.70f}, {0.84f, 0.56f, 0.44f}, {0.72f, 0.38f, 0.24f}, {0.54f, 0.24f, 0.14f}},
            {{0.44f, 0.46f, 0.76f}, {1.00f, 0.66f, 0.42f}, {1.0f, 0.84f, 0.52f}, {0.76f, 0.46f, 0.42f}, {0.64f, 0.30f, 0.22f}, {0.46f, 0.19f, 0.12f}},
            {{0.40f, 0.32f, 0.62f}, {0.98f, 0.52f, 0.34f}, {1.0f, 0.76f, 0.40f}, {0.64f, 0.36f, 0.40f}, {0.52f, 0.24f, 0.22f}, {0.36f, 0.15f, 0.11f}},
            {{0.26f, 0.22f, 0.48f}, {0.86f, 0.42f, 0.36f}, {1.0f, 0.62f, 0.36f}, {0.50f, 0.28f, 0.36f}, {0.40f, 0.19f, 0.22f}, {0.28f, 0.12f, 0.11f}},
            {{0.12f, 0.12f, 0.30f}, {0.52f, 0.30f, 0.40f}, {0.98f, 0.95f, 0.86f}, {0.34f, 0.22f, 0.32f}, {0.27f, 0.15f, 0.20f}, {0.18f, 0.09f, 0.10f}},
        },
        {
            {{0.30f, 0.58f, 0.90f}, {0.80f, 0.92f, 0.98f}, {1.0f, 1.00f, 0.92f}, {0.78f, 0.86f, 0.94f}, {0.48f, 0.66f, 0.82f}, {0.16f, 0.40f, 0.56f}},
            {{0.24f, 0.52f, 0.88f}, {0.70f, 0.88f, 0.98f}, {1.0f, 1.00f, 0.94f}, {0.72f, 0.82f, 0.92f}, {0.42f, 0.60f, 0.80f}, {0.12f, 0.36f, 0.52f}},
            {{0.22f, 0.44f, 0.80f}, {0.64f, 0.84f, 0.90f}, {0.96f, 1.00f, 0.94f}, {0.66f, 0.78f, 0.90f}, {0.36f, 0.54f, 0.74f}, {0.10f, 0.32f, 0.46f}},
            {{0.18f, 0.30f, 0.64f}, {0.56f, 0.70f, 0.86f}, {0.90f, 0.96f, 1.00f}, {0.52f, 0.64f, 0.82f}, {0.28f, 0.44f, 0.66f}, {0.08f, 0.24f, 0.38f}},
            {{0.06f, 0.10f, 0.28f}, {0.18f, 0.36f, 0.56f}, {0.90f, 0.96f, 1.00f}, {0.30f, 0.42f, 0.62f}, {0.16f, 0.28f, 0.46f}, {0.05f, 0.14f, 0.24f}},
        },
        {
            {{0.56f, 0.56f, 0.90f}, {0.90f, 0.86f, 0.98f}, {1.0f, 0.98f, 0.86f}, {0.66f, 0.70f, 0.86f}, {0.44f, 0.64f, 0.40f}, {0.24f, 0.48f, 0.20f}},
            {{0.50f, 0.48f, 0.88f}, {0.86f, 0.90f, 0.86f}, {1.0f, 0.98f, 0.80f}, {0.62f, 0.66f, 0.82f}, {0.40f, 0.60f, 0.34f}, {0.20f, 0.44f, 0.16f}},
            {{0.52f, 0.40f, 0.80f}, {0.94f, 0.80f, 0.80f}, {1.0f, 0.90f, 0.70f}, {0.62f, 0.56f, 0.76f}, {0.38f, 0.52f, 0.30f}, {0.18f, 0.38f, 0.14f}},
            {{0.40f, 0.26f, 0.62f}, {0.92f, 0.62f, 0.70f}, {1.0f, 0.80f, 0.62f}, {0.52f, 0.42f, 0.64f}, {0.30f, 0.40f, 0.26f}, {0.14f, 0.28f, 0.12f}},
            {{0.16f, 0.10f, 0.32f}, {0.46f, 0.30f, 0.56f}, {0.94f, 0.96f, 0.86f}, {0.32f, 0.26f, 0.44f}, {0.18f, 0.24f, 0.20f}, {0.08f, 0.15f, 0.09f}},
        },
    };
    // A game value outside 0..2 falls back to the first list instead of reading past the array.
    const int index = static_cast<int>(game);
    return kHours[index >= 0 && index < 3 ? index : 0];
}

// The height of a layer of land, in pixels from the bottom, along x. Each game has its own
// kind of land: flat-topped mesas, sharp peaks, round hills.
float LandHeight(Game game, int layer, float x, uint32_t seed) {
    // The position as a fraction of the width, so the number of waves across the picture doesn't
    // depend on its size in pixels.
    const float u = x / kBackgroundWidth;
    float h = 0;
    for (int k = 0; k < 4; ++k) {
        // Each octave doubles the frequency: the far layer uses 2, 4, 8 and 16 half waves across
        // the picture, the near one 4, 8, 16 and 32.
        const float frequency = (2 + layer) * (1 << k) * 1.0f;
        // The phase depends on the seed, layer and octave, so layers and backgrounds get different
        // outlines while a column can be computed on its own.
        const float phase = Hash01(seed, static_cast<uint32_t>(layer), static_cast<uint32_t>(k)) * 2 * kPi;
        h += std::sin(u * frequency * kPi + phase) / (1 << k);
    }
    // The amplitudes 1, 1/2, 1/4 and 1/8 add up to 1.875, so after halving h stays within about
    // 0.94 either way.
    h *= 0.5f;  // about -1..1
    switch (game) {
        case Game::Skewpoise1: {
            // The narrow step pushes nearly all heights to one of two levels. In layer 0, h = 0.5
            // gives 70 + 30 + 2.5 = 102.5 pixels and h = -0.5 gives 67.5, with the slope squeezed
            // in between.
            const float mesa = Smoothstep(-0.15f, 0.15f, h);  // flat tops and steep sides
            return 70 - 18 * layer + (30 - 6 * layer) * mesa + 5 * h;
        }
        case Game::Skewpoise2: {
            // The fold makes a crease wherever h crosses zero, and squaring it narrows the peak.
            // Layer 0 thus runs from about 58 up to 116 pixels, layer 2 from about 26 up to 52.
            const float ridge = 1 - std::abs(h);  // sharp peaks
            return 58 - 16 * layer + (58 - 16 * layer) * ridge * ridge;
        }
        // The round hills are the formula after the switch, which also serves a game value with no
        // case of its own.
        case Game::Skewpoise3: break;
    }
    // The base drops by 18 pixels a layer and the swing shrinks by 4, so nearer hills lie lower
    // and leave the farther ones visible: about 43 to 85 pixels for layer 0, 15 to 41 for layer 2.
    return 64 - 18 * layer + (22 - 4 * layer) * h;
}

// Builds each pixel from back to front: sky gradient, sun glow, stars at night, then the three
// layers of land. Changing that order would let stars or glow show over the hills.
std::shared_ptr<Texture> PaintNow(Game game, int index) {
    const std::vector<Hour>& hours = HoursOf(game);
    const Hour& hour = hours[std::clamp<size_t>(index, 0, hours.size() - 1)];
    const bool night = index == static_cast<int>(hours.size()) - 1;
    auto texture = Texture::Create(kBackgroundWidth, kBackgroundHeight);
    uint8_t* bytes = texture->MutableBytes();
    // The seed mixes game and hour, so the land changes shape from one background to the next and
    // not just its colours.
    const uint32_t seed = Hash(static_cast<uint32_t>(game) + 11, static_cast<uint32_t>(index) + 3);
    // World to picture pixels, with the world's origin at the middle of the picture. For x, (5 +
    // 10.24) * 25 = 381; for y, (1.2 + 5.12) * 25 = 158, counted from the bottom.
    const Vec2 sun{(kSunWorldPosition.x + kBackgroundWidth / (2 * kBackgroundPixelsPerUnit)) * kBackgroundPixelsPerUnit,
                   (kSunWorldPosition.y + kBackgroundHeight / (2 * kBackgroundPixelsPerUnit)) * kBackgroundPixelsPerUnit};
    // The ridge depends only on the column, so it is worked out once per column here and not again
    // for all 256 rows.
    std::array<std::vector<float>, 3> land;
    for (int layer = 0; layer < 3; ++layer) {
        land[layer].resize(kBackgroundWidth);
        for (int x = 0; x < kBackgroundWidth; ++x) land[layer][x] = LandHeight(game, layer, x + 0.5f, seed);
    }
    const Color layers[3] = {hour.far, hour.middle, hour.near};
    for (int y = 0; y < kBackgroundHeight; ++y) {
        // y counts upwards from the bottom of the picture while the bytes start with the top row,
        // so y = 0 goes into the last row.
        uint8_t* row = bytes + static_cast<size_t>(kBackgroundHeight - 1 - y) * kBackgroundWidth * 4;
        const float up = (y + 0.5f) / kBackgroundHeight;
        // The lowest fifth keeps the plain horizon colour, and the blend to the zenith ends at the
        // top edge.
        const Color sky = Mix(hour.horizon, hour.zenith, Smoothstep(0.2f, 1.0f, up));
        for (int x = 0; x < kBackgroundWidth; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            Color c = sky;
            const float toSun = (p - sun).Length();
            // Multiplying the ramp by itself gathers the glow close to the sun; at night its
            // weight is 0.15 in place of 0.4.
            c = Mix(c, hour.sun, (night ? 0.15f : 0.4f) * Ramp(toSun, 110) * Ramp(toSun, 110));  // the sun's glow
            // The hash picks about one pixel in 300 as a star, only above 45 percent of the
            // height. It depends on position and seed alone, so the stars stay put.
            if (night && Hash01(x, y, seed) > 0.9965f && up > 0.45f) c = Mix(c, {1, 1, 0.95f, 1}, 0.8f);
            // Far to near, so that a nearer layer covers the ones behind it.
            for (int layer = 0; layer < 3; ++layer) {
                const float top = land[layer][x];
                // Softens the ridge by the share of the pixel under it. With top at 80.25, the
                // pixel centred at 80.5 gets 0.25 and the one below it gets 1.
                const float coverage = std::clamp(top - p.y + 0.5f, 0.0f, 1.0f);
                if (coverage <= 0) continue;
                // Lit along the ridge, darker and grainier further down.
                const float depth = std::clamp((top - p.y) / 60, 0.0f, 1.0f);
                // The brightness falls from 1.08 at the ridge to 0.86 at 60 pixels below it and
                // stays there. The layer is added to the seed so that the grain differs between
                // layers.
                Color ground = Scale(layers[layer], 1.08f - 0.22f * depth + 0.06f * Grain(x, y, seed + layer));
                // Counting down from the ridge and not from the picture's edge makes these darker
                // lines, 11 pixels apart, follow the outline of the land. The far layer goes
                // without them.
                if (game == Game::Skewpoise1 && layer > 0 && static_cast<int>(top - p.y) % 11 == 0)
                    ground = Scale(ground, 0.9f);  // strata of the mesas
                // A pale cap on the top 10 pixels of the farthest peaks only.
                if (game == Game::Skewpoise2 && layer == 0 && top - p.y < 10) ground = Mix(ground, {1, 1, 1, 1}, 0.6f);
                c = Mix(c, ground, coverage);
            }
            uint8_t* out = row + x * 4;
            out[0] = ToByte(c.r);
            out[1] = ToByte(c.g);
            out[2] = ToByte(c.b);
            out[3] = 255;
        }
    }
    texture->SetFilter(TextureFilter::Linear);
    return texture;
}

// The sky is large and most runs never draw it: painted on first use.
std::shared_ptr<Texture> Paint(Game game, int index) {
    // The size is given before anything is painted, so it must equal the size PaintNow creates.
    // Game and index are captured by value because the lambda outlives this call.
    return Texture::PaintedFrom(kBackgroundWidth, kBackgroundHeight, [game, index] { return PaintNow(game, index); });
}

// A soft cloud of overlapping puffs: white above, a cooler shade underneath.
// Painted when first drawn: clouds drift through few levels.
std::shared_ptr<Texture> PaintPuffs(const std::vector<std::array<float, 3>>& puffs, int width, int height) {
    // A puff is x, y and radius in pixels, with y upwards. The capture copies the list, as the
    // callers' vectors are gone by the time the painter runs.
    return Texture::Painted(width, height, [=](Texture& texture) {
        Canvas canvas(texture);
        // The shade of all puffs goes down before any white; done puff by puff, one puff's shade
        // would stain the white of its neighbour.
        for (const auto& puff : puffs) canvas.Disc({puff[0], puff[1] - 5}, puff[2], Color{0.70f, 0.76f, 0.86f, 1}, 2);
        // Higher and 3 pixels smaller than the shade: for a radius of 20 the white ends 15 below
        // the puff's centre and the shade 25, which leaves a cool rim underneath.
        for (const auto& puff : puffs) canvas.Disc({puff[0], puff[1] + 2}, puff[2] - 3, Color{1, 1, 1, 1}, 2);
        // A cooler belly: the lower half of every puff once more, faintly.
        for (const auto& puff : puffs)
            canvas.Disc({puff[0], puff[1] - 8}, puff[2] - 10, Color{0.80f, 0.85f, 0.94f, 0.35f}, 6);
    });
}

}  // namespace

std::shared_ptr<Texture> BackgroundPicture(Game game, int index) {
    static std::map<std::pair<int, int>, std::shared_ptr<Texture>> cache;
    // A new key inserts a null pointer, which the next line fills through the reference; later
    // calls with the same pair share that texture.
    auto& picture = cache[{static_cast<int>(game), index}];
    if (!picture) picture = Paint(game, index);
    return picture;
}

std::shared_ptr<Texture> CloudPicture(int variant) {
    static std::shared_ptr<Texture> cache[kCloudVariants];
    // Clamped before it is used as an index, so a variant out of range gives the nearest cloud.
    variant = std::clamp(variant, 0, kCloudVariants - 1);
    if (cache[variant]) return cache[variant];
    std::vector<std::array<float, 3>> puffs;
    // Variants 0, 1 and 2 have 5, 6 and 7 puffs.
    const int count = 5 + variant;
    for (int i = 0; i < count; ++i) {
        const float t = (i + 0.5f) / count;
        // The sine makes the middle puffs largest. With five puffs, t = 0.1 gives about 33 and t =
        // 0.5 gives 48, before up to 8 of jitter.
        const float radius = 26 + 22 * std::sin(t * kPi) + 8 * Hash01(variant, i);
        // Raising the centre by half the radius leaves the underside at 40 less half the radius,
        // so the base varies less than the sizes do.
        puffs.push_back({30 + t * 180, 40 + radius * 0.5f + 6 * Hash01(variant, i, 7), radius});
    }
    return cache[variant] = PaintPuffs(puffs, 240, 120);
}

// Uses a fixed table of puffs where CloudPicture computes them, on a picture of the same 240 by
// 120 pixels, and caches the single result.
std::shared_ptr<Texture> JokeCloudPicture() {
    static std::shared_ptr<Texture> cache;
    if (cache) return cache;
    // Tank, seat and bowl, each a row of puffs.
    std::vector<std::array<float, 3>> puffs = {
        {60, 96, 20},  {60, 70, 22},  {64, 46, 20},  {92, 54, 22},  {122, 52, 24},
        {152, 54, 22}, {176, 58, 18}, {120, 28, 18}, {110, 14, 10}, {134, 14, 10},
    };
    return cache = PaintPuffs(puffs, 240, 120);
}

// Returns a copy of the cached vector, but the copies share the same four textures.
std::vector<std::shared_ptr<Texture>> SunFrames() {
    static std::vector<std::shared_ptr<Texture>> cache;
    if (!cache.empty()) return cache;
    constexpr int kSize = 160, kFrames = 4;
    // Painted when first drawn, as the sun shows in few levels.
    for (int frame = 0; frame < kFrames; ++frame) {
        cache.push_back(Texture::Painted(kSize, kSize, [frame](Texture& texture) {
            Canvas canvas(texture);
            const Vec2 centre{kSize / 2.0f, kSize / 2.0f};
            for (int ray = 0; ray < 12; ++ray) {
                // The rays stand 30 degrees apart and each frame turns them by 7.5, so after four
                // frames the angles line up with frame 0 again. Changing kFrames means changing
                // the 0.25 too.
                const float angle = (ray + frame * 0.25f) * (2 * kPi / 12);
                // Long and short rays alternate around the disc and swap with each frame, which
                // makes them glitter.
                const float length = (ray + frame) % 2 ? 70.0f : 58.0f;
                const Vec2 direction{std::cos(angle), std::sin(angle)};
                canvas.Line(centre + direction * 40, centre + direction * length, 5, Color{1, 0.86f, 0.40f, 0.75f});
            }
            // Drawn after the rays, which start at this same radius, so the disc covers their
            // inner ends.
            canvas.Disc(centre, 40, Color{1, 0.82f, 0.30f, 1}, 1.5f);
            canvas.Disc(centre + Vec2{-8, 8}, 26, Color{1, 0.95f, 0.62f, 0.8f}, 10);
        }));
    }
    return cache;
}

std::shared_ptr<Texture> SunburstPicture() {
    static std::shared_ptr<Texture> cache;
    if (cache) return cache;
    constexpr int kSize = 512;
    // Painted when first drawn: the title is built at start-up, and a headless run never draws it.
    cache = Texture::Painted(kSize, kSize, [](Texture& texture) {
        Canvas canvas(texture);
        const Vec2 centre{kSize / 2.0f, kSize / 2.0f};
        // The colour stays the same over the whole picture; only the alpha forms the rays, with
        // 0.45 as its peak.
        canvas.Shade([&](Vec2 p) {
            const Vec2 d = p - centre;
            const float r = d.Length() / (kSize / 2.0f);
            const float angle = std::atan2(d.y, d.x);
            // The cosine gives 16 rays, and the step flattens their middles and the gaps between
            // them. The factor must be a whole number, or a seam would show where atan2 jumps from
            // pi to -pi.
            const float rays = Smoothstep(0.2f, 0.8f, 0.5f + 0.5f * std::cos(angle * 16));
            // Fades in from the centre to 0.15 of the radius and out from 0.3 to the rim, so
            // nothing reaches the square's edges or corners.
            const float fade = Smoothstep(1.0f, 0.3f, r) * Smoothstep(0.0f, 0.15f, r);
            return Color{1, 0.93f, 0.70f, 0.45f * rays * fade};
        });
    });
    return cache;
}

}  // namespace skew::pictures
