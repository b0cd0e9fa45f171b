/*
 * Animates a medal from three independent phases, for turn, pulse and bob, each wrapped at its
 * period so that it stays small. OnStart() has to record the resting position first, because
 * OnUpdate() places the medal relative to it instead of adding to the current position.
 */
#include "screens/TheEndMedal.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

namespace skew {
namespace {

constexpr float kTurnSpeed = 45;  // degrees per second
constexpr float kPulseSpeed = 4;  // radians per second
constexpr float kPulseDepth = 0.2f;
constexpr float kBobHeight = 10;  // UI units
constexpr Vec2 kShadowOffset{4, -4};

// Subtracts one period at most, which is enough while a frame advances less than that; the pulse,
// the fastest, needs about 1.57 s for a period.
void Wrap(float& value, float period) {
    if (value > period) value -= period;
}

}  // namespace

void TheEndMedal::OnStart() {
    if (auto* rect = GetComponent<RectTransform>()) {
        const Vec2 at = rect->AnchoredPosition();
        m_startPosition = {at.x, at.y, 0};
    }
}

void TheEndMedal::OnUpdate() {
    const float dt = Time::DeltaTime();
    m_angle += kTurnSpeed * dt;
    Wrap(m_angle, 360);
    Object().SetLocalRotation(m_angle);

    m_pulsePhase += kPulseSpeed * dt;
    Wrap(m_pulsePhase, 2 * kPi);
    // Swings between 0.8 and 1.2.
    const float s = 1 + kPulseDepth * std::sin(m_pulsePhase);
    Object().SetLocalScale({s, s, 1});
    if (m_dropShadow) m_dropShadow->Object().SetLocalScale({s, s, 1});

    m_bobPhase += dt;
    Wrap(m_bobPhase, 2 * kPi);
    const Vec2 position{m_startPosition.x, m_startPosition.y + kBobHeight * std::sin(m_bobPhase)};
    if (auto* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(position);
    if (m_dropShadow) m_dropShadow->SetAnchoredPosition(position + kShadowOffset);
}

}  // namespace skew
