#pragma once
#include <optional>

#include "platform/render/Renderer.h"

namespace skew {

class Canvas;
class RectTransform;

// Base of the UI elements that draw (Image, Text): a colour over the world, in the layer of
// their canvas, later siblings over earlier ones. It needs a RectTransform on its object and
// a Canvas above it; without them it draws nothing and says so once.
class Graphic : public Renderer {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Whether the pointer finds it (and so whatever control it belongs to).
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    // Set by a control to show its state (pressed, not interactable) over the colour.
    void SetStateTint(Color tint) { m_stateTint = tint; }
    Color StateTint() const { return m_stateTint; }

    Rect WorldBounds() const override;

protected:
    RectTransform* Element() const;
    // Over the world by canvas, then by place in the hierarchy; nothing outside an enabled canvas.
    std::optional<DrawKey> OverlayKey();
    Color DrawColor() const;  // colour, state tint and material colour together
    // color, raycastTarget and the renderer fields.
    void ApplyGraphicFields(const TemplateFields& fields);

private:
    void FindLinks() const;

    Color m_color;
    Color m_stateTint;
    bool m_raycastTarget = true;
    bool m_reportedMisplaced = false;
    // Found through the hierarchy, again only after it changed.
    mutable uint64_t m_linksSeen = 0;
    mutable Canvas* m_canvas = nullptr;
    mutable RectTransform* m_element = nullptr;
};

}  // namespace skew
