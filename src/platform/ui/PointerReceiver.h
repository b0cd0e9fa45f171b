#pragma once
#include "platform/Component.h"
#include "platform/ui/PointerEvent.h"

namespace skew {

// Base of the controls the UiSystem sends the pointer to. A press goes to the first receiver
// found from the element under the pointer up through its parents; a drag to the first that
// takes drags. A receiver that is not interactable swallows what it is sent.
class PointerReceiver : public Component {
public:
    virtual bool IsInteractable() const { return true; }
    virtual bool TakesDrags() const { return false; }
    // A slider follows the pointer from the press on; other drags wait for a little movement.
    virtual bool DragsFromThePress() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Down and up on the same receiver, with no drag between.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace skew
