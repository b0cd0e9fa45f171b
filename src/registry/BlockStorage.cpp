#include "registry/BlockStorage.h"

#include "blocks/Block.h"
#include "blocks/BlockWood.h"
#include "blocks/RegistryFreeze.h"
#include "level/BodyFacts.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "registry/ChildScan.h"

namespace skew {

Ref<BlockStorage> BlockStorage::GetInstance() { return s_instance; }
void BlockStorage::OnCreate() {
    s_instance = this;
    InstallRegistryFreeze([](GameObject& block) {
        if (Ref<BlockStorage> storage = GetInstance()) storage->FreezeBlock(block);
    });
}
void BlockStorage::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

const ObjectTemplate* BlockStorage::GetTemplate(int templateNumber) const {
    auto it = m_templates.find(templateNumber);
    return it == m_templates.end() || !it->second ? nullptr : &it->second->description;
}

bool BlockStorage::IsCart(int id) { return FactsOf(id).cart; }
bool BlockStorage::IsBackgroundBlock(int id) { return FactsOf(id).background; }
bool BlockStorage::IsBlockMovable(int id) { return !FactsOf(id).fixed; }

bool BlockStorage::IsBlockMovable(const GameObject& block) const {
    const b2Body* body = block.GetComponent<b2Body>();
    return body && IsBlockMovable(body->iD);
}

bool BlockStorage::IsDynamic(const GameObject& block) const {
    const RigidBody* body = block.GetComponent<RigidBody>();
    return body && body->GetBodyType() == BodyType::Dynamic;
}

bool BlockStorage::IsInsideShapeContainer(const GameObject& block) const {
    return block.Position().y > kShapeContainerY;
}

bool BlockStorage::IsInsidePlayfield(const GameObject& block) const {
    const b2Body* body = block.GetComponent<b2Body>();
    if (!body) return false;
    // Carts drive out beyond the edges and back, so they get a margin at the sides.
    const float halfWidth = kPlayfieldHalfWidth + (IsCart(body->iD) ? kCartMargin : 0.0f);
    const Vec3 at = block.Position();
    return at.x >= -halfWidth && at.x <= halfWidth && at.y >= -kPlayfieldHalfHeight &&
           at.y <= kPlayfieldHalfHeight;
}

int BlockStorage::AreAllBlocksOnThePlayfield() const {
    const GameObject& registry = Object();
    int count = 0;
    for (size_t i = registry.ChildCount(); i-- > 0;) {
        const GameObject& child = *registry.Child(i);
        if (!IsBlockMovable(child)) continue;
        if (IsInsideShapeContainer(child)) return -1;
        ++count;
    }
    return count;
}

bool BlockStorage::AreAllBlocksStable() const {
    return !AnyChildLastToFirst(Object(), [&](const GameObject& child) {
        const Block* block = child.GetComponent<Block>();
        return IsBlockMovable(child) && block && !block->IsStable();
    });
}

bool BlockStorage::IsABlockBurning() const {
    return AnyChildLastToFirst(Object(), [](const GameObject& child) {
        const BlockWood* wood = child.GetComponent<BlockWood>();
        return wood && wood->IsBurning();
    });
}

bool BlockStorage::IsPlayfieldEmpty() const {
    return !AnyChildLastToFirst(Object(), [](const GameObject& child) {
        const b2Body* body = child.GetComponent<b2Body>();
        return body && (IsCart(body->iD) || IsBlockMovable(body->iD));
    });
}

bool BlockStorage::AreThereBlocksOnlyInShapeContainer(const GameObject* ignored) const {
    // Waiting shapes are kinematic: a dynamic one above the line is drifting, not waiting.
    return !AnyChildLastToFirst(Object(), [&](const GameObject& child) {
        return &child != ignored && IsBlockMovable(child) &&
               (IsDynamic(child) || !IsInsideShapeContainer(child));
    });
}

}  // namespace skew
