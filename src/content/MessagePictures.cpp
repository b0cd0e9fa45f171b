#include "content/MessagePictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"

namespace skew::message_pictures {
namespace {

// Pictures are painted at this many pixels per line of text: sharp up to about twice the
// reference window.
constexpr int kFontPixels = 44;

struct Coverage {
    int width = 0, height = 0;
    std::vector<float> alpha;  // rows from the bottom
    float At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : alpha[static_cast<size_t>(y) * width + x];
    }
};

// The words' coverage, with `margin` empty pixels on every side.
Coverage Words(const std::string& words, int margin) {
    Coverage coverage;
    std::shared_ptr<Texture> text = Text::RenderToTexture(words, kFontPixels);
    const int w = text ? text->Width() : 1, h = text ? text->Height() : 1;
    coverage.width = w + margin * 2;
    coverage.height = h + margin * 2;
    coverage.alpha.assign(static_cast<size_t>(coverage.width) * coverage.height, 0);
    if (!text) return coverage;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            coverage.alpha[static_cast<size_t>(y + margin) * coverage.width + x + margin] =
                text->GetPixelBytes(x, y).a / 255.0f;
    return coverage;
}

// The coverage grown by a disc of the radius: the rim around the letters.
Coverage Grown(const Coverage& source, int radius) {
    Coverage grown = source;
    std::vector<std::pair<int, int>> disc;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius) disc.emplace_back(dx, dy);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            float best = 0;
            for (const auto& [dx, dy] : disc) best = std::max(best, source.At(x + dx, y + dy));
            grown.alpha[static_cast<size_t>(y) * source.width + x] = best;
        }
    }
    return grown;
}

Color Over(Color top, Color bottom) {
    const float a = top.a + bottom.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

// How far inside a rounded rectangle filling the picture a pixel centre lies (clamped 0..1).
float InsideRounded(int x, int y, int width, int height, float radius) {
    const float px = x + 0.5f, py = y + 0.5f;
    const float dx = std::max({radius - px, px - (width - radius), 0.0f});
    const float dy = std::max({radius - py, py - (height - radius), 0.0f});
    return std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
}

std::shared_ptr<Sprite> ToSprite(const std::shared_ptr<Texture>& texture, int lines, float lineHeight) {
    // One line of text is kFontPixels high plus the font's leading; lineHeight is the size of
    // that line in the world.
    const float pixelsPerUnit = kFontPixels * 1.17f / lineHeight;
    (void)lines;
    return Sprite::FromTexture(texture, pixelsPerUnit);
}

int LineCount(const std::string& words) {
    return 1 + static_cast<int>(std::count(words.begin(), words.end(), '\n'));
}

using Key = std::tuple<int, std::string, float, float, float, float, float, float, float, float, float>;

template <class Paint>
std::shared_ptr<Sprite> Cached(Key key, Paint paint) {
    static std::map<Key, std::shared_ptr<Sprite>> cache;
    auto& slot = cache[key];
    if (!slot) slot = paint();
    return slot;
}

std::shared_ptr<Sprite> PaintRimmed(const std::string& words, float lineHeight, Color ink, int rim) {
    const Coverage letters = Words(words, rim + 2);
    const Coverage outline = Grown(letters, rim);
    auto texture = Texture::Create(letters.width, letters.height);
    const Color dark{0.07f, 0.06f, 0.12f, 1};
    for (int y = 0; y < letters.height; ++y) {
        for (int x = 0; x < letters.width; ++x) {
            const float a = letters.At(x, y), o = outline.At(x, y);
            if (o <= 0) continue;
            // The ink is a little lighter at the top of the letters.
            const float lift = 0.12f * (static_cast<float>(y) / letters.height - 0.5f);
            const Color face{std::min(ink.r + lift, 1.0f), std::min(ink.g + lift, 1.0f),
                             std::min(ink.b + lift, 1.0f), a};
            texture->SetPixel(x, y, Over(face, {dark.r, dark.g, dark.b, o}));
        }
    }
    return ToSprite(texture, LineCount(words), lineHeight);
}

}  // namespace

std::shared_ptr<Sprite> Digit(int digit, float height) {
    if (digit < 1 || digit > 9) {
        Log("message_pictures::Digit(): no picture for " + std::to_string(digit));
        digit = std::clamp(digit, 1, 9);
    }
    return Cached({0, std::to_string(digit), height, 0, 0, 0, 0, 0, 0, 0, 0}, [&] {
        return PaintRimmed(std::to_string(digit), height, {1, 0.9f, 0.35f, 1}, 5);
    });
}

std::shared_ptr<Sprite> Rimmed(const std::string& words, float lineHeight, Color ink) {
    return Cached({1, words, lineHeight, ink.r, ink.g, ink.b, ink.a, 0, 0, 0, 0},
                  [&] { return PaintRimmed(words, lineHeight, ink, 6); });
}

std::shared_ptr<Sprite> Panel(const std::string& words, float lineHeight, Color panel, Color ink) {
    return Cached(
        {2, words, lineHeight, panel.r, panel.g, panel.b, panel.a, ink.r, ink.g, ink.b, ink.a}, [&] {
            constexpr int kPadding = 22;
            const Coverage letters = Words(words, kPadding);
            auto texture = Texture::Create(letters.width, letters.height);
            const Color rim{std::min(panel.r * 1.8f + 0.15f, 1.0f), std::min(panel.g * 1.8f + 0.15f, 1.0f),
                            std::min(panel.b * 1.8f + 0.15f, 1.0f), 1};
            for (int y = 0; y < letters.height; ++y) {
                for (int x = 0; x < letters.width; ++x) {
                    const float inside = InsideRounded(x, y, letters.width, letters.height, 18);
                    if (inside <= 0) continue;
                    // A light rim of three pixels frames the panel.
                    const float inner =
                        InsideRounded(x - 3, y - 3, letters.width - 6, letters.height - 6, 15);
                    Color back = inner >= 1 ? panel : Over({rim.r, rim.g, rim.b, 1 - inner}, panel);
                    back.a = panel.a * inside;
                    const float a = letters.At(x, y);
                    texture->SetPixel(x, y, Over({ink.r, ink.g, ink.b, ink.a * a}, back));
                }
            }
            return ToSprite(texture, LineCount(words), lineHeight);
        });
}

}  // namespace skew::message_pictures
