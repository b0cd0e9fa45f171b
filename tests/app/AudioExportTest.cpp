/*
 * Checks the one-line audio summary against tones whose levels can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/AudioExport.h"
#include "platform/audio/AudioClip.h"

namespace skew {
namespace {

std::vector<float> Sine(float amplitude, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2 * 3.141592653589793 * 997 * static_cast<double>(i) / 44100));
    return samples;
}

TEST(AudioExportTest, SummaryLineGivesLengthLoudnessAndPeak) {
    struct Case {
        const char* name;
        std::vector<float> samples;
        const char* line;
    };
    // An amplitude of 0.5 is a peak of -6.02 dB, and a sine's loudness lies about 3 below its
    // peak, hence -9.0. A tenth of the amplitude lowers both by 20. Silence has no finite level.
    const Case cases[] = {
        {"half", Sine(0.5f, 2), "half.wav: 2.00 s, -9.0 LUFS, peak -6.0 dBFS"},
        {"quiet", Sine(0.05f, 1.5f), "quiet.wav: 1.50 s, -29.0 LUFS, peak -26.0 dBFS"},
        {"silence", std::vector<float>(4410, 0.0f), "silence.wav: 0.10 s, -inf LUFS, peak -inf dBFS"},
    };
    for (const Case& c : cases) EXPECT_EQ(AudioFileSummary(AudioClip(c.name, c.samples, 44100, 1)), c.line);
}

}  // namespace
}  // namespace skew
