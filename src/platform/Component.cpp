/*
 * Changes to a component's enabled flag reach the scene first, then the component itself if it was
 * created and its object is active.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace skew {

Scene& Component::GetScene() const { return m_object->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_object) GetScene().RefreshActive(*this);
    if (m_created && m_object->ActiveInHierarchy()) OnActiveChanged(enabled);
}

bool Component::StructureChangedSince(uint64_t& seen) const {
    const uint64_t now = GetScene().StructureVersion();
    if (seen == now) return false;
    // Each caller keeps its own number, so one noticing a change does not hide it from another.
    seen = now;
    return true;
}

}  // namespace skew
