/*
 * Passes drags on as events; the flag changes before the listeners run, so IsDragging() is already
 * true in onBeginDrag and already false in onEndDrag.
 */
#include "platform/ui/DragHandler.h"

namespace skew {

void DragHandler::OnBeginDrag(const PointerEvent& event) {
    m_dragging = true;
    onBeginDrag.Invoke(event);
}

void DragHandler::OnDrag(const PointerEvent& event) { onDrag.Invoke(event); }

void DragHandler::OnEndDrag(const PointerEvent& event) {
    m_dragging = false;
    onEndDrag.Invoke(event);
}

}  // namespace skew
