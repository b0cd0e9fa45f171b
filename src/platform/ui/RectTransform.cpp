/*
 * Computes where an element lies on the screen by walking up its parent rectangles. FrameOf() does
 * the work: it returns the element's rectangle in its own units, together with the mapping from
 * those units to pixels. The public methods apply that mapping to points and corners, or invert it
 * to bring a screen point back. Only the links to the parent and the canvas are cached, so each
 * geometry call repeats the walk.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/ui/Canvas.h"

namespace skew {
namespace {

// Maps a point p to linear * p + offset, the columns of linear being x and y.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 offset;

    Vec2 Apply(Vec2 p) const { return x * p.x + y * p.y + offset; }
    // The inner columns are directions and pass through the linear part alone; only the inner
    // offset is a point and also takes this offset.
    Affine Then(const Affine& inner) const {  // this after inner
        return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, Apply(inner.offset)};
    }
    std::optional<Vec2> Invert(Vec2 p) const {
        // Cramer's rule. With columns (2, 0) and (0, 2) and offset (10, 0), the point (30, 20)
        // gives d = (20, 20) and determinant 4, hence (40 / 4, 40 / 4) = (10, 10).
        const float determinant = Cross(x, y);
        // A scale of zero on either axis flattens the plane to a line or a point, which has no
        // inverse.
        if (std::abs(determinant) < 1e-12f) return std::nullopt;
        const Vec2 d = p - offset;
        return Vec2{Cross(d, y) / determinant, Cross(x, d) / determinant};
    }
};

// An element's rectangle in its own units and the way from those units to the screen.
struct Frame {
    Rect rect;
    Affine toScreen;
};

Frame ScreenFrame() {
    const float scale = Canvas::Scale();
    const Vec2 size = Canvas::Size();
    return {{0, 0, size.x, size.y}, {{scale, 0}, {0, scale}, {}}};
}

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Recurses up to the nearest canvas or the topmost rectangle. Along one axis, in a parent from 0
// to 1024 with both anchors at 0.5, sizeDelta 100, pivot 0.5 and anchoredPosition 20: the anchors
// meet at 512, the size is 0 + 100, the pivot lands at 532, and the unscaled element spans 482 to
// 582.
Frame FrameOf(const RectTransform& element) {
    if (element.HasCanvas()) return ScreenFrame();
    const RectTransform* parentRect = element.ParentRect();
    const Frame parent = parentRect ? FrameOf(*parentRect) : ScreenFrame();
    const Vec2 parentMin{parent.rect.x, parent.rect.y};
    const Vec2 parentMax{parent.rect.x + parent.rect.width, parent.rect.y + parent.rect.height};
    const Vec2 anchorMin = Lerp(parentMin, parentMax, element.AnchorMin());
    const Vec2 anchorMax = Lerp(parentMin, parentMax, element.AnchorMax());
    const Vec2 size = anchorMax - anchorMin + element.SizeDelta();
    const Vec2 pivot = element.Pivot();
    const Vec2 placed = Lerp(anchorMin, anchorMax, pivot) + element.AnchoredPosition();

    const GameObject& object = element.Object();
    const Vec3 scale = object.LocalScale();
    // The scale is applied before the rotation, so it acts along the element's own axes. It goes
    // into the mapping and not into the size, so LocalRect() ignores it while children inherit it.
    const Vec2 turnedX = Rotate({scale.x, 0}, object.LocalRotation());
    const Vec2 turnedY = Rotate({0, scale.y}, object.LocalRotation());
    // The rectangle starts at minus pivot times size, which puts the origin of the element's units
    // on the pivot; turning and scaling therefore leave the pivot in place.
    return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
            parent.toScreen.Then(Affine{turnedX, turnedY, placed})};
}

void CornersOf(const Affine& toScreen, const Rect& r, Vec2 (&corners)[4]) {
    corners[0] = toScreen.Apply({r.x, r.y});
    corners[1] = toScreen.Apply({r.x + r.width, r.y});
    corners[2] = toScreen.Apply({r.x + r.width, r.y + r.height});
    corners[3] = toScreen.Apply({r.x, r.y + r.height});
}

}  // namespace

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
}

void RectTransform::FindLinks() const {
    if (!StructureChangedSince(m_linksSeen)) return;
    m_hasCanvas = GetComponent<Canvas>() != nullptr;
    m_parentRect = nullptr;
    // Ancestors without a RectTransform are passed over, and their own position, rotation and
    // scale do not enter the result.
    for (GameObject* object = Object().Parent(); object && !m_parentRect; object = object->Parent())
        m_parentRect = object->GetComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    FindLinks();
    return m_parentRect;
}

bool RectTransform::HasCanvas() const {
    FindLinks();
    return m_hasCanvas;
}

Rect RectTransform::LocalRect() const { return FrameOf(*this).rect; }

Vec2 RectTransform::LocalToScreen(Vec2 local) const { return FrameOf(*this).toScreen.Apply(local); }

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screen) const {
    return FrameOf(*this).toScreen.Invert(screen);
}

void RectTransform::ScreenCorners(Vec2 (&corners)[4]) const {
    const Frame frame = FrameOf(*this);
    CornersOf(frame.toScreen, frame.rect, corners);
}

void RectTransform::ScreenCornersOf(const Rect& local, Vec2 (&corners)[4]) const {
    CornersOf(FrameOf(*this).toScreen, local, corners);
}

Rect RectTransform::ScreenRect() const {
    Vec2 corners[4];
    ScreenCorners(corners);
    // A turned element can have any of its corners outermost, so all four are compared.
    Vec2 low = corners[0], high = corners[0];
    for (Vec2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Frame frame = FrameOf(*this);
    // The test is made in the element's own units, so a turned element is hit by its true shape
    // and not by the larger ScreenRect(). One that cannot be inverted contains no point.
    const std::optional<Vec2> local = frame.toScreen.Invert(screen);
    return local && frame.rect.Contains(*local);
}

void RectTransform::ApplyTemplateFields(const TemplateFields& fields) {
    m_anchorMin = fields.Get<Vec2>("anchorMin", m_anchorMin);
    m_anchorMax = fields.Get<Vec2>("anchorMax", m_anchorMax);
    m_anchoredPosition = fields.Get<Vec2>("anchoredPosition", m_anchoredPosition);
    m_sizeDelta = fields.Get<Vec2>("sizeDelta", m_sizeDelta);
    m_pivot = fields.Get<Vec2>("pivot", m_pivot);
}

}  // namespace skew
