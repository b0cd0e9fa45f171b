#pragma once
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiEvent.h"

namespace skew {

// Makes any UI rectangle draggable: tells its listeners when a drag begins (once the pointer
// has moved a little from the press), at every move with the delta, and when it ends. A drag
// cancels the click of a button beneath it.
class DragHandler : public PointerReceiver {
public:
    UiEvent<const PointerEvent&> onBeginDrag;
    UiEvent<const PointerEvent&> onDrag;
    UiEvent<const PointerEvent&> onEndDrag;

    bool IsDragging() const { return m_dragging; }

    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    bool m_dragging = false;
};

}  // namespace skew
