#pragma once
#include <ostream>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace skew {

class RectTransform;
struct PointerEvent;

// Lets the player drag a UI panel with a finger; a jump of a world unit or more in one drag
// event moves nothing. The panel's centre stays on the screen, so that what is left of it can
// always be taken back (a card dragged wholly away would take its buttons with it). Put it on
// a child of a sliding panel, not on the sliding panel itself: the slide sets its parent's
// height every frame and the drag moves the child within it.
class DraggablePanel : public Component {
public:
    Ref<RectTransform> m_rectTransform;
    Vec3 m_lastPointerPosition;

    void OnBeginDrag(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);

    // The active draggable panels as a JSON array of {"name", "x", "y"}: their centres in world
    // units, as the input script gives positions.
    static void AppendSummary(std::ostream& json);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace skew
