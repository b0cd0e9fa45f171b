#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class GameObject;

// A piece that acts on one block and disappears: hammer, erase bomb, gravity change piece or
// flame piece. Template fields: isHammer, isEraseBomb, isGravityChangePiece, isFlamePiece.
class SpecialItem : public Component {
public:
    bool m_isHammer = false;
    bool m_isEraseBomb = false;
    bool m_isGravityChangePiece = false;
    bool m_isFlamePiece = false;
    std::vector<Ref<GameObject>> m_targets;
    bool m_isActive = false;

    void SetActive(bool active) { m_isActive = active; }
    bool CanBeApplied() const { return !m_targets.empty(); }

    void ApplyTemplateFields(const TemplateFields& fields) override;
};

}  // namespace skew
