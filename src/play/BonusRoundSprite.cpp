/*
 * Animates a message through the scale of its own object and the alpha of its renderer. Appear
 * arms the animation, OnUpdate takes it through the delay, the shrinking, the stay and the fade,
 * and Vanish returns it to idle. Landing has no state of its own: a m_landedTime above zero stands
 * for it.
 */
#include "play/BonusRoundSprite.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {
namespace {
// From 345 to 115 in one second.
constexpr float kShrinkPerSecond = BonusRoundSprite::kRestingSize * 2;
constexpr float kStayTime = 3;
constexpr float kQuickStayTime = 1;
}  // namespace

void BonusRoundSprite::ApplyTemplateFields(const TemplateFields& fields) {
    m_vanishQuickly = fields.Get("vanishQuickly", m_vanishQuickly);
}

void BonusRoundSprite::OnCreate() {
    m_rectTransform = &Object();
    m_renderer = GetComponent<SpriteRenderer>();
}

// Hides the message until Appear is called; an Appear made before this would be undone.
void BonusRoundSprite::OnStart() { Vanish(); }

// Without a renderer this is 0, so the fade-out ends in its first frame.
float BonusRoundSprite::Alpha() const { return m_renderer ? m_renderer->GetColor().a : 0; }

void BonusRoundSprite::SetAlpha(float alpha) {
    if (m_renderer) m_renderer->SetColor({1, 1, 1, alpha});
}

void BonusRoundSprite::Appear(float delay) {
    m_isParticlesPending = true;
    m_state = BonusRoundSpriteState::Appear;
    m_delay = delay;
    m_landedTime = 0;
    if (m_rectTransform) m_rectTransform->SetLocalScale({kStartSize, kStartSize, 1});
    SetAlpha(0);
}

void BonusRoundSprite::Vanish() {
    m_state = BonusRoundSpriteState::Idle;
    if (m_rectTransform) m_rectTransform->SetLocalScale({kRestingSize, kRestingSize, 1});
    SetAlpha(0);
}

void BonusRoundSprite::OnUpdate() {
    if (m_state != BonusRoundSpriteState::Appear || !m_rectTransform) return;
    const float t = Time::DeltaTime();
    if (m_delay > 0) {
        m_delay -= t;
        if (m_delay > 0) return;
    }
    // Alpha gains 1 a second, as long as the shrinking takes, so the message is about opaque when
    // it lands.
    if (m_landedTime <= 0) SetAlpha(std::min(Alpha() + t, 1.0f));

    float size = m_rectTransform->LocalScale().x - t * kShrinkPerSecond;
    // Once landed, the size is put back to 115 in each frame, so the next step falls below it
    // again and this branch keeps counting the stay.
    if (size < kRestingSize) {
        if (m_isParticlesPending && !m_vanishQuickly) {
            m_isParticlesPending = false;
            GameObject& object = Object();
            for (size_t i = 0; i < 2 && i < object.ChildCount(); ++i)
                if (auto* particles = object.Child(i)->GetComponent<ParticleSystem>()) particles->Play();
        }
        m_landedTime += t;
        if (m_landedTime > kQuickStayTime && m_vanishQuickly) {
            Vanish();
            return;
        }
        // The fade takes about a second more, so the message goes roughly four seconds after
        // landing.
        if (m_landedTime > kStayTime) {
            const float alpha = Alpha() - t;
            if (alpha < 0) {
                Vanish();
                return;
            }
            SetAlpha(alpha);
        }
        size = kRestingSize;
    }
    m_rectTransform->SetLocalScale({size, size, 1});
}

}  // namespace skew
