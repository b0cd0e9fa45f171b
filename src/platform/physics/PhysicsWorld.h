#pragma once
#include <memory>

#include "platform/Math.h"

namespace skew {

class Scene;

// The scene's physics world over Box2D. (Skeleton: the physics layer fills this in.)
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();

    // One fixed step of `dt` seconds when automatic stepping is on: Box2D step, our trigger
    // pass, transform write-back, then contact and trigger events to components.
    void AutoStep(float dt);

private:
    Scene& m_scene;
};

}  // namespace skew
