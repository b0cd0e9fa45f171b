#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace skew {

class RectTransform;

// Keeps a medal of the end screen turning, pulsing and bobbing, its shadow beside it.
class TheEndMedal : public Component {
public:
    Ref<RectTransform> m_dropShadow;
    float m_angle = 0;
    float m_pulsePhase = 0;
    float m_bobPhase = 0;
    Vec3 m_startPosition;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace skew
