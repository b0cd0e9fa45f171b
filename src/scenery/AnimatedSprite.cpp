/*
 * Steps a sprite renderer through a list of frames; the index names the frame to show next, not
 * the one on screen.
 */
#include "scenery/AnimatedSprite.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {

void AnimatedSprite::OnStart() {
    m_renderer = GetComponent<SpriteRenderer>();
    m_frameIndex = m_frames.empty() ? 0 : Random::Range(0, static_cast<int>(m_frames.size()));
}

void AnimatedSprite::OnUpdate() {
    m_time += Time::DeltaTime();
    if (m_time <= m_frameTimeS) return;
    // Subtracting keeps the overshoot: at 0.2 s a frame, a time of 0.25 leaves 0.05 for the next.
    m_time -= m_frameTimeS;
    // Without frames there is nothing to show and no index to wrap.
    if (m_frames.empty()) return;
    if (m_frameIndex < 0 || m_frameIndex >= static_cast<int>(m_frames.size())) m_frameIndex = 0;
    if (m_renderer) m_renderer->SetSprite(m_frames[m_frameIndex]);
    m_frameIndex = (m_frameIndex + 1) % static_cast<int>(m_frames.size());
}

}  // namespace skew
