#pragma once
#include <memory>

#include "platform/Math.h"
#include "platform/Template.h"

namespace skew {

class Texture;

// A rectangle of a texture shown in the world: its pixels from the texture's bottom-left, a
// pivot (0..1 within the rectangle, (0.5, 0.5) the centre) that sits at the object's
// position, and how many pixels make one world unit.
class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    // A rectangle outside the texture logs a line and is clipped to it; a pixels-per-unit of 0
    // or less logs and uses the default.
    Sprite(std::shared_ptr<Texture> texture, Rect pixels, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect pixels,
                                          Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit);
    // The whole texture, pivot at its centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    Rect PixelRect() const { return m_rect; }
    Vec2 Pivot() const { return m_pivot; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    Vec2 Size() const {
        return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit};
    }  // world units
    // The rectangle in texture coordinates (0..1 from the bottom-left).
    Rect UvRect() const;
    // The sprite's corners relative to the pivot, in world units: bottom-left and top-right.
    Rect LocalBounds() const;

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vec2 m_pivot;
    float m_pixelsPerUnit;
};

}  // namespace skew
