#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/Graphic.h"

namespace skew {

class Texture;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// Text in DejaVu Sans, placed in its rectangle by the alignments; lines break at '\n' only
// and may overflow the rectangle. The font size is in reference units, so text scales with
// the canvas; it is rendered at the screen's own pixel size for sharpness, into a texture
// made again only when the text, the size on screen or the alignment changes (the colour
// tints it as it is drawn). It does not catch the pointer unless told to.
// Template fields: text, fontSize, color, alignment ("left", "center", "right"),
// verticalAlignment ("top", "middle", "bottom"), raycastTarget.
class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size);  // above 0
    TextAlign Alignment() const { return m_alignment; }
    void SetAlignment(TextAlign alignment) { m_alignment = alignment; }
    TextVerticalAlign VerticalAlignment() const { return m_verticalAlignment; }
    void SetVerticalAlignment(TextVerticalAlign alignment) { m_verticalAlignment = alignment; }
    // A rim of `width` reference units around the glyphs, in `color` (tinted and faded with the
    // text), so that light text reads over light pictures; 0 draws none. The glyphs stay where
    // they were: the rim reaches out of the rectangle.
    void SetOutline(float width, Color color = {0.04f, 0.05f, 0.09f, 0.9f});
    float OutlineWidth() const { return m_outlineWidth; }
    Color OutlineColor() const { return m_outlineColor; }

    // Lines rendered white at a pixel size, each aligned within the widest; none when the text is
    // empty or the font cannot be opened. For pictures that carry words.
    static std::shared_ptr<Texture> RenderToTexture(const std::string& text, int pixelSize,
                                                    TextAlign alignment = TextAlign::Center);
    // The width and height RenderToTexture gives, without rendering; 0 x 0 where it gives none.
    // Pictures that carry words know their size at once and paint when first drawn.
    static std::pair<int, int> RenderedSize(const std::string& text, int pixelSize);
    // White glyphs of `glyphs` over a rim of `radius` pixels in `color`, on a texture grown by
    // the radius on every side; nullptr for a missing texture.
    static std::shared_ptr<Texture> Outlined(const Texture* glyphs, int radius, Color color);

    // Opens this text's font at the size it is drawn at now and renders `words` into the
    // font's glyph cache, keeping nothing else: for words a hidden text will show in a busy
    // frame, so that frame finds its font open and its glyphs made.
    void PrepareGlyphs(const std::string& words) const;

    void Draw(DrawList& list) override;
    void ApplyTemplateFields(const TemplateFields& fields) override;

private:
    void Render(int pixelSize);
    int PixelSize() const;

    std::string m_text;
    float m_fontSize = 24;
    TextAlign m_alignment = TextAlign::Center;
    TextVerticalAlign m_verticalAlignment = TextVerticalAlign::Middle;
    float m_outlineWidth = 0;
    Color m_outlineColor{0.04f, 0.05f, 0.09f, 0.9f};
    // What the texture shows; it is grown by the rim's pixels on every side.
    std::shared_ptr<Texture> m_texture;
    bool m_textRendered = false;  // false once the text changed after the texture was made
    int m_renderedSize = 0;
    TextAlign m_renderedAlignment = TextAlign::Center;
    int m_renderedOutline = 0;
    Color m_renderedOutlineColor;
};

}  // namespace skew
