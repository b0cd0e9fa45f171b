#pragma once
#include "platform/Math.h"

namespace skew {

// The pointer as a control sees it, in screen pixels from the bottom left. Divide by
// Canvas::Scale() for reference units.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;          // since the previous event of the same press
    Vec2 pressPosition;  // where the press began
};

}  // namespace skew
