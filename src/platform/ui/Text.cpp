/*
 * Turns strings into textures with SDL_ttf and draws each text as one tinted quad. The setters
 * record what is wanted; Draw works out the pixel size from the font size and canvas scale, has
 * Render bring the cached texture up to date, then places it in the element's rectangle. Render
 * goes through RenderToTexture and, when there is a rim, Outlined. Fonts come from one
 * process-wide library keyed by pixel size, which drawing, measuring and glyph preparation share.
 */
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace skew {
namespace {

// The one font at every pixel size asked for, open for the life of the process. Fonts close
// before the library does: closing one after TTF_Quit would touch freed memory.
class FontLibrary {
public:
    static FontLibrary& Get() {
        static FontLibrary library;
        return library;
    }
    ~FontLibrary() {
        for (auto& [size, font] : m_fonts) TTF_CloseFont(font);
        if (m_initialised) TTF_Quit();
    }

    // The library keeps ownership of the font it returns, so callers must not close it. Open sizes
    // are looked up before m_failed is tested, so a failure at one size leaves the sizes already
    // open usable.
    TTF_Font* Font(int pixelSize) {
        if (auto it = m_fonts.find(pixelSize); it != m_fonts.end()) return it->second;
        if (m_failed) return nullptr;
        if (!m_initialised) {
            if (TTF_Init() != 0) return Fail("cannot start SDL_ttf");
            m_initialised = true;
        }
        TTF_Font* font = TTF_OpenFont(SKEW_FONT_PATH, pixelSize);
        if (!font) return Fail("cannot open " SKEW_FONT_PATH);
        return m_fonts[pixelSize] = font;
    }

private:
    TTF_Font* Fail(const std::string& what) {
        Log("Text: " + what + " (" + TTF_GetError() + "); text stays invisible");
        m_failed = true;
        return nullptr;
    }

    std::map<int, TTF_Font*> m_fonts;
    bool m_initialised = false;
    // Set by the first failure and not cleared again: a size not yet open then gives nullptr at
    // once, without another attempt or another log line per frame.
    bool m_failed = false;
};

// There is one more line than there are breaks, so the result is never empty and size() - 1 cannot
// wrap round. "a\n\nb" gives "a", "" and "b"; an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// A line rendered white, as straight RGBA bytes.
SDL_Surface* RenderLine(TTF_Font* font, const std::string& line) {
    if (line.empty()) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    // RGBA32 means the byte order R, G, B, A on either endianness, so alpha can be read as the
    // fourth byte of a pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return rgba;
}

// Where something of `size` starts within `room` from `start`: fraction 0 flush low, 1 flush high.
float AlignedStart(float start, float room, float size, float fraction) {
    return start + (room - size) * fraction;
}

float Fraction(TextAlign alignment) {
    switch (alignment) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Center:
            return 0.5f;
        case TextAlign::Right:
            return 1;
    }
    return 0;
}

float Fraction(TextVerticalAlign alignment) {
    switch (alignment) {
        case TextVerticalAlign::Bottom:
            return 0;
        case TextVerticalAlign::Middle:
            return 0.5f;
        case TextVerticalAlign::Top:
            return 1;
    }
    return 0;
}

}  // namespace

Text::Text() { SetRaycastTarget(false); }

void Text::SetFontSize(float size) {
    // Written as a negation so that NaN is refused too. Render divides by m_fontSize, so it has to
    // stay above 0.
    if (!(size > 0)) {
        Log("Text.SetFontSize(): " + std::to_string(size) + " on " + Object().Name() +
            " is not above 0; kept " + std::to_string(m_fontSize));
        return;
    }
    m_fontSize = size;
}

std::shared_ptr<Texture> Text::RenderToTexture(const std::string& text, int pixelSize, TextAlign alignment) {
    TTF_Font* font = pixelSize > 0 ? FontLibrary::Get().Font(pixelSize) : nullptr;
    if (!font) return nullptr;

    // One entry for each line, nullptr for an empty or failed one, so that an entry's index still
    // gives its row and blank lines keep their space.
    std::vector<SDL_Surface*> surfaces;
    int width = 0;
    for (const std::string& line : Lines(text)) {
        surfaces.push_back(RenderLine(font, line));
        if (surfaces.back()) width = std::max(width, surfaces.back()->w);
    }
    std::shared_ptr<Texture> texture;
    if (width > 0) {
        const int lineSkip = TTF_FontLineSkip(font);
        // The last line takes the full font height and those before it one line skip each: three
        // lines with a skip of 30 and a height of 28 make 2 * 30 + 28 = 88. RenderedSize repeats
        // this sum, so change both together.
        const int height = static_cast<int>(surfaces.size() - 1) * lineSkip + TTF_FontHeight(font);
        texture = Texture::Create(width, height);
        uint8_t* bytes = texture->MutableBytes();
        for (size_t i = 0; i < surfaces.size(); ++i) {
            const SDL_Surface* line = surfaces[i];
            if (!line) continue;
            const int left = static_cast<int>(AlignedStart(
                0, static_cast<float>(width), static_cast<float>(line->w), Fraction(alignment)));
            const int top = static_cast<int>(i) * lineSkip;
            // The rows are clipped to the texture's height; the columns need no check, since left
            // + line->w cannot exceed the widest line.
            for (int y = 0; y < line->h && top + y < height; ++y) {
                // Rows are stepped by pitch because SDL may pad them beyond w * 4 bytes.
                const uint8_t* source = static_cast<const uint8_t*>(line->pixels) + y * line->pitch;
                uint8_t* target = bytes + (static_cast<size_t>(top + y) * width + left) * 4;
                for (int x = 0; x < line->w; ++x, target += 4) {
                    target[0] = target[1] = target[2] = 255;
                    target[3] = std::max(target[3], source[x * 4 + 3]);  // lines may overlap a little
                }
            }
        }
    }
    // SDL_FreeSurface ignores nullptr, so the entries of blank lines need no test.
    for (SDL_Surface* surface : surfaces) SDL_FreeSurface(surface);
    return texture;
}

