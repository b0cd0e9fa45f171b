#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace skew {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger; positions are screen pixels, origin at the bottom left, y upwards. The feeding calls bring
// each coordinate within -1e5 to 1e5 (NaN becomes 0), so that no world position made from it overflows.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    Unknown,
    Delete, Backspace, Tab, Return, Escape, Space,
    A, D, E, F, G, H, Q, T,
    Up, Down, Left, Right,
    F11, LeftAlt, RightAlt,
    Count
};

Key KeyFromName(std::string_view name);  // Key::Unknown for an unknown name
std::string_view KeyName(Key key);

// The frame's input state. Back ends feed raw events between BeginFrame calls; game code
// reads the static queries. The mouse (or the first real finger) is touch 0 and the pointer.
class Input {
public:
    static bool PointerWentDown();
    static bool PointerIsDown();
    static bool PointerReleased();
    static Vec2 PointerPosition();
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool KeyWentDown(Key key);
    static bool KeyHeld(Key key);

    // Feeding, in the order events happened this frame.
    void BeginFrame();  // ended touches leave, the rest turn stationary, key presses clear
    void TouchDown(int fingerId, Vec2 screenPosition);
    void TouchMove(int fingerId, Vec2 screenPosition);
    void TouchUp(int fingerId, Vec2 screenPosition);
    void TouchCancel(int fingerId);
    void KeyPress(Key key);
    void KeyRelease(Key key);
    void ReleaseAll();  // focus lost: every finger cancelled, every key released

    // UI buttons clicked by name (the headless script), consumed by the UI layer.
    std::vector<std::string> scriptedClicks;

    const std::vector<Touch>& CurrentTouches() const { return m_touches; }
    bool IsKeyHeld(Key key) const { return m_held[static_cast<int>(key)]; }
    bool IsKeyWentDown(Key key) const { return m_wentDown[static_cast<int>(key)]; }
    bool PointerDownThisFrame() const { return m_pointerWentDown; }
    bool PointerUpThisFrame() const { return m_pointerReleased; }
    Vec2 LastPointerPosition() const { return m_pointerPosition; }

private:
    Touch* Find(int fingerId);

    std::vector<Touch> m_touches;
    bool m_held[static_cast<int>(Key::Count)] = {};
    bool m_wentDown[static_cast<int>(Key::Count)] = {};
    bool m_pointerWentDown = false;
    bool m_pointerReleased = false;
    Vec2 m_pointerPosition;
};

}  // namespace skew
