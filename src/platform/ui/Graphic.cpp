/*
 * Works out where a UI element sorts, what colour it ends up with and which part of the world it
 * covers. The canvas and rectangle this needs come from cached links, which Element() and
 * OverlayKey() refresh through FindLinks() before use.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HierarchyOrder.h"
#include "platform/ui/RectTransform.h"

namespace skew {

void Graphic::FindLinks() const {
    if (!StructureChangedSince(m_linksSeen)) return;
    m_canvas = Object().GetComponentInParent<Canvas>();
    m_element = GetComponent<RectTransform>();
}

RectTransform* Graphic::Element() const {
    FindLinks();
    return m_element;
}

std::optional<DrawKey> Graphic::OverlayKey() {
    FindLinks();
    const Canvas* canvas = m_canvas;
    if (!canvas || !m_element) {
        // The flag is not cleared again, so a misplaced element logs once rather than at every
        // draw.
        if (!m_reportedMisplaced) {
            m_reportedMisplaced = true;
            Log("UI: " + Object().Name() + " needs a RectTransform and a Canvas above it to be drawn");
        }
        return std::nullopt;
    }
    // A disabled canvas is an ordinary way to hide its elements, so nothing is logged.
    if (!canvas->IsEnabled()) return std::nullopt;
    return DrawKey{DrawList::kOverlayLayer + canvas->SortingOrder(), HierarchyOrder::Of(Object())};
}

Color Graphic::DrawColor() const {
    // The factors multiply channel by channel: a colour alpha of 0.8 under a state tint alpha of
    // 0.5 leaves 0.4.
    Color color{m_color.r * m_stateTint.r, m_color.g * m_stateTint.g, m_color.b * m_stateTint.b,
                m_color.a * m_stateTint.a};
    if (const auto& material = SharedMaterial()) {
        color = {color.r * material->color.r, color.g * material->color.g, color.b * material->color.b,
                 color.a * material->color.a};
    }
    return color;
}

Rect Graphic::WorldBounds() const {
    const RectTransform* element = Element();
    // Without a rectangle the bounds shrink to a point at the object's position.
    if (!element) {
        const Vec2 p = Object().Position().XY();
        return {p.x, p.y, 0, 0};
    }
    const Rect screen = element->ScreenRect();
    const Vec2 low = Camera::ScreenToWorld({screen.x, screen.y});
    const Vec2 high = Camera::ScreenToWorld({screen.x + screen.width, screen.y + screen.height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Graphic::ApplyGraphicFields(const TemplateFields& fields) {
    ApplyRendererFields(fields);
    m_color = fields.Get<Color>("color", m_color);
    m_raycastTarget = fields.Get<bool>("raycastTarget", m_raycastTarget);
}

}  // namespace skew
