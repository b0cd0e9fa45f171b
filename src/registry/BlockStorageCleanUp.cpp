// Freezing, damping and clean-up of the registry's blocks.
#include "registry/BlockStorage.h"

#include <cmath>

#include "audio/SFXPlayer3D.h"
#include "blocks/Block.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"
#include "registry/ChildScan.h"

namespace skew {
namespace {

// Compared with the squared speed, which saves a root: the limit is 0.5 units per second.
constexpr float kDampSpeedSquared = 0.25f;
constexpr float kDampAngularSpeed = 0.05f;  // degrees per second
constexpr float kDampFactor = 0.95f;

void Stop(RigidBody& body) {
    body.SetVelocity({});
    body.SetAngularVelocity(0);
}

// Takes a selected block out of play and gives its points. A body without Block cannot
// vanish; it leaves the registry all the same, or every later scan would count it again.
int RemoveFromPlay(GameObject& block, const b2Body& body) {
    // Read before the removal, since the record belongs to the block that is about to go.
    const int points = body.points;
    if (Block* behaviour = block.GetComponent<Block>()) {
        behaviour->Vanish(true, true, false);
    } else {
        // Detached first, so that the registry's child list is shorter at once, whatever the
        // moment of the destruction.
        block.SetParent(nullptr);
        block.GetScene().Destroy(block);
    }
    return points;
}

}  // namespace

void BlockStorage::SetColliderTrigger(GameObject& block, bool trigger) {
    if (auto* box = block.GetComponent<BoxCollider>()) box->SetTrigger(trigger);
    if (auto* polygon = block.GetComponent<PolygonCollider>()) polygon->SetTrigger(trigger);
    if (auto* circle = block.GetComponent<CircleCollider>()) circle->SetTrigger(trigger);
}

void BlockStorage::FreezeBlock(GameObject& block) {
    // Static bodies keep their type, but their colliders still become triggers below.
    if (RigidBody* body = block.GetComponent<RigidBody>(); body && body->GetBodyType() == BodyType::Dynamic)
        body->SetBodyType(BodyType::Kinematic);
    SetColliderTrigger(block, true);
}

void BlockStorage::UnFreezeBlock(GameObject& block) {
    RigidBody* body = block.GetComponent<RigidBody>();
    // Turns any kinematic body dynamic, whether or not FreezeBlock made it so.
    if (body && body->GetBodyType() == BodyType::Kinematic) body->SetBodyType(BodyType::Dynamic);
    SetColliderTrigger(block, false);
    // Comes after the change of type, so that a released block starts from rest.
    if (body && body->GetBodyType() != BodyType::Static) Stop(*body);
}

void BlockStorage::StartFreezeShapeContainer() {
    ForEachChildLastToFirst(Object(), [&](GameObject& child) {
        if (!IsInsideShapeContainer(child)) return;
        FreezeBlock(child);
        if (Block* block = child.GetComponent<Block>()) block->m_canBePickedUp = true;
    });
}

// Only the motion is cleared. The bodies stay dynamic and their colliders solid, so unlike after
// FreezeBlock they can be set moving again.
void BlockStorage::StartFreezePlayfield() {
    ForEachChildLastToFirst(Object(), [&](GameObject& child) {
        RigidBody* body = child.GetComponent<RigidBody>();
        if (!IsInsideShapeContainer(child) && body && body->GetBodyType() == BodyType::Dynamic) Stop(*body);
    });
}

void BlockStorage::Damp() {
    ForEachMember([&](const Member& member) {
        RigidBody* body = member.body;
        if (!body || !IsBlockMovable(member) || IsInsideShapeContainer(*member.object)) return;
        // Only the last, slow part of a motion is taken off; a block still on its way keeps it.
        const Vec2 velocity = body->Velocity();
        // The factor applies once per call, so the slowing depends on how often Damp runs. A speed
        // of 0.3 has the square 0.09 and drops to 0.285; a speed of 1 stays as it is.
        if (Dot(velocity, velocity) <= kDampSpeedSquared) body->SetVelocity(velocity * kDampFactor);
        // Spin is judged apart from speed: a fast block can lose spin, and a slow one that turns
        // quickly keeps it.
        const float angular = body->AngularVelocity();
        if (std::abs(angular) < kDampAngularSpeed) body->SetAngularVelocity(angular * kDampFactor);
    });
}

// Fixed blocks are removed as well, and so is a block above y = 5, even though that lies in the
// shape container. Going from last to first lets a visit remove its block without shifting those
// still to come.
int BlockStorage::DestroyOutOfBoundsBlocks(const GameObject* spared) {
    int points = 0;
    ForEachMember([&](const Member& member) {
        GameObject& child = *member.object;
        const b2Body* body = member.record;
        if (&child == spared || !body || IsBackgroundBlock(body->iD) || IsInsidePlayfield(child, body)) return;
        // Played before the removal, while the child's position can still be read.
        if (Ref<SFXPlayer3D> sounds = SFXPlayer3D::GetInstance()) sounds->PlaySFXBonusFall(child.Position());
        points += RemoveFromPlay(child, *body);
    });
    return points;
}

int BlockStorage::DestroyAllBlocks() {
    int points = 0;
    ForEachChildLastToFirst(Object(), [&](GameObject& child) {
        const b2Body* body = child.GetComponent<b2Body>();
        // Carts and other fixed blocks stay, as do children without b2Body.
        if (body && IsBlockMovable(body->iD)) points += RemoveFromPlay(child, *body);
    });
    return points;
}

// Takes every child, with or without b2Body, and gives no points. The count is read again on each
// pass, so the loop ends only when the registry is empty.
void BlockStorage::DestroyChildren() {
    // At once: the next level's bodies are made in the same call chain and must be alone.
    GameObject& registry = Object();
    while (registry.ChildCount() > 0) GetScene().DestroyImmediate(*registry.Child(registry.ChildCount() - 1));
}

void BlockStorage::FixPointsAtStart() {
    ForEachChildLastToFirst(Object(), [&](GameObject& child) {
        b2Body* body = child.GetComponent<b2Body>();
        // A block at y = 2 is set to 2 points; one waiting at y = 3 keeps its own value.
        if (body && !IsInsideShapeContainer(child)) body->points = 2;
    });
}

}  // namespace skew
