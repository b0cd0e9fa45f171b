#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class GameObject;

// Keeps a drop shadow a little to the lower left of, and behind, the object it follows.
class DropShadow : public Component {
public:
    Ref<GameObject> m_parent;
    bool m_hasParent = false;

    void SetParent(GameObject* parent);

    void OnLateUpdate() override;
};

}  // namespace skew
