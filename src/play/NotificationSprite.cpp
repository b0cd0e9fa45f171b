/*
 * Drives a message's whole life from one clock, m_time. Appear activates the object, each update
 * turns the clock into an alpha, and Vanish deactivates the object and sets the clock to 0, the
 * value from which Appear begins a new fade-in.
 */
#include "play/NotificationSprite.h"

#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {
namespace {
constexpr float kFadeTime = 0.5f;
}  // namespace

void NotificationSprite::ApplyTemplateFields(const TemplateFields& fields) {
    m_showTimeS = fields.Get("showTimeS", m_showTimeS);
}

void NotificationSprite::OnCreate() {
    m_renderer = GetComponent<SpriteRenderer>();
    Object().SetActive(false);
}

void NotificationSprite::Appear() {
    if (m_time > 0 && m_time <= kFadeTime) return;  // already fading in
    if (m_time > kFadeTime) {
        m_time = kFadeTime;  // back to full view for the whole show time
        return;
    }
    if (m_renderer) m_renderer->SetColor({1, 1, 1, 0});
    m_time = 0;
    Object().SetActive(true);
}

void NotificationSprite::Vanish() {
    m_time = 0;
    Object().SetActive(false);
}

void NotificationSprite::OnUpdate() {
    m_time += Time::DeltaTime();
    // With m_showTimeS at 2, a clock of 2.25 gives 1 - 0.25 * 2 = 0.5. Past 2.5 no branch applies,
    // so alpha stays 0 and the message vanishes.
    float alpha = 0;
    if (m_time <= kFadeTime)
        alpha = m_time * 2;
    else if (m_time <= m_showTimeS)
        alpha = 1;
    else if (m_time <= m_showTimeS + kFadeTime)
        alpha = 1 - (m_time - m_showTimeS) * 2;
    if (alpha <= 0) {
        Vanish();
        return;
    }
    if (m_renderer) m_renderer->SetColor({1, 1, 1, alpha});
}

}  // namespace skew
