#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class SpriteRenderer;

// A message that fades in over half a second, stays until m_showTimeS and fades out over half
// a second. Appearing again while shown brings it back to full view for the whole show time.
// Template field: showTimeS.
class NotificationSprite : public Component {
public:
    float m_showTimeS = 2;
    Ref<SpriteRenderer> m_renderer;
    float m_time = 0;

    void Appear();
    void Vanish();

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace skew
