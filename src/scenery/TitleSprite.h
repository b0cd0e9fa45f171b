#pragma once
#include "platform/Component.h"

namespace skew {

// Turns its sprite continuously, 45 degrees a second times m_speed.
class TitleSprite : public Component {
public:
    float m_speed = 1;
    float m_angle = 0;

    void OnUpdate() override;
};

}  // namespace skew
