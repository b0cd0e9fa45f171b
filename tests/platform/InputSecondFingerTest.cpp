/*
 * SecondFingerEmulation is driven here straight on an Input, without an engine or SDL. Each frame
 * applies the test's pointer and key calls, then lets the emulation add, move or end its touch
 * beside the pointer. Keys reach it through the Input, while wheel notches are queued in the
 * emulation itself, so both members carry state from frame to frame. The tests then look at that
 * one touch by its fixed id.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/Input.h"
#include "platform/input/SecondFingerEmulation.h"

namespace skew {
namespace {

constexpr int kId = SecondFingerEmulation::kFingerId;
constexpr float kOffset = SecondFingerEmulation::kOffset;

class InputSecondFingerTest : public ::testing::Test {
protected:
    // One frame: events first, then the emulation, as the engine orders its systems.
    void Frame(const std::function<void(Input&)>& events = {}) {
        input.BeginFrame();
        // An empty std::function is false, so Frame() without an argument just lets a frame pass.
        if (events) events(input);
        emulation.Apply(input);
    }

    // Searches by id and not by index, because the pointer's own touch may or may not be in the
    // list.
    std::optional<Touch> Second() const {
        for (const Touch& touch : input.CurrentTouches())
            if (touch.fingerId == kId) return touch;
        return std::nullopt;
    }

    void ExpectSecond(TouchPhase phase, Vec2 position, const char* what) const {
        const auto touch = Second();
        ASSERT_TRUE(touch) << what;
        EXPECT_EQ(touch->phase, phase) << what;
        EXPECT_EQ(touch->position, position) << what;
    }

    Input input;
    SecondFingerEmulation emulation;
};

TEST_F(InputSecondFingerTest, WheelNotchTapsOnceBesideThePointer) {
    struct Case {
        int notches;
        float dx;
    };
    // Both directions run on the same fixture, so each round lifts the pointer and lets one more
    // frame pass; the next then starts without touches.
    for (const Case c : {Case{1, kOffset}, Case{-1, -kOffset}}) {
        Frame([](Input& in) { in.TouchDown(0, {300, 200}); });
        // Notches given between frames wait in the emulation until the next Apply turns them into
        // a touch.
        emulation.AddWheelNotches(c.notches);
        Frame();
        EXPECT_EQ(input.CurrentTouches().size(), 2u) << c.notches;
        ExpectSecond(TouchPhase::Began, {300 + c.dx, 200}, "tap begins");
        Frame();
        ExpectSecond(TouchPhase::Ended, {300 + c.dx, 200}, "tap ends the next frame");
        Frame([](Input& in) { in.TouchUp(0, {300, 200}); });
        EXPECT_FALSE(Second()) << c.notches;
        Frame();
    }
}

TEST_F(InputSecondFingerTest, SeveralNotchesTapOneAfterAnother) {
    // Hovering sets the pointer's position without a touch, so the emulated finger is the only one
    // that can be listed and a count above one would mean overlapping taps.
    Frame([](Input& in) { in.TouchMove(0, {100, 100}); });  // hovering, no button
    emulation.AddWheelNotches(2);
    int began = 0;
    // Two taps need at least four frames, one to begin and one to end each. Six leave room for a
    // gap and would show a third tap if there were one.
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
        if (const auto touch = Second()) {
            began += touch->phase == TouchPhase::Began;
            EXPECT_NE(touch->phase, TouchPhase::Stationary) << "frame " << frame;
        }
        EXPECT_LE(input.CurrentTouches().size(), 1u) << "taps never overlap";
    }
    EXPECT_EQ(began, 2);
}

TEST_F(InputSecondFingerTest, HeldKeyHoldsAFingerThatFollowsThePointer) {
    Frame([](Input& in) {
        in.TouchDown(0, {500, 300});
        in.KeyPress(Key::D);
    });
    ExpectSecond(TouchPhase::Began, {500 + kOffset, 300}, "pressed");
    Frame();
    ExpectSecond(TouchPhase::Stationary, {500 + kOffset, 300}, "held");
    Frame([](Input& in) { in.TouchMove(0, {520, 310}); });
    ExpectSecond(TouchPhase::Moved, {520 + kOffset, 310}, "pointer moved");
    // The finger is not lifted when the second key takes over: it moves from 520 + kOffset to 520
    // - kOffset and keeps its id, so the phase is Moved and not Began.
    Frame([](Input& in) { in.KeyPress(Key::A); });
    ExpectSecond(TouchPhase::Moved, {520 - kOffset, 310}, "the later key wins");
    Frame([](Input& in) { in.KeyRelease(Key::A); });
    ExpectSecond(TouchPhase::Moved, {520 + kOffset, 310}, "back to the key still held");
    // The last touch is reported where the finger was, though no key asks for it any more.
    Frame([](Input& in) { in.KeyRelease(Key::D); });
    ExpectSecond(TouchPhase::Ended, {520 + kOffset, 310}, "released");
    Frame();
    EXPECT_FALSE(Second());
}

TEST_F(InputSecondFingerTest, KeyPressedAndReleasedWithinAFrameIsATap) {
    // The key is up again before Apply runs, so the tap has to come from the press seen in this
    // frame, not from the key being held.
    Frame([](Input& in) {
        in.TouchMove(0, {50, 60});
        in.KeyPress(Key::A);
        in.KeyRelease(Key::A);
    });
    ExpectSecond(TouchPhase::Began, {50 - kOffset, 60}, "tap begins");
    Frame();
    ExpectSecond(TouchPhase::Ended, {50 - kOffset, 60}, "tap ends");
}

TEST_F(InputSecondFingerTest, WheelWaitsWhileAKeyHoldsTheFinger) {
    // No pointer event has come yet, so the pointer is at the origin and the expected positions
    // are the bare offsets.
    Frame([](Input& in) { in.KeyPress(Key::A); });
    emulation.AddWheelNotches(1);
    Frame();
    ExpectSecond(TouchPhase::Stationary, {-kOffset, 0}, "still held, no tap");
    Frame([](Input& in) { in.KeyRelease(Key::A); });
    ExpectSecond(TouchPhase::Ended, {-kOffset, 0}, "released");
    // The queued tap starts one frame after the release, because the one emulated finger can't be
    // both Ended and Began in a frame.
    Frame();
    ExpectSecond(TouchPhase::Began, {kOffset, 0}, "the queued tap follows");
}

TEST_F(InputSecondFingerTest, FocusLossCancelsAndTheNextPressStartsAfresh) {
    Frame([](Input& in) { in.KeyPress(Key::D); });
    // Called between frames, so the Cancelled phase has to be there without another Apply. The key
    // is dropped as well: the next frame shows no finger although D was never released.
    input.ReleaseAll();
    ExpectSecond(TouchPhase::Cancelled, {kOffset, 0}, "cancelled");
    Frame();
    EXPECT_FALSE(Second());
    Frame([](Input& in) { in.KeyPress(Key::D); });
    ExpectSecond(TouchPhase::Began, {kOffset, 0}, "pressed again");
}

TEST_F(InputSecondFingerTest, FastWheelSpinQueuesABoundedNumberOfTaps) {
    emulation.AddWheelNotches(-1000);
    int taps = 0;
    // At two frames a tap, 100 frames have room for 50 taps, so the queue can drain and any tap
    // beyond the bound would be counted.
    for (int frame = 0; frame < 100; ++frame) {
        Frame();
        if (const auto touch = Second()) taps += touch->phase == TouchPhase::Began;
    }
    EXPECT_EQ(taps, static_cast<int>(SecondFingerEmulation::kMaxQueuedTaps));
}

}  // namespace
}  // namespace skew
