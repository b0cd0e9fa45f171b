#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "screens/DraggablePanel.h"

namespace skew {
namespace {

// A drag moves the panel with the finger; a jump of a world unit or more in one event moves
// nothing but is still taken as the new starting point.
TEST(DraggablePanelTest, FollowsTheFingerButNotItsJumps) {
    Screen::SetSize(1024, 768);
    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& object = scene.CreateObject("Panel", &canvas);
    auto& rect = object.AddComponent<RectTransform>();
    auto& panel = object.AddComponent<DraggablePanel>();
    engine.RunFrame(1 / 60.0f);
    const float pixelsPerUnit = Camera::PixelsPerUnit();
    const float unitsPerWorld = pixelsPerUnit / Canvas::Scale();

    panel.OnBeginDrag({{500, 400}, {}, {500, 400}});
    panel.OnDrag({{500 + 0.5f * pixelsPerUnit, 400}, {}, {500, 400}});  // half a world unit right
    EXPECT_NEAR(rect.AnchoredPosition().x, 0.5f * unitsPerWorld, 1e-3f);
    panel.OnDrag({{500 + 2.5f * pixelsPerUnit, 400}, {}, {500, 400}});  // a jump of two units
    EXPECT_NEAR(rect.AnchoredPosition().x, 0.5f * unitsPerWorld, 1e-3f);
    panel.OnDrag({{500 + 2.5f * pixelsPerUnit, 400 - 0.25f * pixelsPerUnit}, {}, {500, 400}});
    EXPECT_NEAR(rect.AnchoredPosition().y, -0.25f * unitsPerWorld, 1e-3f) << "from where the jump left it";
}

}  // namespace
}  // namespace skew
