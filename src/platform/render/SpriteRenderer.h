#pragma once
#include <memory>

#include "platform/render/Renderer.h"

namespace skew {

class Sprite;
class Texture;

// Draws a sprite at its object: tinted, optionally mirrored about the pivot.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    void Draw(DrawList& list) override;
    Rect WorldBounds() const override;

    // sprite (Sprite, or a Texture shown whole), color, flipX, flipY and the renderer fields.
    void ApplyTemplateFields(const TemplateFields& fields) override;

private:
    std::shared_ptr<Sprite> m_sprite;
    Color m_color;
    bool m_flipX = false;
    bool m_flipY = false;
    // What the last frame's quad was made from, and the quad as converted: handed on unchanged
    // while the inputs stay the same (a repeating texture is cut into pieces, which costs).
    struct Quad {
        const Texture* texture = nullptr;
        DrawKey key;
        Vec2 corners[4];
        Vec2 uvs[4];
        Color color;
        float flash = 0;
        int height = -1;
        bool operator==(const Quad&) const;
    };
    Quad m_made;
    DrawList m_madeList;
};

}  // namespace skew
