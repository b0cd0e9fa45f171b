#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace skew {

class PointerReceiver;
class RectTransform;

// Sends the pointer (touch 0) to the UI each frame, during the input phase: add it after the
// input back end, so it sees the frame's events. A press goes to the control under the
// pointer, the release to the same one, a click when the release is over it too and no drag
// came between; a drag begins once the pointer moves kDragThreshold pixels (at once for a
// slider). Other fingers only press and release the control under them (a reset needs two
// buttons held at once); the game reads them for itself as well. The headless script's clicks press and release the
// active button of that object name, wherever it is on the screen; "Parent/Name" picks among buttons of
// one name by the names of their parents.
class UiSystem : public EngineSystem {
public:
    static constexpr float kDragThreshold = 8;  // screen pixels

    // Every element under the point that catches the pointer, topmost first: those with a
    // Graphic that is a raycast target or with a control, under an enabled canvas.
    static std::vector<RectTransform*> RaycastAll(Scene& scene, Vec2 screenPoint);
    // Whether the running scene's UI covers the point (a press there is not the world's).
    static bool IsOverUi(Vec2 screenPoint);

    void PollInput(Engine& engine) override;
    void OnSceneUnloading(Engine&, Scene&) override;

private:
    void ClickByName(Scene& scene, const std::string& name);
    void Press(Scene& scene, Vec2 position);
    void Move(Vec2 position);
    void Release(Scene& scene, Vec2 position, bool cancelled);
    void Reset();
    // Fingers other than the pointer press and release controls, as a second button held at once
    // needs; clicks and drags stay the pointer's.
    void PollOtherFingers(Scene& scene, const std::vector<Touch>& touches);

    bool m_down = false;
    bool m_dragging = false;
    bool m_dragged = false;  // a drag began during this press, so it is no click
    Ref<PointerReceiver> m_pressTarget;
    Ref<PointerReceiver> m_dragTarget;
    Vec2 m_pressPosition;
    Vec2 m_dragPosition;  // where the last drag event left the pointer
    std::map<int, Ref<PointerReceiver>> m_otherFingerTargets;  // by finger id
};

}  // namespace skew
