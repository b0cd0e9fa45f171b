/*
 * Plays touches and scripted clicks through whole engine frames and checks what buttons, sliders
 * and drag handlers report. Frame hands a function to the ScriptedFeed, which applies it to the
 * Input; the UiSystem then finds the elements under the pointer and calls their listeners, which
 * append to the event list that the tests compare. The feed is added to the engine before the
 * UiSystem so that input is there when the UI looks. The slider and drag fixtures build on the
 * pointer fixture and add listeners of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace skew {
namespace {

// Stands in for the input back end: feeds the frame's events before the UI looks.
struct ScriptedFeed : EngineSystem {
    std::function<void(Input&)> events;
    void PollInput(Engine& engine) override {
        if (events) events(engine.GetInput());
        // Input is given for one frame only; a function left in place would press or release again
        // on the next one.
        events = nullptr;
    }
};

class UiPointerTest : public ::testing::Test {
protected:
    UiPointerTest() {
        Screen::SetSize(1024, 768);
        auto feed = std::make_unique<ScriptedFeed>();
        // The engine takes ownership of the feed on the next line. This plain pointer remains for
        // Frame to use and is good for as long as the engine keeps the system.
        m_feed = feed.get();
        engine.AddSystem(std::move(feed));
        engine.AddSystem(std::make_unique<UiSystem>());
        scene = &engine.LoadEmptyScene();
        canvas = &scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // An element with an image, by its bottom-left corner and size in reference units.
    GameObject& Element(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject& object = scene->CreateObject(name, parent ? parent : canvas);
        auto& rect = object.AddComponent<RectTransform>();
        // Zero anchors and pivot make r the corner and size directly, with the corner counted from
        // the parent's.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({r.x, r.y});
        rect.SetSizeDelta({r.width, r.height});
        // The image is what a raycast finds here; it is a raycast target unless a test switches
        // that off.
        object.AddComponent<Image>();
        return object;
    }

    // Makes a button whose three events are written to the shared list as "name down", "name up"
    // and "name click". The name is captured by value because the listeners outlive this call.
    Button& RecordedButton(const std::string& name, Rect r, GameObject* parent = nullptr) {
        auto& button = Element(name, r, parent).AddComponent<Button>();
        button.onPointerDown.AddListener([this, name] { events.push_back(name + " down"); });
        button.onPointerUp.AddListener([this, name] { events.push_back(name + " up"); });
        button.onClick.AddListener([this, name] { events.push_back(name + " click"); });
        return button;
    }

    // Runs one frame of a sixtieth of a second with the given input, or with no input if called
    // without an argument.
    void Frame(std::function<void(Input&)> feed = nullptr) {
        m_feed->events = std::move(feed);
        engine.RunFrame(1 / 60.0f);
    }

    // The names of the elements hit, in the order RaycastAll returns them.
    std::vector<std::string> Names(Vec2 point) {
        std::vector<std::string> names;
        for (RectTransform* hit : UiSystem::RaycastAll(*scene, point)) names.push_back(hit->Object().Name());
        return names;
    }

    using Strings = std::vector<std::string>;
    Engine engine;
    // Pointers, since the scene and canvas are made in the constructor's body, once the systems
    // have been added.
    Scene* scene;
    GameObject* canvas;
    Strings events;

private:
    ScriptedFeed* m_feed;
};

TEST_F(UiPointerTest, RaycastFindsEveryElementUnderThePointTopmostFirst) {
    // Made first, but its canvas sorts above the other.
    GameObject& popupCanvas = scene->CreateObject("Popup Canvas");
    popupCanvas.AddComponent<Canvas>().SetSortingOrder(1);
    // Covers (0, 0) to (120, 120), so of the points tested below it takes part at (100, 100)
    // alone.
    Element("Popup", {0, 0, 120, 120}, &popupCanvas);

    GameObject& panel = Element("Panel", {0, 0, 400, 400});
    GameObject& button = Element("Button", {50, 50, 100, 100}, &panel);
    GameObject& label = scene->CreateObject("Label", &button);
    label.AddComponent<RectTransform>();
    label.AddComponent<Text>().SetText("no target by default");
    Element("Overlay", {90, 90, 20, 20});  // a later sibling of the panel draws over its children
    // Two ways of staying out of the result: this element is inactive, while the next is drawn but
    // is no raycast target.
    Element("Hidden", {0, 0, 400, 400}).SetActive(false);
    GameObject& blank = Element("Not a target", {0, 0, 400, 400});
    blank.GetComponent<Image>()->SetRaycastTarget(false);

    // The higher canvas comes first, then the later sibling, then the child before its parent. At
    // (140, 140) the point has left both the popup and the overlay, which ends at 110, but is
    // still on the button, which ends at 150.
    EXPECT_EQ(Names({100, 100}), (Strings{"Popup", "Overlay", "Button", "Panel"}));
    EXPECT_EQ(Names({140, 140}), (Strings{"Button", "Panel"}));
    EXPECT_EQ(Names({300, 300}), (Strings{"Panel"}));
    EXPECT_TRUE(Names({500, 500}).empty());
    EXPECT_TRUE(UiSystem::IsOverUi({300, 300}));
    EXPECT_FALSE(UiSystem::IsOverUi({500, 500}));

    // One canvas is hidden by disabling its component, the other by deactivating its object; both
    // have to take their elements out of the raycast.
    popupCanvas.GetComponent<Canvas>()->SetEnabled(false);
    canvas->SetActive(false);
    EXPECT_TRUE(Names({100, 100}).empty()) << "hidden canvases hide their elements";
}

TEST_F(UiPointerTest, ButtonEventsFollowThePointer) {
    // The first point is the middle of "Play", the second is over nothing, and the third is near
    // the corner of "Play", where its label lies.
    const Vec2 on{150, 150}, off{600, 600}, label{110, 110};
    struct Case {
        const char* what;
        // One function for each frame, run in order.
        std::vector<std::function<void(Input&)>> frames;
        Strings expected;
    };
    const Case cases[] = {
        {"press and release on it",
         {[&](Input& in) { in.TouchDown(0, on); }, [&](Input& in) { in.TouchUp(0, on); }},
         {"Play down", "Play up", "Play click"}},
        {"press and release within one frame",
         {[&](Input& in) {
             // Both touches arrive before the UI runs. A press judged by whether the finger is
             // down at that moment would be missed.
             in.TouchDown(0, on);
             in.TouchUp(0, on);
         }},
         {"Play down", "Play up", "Play click"}},
        {"released elsewhere",
         {[&](Input& in) { in.TouchDown(0, on); }, [&](Input& in) { in.TouchMove(0, off); },
          [&](Input& in) { in.TouchUp(0, off); }},
         {"Play down", "Play up"}},
        {"pressed elsewhere, released on it",
         {[&](Input& in) { in.TouchDown(0, off); }, [&](Input& in) { in.TouchMove(0, on); },
          [&](Input& in) { in.TouchUp(0, on); }},
         {}},
        {"through its label, which is a raycast target",
         {[&](Input& in) { in.TouchDown(0, label); }, [&](Input& in) { in.TouchUp(0, label); }},
         {"Play down", "Play up", "Play click"}},
        {"pressed on the other button, released on it",
         {[&](Input& in) {
              // This is the middle of "Other", which spans 400 to 500 across and 100 to 200 up.
              in.TouchDown(0, {450, 150});
          },
          [&](Input& in) { in.TouchMove(0, on); }, [&](Input& in) { in.TouchUp(0, on); }},
         {"Other down", "Other up"}},
        {"cancelled by a loss of focus",
         {[&](Input& in) { in.TouchDown(0, on); }, [&](Input& in) { in.ReleaseAll(); }},
         {"Play down", "Play up"}},
        {"a second finger presses and releases, but never clicks",
         {[&](Input& in) { in.TouchDown(1, on); }, [&](Input& in) { in.TouchUp(1, on); }},
         {"Play down", "Play up"}},
        {"two fingers hold two buttons at once",
         {[&](Input& in) { in.TouchDown(0, on); }, [&](Input& in) { in.TouchDown(1, {450, 150}); },
          [&](Input& in) { in.TouchUp(1, {450, 150}); }, [&](Input& in) { in.TouchUp(0, on); }},
         {"Play down", "Other down", "Other up", "Play up", "Play click"}},
        {"a second finger lifted off elsewhere releases the button it pressed",
         {[&](Input& in) { in.TouchDown(1, on); }, [&](Input& in) { in.TouchMove(1, off); },
          [&](Input& in) { in.TouchUp(1, off); }},
         {"Play down", "Play up"}},
        {"a second finger cancelled by a loss of focus",
         {[&](Input& in) { in.TouchDown(1, on); }, [&](Input& in) { in.ReleaseAll(); }},
         {"Play down", "Play up"}},
    };
    RecordedButton("Play", {100, 100, 100, 100});
    RecordedButton("Other", {400, 100, 100, 100});
    GameObject& text = scene->CreateObject("Label", scene->Find("Play"));
    text.AddComponent<RectTransform>().SetSizeDelta({40, 40});
    // As a target the label is the topmost hit and has no button itself, so the press must find
    // its way up to the parent.
    text.AddComponent<Text>().SetRaycastTarget(true);
    text.GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
    for (const Case& c : cases) {
        events.clear();
        for (const auto& feed : c.frames) Frame(feed);
        // A frame without input after the last step, so that an event delivered late or twice is
        // recorded with the case that caused it.
        Frame();
        EXPECT_EQ(events, c.expected) << c.what;
    }
}

TEST_F(UiPointerTest, ButtonThatIsNotInteractableSwallowsThePressAndFades) {
    Button& parent = RecordedButton("Parent", {0, 0, 400, 400});
    Button& child = RecordedButton("Child", {100, 100, 100, 100}, &parent.Object());
    // The child lies over the parent, so a press at (150, 150) would reach the parent if the child
    // let it through.
    child.SetInteractable(false);
    // No frame has run yet: the tint changes with the call itself.
    EXPECT_EQ(child.GetComponent<Image>()->StateTint(), Button::kDisabledTint);
    Frame([](Input& in) { in.TouchDown(0, {150, 150}); });
    Frame([](Input& in) { in.TouchUp(0, {150, 150}); });
    EXPECT_TRUE(events.empty()) << "neither the child nor the parent behind it";
    child.SetInteractable(true);
    // A default colour stands for no tint.
    EXPECT_EQ(child.GetComponent<Image>()->StateTint(), Color{});
}

TEST_F(UiPointerTest, PressedButtonDarkensUntilReleased) {
    Button& button = RecordedButton("Play", {100, 100, 100, 100});
    const Image& image = *button.GetComponent<Image>();
    Frame([](Input& in) { in.TouchDown(0, {150, 150}); });
    // The pressed state lasts between frames, until a release arrives.
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.StateTint(), Button::kPressedTint);
    Frame([](Input& in) { in.TouchUp(0, {150, 150}); });
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(image.StateTint(), Color{});
}

TEST_F(UiPointerTest, ScriptedClicksPressButtonsByName) {
    RecordedButton("Play", {100, 100, 100, 100});
    Element("Cover", {0, 0, 1024, 768});  // the script clicks through whatever covers it
    RecordedButton("Hidden", {300, 100, 100, 100}).Object().SetActive(false);
    RecordedButton("Locked", {500, 100, 100, 100}).SetInteractable(false);
    LogCapture log;
    log.SetQuiet(true);
    // Four clicks in one frame: the first goes through, and each of the others is refused with a
    // log line of its own and does not hold up those after it.
    Frame([](Input& in) { in.scriptedClicks = {"Play", "Nobody", "Hidden", "Locked"}; });
    // A scripted click delivers down, up and click within the single frame.
    EXPECT_EQ(events, (Strings{"Play down", "Play up", "Play click"}));
    EXPECT_TRUE(log.Contains("Nobody: no such button"));
    EXPECT_TRUE(log.Contains("Hidden: the button is hidden"));
    EXPECT_TRUE(log.Contains("Locked: the button is not interactable"));
    // An exact count shows that the click on the covered button left no message.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(engine.GetInput().scriptedClicks.empty()) << "the UI consumes them";
}

// The button that took a press hears its release, whatever became of it in between; it only gets no click.
TEST_F(UiPointerTest, EveryReleaseReachesTheButtonThatTookThePress) {
    struct Case {
        const char* what;
        int finger;
        // What happens to the button after its press and before its release.
        std::function<void(Button&)> meanwhile;
    };
    const Case cases[] = {
        {"pointer, button hidden", 0, [](Button& b) { b.Object().SetActive(false); }},
        {"pointer, parent hidden", 0, [](Button& b) { b.Object().Parent()->SetActive(false); }},
        {"pointer, made inert", 0, [](Button& b) { b.SetInteractable(false); }},
        {"second finger, button hidden", 1, [](Button& b) { b.Object().SetActive(false); }},
        {"second finger, parent hidden", 1, [](Button& b) { b.Object().Parent()->SetActive(false); }},
        {"second finger, made inert", 1, [](Button& b) { b.SetInteractable(false); }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because the cases leave the button or its parent hidden or
        // inert.
        GameObject& panel = Element("Panel", {0, 0, 400, 400});
        Button& button = RecordedButton("Reset", {100, 100, 100, 100}, &panel);
        events.clear();
        Frame([&](Input& in) { in.TouchDown(c.finger, {150, 150}); });
        // Applied between the two frames, so the UI has no frame to notice the change before the
        // release comes in.
        c.meanwhile(button);
        Frame([&](Input& in) { in.TouchUp(c.finger, {150, 150}); });
        EXPECT_EQ(events, (Strings{"Reset down", "Reset up"})) << c.what;
        // Removed at once, or the next case would have a second panel and a second "Reset" in the
        // same place.
        scene->DestroyImmediate(panel);
    }
}

// Several active buttons share a name; the names of their parents tell them apart.
TEST_F(UiPointerTest, ScriptedClicksNameTheParentsToPickOneOfSeveral) {
    GameObject& bar = Element("Bar", {0, 0, 1024, 100});
    GameObject& panel = Element("End Panel", {0, 200, 1024, 300});
    GameObject& inner = Element("Row", {0, 0, 300, 100}, &panel);
    // Both buttons record the same "Next" events, so an extra click listener marks which of them
    // was clicked.
    RecordedButton("Next", {0, 0, 100, 100}, &bar).onClick.AddListener([this] { events.push_back("bar"); });
    RecordedButton("Next", {0, 0, 100, 100}, &inner).onClick.AddListener([this] { events.push_back("panel"); });
    LogCapture log;
    log.SetQuiet(true);
    // A path has to name the direct parents without a gap. "End Panel/Next" skips "Row" and finds
    // nothing, "Row/Bar/Next" fails since "Bar" is not inside "Row", and "Bar/" has no button name
    // after the slash.
    const std::pair<const char*, Strings> cases[] = {
        {"Bar/Next", {"bar"}},          {"Row/Next", {"panel"}},  {"End Panel/Row/Next", {"panel"}},
        {"Next", {"panel"}},  // the topmost: made last
        {"End Panel/Next", {}},         {"Row/Bar/Next", {}},     {"Bar/", {}},
    };
    for (const auto& [name, expected] : cases) {
        events.clear();
        const std::string clicked = name;  // clang 14 cannot capture a structured binding
        Frame([&clicked](Input& in) { in.scriptedClicks = {clicked}; });
        // Keeps the marks alone and drops the "Next down", "Next up" and "Next click" entries.
        Strings pressed;
        for (const std::string& e : events)
            if (e == "bar" || e == "panel") pressed.push_back(e);
        EXPECT_EQ(pressed, expected) << name;
    }
    EXPECT_TRUE(log.Contains("End Panel/Next: no such button"));
}

TEST_F(UiPointerTest, ListenerMayDestroyTheButtonItIsCalledFrom) {
    Button& button = RecordedButton("Quit", {100, 100, 100, 100});
    // Added after the recording listener, so "Quit down" is written before the button goes. The
    // button, and with it the event being called, is destroyed in the middle of the call.
    button.onPointerDown.AddListener([this] { scene->DestroyImmediate(*scene->Find("Quit")); });
    Frame([](Input& in) { in.TouchDown(0, {150, 150}); });
    Frame([](Input& in) { in.TouchUp(0, {150, 150}); });
    // The release finds no button any more, so neither an up nor a click follows.
    EXPECT_EQ(events, (Strings{"Quit down"}));
    EXPECT_EQ(scene->Find("Quit"), nullptr);

    Button& again = RecordedButton("Again", {100, 100, 100, 100});
    // The same for the last of the three events that a scripted click delivers.
    again.onClick.AddListener([this] { scene->DestroyImmediate(*scene->Find("Again")); });
    Frame([](Input& in) { in.scriptedClicks = {"Again"}; });
    EXPECT_EQ(events.back(), "Again click");
}

// A slider 200 units long from x = 100 to 300, with values 0 to 10, so 20 units of travel make a
// step of 1. Value changes go to their own list, while the start and end of a drag join the shared
// event list.
class UiSliderTest : public UiPointerTest {
protected:
    UiSliderTest() : slider(Element("Volume", {100, 100, 200, 20}).AddComponent<Slider>()) {
        // Set before the listener is added, so a change of value caused by the new range would not
        // be recorded.
        slider.SetRange(0, 10);
        slider.onValueChanged.AddListener([this](float value) { values.push_back(value); });
        slider.onBeginDrag.AddListener([this] { events.push_back("begin"); });
        slider.onEndDrag.AddListener([this] { events.push_back("end"); });
    }
    Slider& slider;
    std::vector<float> values;
};

TEST_F(UiSliderTest, DraggingAlongTheSliderSetsTheValue) {
    // A slider starts dragging on the press, without a threshold, and takes the value there: (150
    // - 100) / 200 * 10 = 2.5.
    Frame([](Input& in) { in.TouchDown(0, {150, 110}); });
    EXPECT_TRUE(slider.IsDragging());
    Frame([](Input& in) { in.TouchMove(0, {250, 160}); });  // off the slider across: only x counts
    // Past the right end the value stops at the maximum.
    Frame([](Input& in) { in.TouchMove(0, {900, 110}); });
    Frame([](Input& in) { in.TouchMove(0, {900, 300}); });  // no change, no call
    // The release brings a new position, and that still sets a value: left of the slider gives 0.
    Frame([](Input& in) { in.TouchUp(0, {0, 110}); });
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10, 0}));
    EXPECT_EQ(events, (Strings{"begin", "end"}));
    EXPECT_FALSE(slider.IsDragging());
}

TEST_F(UiSliderTest, DirectionDecidesWhichWayTheValueGrows) {
    struct Case {
        Slider::Direction direction;
        Rect rect;
        Vec2 press;
        float value;
    };
    // Every press is 50 along a length of 200, a quarter of the way. Counted from the other end it
    // is three quarters, hence 7.5.
    const Case cases[] = {
        {Slider::Direction::LeftToRight, {100, 100, 200, 20}, {150, 110}, 2.5f},
        {Slider::Direction::RightToLeft, {100, 100, 200, 20}, {150, 110}, 7.5f},
        {Slider::Direction::BottomToTop, {100, 100, 20, 200}, {110, 150}, 2.5f},
        {Slider::Direction::TopToBottom, {100, 100, 20, 200}, {110, 150}, 7.5f},
    };
    for (const Case& c : cases) {
        auto& rect = *slider.GetComponent<RectTransform>();
        // The size is enough, as all the rectangles in the table start at the corner the slider
        // already has.
        rect.SetSizeDelta({c.rect.width, c.rect.height});
        slider.SetDirection(c.direction);
        Frame([&](Input& in) { in.TouchDown(0, c.press); });
        Frame([&](Input& in) { in.TouchUp(0, c.press); });
        EXPECT_FLOAT_EQ(slider.Value(), c.value) << static_cast<int>(c.direction);
    }
}

TEST_F(UiSliderTest, TurnedSliderFollowsItsOwnAxis) {
    auto& rect = *slider.GetComponent<RectTransform>();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({500, 400});
    slider.Object().SetLocalRotation(90);  // now runs from (500, 300) up to (500, 500)
    // 150 of 200 units up from the slider's start, so 0.75 * 10 = 7.5. Measured along the screen's
    // x instead, the point would be in the middle.
    Frame([](Input& in) { in.TouchDown(0, {500, 450}); });
    Frame([](Input& in) { in.TouchUp(0, {500, 450}); });
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
}

TEST_F(UiSliderTest, ValueStaysInRangeAndMovesFillAndHandle) {
    GameObject& fill = scene->CreateObject("Fill", &slider.Object());
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.SetAnchors({0, 0}, {1, 1});
    GameObject& handle = scene->CreateObject("Handle", &slider.Object());
    auto& handleRect = handle.AddComponent<RectTransform>();
    slider.SetFillRect(&fillRect);
    slider.SetHandleRect(&handleRect);

    slider.SetValue(2.5f);
    EXPECT_EQ(fillRect.AnchorMin(), Vec2(0, 0));
    // 2.5 of 10 is a quarter, which becomes the fill's right anchor; the other anchor values stay
    // as they were set.
    EXPECT_EQ(fillRect.AnchorMax(), Vec2(0.25f, 1));
    // Both of the handle's x anchors take the same fraction, so it moves without being stretched.
    EXPECT_EQ(handleRect.AnchorMin().x, 0.25f);
    EXPECT_EQ(handleRect.AnchorMax().x, 0.25f);

    // The order matters: NaN is ignored and leaves the 10 that the case before it was limited to.
    const std::pair<float, float> cases[] = {{-5, 0}, {15, 10}, {NAN, 10}};
    for (const auto& [given, kept] : cases) {
        slider.SetValue(given);
        EXPECT_EQ(slider.Value(), kept) << given;
    }
    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.Value(), 3);
    values.clear();
    slider.SetValueWithoutNotify(6);
    // The silent call above has already stored 6, so this sets nothing new and the listener stays
    // quiet as well.
    slider.SetValue(6);
    EXPECT_TRUE(values.empty());

    LogCapture log;
    log.SetQuiet(true);
    // A range without extent is refused with one log line, and the old limits stay.
    slider.SetRange(5, 5);
    EXPECT_EQ(slider.MaxValue(), 10);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A band across the full width at the top of the screen, from y = 600 to 768. Its listeners note
// where the drag began and add up the deltas, so a test can compare the sum with the whole path.
class UiDragTest : public UiPointerTest {
protected:
    UiDragTest() : band(Element("Band", {0, 600, 1024, 168}).AddComponent<DragHandler>()) {
        band.onBeginDrag.AddListener([this](const PointerEvent& e) {
            events.push_back("begin");
            begunAt = e.position;
        });
        band.onDrag.AddListener([this](const PointerEvent& e) { moved += e.delta; });
        band.onEndDrag.AddListener([this](const PointerEvent&) { events.push_back("end"); });
    }
    DragHandler& band;
    Vec2 begunAt;
    Vec2 moved;
};

TEST_F(UiDragTest, DragBeginsPastTheThresholdAndReportsEveryMove) {
    Frame([](Input& in) { in.TouchDown(0, {100, 700}); });
    // A move of 4 stays below the threshold. The next one, about 22 from the press, is past it.
    Frame([](Input& in) { in.TouchMove(0, {104, 700}); });
    EXPECT_TRUE(events.empty()) << "a tremble is not a drag";
    Frame([](Input& in) { in.TouchMove(0, {120, 690}); });
    EXPECT_EQ(events, (Strings{"begin"}));
    EXPECT_EQ(begunAt, Vec2(100, 700)) << "the drag begins where the press did";
    Frame([](Input& in) { in.TouchMove(0, {300, 300}); });  // far off the band still drags it
    Frame([](Input& in) { in.TouchUp(0, {310, 280}); });
    EXPECT_EQ(events, (Strings{"begin", "end"}));
    // From (100, 700) to (310, 280). The sum includes the first 4 units, moved before the drag had
    // begun, and the last step, which came with the release.
    EXPECT_EQ(moved, Vec2(210, -420)) << "the deltas add up to the whole way";
    EXPECT_FALSE(band.IsDragging());
}

TEST_F(UiDragTest, DragCancelsTheClickOfAButtonOnTheBand) {
    // The band's corner is at (0, 600), so the button spans (100, 650) to (180, 730) and the press
    // below lands on it.
    RecordedButton("Shape", {100, 50, 80, 80}, &band.Object());  // (100, 650) on the screen
    Frame([](Input& in) { in.TouchDown(0, {140, 690}); });
    Frame([](Input& in) { in.TouchMove(0, {160, 690}); });
    // Released on the button again, where a press without a drag would have made a click.
    Frame([](Input& in) { in.TouchUp(0, {140, 690}); });
    // The button still hears its up, after the drag has begun and before it ends.
    EXPECT_EQ(events, (Strings{"Shape down", "begin", "Shape up", "end"}));
}

TEST_F(UiDragTest, FocusLossEndsTheDrag) {
    Frame([](Input& in) { in.TouchDown(0, {100, 700}); });
    Frame([](Input& in) { in.TouchMove(0, {200, 700}); });
    // No finger is lifted here: letting go of all input has to end the drag, and exactly once.
    Frame([](Input& in) { in.ReleaseAll(); });
    EXPECT_EQ(events, (Strings{"begin", "end"}));
}

}  // namespace
}  // namespace skew
