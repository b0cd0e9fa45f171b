#pragma once
#include <initializer_list>

#include "platform/Handle.h"

namespace skew {

class GameObject;
class RectTransform;

// Where a screen's panel rests when hidden and when shown, in UI units, and how fast it moves.
struct SlideLimits {
    float hidden;
    float shown;
    float speed;  // units per second
};

inline constexpr SlideLimits kTitleSlide{416, 0, 512};
inline constexpr SlideLimits kLevelSelectionSlide{-768, 0, 1024};
inline constexpr SlideLimits kPopUpSlide{-384, 384, 1024};  // settings, instructions, credits, end

enum class SlideEnd { None, Hidden, Shown };

// One frame of a panel's slide: moves the offset towards the hidden or the shown offset by
// speed x dt and lands it exactly there. Landing hidden deactivates every panel; sliding in
// first activates them all when the first one is inactive. Says which end was reached this
// frame, if any.
SlideEnd AdvanceSlide(const SlideLimits& limits, bool& isHiding, bool& isShowing, float& offset, float dt,
                      std::initializer_list<GameObject*> panels);

// The panel's anchored position with y replaced.
void SetPanelY(RectTransform* panel, float y);

// The object of a rectangle, or nullptr.
GameObject* ObjectOf(const Ref<RectTransform>& rect);

}  // namespace skew
