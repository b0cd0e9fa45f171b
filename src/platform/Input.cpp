/*
 * Turns raw finger, mouse and key events into state that game code can read during one frame.
 * BeginFrame has to run first: it drops finished touches and clears the one-frame flags. The
 * feeding calls then change the touch list, the pointer fields and the key tables. The static
 * queries read the Input that the Engine holds. Finger 0 doubles as the pointer, and a finished
 * touch stays listed until the next BeginFrame, so readers can still see its last phase.
 */
#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Engine.h"

namespace skew {
namespace {
// Indexed by the value of Key, so the order here has to match the enum exactly.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kKeyNames{
    "Unknown", "Delete", "Backspace", "Tab", "Return", "Escape", "Space", "A", "D", "E", "F", "G", "H", "Q",
    "T", "Up", "Down", "Left", "Right", "F11", "LeftAlt", "RightAlt"};

const Input& Current() { return Engine::Get().GetInput(); }

// No finger or mouse means more than this many pixels off the screen. Past it the world positions made
// from it (a scripted drag to 1e38) overflow to infinity, and a block held there becomes NaN.
constexpr float kFarthestPixel = 1e5f;
Vec2 WithinReach(Vec2 position) {
    // NaN is tested first because every comparison with it is false, so std::clamp would hand it
    // straight back.
    const auto clamp = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kFarthestPixel, kFarthestPixel); };
    return {clamp(position.x), clamp(position.y)};
}
}  // namespace

Key KeyFromName(std::string_view name) {
    // Index 0 is skipped because the fallthrough already gives Key::Unknown, for the text
    // "Unknown" too.
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view KeyName(Key key) { return kKeyNames[static_cast<int>(key)]; }

bool Input::PointerWentDown() { return Current().m_pointerWentDown; }
bool Input::PointerIsDown() {
    const auto& touches = Current().m_touches;
    // A tap that starts and ends within one frame is not down here, though both PointerWentDown
    // and PointerReleased report it.
    return std::any_of(touches.begin(), touches.end(), [](const Touch& touch) {
        return touch.fingerId == 0 && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled;
    });
}
bool Input::PointerReleased() { return Current().m_pointerReleased; }
Vec2 Input::PointerPosition() { return Current().m_pointerPosition; }
int Input::TouchCount() { return static_cast<int>(Current().m_touches.size()); }
// Throws std::out_of_range unless index is from 0 to TouchCount() - 1; a negative one turns into a
// huge size_t.
const Touch& Input::GetTouch(int index) { return Current().m_touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return Current().m_touches; }
bool Input::KeyWentDown(Key key) { return Current().IsKeyWentDown(key); }
bool Input::KeyHeld(Key key) { return Current().IsKeyHeld(key); }

void Input::BeginFrame() {
    // Finished touches must go before the loop below, which would otherwise turn them back into
    // stationary ones.
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [](const Touch& touch) {
                                       return touch.phase == TouchPhase::Ended ||
                                              touch.phase == TouchPhase::Cancelled;
                                   }),
                    m_touches.end());
    for (Touch& touch : m_touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    std::fill(std::begin(m_wentDown), std::end(m_wentDown), false);
    m_pointerWentDown = false;
    m_pointerReleased = false;
    scriptedClicks.clear();
}

// Skips finished touches, so a finger that lifts and lands again within one frame gets a second
// entry. The pointer holds only until m_touches next changes size.
Touch* Input::Find(int fingerId) {
    for (Touch& touch : m_touches)
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled)
            return &touch;
    return nullptr;
}

void Input::TouchDown(int fingerId, Vec2 screenPosition) {
    screenPosition = WithinReach(screenPosition);
    if (Find(fingerId)) {  // a repeated down is a move of the finger already down
        TouchMove(fingerId, screenPosition);
        return;
    }
    m_touches.push_back({fingerId, screenPosition, {}, TouchPhase::Began});
    if (fingerId == 0) {
        m_pointerWentDown = true;
        m_pointerPosition = screenPosition;
    }
}

void Input::TouchMove(int fingerId, Vec2 screenPosition) {
    screenPosition = WithinReach(screenPosition);
    // Done before the lookup, so the pointer also follows a mouse that moves with no button down.
    if (fingerId == 0) m_pointerPosition = screenPosition;
    Touch* touch = Find(fingerId);
    if (!touch) return;
    // Deltas add up over the frame: moves from x 10 to 14 and then to 20 leave 4 + 6 = 10.
    touch->deltaPosition += screenPosition - touch->position;
    touch->position = screenPosition;
    // Began outlasts moves in the same frame, or readers would miss the start of the touch.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, Vec2 screenPosition) {
    screenPosition = WithinReach(screenPosition);
    Touch* touch = Find(fingerId);
    if (!touch) return;
    touch->deltaPosition += screenPosition - touch->position;
    touch->position = screenPosition;
    touch->phase = TouchPhase::Ended;
    if (fingerId == 0) {
        m_pointerReleased = true;
        m_pointerPosition = screenPosition;
    }
}

void Input::TouchCancel(int fingerId) {
    Touch* touch = Find(fingerId);
    if (!touch) return;
    touch->phase = TouchPhase::Cancelled;
    if (fingerId == 0) m_pointerReleased = true;
}

void Input::KeyPress(Key key) {
    const int index = static_cast<int>(key);
    // A repeated press of a held key is not a new one. A press and release within one frame still
    // leaves m_wentDown set.
    if (!m_held[index]) m_wentDown[index] = true;
    m_held[index] = true;
}

void Input::KeyRelease(Key key) { m_held[static_cast<int>(key)] = false; }

void Input::ReleaseAll() {
    // A touch that has already ended keeps that phase, so a completed tap is not reported as
    // cancelled.
    for (Touch& touch : m_touches)
        if (touch.phase != TouchPhase::Ended) touch.phase = TouchPhase::Cancelled;
    std::fill(std::begin(m_held), std::end(m_held), false);
}

}  // namespace skew
