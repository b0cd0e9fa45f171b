#include "platform/physics/PhysicsWorld.h"

namespace skew {

PhysicsWorld::PhysicsWorld(Scene& scene) : m_scene(scene) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::AutoStep(float) {}

}  // namespace skew
