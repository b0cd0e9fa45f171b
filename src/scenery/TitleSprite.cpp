/*
 * Advances an angle each update, takes off a full turn beyond 180 either way, and applies it.
 */
#include "scenery/TitleSprite.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace skew {

void TitleSprite::OnUpdate() {
    m_angle += 45 * m_speed * Time::DeltaTime();
    if (m_angle > 180) m_angle -= 360;
    if (m_angle < -180) m_angle += 360;
    Object().SetLocalRotation(m_angle);
}

}  // namespace skew
