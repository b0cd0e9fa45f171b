#include "content/MessagePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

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
    const uint8_t* bytes = text->Bytes();  // top row first
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = bytes + static_cast<size_t>(h - 1 - y) * w * 4;
        float* target = &coverage.alpha[static_cast<size_t>(y + margin) * coverage.width + margin];
        for (int x = 0; x < w; ++x) target[x] = row[x * 4 + 3] / 255.0f;
    }
    return coverage;
}

// The size Words gives, known without rendering.
std::pair<int, int> WordsSize(const std::string& words, int margin) {
    auto [w, h] = Text::RenderedSize(words, kFontPixels);
    if (w <= 0) w = h = 1;
    return {w + margin * 2, h + margin * 2};
}

// A picture of the words' size painted on first use: the messages are built with every level
// scene, most are never shown, and a headless run shows none.
template <class Paint>
std::shared_ptr<Texture> PaintedWords(const std::string& words, int margin, Paint paint) {
    const auto [w, h] = WordsSize(words, margin);
    return Texture::Painted(w, h, [words, margin, paint](Texture& texture) {
        const Coverage letters = Words(words, margin);
        if (letters.width != texture.Width() || letters.height != texture.Height()) {
            Log("message_pictures: the words \"" + words + "\" came out in another size; left transparent");
            return;
        }
        paint(texture, letters);
    });
}

// The coverage grown by the radius: the rim around the letters. The distance to the letters is
// found by two chamfer passes (steps of 1 and 1.414): round enough for a rim of a few pixels,
// and linear in the size of the picture.
Coverage Grown(const Coverage& source, int radius) {
    const int w = source.width, h = source.height;
    constexpr float kFar = 1e6f, kDiagonal = 1.41421356f;
    std::vector<float> distance(source.alpha.size());
    for (size_t i = 0; i < distance.size(); ++i) distance[i] = source.alpha[i] >= 0.5f ? 0 : kFar;
    auto at = [&](int x, int y) -> float& { return distance[static_cast<size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float& d = at(x, y);
            if (x > 0) d = std::min(d, at(x - 1, y) + 1);
            if (y > 0) {
                d = std::min(d, at(x, y - 1) + 1);
                if (x > 0) d = std::min(d, at(x - 1, y - 1) + kDiagonal);
                if (x + 1 < w) d = std::min(d, at(x + 1, y - 1) + kDiagonal);
            }
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            float& d = at(x, y);
            if (x + 1 < w) d = std::min(d, at(x + 1, y) + 1);
            if (y + 1 < h) {
                d = std::min(d, at(x, y + 1) + 1);
                if (x + 1 < w) d = std::min(d, at(x + 1, y + 1) + kDiagonal);
                if (x > 0) d = std::min(d, at(x - 1, y + 1) + kDiagonal);
            }
        }
    }
    Coverage grown = source;
    for (size_t i = 0; i < distance.size(); ++i)
        grown.alpha[i] = std::max(source.alpha[i], std::clamp(radius + 0.5f - distance[i], 0.0f, 1.0f));
    return grown;
}

// Writes straight-alpha pixels, rows counted from the bottom as the pictures are painted.
class Pixels {
public:
    explicit Pixels(Texture& texture)
        : m_bytes(texture.MutableBytes()), m_width(texture.Width()), m_height(texture.Height()) {}
    void Set(int x, int y, Color color) { SetBytes(x, y, Rgba8::FromColor(color)); }
    void SetBytes(int x, int y, Rgba8 bytes) {
        uint8_t* pixel = m_bytes + (static_cast<size_t>(m_height - 1 - y) * m_width + x) * 4;
        pixel[0] = bytes.r;
        pixel[1] = bytes.g;
        pixel[2] = bytes.b;
        pixel[3] = bytes.a;
    }

private:
    uint8_t* m_bytes;
    int m_width, m_height;
};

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

// One line of text is kFontPixels high plus the font's leading; lineHeight is the size of that
// line in the world at a scale of 1.
std::shared_ptr<Sprite> ToSprite(const std::shared_ptr<Texture>& texture, float lineHeight) {
    return Sprite::FromTexture(texture, kFontPixels * 1.17f / lineHeight);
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
    return ToSprite(
        PaintedWords(
            words, rim + 2,
            [ink, rim](Texture& texture, const Coverage& letters) {
                const Coverage outline = Grown(letters, rim);
                Pixels pixels(texture);
                const Color dark{0.07f, 0.06f, 0.12f, 1};
                for (int y = 0; y < letters.height; ++y) {
                    // The ink is a little lighter at the top of the letters.
                    const float lift = 0.12f * (static_cast<float>(y) / letters.height - 0.5f);
                    const Color face{std::min(ink.r + lift, 1.0f), std::min(ink.g + lift, 1.0f),
                                     std::min(ink.b + lift, 1.0f), 1};
                    for (int x = 0; x < letters.width; ++x) {
                        const float o = outline.At(x, y);
                        if (o <= 0) continue;
                        const float a = letters.At(x, y);
                        pixels.Set(x, y, Over({face.r, face.g, face.b, a}, {dark.r, dark.g, dark.b, o}));
                    }
                }
            }),
        lineHeight);
}

std::shared_ptr<Sprite> PaintPanel(const std::string& words, float lineHeight, Color panel, Color ink) {
    constexpr int kPadding = 22;
    constexpr float kCorner = 18;
    constexpr int kRim = 3;  // a light frame along the edge
    return ToSprite(
        PaintedWords(
            words, kPadding,
            [panel, ink](Texture& texture, const Coverage& letters) {
                const int w = letters.width, h = letters.height;
                Pixels pixels(texture);
                const Color rim{std::min(panel.r * 1.8f + 0.15f, 1.0f),
                                std::min(panel.g * 1.8f + 0.15f, 1.0f),
                                std::min(panel.b * 1.8f + 0.15f, 1.0f), 1};
                // Only the band along the edge needs the rounded outline and the frame.
                const int band = static_cast<int>(kCorner) + kRim + 1;
                const Rgba8 plain = Rgba8::FromColor(panel);
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const float a = letters.At(x, y);
                        const bool nearEdge = x < band || y < band || x >= w - band || y >= h - band;
                        if (!nearEdge && a <= 0) {
                            pixels.SetBytes(x, y, plain);  // most of the panel
                            continue;
                        }
                        Color back = panel;
                        if (nearEdge) {
                            const float inside = InsideRounded(x, y, w, h, kCorner);
                            if (inside <= 0) continue;
                            const float inner =
                                InsideRounded(x - kRim, y - kRim, w - 2 * kRim, h - 2 * kRim, kCorner - kRim);
                            if (inner < 1) back = Over({rim.r, rim.g, rim.b, 1 - inner}, panel);
                            back.a = panel.a * inside;
                        }
                        pixels.Set(x, y, a > 0 ? Over({ink.r, ink.g, ink.b, ink.a * a}, back) : back);
                    }
                }
            }),
        lineHeight);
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
    return Cached({2, words, lineHeight, panel.r, panel.g, panel.b, panel.a, ink.r, ink.g, ink.b, ink.a},
                  [&] { return PaintPanel(words, lineHeight, panel, ink); });
}

}  // namespace skew::message_pictures
