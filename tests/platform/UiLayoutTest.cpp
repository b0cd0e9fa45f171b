/*
 * Checks where RectTransform puts elements on the screen and how it maps points between the screen
 * and an element. The fixture gives a 1024 x 768 screen one canvas that has a rectangle of its
 * own, and Element hangs rectangles below it or below each other. The tests then change anchors,
 * parents, rotation, scale or the global screen size and ask for the rectangle or a hit again,
 * with no frame run in between.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponentTypes.h"

namespace skew {
namespace {

// The tolerance absorbs float rounding from scales such as 1080 / 768, which would defeat an exact
// comparison.
void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class UiLayoutTest : public ::testing::Test {
protected:
    UiLayoutTest() : scene(engine.LoadEmptyScene()), canvas(scene.CreateObject("Canvas")) {
        Screen::SetSize(1024, 768);
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
    }
    ~UiLayoutTest() override { Screen::SetSize(1024, 768); }

    // Anchors are fractions of the parent's rectangle. The size is added to the span between them,
    // and the pivot is the point of the element that the position moves. Between anchors 0 and 1
    // on a canvas 1024 wide, a size of -40 gives a width of 984; with the pivot at 0.5 that leaves
    // 20 free on each side.
    RectTransform& Element(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size,
                           GameObject* parent = nullptr) {
        auto& element =
            scene.CreateObject("Element", parent ? parent : &canvas).AddComponent<RectTransform>();
        element.SetAnchors(anchorMin, anchorMax);
        element.SetPivot(pivot);
        element.SetAnchoredPosition(position);
        element.SetSizeDelta(size);
        return element;
    }

    Engine engine;
    Scene& scene;
    GameObject& canvas;
};

TEST_F(UiLayoutTest, ReferenceCanvasFitsTheScreenAndAnchorsFollowItsEdges) {
    struct Screen_ {
        const char* name;
        int width, height;
        float scale;
    };
    const Screen_ screens[] = {
        {"4:3 at reference size", 1024, 768, 1},
        {"4:3 doubled", 2048, 1536, 2},
        {"16:9", 1920, 1080, 1080 / 768.0f},
        {"5:4 is fitted by its width", 1280, 1024, 1.25f},
    };
    for (const Screen_& s : screens) {
        Screen::SetSize(s.width, s.height);
        // The smaller of width / 1024 and height / 768 is the scale, so the reference area fits
        // both ways. For 1280 x 1024 these are 1.25 and about 1.33, hence 1.25.
        EXPECT_FLOAT_EQ(Canvas::Scale(), s.scale) << s.name;
        // Expected rectangles are in pixels: units are multiplied by k, while the screen's edges
        // come from w and h directly.
        const float w = static_cast<float>(s.width), h = static_cast<float>(s.height), k = s.scale;
        // A side panel pinned to the right edge, centred in height.
        ExpectRectNear(Element({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, {200, 100}).ScreenRect(),
                       {w - 200 * k, h / 2 - 50 * k, 200 * k, 100 * k},
                       std::string(s.name) + ": right panel");
        // A button 10 units in from the top-left corner.
        ExpectRectNear(Element({0, 1}, {0, 1}, {0, 1}, {10, -10}, {80, 40}).ScreenRect(),
                       {10 * k, h - 50 * k, 80 * k, 40 * k}, std::string(s.name) + ": top-left button");
        // A bar stretched along the bottom with a margin of 20 each side.
        ExpectRectNear(Element({0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-40, 30}).ScreenRect(),
                       {20 * k, 5 * k, w - 40 * k, 30 * k}, std::string(s.name) + ": bottom bar");
        // The canvas itself covers the screen.
        ExpectRectNear(canvas.GetComponent<RectTransform>()->ScreenRect(), {0, 0, w, h},
                       std::string(s.name) + ": canvas");
    }
}

TEST_F(UiLayoutTest, CanvasFillsTheScreenWhateverItsOwnFieldsSay) {
    auto& own = *canvas.GetComponent<RectTransform>();
    own.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    own.SetSizeDelta({10, 10});
    own.SetAnchoredPosition({300, 300});
    // Rotation is ignored along with the anchors, size and position set above.
    canvas.SetLocalRotation(45);
    ExpectRectNear(own.ScreenRect(), {0, 0, 1024, 768}, "canvas");
}

TEST_F(UiLayoutTest, ChildrenArePlacedInTheirParentAndMoveWithIt) {
    RectTransform& panel = Element({0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 300});
    // The panel's top-right corner is at (500, 350). Ten units in from there the child's corner is
    // at (490, 340), and its size of 50 x 20 puts its bottom left at (440, 320).
    RectTransform& child = Element({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, &panel.Object());
    ExpectRectNear(child.ScreenRect(), {440, 320, 50, 20}, "top right of the panel");
    // The child itself is left alone; its rectangle has to follow the panel by (-100, -50).
    panel.SetAnchoredPosition({0, 0});
    ExpectRectNear(child.ScreenRect(), {340, 270, 50, 20}, "after the panel moved");
    // A plain object between them changes nothing: the nearest rectangle is the parent.
    GameObject& group = scene.CreateObject("Group", &panel.Object());
    // The group has no RectTransform, so the search for a parent rectangle has to go past it to
    // the panel.
    child.Object().SetParent(&group, false);
    EXPECT_EQ(child.ParentRect(), &panel);
    ExpectRectNear(child.ScreenRect(), {340, 270, 50, 20}, "through a plain object");
}

TEST_F(UiLayoutTest, HitTestFollowsRotationAndScale) {
    // A thin bar 200 x 20 centred at (512, 384), stood upright by a quarter turn.
    RectTransform& bar = Element({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 20});
    struct Case {
        const char* what;
        float rotation;
        Vec3 scale;
        Vec2 point;
        bool hit;
    };
    // At 45 degrees the point (572, 444) is about 85 from the centre along the bar, inside its
    // half length of 100. The point (572, 324) is as far across it, where the half thickness is
    // 10. Halved, the bar reaches 50 to each side: 570 is 58 out and misses, 540 is 28 out and
    // hits.
    const Case cases[] = {
        {"flat, along its length", 0, {1, 1, 1}, {592, 384}, true},
        {"flat, above it", 0, {1, 1, 1}, {512, 464}, false},
        {"upright, along its length", 90, {1, 1, 1}, {512, 464}, true},
        {"upright, where its end was", 90, {1, 1, 1}, {592, 384}, false},
        {"tilted, on its diagonal", 45, {1, 1, 1}, {512 + 60, 384 + 60}, true},
        {"tilted, inside its upright bounds only", 45, {1, 1, 1}, {512 + 60, 384 - 60}, false},
        {"halved, beyond the new end", 0, {0.5f, 1, 1}, {570, 384}, false},
        {"halved, within the new end", 0, {0.5f, 1, 1}, {540, 384}, true},
        {"scaled to nothing", 0, {0, 1, 1}, {512, 384}, false},
    };
    for (const Case& c : cases) {
        // One bar serves all cases, so both values are set each time and nothing carries over from
        // the case before.
        bar.Object().SetLocalRotation(c.rotation);
        bar.Object().SetLocalScale(c.scale);
        EXPECT_EQ(bar.ContainsScreenPoint(c.point), c.hit) << c.what;
    }
    // This relies on the last case in the table, which leaves the bar with a scale of 0 in x. A
    // row added after it would break the check.
    EXPECT_FALSE(bar.ScreenToLocal({512, 384})) << "no way back from a degenerate element";
}

TEST_F(UiLayoutTest, ScreenAndLocalPointsMapBothWays) {
    RectTransform& panel = Element({0, 0}, {0, 0}, {0, 0}, {200, 100}, {300, 300});
    panel.Object().SetLocalRotation(30);
    // Unequal scaling above a turned child skews it, so the way back cannot be had from one angle
    // and two scales; it takes the inverse of the whole transform.
    panel.Object().SetLocalScale({2, 0.5f, 1});
    RectTransform& child =
        Element({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 0}, {40, 40}, &panel.Object());
    child.Object().SetLocalRotation(-75);
    // The pivot itself, a point inside, and a corner of the 40 x 40 element, whose local points
    // count from the pivot at its centre.
    for (Vec2 local : {Vec2{0, 0}, Vec2{13, -7}, Vec2{-20, 20}}) {
        const auto back = child.ScreenToLocal(child.LocalToScreen(local));
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, local.x, 1e-3f);
        EXPECT_NEAR(back->y, local.y, 1e-3f);
    }
}

TEST_F(UiLayoutTest, TemplateFieldsPlaceTheElement) {
    // Must come before Instantiate, which finds the component type by its name in the template.
    RegisterUiComponentTypes();
    ObjectTemplate description;
    description.name = "Badge";
    description.With("RectTransform", {{"anchorMin", Vec2{1, 0}},
                                       {"anchorMax", Vec2{1, 0}},
                                       {"pivot", Vec2{1, 0}},
                                       {"anchoredPosition", Vec2{-4, 6}},
                                       {"sizeDelta", Vec2{64, 32}}});
    auto* badge = scene.Instantiate(description, {}, 0, &canvas).GetComponent<RectTransform>();
    ASSERT_NE(badge, nullptr);
    // The right edge is 4 in from the screen's, at 1020, and the width of 64 puts the left edge at
    // 956, which is 1024 - 68.
    ExpectRectNear(badge->ScreenRect(), {1024 - 68, 6, 64, 32}, "badge");
}

}  // namespace
}  // namespace skew
