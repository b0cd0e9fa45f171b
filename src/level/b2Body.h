#pragma once
#include <cstdint>

#include "platform/Component.h"

namespace skew {

// The description every block of a level carries: the body id it was made from, where it
// started, the sizes and force the level text gave it and what it is worth. Written at
// creation, read by the registry, the block behaviours, the shape handling and edit mode.
class b2Body : public Component {
public:
    int32_t iD = -1;
    double startX = 0;
    double startY = 0;
    double startAngle = 0;  // degrees about z
    double width = 0;       // box-shaped ids only
    double height = 0;
    double radius = 0;      // circular and scaled ids only
    double force = 0;       // gravity boxes, carts, motorised pieces
    int32_t count = 1;
    int32_t points = 1;

    // Back to (startX, startY) at the current z, rotated startAngle degrees; velocities stay.
    void ReturnToStartingPosition();
};

}  // namespace skew
