/*
 * Draws an element as a single textured quad at the screen corners of its RectTransform, and reads
 * its sprite from a template.
 */
#include "platform/ui/Image.h"

#include "platform/Template.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace skew {

void Image::Draw(DrawList& list) {
    const std::optional<DrawKey> key = OverlayKey();
    // A key also means that Element() is not null, so this test has to come before the corners are
    // asked for.
    if (!key) return;
    Vec2 corners[4];
    Element()->ScreenCorners(corners);
    const Rect uv = m_sprite ? m_sprite->UvRect() : Rect{0, 0, 1, 1};
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    const Color color = DrawColor();
    // The texture coordinates run in the order of ScreenCorners(), bottom left first.
    list.AddQuad(m_sprite ? m_sprite->GetTexture().get() : nullptr, *key, corners,
                 {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, {color, color, color, color}, FlashAmount());
}

void Image::ApplyTemplateFields(const TemplateFields& fields) {
    ApplyGraphicFields(fields);
    // With neither kind of asset in the field, the current sprite stays.
    if (auto sprite = fields.GetAsset<Sprite>("sprite")) {
        m_sprite = std::move(sprite);
    } else if (auto texture = fields.GetAsset<Texture>("sprite")) {
        m_sprite = Sprite::FromTexture(std::move(texture));
    }
}

}  // namespace skew
