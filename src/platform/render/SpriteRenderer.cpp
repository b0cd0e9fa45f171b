/*
 * Turns a sprite into one textured quad per frame: its local bounds are mirrored, mapped to the
 * screen and tinted, then compared with the quad made last time. Just a difference rebuilds the
 * private list; either way that list is appended to the caller's. Bounds for the world are worked
 * out from the same mirrored corners.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/Template.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace skew {

void SpriteRenderer::Draw(DrawList& list) {
    if (!m_sprite) return;
    const Rect local = m_sprite->LocalBounds();
    float x0 = local.x, x1 = local.x + local.width, y0 = local.y, y1 = local.y + local.height;
    // Mirroring the corners about the pivot rather than the texture coordinates keeps a sprite
    // cut from an atlas inside its own rectangle.
    if (m_flipX) x0 = -x0, x1 = -x1;
    // Bounds of -0.5 to 1.5 become 0.5 to -1.5. v0 still goes with y0, so the picture turns over
    // about the pivot.
    if (m_flipY) y0 = -y0, y1 = -y1;
    const AffineMap toScreen = ScreenMapping();
    const Rect uv = m_sprite->UvRect();
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    Color color = m_color;
    // The material tints on top of the sprite's own colour, channel by channel: 0.5 times 0.5
    // gives 0.25.
    if (const auto& material = SharedMaterial()) {
        color = {color.r * material->color.r, color.g * material->color.g, color.b * material->color.b,
                 color.a * material->color.a};
    }
    const Quad quad{m_sprite->GetTexture().get(),
                    Key(),
                    {toScreen({x0, y0}), toScreen({x1, y0}), toScreen({x1, y1}), toScreen({x0, y1})},
                    {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}},
                    color,
                    FlashAmount(),
                    list.Height()};
    // m_made starts with a height of -1, which differs from a real list's height, so the first
    // Draw builds the quad.
    if (!(quad == m_made)) {
        m_made = quad;
        m_madeList.Begin(list.Width(), list.Height());
        m_madeList.AddQuad(quad.texture, quad.key, quad.corners, quad.uvs, {color, color, color, color}, quad.flash);
    }
    list.Append(m_madeList);
}

// Floats are compared exactly on purpose: the smallest movement must rebuild the quad. A new field
// that affects the result has to be added here, or Draw would go on using the old quad.
bool SpriteRenderer::Quad::operator==(const Quad& other) const {
    const auto same = [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; };
    for (int i = 0; i < 4; ++i)
        if (!same(corners[i], other.corners[i]) || !same(uvs[i], other.uvs[i])) return false;
    return texture == other.texture && key == other.key && color.r == other.color.r && color.g == other.color.g &&
           color.b == other.color.b && color.a == other.color.a && flash == other.flash && height == other.height;
}

Rect SpriteRenderer::WorldBounds() const {
    if (!m_sprite) return WorldBoundsOf({});
    const Rect r = m_sprite->LocalBounds();
    // The flips must match those in Draw, or an off-centre pivot would put the bounds on the wrong
    // side of the object.
    const float sx = m_flipX ? -1.0f : 1.0f, sy = m_flipY ? -1.0f : 1.0f;
    const Vec2 corners[4] = {{r.x * sx, r.y * sy},
                             {(r.x + r.width) * sx, r.y * sy},
                             {(r.x + r.width) * sx, (r.y + r.height) * sy},
                             {r.x * sx, (r.y + r.height) * sy}};
    return WorldBoundsOf(corners);
}

void SpriteRenderer::ApplyTemplateFields(const TemplateFields& fields) {
    ApplyRendererFields(fields);
    // A Sprite is tried before a Texture under the same name; when neither is there the current
    // sprite stays, as do the other values whose fields are absent.
    if (auto sprite = fields.GetAsset<Sprite>("sprite")) {
        m_sprite = std::move(sprite);
    } else if (auto texture = fields.GetAsset<Texture>("sprite")) {
        m_sprite = Sprite::FromTexture(std::move(texture));
    }
    m_color = fields.Get<Color>("color", m_color);
    m_flipX = fields.Get<bool>("flipX", m_flipX);
    m_flipY = fields.Get<bool>("flipY", m_flipY);
}

}  // namespace skew
