/*
 * Puts a body back by writing its object's position and rotation directly, the recorded doubles
 * narrowed to float.
 */
#include "level/b2Body.h"

#include "platform/GameObject.h"

namespace skew {

void b2Body::ReturnToStartingPosition() {
    GameObject& object = Object();
    const Vec3 current = object.Position();
    object.SetPosition({static_cast<float>(startX), static_cast<float>(startY), current.z});
    object.SetRotation(static_cast<float>(startAngle));
}

}  // namespace skew
