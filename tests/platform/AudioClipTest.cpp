#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

namespace skew {
namespace {

TEST(AudioClipTest, FloatSamplesBecomeClippedInt16) {
    const AudioClip clip("tone", std::vector<float>{0, 1, -1, 0.5f, 2, -7, NAN, -0.5f}, 8000, 2);
    EXPECT_EQ(clip.Samples(), (std::vector<int16_t>{0, 32767, -32767, 16384, 32767, -32767, 0, -16384}));
    EXPECT_EQ(clip.FrameCount(), 4u);
    EXPECT_FLOAT_EQ(clip.Length(), 4 / 8000.0f);
}

TEST(AudioClipTest, LengthCountsFramesNotSamples) {
    EXPECT_FLOAT_EQ(AudioClip("mono", std::vector<int16_t>(22050), 44100, 1).Length(), 0.5f);
    EXPECT_FLOAT_EQ(AudioClip("stereo", std::vector<int16_t>(44100), 44100, 2).Length(), 0.5f);
    EXPECT_FLOAT_EQ(AudioClip("low rate", std::vector<int16_t>(11025), 22050, 1).Length(), 0.5f);
}

TEST(AudioClipTest, MalformedClipIsEmptyWithOneLine) {
    struct Case {
        const char* what;
        size_t samples;
        int rate;
        int channels;
    };
    const Case cases[] = {
        {"zero rate", 100, 0, 1},
        {"negative rate", 100, -44100, 1},
        {"no channels", 100, 44100, 0},
        {"too many channels", 100, 44100, 3},
        {"half a stereo frame", 101, 44100, 2},
    };
    for (const Case& c : cases) {
        LogCapture log;
        log.SetQuiet(true);
        const AudioClip clip(c.what, std::vector<int16_t>(c.samples, 5), c.rate, c.channels);
        EXPECT_EQ(clip.FrameCount(), 0u) << c.what;
        EXPECT_EQ(clip.Length(), 0) << c.what;
        EXPECT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.Contains(c.what)) << "the line names the clip";
    }
}

// A clip made in steps of a fixed size of work: `pieces` steps of `frames` frames each.
AudioClip::Steps Counted(int pieces, size_t frames, std::shared_ptr<int> calls, float value = 0.25f) {
    auto made = std::make_shared<std::vector<float>>();
    return {[=](double) {
                ++*calls;
                made->insert(made->end(), frames, value);
                return made->size() >= static_cast<size_t>(pieces) * frames;
            },
            [made] { return *made; }};
}

TEST(AudioClipTest, SteppedClipIsMadeAPieceACallAndWholeWhenAskedFor) {
    auto calls = std::make_shared<int>(0);
    const AudioClip clip("stepped", 400, 8000, 1, Counted(4, 100, calls));
    EXPECT_TRUE(clip.IsStepped());
    EXPECT_FALSE(clip.IsRendered());
    EXPECT_FLOAT_EQ(clip.Length(), 0.05f) << "the length is known before anything is made";
    EXPECT_FALSE(clip.PrepareFor(0));
    EXPECT_FALSE(clip.PrepareFor(0));
    EXPECT_EQ(*calls, 2) << "one step a call when there is no time to spare";
    EXPECT_FALSE(clip.IsRendered());
    // Played now: the rest is made at once, nothing made twice.
    EXPECT_EQ(clip.Samples(), std::vector<int16_t>(400, static_cast<int16_t>(8192)));
    EXPECT_EQ(*calls, 4);
    EXPECT_TRUE(clip.IsRendered());
    EXPECT_TRUE(clip.PrepareFor(0));
    EXPECT_EQ(*calls, 4);

    // Steps that make the wrong amount are cut or padded to the length, with one line.
    LogCapture log;
    log.SetQuiet(true);
    auto shortCalls = std::make_shared<int>(0);
    const AudioClip tooShort("too short", 500, 8000, 1, Counted(2, 100, shortCalls));
    while (!tooShort.PrepareFor(1)) {
    }
    EXPECT_EQ(tooShort.Samples().size(), 500u);
    EXPECT_EQ(tooShort.Samples().back(), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AudioClipTest, SteppedClipSharedWithAWorkerIsMadeOnce) {
    for (int round = 0; round < 20; ++round) {
        auto calls = std::make_shared<int>(0);
        const AudioClip clip("shared", 20000, 8000, 1, Counted(200, 100, calls));
        std::thread worker([&clip] { clip.Prepare(); });
        while (!clip.PrepareFor(0)) {
        }
        worker.join();
        EXPECT_EQ(*calls, 200);
        EXPECT_EQ(clip.Samples().size(), 20000u);
    }
}

}  // namespace
}  // namespace skew
