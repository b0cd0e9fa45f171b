#pragma once
#include <deque>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace skew {

class Input;
enum class Key;

// A second finger for desktops, which have one pointer only. Beside the point under the
// pointer, kOffset pixels to the left or right:
//   - key A held holds a finger on the left, key D on the right (the most recent key wins
//     while both are held); the finger follows the pointer;
//   - each mouse-wheel notch taps one: down (towards the player) on the left, up on the right,
//     as keys A and D sit on the keyboard.
// A tap begins in one frame and ends in the next, so the game sees two touches for a frame
// exactly as from a real quick tap. Taps wait while a finger is held or another tap runs.
// Keys are read from Input, so the headless script's key presses drive it like real ones.
// Add the system after the input back end so it sees the frame's events.
class SecondFingerEmulation : public EngineSystem {
public:
    static constexpr int kFingerId = 90;  // well clear of real fingers and the script's
    static constexpr float kOffset = 40;
    static constexpr size_t kMaxQueuedTaps = 8;  // a fast spin of the wheel is not a minute of taps

    // Positive notches are the wheel turned up (away from the player).
    void AddWheelNotches(int notches);
    // Turns the frame's keys and queued taps into touches; once a frame, after the input
    // events of the frame were fed.
    void Apply(Input& input);
    void PollInput(Engine& engine) override;

private:
    enum class Side { Left, Right };
    static Key KeyFor(Side side);
    Vec2 Beside(const Input& input, Side side) const;
    void Begin(Input& input, Side side, bool tap);

    std::deque<Side> m_queuedTaps;
    bool m_down = false;
    bool m_tapping = false;
    Side m_side = Side::Left;
    Vec2 m_position;
};

}  // namespace skew
