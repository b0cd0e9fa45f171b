#pragma once
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace skew {

// The rectangle of a UI element, in reference units (see Canvas), placed within the rectangle
// of the nearest ancestor that has one, or within the screen:
//   - the anchors (0..1 of the parent rectangle) fix the corners of the element to it: equal
//     anchors pin a point, different ones stretch with the parent;
//   - sizeDelta is what the size adds to the anchored span (the size itself for equal anchors);
//   - the pivot (0..1 of the element) sits anchoredPosition away from its place between the
//     anchors, and the element turns and scales about it with its object's local rotation
//     and scale.
// An object with a Canvas fills the screen whatever these say. Geometry is computed from the
// hierarchy on each call, so it always follows the screen size and the parents.
// Template fields: anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot (Vec2 each).
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vec2 anchor) { m_anchorMin = anchor; }
    void SetAnchorMax(Vec2 anchor) { m_anchorMax = anchor; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 position) { m_anchoredPosition = position; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 size) { m_sizeDelta = size; }
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot) { m_pivot = pivot; }

    RectTransform* ParentRect() const;  // the nearest ancestor's, or nullptr for the screen
    bool HasCanvas() const;             // on the same object
    Rect LocalRect() const;             // own units, the pivot at the origin
    Vec2 LocalToScreen(Vec2 local) const;
    // Nothing for an element scaled to nothing.
    std::optional<Vec2> ScreenToLocal(Vec2 screen) const;
    // Bottom left, bottom right, top right, top left, as turned on the screen: of the element,
    // or of a rectangle in its own units.
    void ScreenCorners(Vec2 (&corners)[4]) const;
    void ScreenCornersOf(const Rect& local, Vec2 (&corners)[4]) const;
    Rect ScreenRect() const;  // the upright bounds of the corners
    bool ContainsScreenPoint(Vec2 screen) const;

    void ApplyTemplateFields(const TemplateFields& fields) override;

private:
    void FindLinks() const;

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_anchoredPosition;
    Vec2 m_sizeDelta{100, 100};
    Vec2 m_pivot{0.5f, 0.5f};
    // Found through the hierarchy, again only after it changed.
    mutable uint64_t m_linksSeen = 0;
    mutable RectTransform* m_parentRect = nullptr;
    mutable bool m_hasCanvas = false;
};

}  // namespace skew