std::pair<int, int> Text::RenderedSize(const std::string& text, int pixelSize) {
    TTF_Font* font = pixelSize > 0 ? FontLibrary::Get().Font(pixelSize) : nullptr;
    if (!font) return {0, 0};
    const std::vector<std::string> lines = Lines(text);
    int width = 0;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) width = std::max(width, w);
    }
    if (width <= 0) return {0, 0};
    return {width, static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font)};
}

void Text::SetOutline(float width, Color color) {
    // Negative widths and NaN become 0, which means no rim.
    m_outlineWidth = width > 0 ? width : 0;
    m_outlineColor = color;
}

// Works in two passes: the first spreads each glyph pixel's alpha over a disc into `rim`, the
// second lays the white glyphs over that coverage. The first costs about (2 * radius + 1) squared
// steps per visible pixel, so large radii get slow.
std::shared_ptr<Texture> Text::Outlined(const Texture* glyphs, int radius, Color color) {
    if (!glyphs) return nullptr;
    radius = std::max(radius, 0);
    const int w = glyphs->Width(), h = glyphs->Height();
    const int width = w + 2 * radius, height = h + 2 * radius;
    // The rim's coverage: the strongest glyph pixel within the radius (a disc, so corners round).
    std::vector<uint8_t> rim(static_cast<size_t>(width) * height, 0);
    const uint8_t* source = glyphs->Bytes();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t a = source[(static_cast<size_t>(y) * w + x) * 4 + 3];
            if (!a) continue;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The extra `radius` widens the disc slightly. At radius 1 the limit is 2, so
                    // the diagonal neighbours count; at radius 2 it is 6, so (2, 1) with 5 is in
                    // and (2, 2) with 8 is out.
                    if (dx * dx + dy * dy > radius * radius + radius) continue;
                    uint8_t& cell = rim[static_cast<size_t>(y + radius + dy) * width + (x + radius + dx)];
                    cell = std::max(cell, a);
                }
            }
        }
    }
    auto texture = Texture::Create(width, height);
    uint8_t* bytes = texture->MutableBytes();
    const float rimAlpha = std::clamp(color.a, 0.0f, 1.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Position in the glyph texture, which lies `radius` pixels in from each edge; in the
            // border it falls outside and the glyph counts as 0.
            const int gx = x - radius, gy = y - radius;
            const float glyph =
                gx >= 0 && gy >= 0 && gx < w && gy < h ? source[(static_cast<size_t>(gy) * w + gx) * 4 + 3] / 255.0f : 0;
            const float under = rim[static_cast<size_t>(y) * width + x] / 255.0f * rimAlpha;
            // White glyphs over the rim, straight alpha.
            const float alpha = glyph + under * (1 - glyph);
            uint8_t* target = bytes + (static_cast<size_t>(y) * width + x) * 4;
            // A fully transparent pixel is left as it was created, which also keeps the division
            // by alpha below away from 0.
            if (alpha <= 0) continue;
            const auto channel = [&](float rimChannel) {
                // The white glyph adds its full coverage and the rim what shows through; dividing
                // by alpha turns the sum back into straight colour. With glyph 0.5, under 0.8 and
                // a rim channel of 0, alpha is 0.9 and the channel 0.5 / 0.9, stored as 142.
                const float value = (glyph + rimChannel * under * (1 - glyph)) / alpha;
                return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
            };
            target[0] = channel(color.r);
            target[1] = channel(color.g);
            target[2] = channel(color.b);
            target[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
        }
    }
    return texture;
}

void Text::SetText(std::string text) {
    // Compared here, where the game changes it, rather than with every frame drawn.
    if (text == m_text) return;
    m_text = std::move(text);
    m_textRendered = false;
}

