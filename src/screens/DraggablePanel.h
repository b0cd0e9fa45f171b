#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace skew {

class RectTransform;
struct PointerEvent;

// Lets the player drag a UI panel with a finger; a jump of a world unit or more in one drag
// event moves nothing.
class DraggablePanel : public Component {
public:
    Ref<RectTransform> m_rectTransform;
    Vec3 m_lastPointerPosition;

    void OnBeginDrag(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace skew
