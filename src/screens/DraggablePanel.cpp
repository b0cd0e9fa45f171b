#include "screens/DraggablePanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

namespace skew {
namespace {

// Every panel that can be dragged, in the order they came to life, for the summary.
// Never destroyed: a scene may outlive the statics at exit.
std::vector<DraggablePanel*>& Panels() {
    static auto* panels = new std::vector<DraggablePanel*>();
    return *panels;
}

// A move that would take the centre off the screen along one axis, or further off, ends at the
// edge; a move back towards the screen is always taken.
float KeptOnScreen(float before, float after, float limit) {
    if (after < 0 && after < before) return std::min(before, 0.0f);
    if (after > limit && after > before) return std::max(before, limit);
    return after;
}

}  // namespace

void DraggablePanel::OnCreate() {
    Panels().push_back(this);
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

void DraggablePanel::OnDestroy() { std::erase(Panels(), this); }

void DraggablePanel::OnStart() { m_rectTransform = GetComponent<RectTransform>(); }

void DraggablePanel::OnBeginDrag(const PointerEvent& event) {
    m_lastPointerPosition = {event.position.x, event.position.y, 0};
}

void DraggablePanel::OnDrag(const PointerEvent& event) {
    const Vec2 now = Camera::ScreenToWorld(event.position);
    const Vec2 before = Camera::ScreenToWorld({m_lastPointerPosition.x, m_lastPointerPosition.y});
    const Vec2 d = now - before;
    if (d.Length() < 1 && m_rectTransform) {
        // The panel's world position is its centre on the screen; a world unit there is
        // PixelsPerUnit screen pixels, and Canvas::Scale() of those make one unit of its
        // anchored position (its parents are neither scaled nor turned).
        const Vec2 centre = m_rectTransform->LocalToScreen({0, 0});
        const Vec2 wanted = centre + d * Camera::PixelsPerUnit();
        const Vec2 kept{KeptOnScreen(centre.x, wanted.x, static_cast<float>(Screen::Width())),
                        KeptOnScreen(centre.y, wanted.y, static_cast<float>(Screen::Height()))};
        m_rectTransform->SetAnchoredPosition(m_rectTransform->AnchoredPosition() + (kept - centre) / Canvas::Scale());
    }
    m_lastPointerPosition = {event.position.x, event.position.y, 0};
}

void DraggablePanel::AppendSummary(std::ostream& json) {
    json << "[";
    bool first = true;
    for (const DraggablePanel* panel : Panels()) {
        const RectTransform* rect = panel->GetComponent<RectTransform>();
        if (!rect || !panel->IsActiveAndEnabled()) continue;
        const Vec2 at = Camera::ScreenToWorld(rect->LocalToScreen({0, 0}));
        std::string entry;
        AppendJsonString(entry, panel->Object().Name());
        json << (first ? "" : ",") << "{\"name\":" << entry << ",\"x\":";
        entry.clear();
        AppendJsonNumber(entry, at.x);
        json << entry << ",\"y\":";
        entry.clear();
        AppendJsonNumber(entry, at.y);
        json << entry << "}";
        first = false;
    }
    json << "]";
}

}  // namespace skew
