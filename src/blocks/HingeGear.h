#pragma once
#include "platform/Component.h"

namespace skew {

// A decoration that stays upright on a turning piece.
class HingeGear : public Component {
public:
    void OnLateUpdate() override;
};

}  // namespace skew
