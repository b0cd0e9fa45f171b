#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace skew {

// The root of a user interface. Controls are laid out on a 1024 x 768 reference canvas that is
// scaled uniformly to fit the screen, so nothing designed for it is ever cut off; on a wider
// screen the canvas grows wider (and on a taller one taller), which is what anchors to the
// screen edges are for. Every canvas covers the whole screen, whatever its place in the
// hierarchy. Canvases with a higher sorting order draw over those with a lower one; equal
// ones follow the scene order.
// Template field: sortingOrder.
class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{1024, 768};

    static float Scale();  // screen pixels per reference unit
    static Vec2 Size();    // the screen in reference units

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    void ApplyTemplateFields(const TemplateFields& fields) override;

private:
    int m_sortingOrder = 0;
};

}  // namespace skew
