#pragma once
#include "platform/Component.h"

namespace skew {

// Keeps the in-game bar's buttons big enough for a finger: on a small screen (a phone held
// sideways) the bar grows until its buttons are kMinimumButtonPoints tall (points are CSS
// pixels in a browser), as far as its two button groups fit side by side, and stretches back
// over the screen's whole width. The height it then covers goes to the point digits and the
// clouds, which keep above it.
class InGameBarScale : public Component {
public:
    static constexpr float kMinimumButtonPoints = 42;  // 40 and a little, against rounding
    float m_buttonHeight = 52;  // reference units
    float m_barHeight = 100;    // reference units, unscaled
    float m_contentWidth = 980;  // both button groups with a gap, reference units, unscaled

    // The bar's scale for the current screen: 1 on any desktop-sized window.
    float WantedScale() const;
    void OnUpdate() override;
    void OnStart() override { OnUpdate(); }
};

}  // namespace skew
