#include "platform/input/SecondFingerEmulation.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Input.h"

namespace skew {

void SecondFingerEmulation::AddWheelNotches(int notches) {
    const Side side = notches > 0 ? Side::Right : Side::Left;
    for (int i = std::abs(notches); i > 0 && m_queuedTaps.size() < kMaxQueuedTaps; --i)
        m_queuedTaps.push_back(side);
}

Key SecondFingerEmulation::KeyFor(Side side) { return side == Side::Left ? Key::A : Key::D; }

Vec2 SecondFingerEmulation::Beside(const Input& input, Side side) const {
    return input.LastPointerPosition() + Vec2{side == Side::Left ? -kOffset : kOffset, 0};
}

void SecondFingerEmulation::Begin(Input& input, Side side, bool tap) {
    m_side = side;
    m_position = Beside(input, side);
    m_down = true;
    m_tapping = tap;
    input.TouchDown(kFingerId, m_position);
}

void SecondFingerEmulation::PollInput(Engine& engine) { Apply(engine.GetInput()); }

void SecondFingerEmulation::Apply(Input& input) {
    const auto& touches = input.CurrentTouches();
    const bool stillDown = std::any_of(touches.begin(), touches.end(), [](const Touch& touch) {
        return touch.fingerId == kFingerId && touch.phase != TouchPhase::Ended &&
               touch.phase != TouchPhase::Cancelled;
    });
    if (m_down && !stillDown) m_down = m_tapping = false;  // cancelled by a loss of focus

    Side pressed = m_side;
    bool anyPressed = false;
    for (Side side : {Side::Left, Side::Right}) {
        if (!input.IsKeyWentDown(KeyFor(side))) continue;
        if (input.IsKeyHeld(KeyFor(side))) {
            pressed = side;
            anyPressed = true;
        } else if (m_queuedTaps.size() < kMaxQueuedTaps) {
            m_queuedTaps.push_back(side);  // pressed and let go within the frame
        }
    }
    const bool leftHeld = input.IsKeyHeld(KeyFor(Side::Left));
    const bool rightHeld = input.IsKeyHeld(KeyFor(Side::Right));
    Side held = anyPressed ? pressed : m_side;
    if (!input.IsKeyHeld(KeyFor(held))) held = leftHeld ? Side::Left : Side::Right;

    if (m_down) {
        if (m_tapping || !(leftHeld || rightHeld)) {
            // Lifting frees the finger only from the next frame on, so nothing begins now.
            input.TouchUp(kFingerId, m_position);
            m_down = m_tapping = false;
            return;
        }
        m_side = held;
        const Vec2 target = Beside(input, held);
        if (target != m_position) {
            m_position = target;
            input.TouchMove(kFingerId, target);
        }
        return;
    }
    if (leftHeld || rightHeld) {
        Begin(input, held, false);
    } else if (!m_queuedTaps.empty()) {
        const Side side = m_queuedTaps.front();
        m_queuedTaps.pop_front();
        Begin(input, side, true);
    }
}

}  // namespace skew
