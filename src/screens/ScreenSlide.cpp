/*
 * Moves panels between two resting offsets, one frame a call. The caller keeps the offset and both
 * flags and passes them in again each frame; landing clears the flag that drove the slide, so an
 * end is reported once and later calls return None until a flag is set again.
 */
#include "screens/ScreenSlide.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace skew {
namespace {

// Moves towards the target; true once it is reached or passed (the value is then the target).
bool MoveTowards(float& value, float target, float step) {
    if (value < target) {
        value += step;
        // Overshooting counts as arriving: 380 plus a step of 16 towards 384 ends at 384, not 396.
        if (value < target) return false;
    } else if (value > target) {
        value -= step;
        if (value > target) return false;
    }
    value = target;
    return true;
}

}  // namespace

SlideEnd AdvanceSlide(const SlideLimits& limits, bool& isHiding, bool& isShowing, float& offset, float dt,
                      std::initializer_list<GameObject*> panels) {
    const float step = limits.speed * dt;
    // Hiding is tested first and wins if both flags are set.
    if (isHiding) {
        if (!MoveTowards(offset, limits.hidden, step)) return SlideEnd::None;
        for (GameObject* panel : panels)
            if (panel) panel->SetActive(false);
        isHiding = false;
        return SlideEnd::Hidden;
    }
    if (!isShowing) return SlideEnd::None;
    GameObject* first = panels.size() ? *panels.begin() : nullptr;
    if (first && !first->ActiveSelf())
        for (GameObject* panel : panels)
            if (panel) panel->SetActive(true);
    if (!MoveTowards(offset, limits.shown, step)) return SlideEnd::None;
    isShowing = false;
    return SlideEnd::Shown;
}

void SetPanelY(RectTransform* panel, float y) {
    if (!panel) return;
    const Vec2 position = panel->AnchoredPosition();
    panel->SetAnchoredPosition({position.x, y});
}

GameObject* ObjectOf(const Ref<RectTransform>& rect) { return rect ? &rect->Object() : nullptr; }

}  // namespace skew
