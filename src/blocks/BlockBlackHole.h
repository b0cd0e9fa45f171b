#pragma once
#include "platform/Component.h"

namespace skew {

// Spins and swallows every dynamic block that falls in.
class BlockBlackHole : public Component {
public:
    float m_angle = 0;  // degrees, kept in [-180, 180)
};

}  // namespace skew
