#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class GameObject;
class SpriteRenderer;

enum class BonusRoundSpriteState { Idle = 0, Appear = 1 };

// A message that zooms in from three times its size while fading in, lands with the bursts of
// the particle systems on its first two children, stays three seconds and fades out; a quick
// one leaves a second after landing, without bursts. Its size is its object's local scale.
// Template field: vanishQuickly.
class BonusRoundSprite : public Component {
public:
    static constexpr float kRestingSize = 115;
    static constexpr float kStartSize = 345;

    bool m_vanishQuickly = false;
    Ref<GameObject> m_rectTransform;  // its own object, whose local scale is animated
    Ref<SpriteRenderer> m_renderer;
    BonusRoundSpriteState m_state = BonusRoundSpriteState::Idle;
    float m_delay = 0;
    float m_landedTime = 0;
    bool m_isParticlesPending = false;

    void Appear(float delay);
    void Vanish();

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetAlpha(float alpha);
    float Alpha() const;
};

}  // namespace skew
