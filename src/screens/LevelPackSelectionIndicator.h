#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class RectTransform;

// Keeps the level selection's selection mark turning, a quarter turn a second.
class LevelPackSelectionIndicator : public Component {
public:
    Ref<RectTransform> m_rectTransform;
    float m_angle = 0;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace skew
