/*
 * Script text passes through two stages here. ParseInputScript turns it into events or fails with
 * a message in the error string, and ScriptedInput, added to an engine as a system, replays those
 * events through Input as frames run. The first three tests look at the parser alone; the last two
 * step an engine and read Input after a frame.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "platform/Camera.h"

namespace skew {
namespace {

TEST(InputScriptTest, ParsesEveryEventKind) {
    std::string error;
    const auto events = ParseInputScript(
        "# a drop\n"
        "0 down 1.5 -2\n"
        "  3 move 1.5 -1   # trailing comment\n"
        "\n"
        "5 up\n"
        "6 down2 0 0\n7 move2 0.5 0\n8 up2 0.5 0\n"
        "9 key Delete\n10 hold A 12\n"
        "11 click Button - Next Level\n",
        error);
    ASSERT_TRUE(events) << error;
    // Eleven lines give nine events, since the comment line and the blank one yield none. The
    // indexes below rely on this count.
    ASSERT_EQ(events->size(), 9u);
    using Kind = ScriptEvent::Kind;
    EXPECT_EQ((*events)[0].kind, Kind::Down);
    EXPECT_EQ((*events)[0].world, (Vec2{1.5f, -2}));
    EXPECT_EQ((*events)[1].frame, 3);
    EXPECT_FALSE((*events)[2].hasPosition);
    EXPECT_EQ((*events)[6].key, Key::Delete);
    EXPECT_EQ((*events)[7].holdFrames, 12);
    // The name runs to the end of the line, spaces and hyphen included.
    EXPECT_EQ((*events)[8].object, "Button - Next Level");
}

TEST(InputScriptTest, BadLinesAreNamed) {
    // Each text must be refused with a message containing the given words. Lines count from 1, and
    // a hold may not run past the largest 64-bit frame, whether the start or the length is the big
    // number.
    const struct {
        std::string text;
        std::string mentions;
    } cases[] = {
        {"x down 0 0", "line 1"},       {"0 down 0", "needs x and y"},     {"0\n1 down a b", "line 1"},
        {"0 down 0 0\n1 fly", "line 2"}, {"0 key Banana", "Banana"},         {"0 hold A 0", "positive"},
        {"0 click", "click needs"},      {"0 down 1e999 0", "numbers"},       {"-1 up", "frame number"},
        {"0 up 1", "no argument"},
        {"1 hold Up 9223372036854775807", "largest frame"},
        {"9223372036854775807 hold Up 1", "largest frame"},
        {"0 hold Up 99999999999999999999", "positive"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(InputScriptTest, LongestHoldEndsAtTheLargestFrame) {
    std::string error;
    // 1 + 9223372036854775806 is exactly the largest signed 64-bit value; one frame more is
    // refused above.
    const auto events = ParseInputScript("1 hold Up 9223372036854775806\n", error);
    ASSERT_TRUE(events) << error;
    EXPECT_EQ((*events)[0].holdFrames, 9223372036854775806);
}

TEST(InputScriptTest, FeedsTouchPhasesAndKeysFrameByFrame) {
    std::string error;
    // The hold stands last yet belongs to frame 0, so lines need not be in frame order.
    auto events = ParseInputScript("0 down 0 0\n1 move 1 0\n3 up\n3 down2 2 2\n4 up2\n0 hold D 2\n", error);
    ASSERT_TRUE(events);
    Engine engine;
    engine.LoadEmptyScene();
    engine.AddSystem(std::make_unique<ScriptedInput>(std::move(*events)));
    struct Expect {
        int touches;
        TouchPhase first;
        bool dHeld;
    };
    // Frame 2 has no event, so the finger is Stationary and D, held for frames 0 and 1, is up. In
    // frame 3 one finger ends as the other begins, giving two touches; in frame 4 the second
    // finger has become touch 0. The phase in the last row is a filler.
    const Expect frames[] = {
        {1, TouchPhase::Began, true}, {1, TouchPhase::Moved, true}, {1, TouchPhase::Stationary, false},
        {2, TouchPhase::Ended, false}, {1, TouchPhase::Ended, false}, {0, TouchPhase::Began, false},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        engine.RunFrame(1.0f / 60);
        ASSERT_EQ(Input::TouchCount(), frames[i].touches) << "frame " << i;
        if (frames[i].touches) {
            EXPECT_EQ(Input::GetTouch(0).phase, frames[i].first) << "frame " << i;
        }
        EXPECT_EQ(Input::KeyHeld(Key::D), frames[i].dHeld) << "frame " << i;
    }
}

TEST(InputScriptTest, WorldCoordinatesBecomeScreenPixels) {
    std::string error;
    auto events = ParseInputScript("0 down 0 5.12\n", error);
    Engine engine;
    engine.LoadEmptyScene();
    Screen::SetSize(1024, 768);
    engine.AddSystem(std::make_unique<ScriptedInput>(std::move(*events)));
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_NEAR(Input::PointerPosition().x, 512, 1e-3);
    EXPECT_NEAR(Input::PointerPosition().y, 768, 1e-3);  // top edge of the screen
}

}  // namespace
}  // namespace skew
