#pragma once
#include "platform/Component.h"

namespace skew {

// On a volume slider: when the player lets go of it, a sample sound plays at the new volume.
class SettingsSliderHandler : public Component {
public:
    void OnBeginDrag() {}
    void OnEndDrag();

    void OnCreate() override;
};

}  // namespace skew
