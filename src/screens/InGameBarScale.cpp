#include "screens/InGameBarScale.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/PointsManager.h"
#include "scenery/CloudsManager.h"

namespace skew {

float InGameBarScale::WantedScale() const {
    const float pointsPerUnit = Canvas::Scale() * Screen::PointsPerPixel();
    const float forFinger = kMinimumButtonPoints / (m_buttonHeight * pointsPerUnit);
    const float fits = Canvas::Size().x / m_contentWidth;
    return std::max(1.0f, std::min(forFinger, fits));
}

void InGameBarScale::OnUpdate() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float scale = WantedScale();
    // Stretched across its parent, the bar is the screen wide before its scale: narrower by the
    // scale, it is the screen wide after it.
    const float width = Canvas::Size().x;
    rect->SetSizeDelta({width / scale - width, m_barHeight});
    Object().SetLocalScale({scale, scale, 1});
    const float covered = m_barHeight * scale;
    if (Ref<PointsManager> points = PointsManager::GetInstance()) points->m_coveredAtBottom = covered;
    if (Ref<CloudsManager> clouds = CloudsManager::GetInstance()) clouds->m_coveredAtBottom = covered;
}

}  // namespace skew
