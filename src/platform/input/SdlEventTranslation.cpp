/*
 * Sorts SDL events by type and passes them to Input as touches and key presses, or to
 * SecondFingerEmulation as wheel notches. Mouse and finger positions are first brought to one
 * coordinate system, with its origin at the bottom left of the game's area. The table behind
 * FingerIds is the shared state: a finger gets its touch id on the way down, later events look it
 * up, and the up event removes it. The same table tells whether a finger or the mouse owns touch
 * 0.
 */
#include "platform/input/SdlEventTranslation.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/input/SecondFingerEmulation.h"

namespace skew {
namespace {

// SDL names fingers by large per-device numbers; we hand out small touch ids for as long as a
// finger stays down.
struct FingerKey {
    SDL_TouchID device;
    SDL_FingerID finger;
    // Supplies the ordering std::map needs, by device first, so equal finger numbers on two
    // devices stay apart.
    auto operator<=>(const FingerKey&) const = default;
};

// One table for the whole process, whichever Input is passed in.
std::map<FingerKey, int>& FingerIds() {
    static std::map<FingerKey, int> ids;
    return ids;
}

// Input may still list a touch that has ended or been cancelled; such a touch does not count as
// down.
bool IsDown(const Input& input, int fingerId) {
    const auto& touches = input.CurrentTouches();
    return std::any_of(touches.begin(), touches.end(), [&](const Touch& touch) {
        return touch.fingerId == fingerId && touch.phase != TouchPhase::Ended &&
               touch.phase != TouchPhase::Cancelled;
    });
}

// A finger standing in as the pointer keeps the mouse from moving it.
bool FingerHoldsPointer(const Input& input) {
    // Both tests are needed: touch 0 may be down because of the mouse, and the table may still
    // hold a finger whose touch was cancelled.
    const auto& ids = FingerIds();
    return IsDown(input, 0) &&
           std::any_of(ids.begin(), ids.end(), [](const auto& entry) { return entry.second == 0; });
}

// Gives the lowest free id. While the mouse holds touch 0, a finger landing gets a higher one and
// does not take over the pointer.
int AssignFingerId(const Input& input, FingerKey key) {
    auto& ids = FingerIds();
    // Fingers whose touches were cancelled (focus lost) never send their up event.
    for (auto it = ids.begin(); it != ids.end();)
        it = IsDown(input, it->second) ? std::next(it) : ids.erase(it);
    auto taken = [&](int id) {
        return IsDown(input, id) ||
               std::any_of(ids.begin(), ids.end(), [&](const auto& entry) { return entry.second == id; });
    };
    // The id of the emulated second finger is skipped, so a real finger never shares a touch with
    // it.
    int id = 0;
    while (taken(id) || id == SecondFingerEmulation::kFingerId) ++id;
    ids[key] = id;
    return id;
}

// Window coordinates (top left, in window units) to screen points (bottom left of the game's
// area, in the drawable's pixels, which differ on high-density displays).
Vec2 FromWindow(Uint32 windowId, float x, float y) {
    // Stays 1 when the window is unknown or has no size, which also avoids a division by zero.
    float scaleX = 1, scaleY = 1;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width > 0 && height > 0) {
            scaleX = static_cast<float>(Screen::WindowWidth()) / static_cast<float>(width);
            scaleY = static_cast<float>(Screen::WindowHeight()) / static_cast<float>(height);
        }
    }
    const Vec2 origin = Screen::AreaOrigin();
    // With a window of 800 x 600 units and a drawable of 1600 x 1200 pixels, (100, 100) becomes
    // (200, 1000), less the area's origin.
    return {x * scaleX - origin.x, static_cast<float>(Screen::WindowHeight()) - y * scaleY - origin.y};
}

// SDL gives finger positions as 0..1 of the window with y downwards, so no window size is needed:
// y 0.25 in a height of 1000 becomes 750, less the origin.
Vec2 FromNormalised(float x, float y) {
    const Vec2 origin = Screen::AreaOrigin();
    return {x * static_cast<float>(Screen::WindowWidth()) - origin.x,
            (1 - y) * static_cast<float>(Screen::WindowHeight()) - origin.y};
}

struct KeyBinding {
    SDL_Keycode code;
    Key key;
};

constexpr KeyBinding kKeyBindings[] = {
    {SDLK_DELETE, Key::Delete},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},  // a phone's back button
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

// Compares keycodes, not scancodes, so letters follow the keyboard layout. Keys outside the table
// give Unknown, which the caller drops.
Key FromKeycode(SDL_Keycode code) {
    for (const KeyBinding& binding : kKeyBindings)
        if (binding.code == code) return binding.key;
    return Key::Unknown;
}

void TranslateFinger(const SDL_TouchFingerEvent& event, Input& input) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    const FingerKey key{event.touchId, event.fingerId};
    const Vec2 position = FromNormalised(event.x, event.y);
    auto& ids = FingerIds();
    if (event.type == SDL_FINGERDOWN) {
        // The id must be assigned before TouchDown, since the search takes an id that is down as
        // taken.
        input.TouchDown(AssignFingerId(input, key), position);
        return;
    }
    auto it = ids.find(key);
    if (it == ids.end()) return;  // a finger that went down before we were listening
    if (event.type == SDL_FINGERMOTION) {
        input.TouchMove(it->second, position);
    } else {
        input.TouchUp(it->second, position);
        // Frees the id for the next finger; it is erased last because TouchUp still reads it.
        ids.erase(it);
    }
}

void TranslateWheel(const SDL_MouseWheelEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID || event.y == 0 || !Engine::Exists()) return;
    // With flipped scrolling SDL reports the opposite sign, so it is turned back: -2 becomes 2.
    // Without the emulation system the wheel does nothing.
    if (auto* emulation = Engine::Get().GetSystem<SecondFingerEmulation>())
        emulation->AddWheelNotches(event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y);
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            // A finger that lands while the mouse holds touch 0 gets another id, so this test does
            // not swallow the mouse's own release.
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT ||
                FingerHoldsPointer(input))
                return;
            const Vec2 position =
                FromWindow(button.windowID, static_cast<float>(button.x), static_cast<float>(button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.TouchDown(0, position);
            } else {
                input.TouchUp(0, position);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || FingerHoldsPointer(input)) return;
            // Without a finger 0 down this moves the pointer alone.
            input.TouchMove(0, FromWindow(event.motion.windowID, static_cast<float>(event.motion.x),
                                          static_cast<float>(event.motion.y)));
            return;
        case SDL_MOUSEWHEEL:
            TranslateWheel(event.wheel);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            TranslateFinger(event.tfinger, input);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = FromKeycode(event.key.keysym.sym);
            if (key == Key::Unknown) return;
            // Only presses are checked for repeats; a release is passed on as it comes.
            if (event.type == SDL_KEYUP) {
                input.KeyRelease(key);
            } else if (!event.key.repeat) {
                input.KeyPress(key);
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace skew