void Text::Render(int pixelSize) {
    // The rim in whole pixels, scaled like the font: width 2 at font size 24 drawn at 36 pixels
    // gives 3. A thin rim that would round to 0 still gets 1.
    const int outline = m_outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(m_outlineWidth * pixelSize /
                                                                                       m_fontSize)))
                                           : 0;
    // The font size needs no comparison of its own, as it acts through pixelSize and outline.
    // Without a texture nothing counts as current, so a text that gave none is tried again at the
    // next draw.
    if (m_texture && m_textRendered && m_renderedSize == pixelSize &&
        m_renderedAlignment == m_alignment && m_renderedOutline == outline &&
        (!outline || m_renderedOutlineColor == m_outlineColor))
        return;
    m_textRendered = true;
    m_renderedSize = pixelSize;
    m_renderedAlignment = m_alignment;
    m_renderedOutline = outline;
    m_renderedOutlineColor = m_outlineColor;
    m_texture = RenderToTexture(m_text, pixelSize, m_alignment);
    if (outline && m_texture) m_texture = Outlined(m_texture.get(), outline, m_outlineColor);
}

int Text::PixelSize() const { return static_cast<int>(std::lround(m_fontSize * Canvas::Scale())); }

// The rendered surfaces are thrown away at once; what stays is the glyph cache inside the shared
// font. It helps a later Draw only while the font size and canvas scale still give the same pixel
// size.
void Text::PrepareGlyphs(const std::string& words) const {
    const int pixelSize = PixelSize();
    TTF_Font* font = pixelSize > 0 ? FontLibrary::Get().Font(pixelSize) : nullptr;
    if (!font) return;
    for (const std::string& line : Lines(words))
        if (!line.empty()) SDL_FreeSurface(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
}

void Text::Draw(DrawList& list) {
    const std::optional<DrawKey> key = OverlayKey();
    if (!key || m_text.empty()) return;
    const float scale = Canvas::Scale();
    const int pixelSize = PixelSize();
    // Text that rounds to 0 pixels is not drawn. Passing this test also means the scale is not 0,
    // which the divisions below rely on.
    if (pixelSize < 1) return;
    Render(pixelSize);
    if (!m_texture) return;

    const RectTransform& element = *Element();
    const Rect area = element.LocalRect();
    // The glyphs are placed as without a rim; the rim lies around them.
    const float rim = static_cast<float>(m_renderedOutline) / scale;
    // Back to reference units, without the rim: a texture 126 pixels wide with a 3 pixel rim at
    // scale 1.5 gives 84 - 2 * 2 = 80.
    const Vec2 size{static_cast<float>(m_texture->Width()) / scale - 2 * rim,
                    static_cast<float>(m_texture->Height()) / scale - 2 * rim};
    // Alignment uses the glyphs' size alone, then the quad grows by the rim. Those 80 units
    // centred in an area 100 wide from 0 start at 10, so the quad starts at 8 and is 84 wide.
    const Rect placed{AlignedStart(area.x, area.width, size.x, Fraction(m_alignment)) - rim,
                      AlignedStart(area.y, area.height, size.y, Fraction(m_verticalAlignment)) - rim,
                      size.x + 2 * rim, size.y + 2 * rim};
    Vec2 corners[4];
    element.ScreenCornersOf(placed, corners);
    // Whole pixels keep the glyphs as sharp as they were rendered.
    const Vec2 snap{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y};
    // All corners move by the first one's shift, because rounding each by itself could stretch the
    // quad and blur the glyphs.
    for (Vec2& corner : corners) corner += snap;
    const Color color = DrawColor();
    list.AddQuad(m_texture.get(), *key, corners, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                 {color, color, color, color}, FlashAmount());
}

void Text::ApplyTemplateFields(const TemplateFields& fields) {
    ApplyGraphicFields(fields);
    // Without a "text" field this passes the present text back, which SetText ignores, so the
    // texture is kept.
    SetText(fields.Get<std::string>("text", m_text));
    if (fields.Has("fontSize")) SetFontSize(fields.Get<float>("fontSize", m_fontSize));
    if (fields.Has("alignment")) {
        const std::string name = fields.Get<std::string>("alignment", "");
        if (name == "left") {
            m_alignment = TextAlign::Left;
        } else if (name == "center") {
            m_alignment = TextAlign::Center;
        } else if (name == "right") {
            m_alignment = TextAlign::Right;
        } else {
            // An unknown name is logged and the alignment stays as it was.
            Log("Text: UNKNOWN ALIGNMENT " + name + " on " + Object().Name());
        }
    }
    if (fields.Has("verticalAlignment")) {
        const std::string name = fields.Get<std::string>("verticalAlignment", "");
        if (name == "top") {
            m_verticalAlignment = TextVerticalAlign::Top;
        } else if (name == "middle") {
            m_verticalAlignment = TextVerticalAlign::Middle;
        } else if (name == "bottom") {
            m_verticalAlignment = TextVerticalAlign::Bottom;
        } else {
            Log("Text: UNKNOWN VERTICAL ALIGNMENT " + name + " on " + Object().Name());
        }
    }
}

}  // namespace skew
