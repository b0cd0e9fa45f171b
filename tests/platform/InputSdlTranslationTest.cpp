/*
 * Hand-built SDL events go through TranslateSdlEvent into an Input, and the touches, pointer and
 * keys it then reports are compared with what the game should see. The builder functions make
 * single events, and the fixture plays them in frames on one Input, so within a test each frame
 * starts from the state the one before it left. Expected positions are in game pixels with y
 * counting up, while the events carry SDL's own coordinates. The wheel test leaves the fixture's
 * Input aside and runs a whole Engine, because there the result depends on two systems working in
 * turn.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/input/SdlEventTranslation.h"
#include "platform/input/SecondFingerEmulation.h"

namespace skew {
namespace {

// The event is zeroed first, so the fields not set here hold zero and not leftovers of the union.
// The defaults stand for a real mouse's left button; passing SDL_TOUCH_MOUSEID as `which` marks an
// event SDL derived from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger positions are fractions of the window from 0 to 1 with y down, unlike the mouse events,
// which carry pixels. The default device only has to differ from SDL_MOUSE_TOUCHID, which marks a
// finger SDL derived from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A non-zero `repeat` marks the event as the keyboard's auto-repeat of a key that is already down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

// Kept an aggregate so that the tables below can list touches as plain nested braces.
struct Expected {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
};

class InputSdlTranslationTest : public ::testing::Test {
protected:
    // The screen size is static and shared by the tests, so it is set anew for each one. The
    // expected positions below are worked out from 1024 x 768.
    InputSdlTranslationTest() { Screen::SetSize(1024, 768); }

    // One frame: the events arrive after the frame has begun, as from the window back end.
    void Frame(const std::vector<SDL_Event>& events) {
        // BeginFrame has to come before the events, since it ages the touches of the last frame.
        // An empty event list is therefore still a step: a touch that began turns stationary, and
        // one that ended drops out of the list.
        input.BeginFrame();
        for (const SDL_Event& event : events) TranslateSdlEvent(event, input);
    }

    // Touches are compared in list order, so the order in `expected` is part of the check. A wrong
    // count leaves this helper at once, which keeps the loop from indexing past the end of the
    // shorter list.
    void ExpectTouches(const std::vector<Expected>& expected, const char* what) {
        const auto& touches = input.CurrentTouches();
        ASSERT_EQ(touches.size(), expected.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(touches[i].fingerId, expected[i].fingerId) << what << ", touch " << i;
            EXPECT_EQ(touches[i].phase, expected[i].phase) << what << ", touch " << i;
            EXPECT_EQ(touches[i].position, expected[i].position) << what << ", touch " << i;
        }
    }

    Input input;
};

TEST_F(InputSdlTranslationTest, MouseAndFingersGoThroughThePhasesOverFrames) {
    using enum TouchPhase;
    // The steps run on one Input and build on each other, so they can't be reordered or taken out
    // singly. For the mouse, y 68 becomes 768 - 68 = 700. For the finger, (0.5, 0.25) becomes 0.5
    // * 1024 = 512 and 768 - 0.25 * 768 = 576.
    struct Step {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<Expected> touches;
    };
    // SDL's y counts down from the top of a 768 pixel screen; ours counts up from the bottom.
    const Step steps[] = {
        {"mouse down", {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 68)}, {{0, Began, {100, 700}}}},
        {"held still", {}, {{0, Stationary, {100, 700}}}},
        {"dragged", {MouseMotion(130, 168)}, {{0, Moved, {130, 600}}}},
        {"a finger joins",
         {Finger(SDL_FINGERDOWN, 555, 0.5f, 0.25f)},
         {{0, Stationary, {130, 600}}, {1, Began, {512, 576}}}},
        {"finger slides",
         {Finger(SDL_FINGERMOTION, 555, 0.75f, 0.25f)},
         {{0, Stationary, {130, 600}}, {1, Moved, {768, 576}}}},
        {"mouse released",
         {MouseButton(SDL_MOUSEBUTTONUP, 130, 168)},
         {{0, Ended, {130, 600}}, {1, Stationary, {768, 576}}}},
        {"finger lifted", {Finger(SDL_FINGERUP, 555, 0.75f, 0.5f)}, {{1, Ended, {768, 384}}}},
        {"nothing left", {}, {}},
    };
    // A lifted touch is listed for one more frame as Ended, which is why the mouse still appears
    // in the step that releases it and is gone in the next one.
    for (const Step& step : steps) {
        Frame(step.events);
        ExpectTouches(step.touches, step.what);
    }
}

// In a window of another shape than the game keeps, points count from the game's area in the
// middle: a 1024 x 1024 window holds a 4:3 area 128 pixels up from its bottom.
TEST_F(InputSdlTranslationTest, PointsCountFromTheGameAreaOfALetterboxedWindow) {
    // A square window is narrower than the lowest allowed ratio of 4:3, so the full width is used
    // and the height becomes 1024 / (4/3) = 768. The 256 pixels left over are split into two bars
    // of 128.
    Screen::SetAspectRange(4.0f / 3, 21.0f / 9);
    Screen::SetSize(1024, 1024);
    ASSERT_EQ(Screen::Height(), 768);
    // The mouse is 1024 - 200 = 824 pixels above the window's bottom and so 696 above the game
    // area's. The finger is halfway up the window, at 512, which gives 512 - 128 = 384.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), Finger(SDL_FINGERDOWN, 31, 0.5f, 0.5f)});
    ExpectTouches({{0, TouchPhase::Began, {100, 1024 - 200 - 128}}, {1, TouchPhase::Began, {512, 384}}},
                  "mouse and finger");
    // The aspect range is static too and the fixture's constructor resets only the size, so the
    // range has to be cleared here or it would reach into later tests.
    Screen::SetAspectRange(0, 0);
    Screen::SetSize(1024, 768);
}

TEST_F(InputSdlTranslationTest, PointerFollowsTheMouseWithoutAButtonAndReportsItsClicks) {
    // Hovering moves the pointer to 768 - 8 = 760 but makes no touch.
    Frame({MouseMotion(40, 8)});
    EXPECT_TRUE(input.CurrentTouches().empty());
    EXPECT_EQ(input.LastPointerPosition(), Vec2(40, 760));

    // With press and release in the same frame, the one touch shows only its last phase, Ended.
    // The press can then be seen only through PointerDownThisFrame.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 40, 8), MouseButton(SDL_MOUSEBUTTONUP, 40, 8)});
    EXPECT_TRUE(input.PointerDownThisFrame());
    EXPECT_TRUE(input.PointerUpThisFrame());
    ExpectTouches({{0, TouchPhase::Ended, {40, 760}}}, "click within a frame");
}

TEST_F(InputSdlTranslationTest, FirstFingerIsThePointerAndLaterOnesCountFromOne) {
    // The large SDL finger ids are mapped to small ones in order of arrival. The height 0.875
    // becomes 768 - 0.875 * 768 = 96.
    Frame({Finger(SDL_FINGERDOWN, 9001, 0.125f, 0.875f), Finger(SDL_FINGERDOWN, 9002, 0.25f, 0.875f)});
    ExpectTouches({{0, TouchPhase::Began, {128, 96}}, {1, TouchPhase::Began, {256, 96}}}, "two fingers");
    EXPECT_TRUE(input.PointerDownThisFrame());
    EXPECT_EQ(input.LastPointerPosition(), Vec2(128, 96));

    // While a finger is the pointer the mouse leaves it alone.
    Frame({MouseMotion(900, 10), MouseButton(SDL_MOUSEBUTTONDOWN, 900, 10)});
    ExpectTouches({{0, TouchPhase::Stationary, {128, 96}}, {1, TouchPhase::Stationary, {256, 96}}},
                  "mouse ignored");

    // The lift gets a frame of its own, so id 0 is free when the next two fingers land. Finger
    // 9002 still holds 1, so 9003 takes 0 and 9004 takes 2. The surviving touch stays first in the
    // list and the new ones follow it.
    Frame({Finger(SDL_FINGERUP, 9001, 0.125f, 0.875f)});
    Frame({Finger(SDL_FINGERDOWN, 9003, 0.375f, 0.875f), Finger(SDL_FINGERDOWN, 9004, 0.5f, 0.875f)});
    ExpectTouches({{1, TouchPhase::Stationary, {256, 96}},
                   {0, TouchPhase::Began, {384, 96}},
                   {2, TouchPhase::Began, {512, 96}}},
                  "freed ids are reused, lowest first");
}

TEST_F(InputSdlTranslationTest, FingerCancelledByFocusLossFreesItsId) {
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    input.ReleaseAll();  // the window lost focus; SDL sends no finger up
    Frame({});
    // The new finger has another SDL id, so it gets 0 only if the cancelled finger's claim on that
    // id was dropped.
    Frame({Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f)});
    ExpectTouches({{0, TouchPhase::Began, {512, 384}}}, "after cancel");
}

TEST_F(InputSdlTranslationTest, EventsSdlMadeUpOrWeDoNotUseAreDropped) {
    // The five events share one frame, so if any of them slipped through it would show in the
    // checks below.
    Frame({
        MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT,
                    SDL_TOUCH_MOUSEID),  // a finger, seen as a mouse
        MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), MouseMotion(20, 20, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),  // the mouse, seen as a finger
        Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f),                  // never went down
    });
    EXPECT_TRUE(input.CurrentTouches().empty());
    EXPECT_FALSE(input.PointerDownThisFrame());
    // The pointer still at its starting value shows that the mouse motion derived from a touch was
    // dropped as well.
    EXPECT_EQ(input.LastPointerPosition(), Vec2());
}

TEST_F(InputSdlTranslationTest, KeysMapToTheGameKeysAndRepeatsAreDropped) {
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_DELETE, Key::Delete},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_TAB, Key::Tab},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_SPACE, Key::Space},
        {SDLK_a, Key::A},
        {SDLK_d, Key::D},
        {SDLK_e, Key::E},
        {SDLK_f, Key::F},
        {SDLK_g, Key::G},
        {SDLK_h, Key::H},
        {SDLK_q, Key::Q},
        {SDLK_t, Key::T},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_F11, Key::F11},
        {SDLK_LALT, Key::LeftAlt},
        {SDLK_RALT, Key::RightAlt},
    };
    // Two codes can lead to one key, as Return and keypad Enter do, so each case ends with the key
    // released. Otherwise the next code for the same key would find it already held and not count
    // as a new press.
    for (const auto& [code, key] : cases) {
        Frame({KeyEvent(SDL_KEYDOWN, code)});
        EXPECT_TRUE(input.IsKeyWentDown(key)) << KeyName(key);
        Frame({KeyEvent(SDL_KEYDOWN, code, 1)});
        EXPECT_FALSE(input.IsKeyWentDown(key)) << KeyName(key) << " repeat";
        EXPECT_TRUE(input.IsKeyHeld(key)) << KeyName(key);
        Frame({KeyEvent(SDL_KEYUP, code)});
        EXPECT_FALSE(input.IsKeyHeld(key)) << KeyName(key);
    }
    // A code without a game key must leave no trace, or unmapped keys would all show up as one
    // held Key::Unknown.
    Frame({KeyEvent(SDL_KEYDOWN, SDLK_z)});
    EXPECT_FALSE(input.IsKeyHeld(Key::Unknown));
}

// The wheel reaches the engine's second-finger emulation and taps beside the pointer.
TEST_F(InputSdlTranslationTest, WheelNotchTapsASecondFingerThroughTheEngine) {
    // Hands the queued events to the engine's own Input when the engine polls, then clears them so
    // that later frames don't deliver them again.
    struct Feeder : EngineSystem {
        std::vector<SDL_Event> events;
        void PollInput(Engine& engine) override {
            for (const SDL_Event& event : events) TranslateSdlEvent(event, engine.GetInput());
            events.clear();
        }
    };
    Engine engine;
    auto feeder = std::make_unique<Feeder>();
    // The engine takes over ownership below, so a plain reference is kept for filling the queue.
    // It stays usable as long as the engine keeps the system.
    Feeder& feed = *feeder;
    engine.AddSystem(std::move(feeder));
    engine.AddSystem(std::make_unique<SecondFingerEmulation>());
    engine.LoadEmptyScene();

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // The flipped direction reverses the sign, so y = 1 counts as one notch backwards and the tap
    // lands to the left of the pointer, at 500 - kOffset.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling: the finger moved down
    // The button stays down through the three frames, so the mouse's touch remains at index 0 at
    // height 768 - 368 = 400, and is the one left at the end.
    feed.events = {MouseButton(SDL_MOUSEBUTTONDOWN, 500, 368), wheel};
    engine.RunFrame(1 / 60.0f);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, SecondFingerEmulation::kFingerId);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(500 - SecondFingerEmulation::kOffset, 400));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(Input::TouchCount(), 1);
}

}  // namespace
}  // namespace skew
