#include "screens/DraggablePanel.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

namespace skew {

void DraggablePanel::OnCreate() {
    auto* drags = GetComponent<DragHandler>();
    if (!drags) drags = &Object().AddComponent<DragHandler>();
    Ref<DraggablePanel> self(this);
    drags->onBeginDrag.AddListener([self](const PointerEvent& event) {
        if (self) self->OnBeginDrag(event);
    });
    drags->onDrag.AddListener([self](const PointerEvent& event) {
        if (self) self->OnDrag(event);
    });
}

void DraggablePanel::OnStart() { m_rectTransform = GetComponent<RectTransform>(); }

void DraggablePanel::OnBeginDrag(const PointerEvent& event) {
    m_lastPointerPosition = {event.position.x, event.position.y, 0};
}

void DraggablePanel::OnDrag(const PointerEvent& event) {
    const Vec2 now = Camera::ScreenToWorld(event.position);
    const Vec2 before = Camera::ScreenToWorld({m_lastPointerPosition.x, m_lastPointerPosition.y});
    const Vec2 d = now - before;
    // The panel's world position is its pivot on the screen; moving it by d in the world is
    // moving its anchored position by the same distance in UI units.
    if (d.Length() < 1 && m_rectTransform) {
        const float unitsPerWorld = Camera::PixelsPerUnit() / Canvas::Scale();
        m_rectTransform->SetAnchoredPosition(m_rectTransform->AnchoredPosition() + d * unitsPerWorld);
    }
    m_lastPointerPosition = {event.position.x, event.position.y, 0};
}

}  // namespace skew
