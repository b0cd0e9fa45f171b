/*
 * Fits the reference canvas to the screen by the tighter of the two ratios: at 2048 x 768 pixels
 * the scale is min(2, 1) = 1, so the canvas measures 2048 x 768 units.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Template.h"

namespace skew {

float Canvas::Scale() {
    return std::min(static_cast<float>(Screen::Width()) / kReferenceSize.x,
                    static_cast<float>(Screen::Height()) / kReferenceSize.y);
}

Vec2 Canvas::Size() {
    const float scale = Scale();
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

void Canvas::ApplyTemplateFields(const TemplateFields& fields) {
    m_sortingOrder = fields.Get<int>("sortingOrder", m_sortingOrder);
}

}  // namespace skew
