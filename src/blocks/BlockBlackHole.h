#pragma once
#include "platform/Component.h"

namespace skew {

class Collider;

// Spins and swallows every dynamic block that falls in.
class BlockBlackHole : public Component {
public:
    float m_angle = 0;  // degrees, kept in [-180, 180)

    // Half a turn per second, clockwise.
    void OnPhysicsStep() override;
    // A dynamic block entering the area vanishes with its points and burst, without the
    // explosion sound. A block held or frozen (not dynamic) passes untouched.
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace skew
