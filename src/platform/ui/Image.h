#pragma once
#include <memory>

#include "platform/ui/Graphic.h"

namespace skew {

class Sprite;

// A rectangle of the UI filled with a sprite stretched to it, or with its colour alone.
// Template fields: sprite (Sprite, or a Texture shown whole), color, raycastTarget.
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }

    void Draw(DrawList& list) override;
    void ApplyTemplateFields(const TemplateFields& fields) override;

private:
    std::shared_ptr<Sprite> m_sprite;
};

}  // namespace skew
