#pragma once
#include <array>

#include "platform/Math.h"

namespace skew {

class Collider;
class GameObject;
class RigidBody;

// A touch between one of the receiving object's colliders and another collider, as the receiver
// sees it. The pointers are only valid during the event call.
struct Contact {
    static constexpr int kMaxPoints = 8;

    Collider* collider = nullptr;  // the receiver's side
    Collider* otherCollider = nullptr;
    GameObject* otherObject = nullptr;
    RigidBody* otherBody = nullptr;  // none when the other collider is static without a rigid body
    Vec2 normal;                     // unit, from the receiver's collider towards the other
    Vec2 relativeVelocity;           // the other side's velocity minus the receiver's, at the first point
    std::array<Vec2, kMaxPoints> points{};  // world points; none when the touch has ended
    int pointCount = 0;
};

}  // namespace skew
