#include "platform/Component.h"

#include "platform/GameObject.h"

namespace skew {

Scene& Component::GetScene() const { return m_object->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_created && m_object->ActiveInHierarchy()) OnActiveChanged(enabled);
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_destroyPending && m_object->ActiveInHierarchy();
}

}  // namespace skew
