/*
 * Adds up an angle at 90 degrees a second, takes off 360 at a full turn, and sets it as the
 * object's rotation.
 */
#include "screens/LevelPackSelectionIndicator.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

namespace skew {

void LevelPackSelectionIndicator::OnStart() { m_rectTransform = GetComponent<RectTransform>(); }

void LevelPackSelectionIndicator::OnUpdate() {
    m_angle += 90 * Time::DeltaTime();
    if (m_angle >= 360) m_angle -= 360;
    if (m_rectTransform) m_rectTransform->Object().SetRotation(m_angle);
}

}  // namespace skew
