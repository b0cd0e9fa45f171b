#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace skew
