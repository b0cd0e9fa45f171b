#include "blocks/DropShadow.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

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
    if (!followed) {
        // A shadow outside its block that outlived it (the block was deleted rather than
        // vanished) would otherwise lie on the playfield for the rest of the level.
        if (m_hasParent) GetScene().Destroy(Object());
        return;
    }
    Object().SetPosition(followed->Position() + kOffset);
    Object().SetRotation(followed->Rotation());
}

}  // namespace skew
