/*
 * Ties a pixel rectangle to its texture and turns it into texture coordinates and world-unit
 * bounds. Both factories end in the constructor, which settles the scale and clips the rectangle
 * once, so the later conversions need no checks of their own.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/render/Texture.h"

namespace skew {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect pixels, Vec2 pivot, float pixelsPerUnit)
    : m_texture(std::move(texture)), m_rect(pixels), m_pivot(pivot), m_pixelsPerUnit(pixelsPerUnit) {
    // Negated so that NaN is caught along with zero and negatives.
    if (!(pixelsPerUnit > 0)) {
        Log("Sprite: pixels per unit " + std::to_string(pixelsPerUnit) + " is not positive, using 100");
        m_pixelsPerUnit = kDefaultPixelsPerUnit;
    }
    if (!m_texture) return;
    const float w = static_cast<float>(m_texture->Width()), h = static_cast<float>(m_texture->Height());
    const float x0 = std::clamp(pixels.x, 0.0f, w), y0 = std::clamp(pixels.y, 0.0f, h);
    // The far edge is clamped from x0 upwards, so a size never turns negative: in a 64 wide
    // texture, x 50 with width 30 becomes 50 to 64, width 14.
    const float x1 = std::clamp(pixels.x + pixels.width, x0, w),
                y1 = std::clamp(pixels.y + pixels.height, y0, h);
    const Rect clipped{x0, y0, x1 - x0, y1 - y0};
    if (!(clipped == pixels)) {
        Log("Sprite: rectangle reaches outside its " + std::to_string(m_texture->Width()) + " x " +
            std::to_string(m_texture->Height()) + " texture, clipped");
        m_rect = clipped;
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect pixels, Vec2 pivot,
                                       float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), pixels, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    // Measured before the move below empties the pointer.
    const Rect whole =
        texture ? Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}
                : Rect{};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::UvRect() const {
    if (!m_texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(m_texture->Width()), h = static_cast<float>(m_texture->Height());
    return {m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
}

// Lower-left corner and size: 100 x 50 pixels at 100 per unit with a centred pivot give -0.5,
// -0.25, 1, 0.5.
Rect Sprite::LocalBounds() const {
    const Vec2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

}  // namespace skew
