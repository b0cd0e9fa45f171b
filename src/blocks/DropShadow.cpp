#include "blocks/DropShadow.h"

#include "platform/GameObject.h"

namespace skew {

namespace {
// A little to the lower left of, and behind, the object followed.
constexpr Vec3 kOffset{-0.1f, -0.1f, 0.1f};
}  // namespace

void DropShadow::SetParent(GameObject* parent) {
    m_parent = parent;
    m_hasParent = true;
}

// A shadow moved out of its block (under "Drop Shadow Root") follows the block it was given;
// any other follows its own parent.
void DropShadow::OnLateUpdate() {
    GameObject* followed = m_hasParent ? m_parent.Get() : Object().Parent();
    if (!followed) return;
    Object().SetPosition(followed->Position() + kOffset);
    Object().SetRotation(followed->Rotation());
}

}  // namespace skew
