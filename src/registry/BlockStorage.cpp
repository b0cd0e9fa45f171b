/*
 * Answers questions about the level's blocks from the children of the registry's own object.
 * Members() caches those children with their components, and the scans over the whole level read
 * that cache, while the overloads taking a GameObject look the component up on each call. OnCreate
 * publishes the instance and installs the freeze call, so neither works before the component is
 * created.
 */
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
    // The call captures nothing and asks for the instance each time, so it does nothing once the
    // storage is destroyed.
    InstallRegistryFreeze([](GameObject& block) {
        if (Ref<BlockStorage> storage = GetInstance()) storage->FreezeBlock(block);
    });
}
void BlockStorage::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

const ObjectTemplate* BlockStorage::GetTemplate(int templateNumber) const {
    auto it = m_templates.find(templateNumber);
    // A number listed with an empty pointer counts as missing too.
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

const std::vector<BlockStorage::Member>& BlockStorage::Members() const {
    // The cached pointers are raw, so the list is rebuilt before use whenever the structure has
    // changed. A rebuild also changes the vector behind a reference returned earlier.
    if (StructureChangedSince(m_membersSeen)) {
        const GameObject& registry = Object();
        m_members.clear();
        // First to last, so that entry i matches Child(i): ForEachMember counts the children but
        // indexes this list.
        for (size_t i = 0; i < registry.ChildCount(); ++i) {
            GameObject& child = *registry.Child(i);
            m_members.push_back({&child, child.GetComponent<b2Body>(), child.GetComponent<RigidBody>(),
                                 child.GetComponent<Block>(), child.GetComponent<BlockWood>()});
        }
    }
    return m_members;
}

bool BlockStorage::IsBlockMovable(const Member& member) {
    return member.record && IsBlockMovable(member.record->iD);
}

bool BlockStorage::IsDynamic(const Member& member) {
    return member.body && member.body->GetBodyType() == BodyType::Dynamic;
}

bool BlockStorage::IsInsideShapeContainer(const GameObject& block) const {
    return block.Position().y > kShapeContainerY;
}

bool BlockStorage::IsInsidePlayfield(const GameObject& block) const {
    return IsInsidePlayfield(block, block.GetComponent<b2Body>());
}

// The edges count as inside. At x = 7.5 a cart is inside, as 6.5 + 1.5 = 8, while another block is
// outside; a child without b2Body is never inside.
bool BlockStorage::IsInsidePlayfield(const GameObject& block, const b2Body* body) {
    if (!body) return false;
    // Carts drive out beyond the edges and back, so they get a margin at the sides.
    const float halfWidth = kPlayfieldHalfWidth + (IsCart(body->iD) ? kCartMargin : 0.0f);
    const Vec3 at = block.Position();
    return at.x >= -halfWidth && at.x <= halfWidth && at.y >= -kPlayfieldHalfHeight &&
           at.y <= kPlayfieldHalfHeight;
}

int BlockStorage::AreAllBlocksOnThePlayfield() const {
    const std::vector<Member>& members = Members();
    int count = 0;
    for (size_t i = members.size(); i-- > 0;) {
        if (!IsBlockMovable(members[i])) continue;
        // One movable block above the line settles the answer as -1; a result of 0 means there is
        // no movable block at all.
        if (IsInsideShapeContainer(*members[i].object)) return -1;
        ++count;
    }
    return count;
}

bool BlockStorage::AreAllBlocksStable() const {
    return !AnyMember([](const Member& member) {
        return IsBlockMovable(member) && member.block && !member.block->IsStable();
    });
}

bool BlockStorage::IsABlockBurning() const {
    return AnyMember([](const Member& member) { return member.wood && member.wood->IsBurning(); });
}

// Carts are asked for separately because they count as fixed. Position plays no part: a movable
// block still in the shape container makes this false too.
bool BlockStorage::IsPlayfieldEmpty() const {
    return !AnyMember([](const Member& member) {
        return member.record && (IsCart(member.record->iD) || IsBlockMovable(member.record->iD));
    });
}

// Also true when no movable block is left; with a null ignored, no block is left out.
bool BlockStorage::AreThereBlocksOnlyInShapeContainer(const GameObject* ignored) const {
    // Waiting shapes are kinematic: a dynamic one above the line is drifting, not waiting.
    return !AnyMember([&](const Member& member) {
        return member.object != ignored && IsBlockMovable(member) &&
               (IsDynamic(member) || !IsInsideShapeContainer(*member.object));
    });
}

}  // namespace skew
