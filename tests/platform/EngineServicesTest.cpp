#include <gtest/gtest.h>

#include <set>

#include "platform/Clipboard.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace skew {
namespace {

TEST(RandomTest, FloatBoundsAreBothReachableIntegerUpperBoundIsNot) {
    Random random(7);
    std::set<int> integers;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.NextInt(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        integers.insert(value);
        const float f = random.NextFloat(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(integers.size(), 5u);
    EXPECT_EQ(random.NextInt(4, 4), 4);  // an empty range gives the lower bound
    EXPECT_EQ(random.NextFloat(3, 3), 3);
}

TEST(RandomTest, SeedingRepeatsTheSequence) {
    Engine engine;
    Random::Seed(42);
    const float a = Random::Range(0.0f, 1.0f);
    const int b = Random::Range(0, 1000);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

TEST(TimeTest, ScaledAndUnscaledFrameTime) {
    Engine engine;
    engine.LoadEmptyScene();
    Time::SetTimeScale(0.5f);
    engine.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_EQ(Time::FrameCount(), 1);
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::TimeScale(), 0);
}

TEST(LogTest, OneLinePerMessageToEveryCapture) {
    LogCapture outer;
    outer.SetQuiet(true);
    {
        LogCapture inner;
        Log("first");
        EXPECT_EQ(inner.Lines(), std::vector<std::string>{"first"});
    }
    Log("second");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(outer.Contains("seco"));
}

TEST(ClipboardTest, HeadlessClipboardKeepsTextInMemory) {
    Engine engine;
    EXPECT_EQ(Clipboard::GetText(), "");
    Clipboard::SetText("cloneBody(1)\nline two");
    EXPECT_EQ(Clipboard::GetText(), "cloneBody(1)\nline two");
}

}  // namespace
}  // namespace skew
