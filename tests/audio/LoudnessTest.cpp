#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "audio/MusicTrack.h"
#include "content/sounds/Effects.h"
#include "content/sounds/Loudness.h"
#include "content/sounds/Music.h"
#include "content/sounds/SoundLibrary.h"
#include "platform/audio/AudioClip.h"

namespace skew::sound {
namespace {

Buffer Sine(float hz, float amplitude, float seconds) {
    Buffer samples(Frames(seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2 * 3.141592653589793 * hz * static_cast<double>(i) / kSampleRate));
    return samples;
}

Buffer Join(Buffer a, const Buffer& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LoudnessTest, KnownSinesAndSilence) {
    struct Case {
        const char* what;
        Buffer samples;
        float lufs;
        float tolerance = 0.05f;
    };
    const Case cases[] = {
        // The reference point of the measure: a full-scale sine near 1 kHz reads -3.01.
        {"full-scale 997 Hz", Sine(997, 1, 5), -3.01f},
        {"-20 dB 997 Hz", Sine(997, 0.1f, 5), -23.01f},
        {"short click-length 997 Hz", Sine(997, 0.5f, 0.1f), -9.03f},
        // The weighting's response: +4.04 dB at 8 kHz, -1.13 dB at 100 Hz, +0.69 dB at 997 Hz
        // (which the -0.691 of the formula takes back).
        {"full-scale 8 kHz", Sine(8000, 1, 3), 0.34f},
        {"full-scale 100 Hz", Sine(100, 1, 3), -4.83f},
        // A quiet tail far under the sound barely pulls its loudness down (the relative gate
        // drops it; only the blocks straddling the change count): ungated it would read -32.
        {"loud then long near-silence", Join(Sine(997, 0.1f, 3), Sine(997, 0.001f, 20)), -23.01f, 0.3f},
    };
    for (const Case& c : cases) EXPECT_NEAR(IntegratedLoudness(c.samples), c.lufs, c.tolerance) << c.what;

    EXPECT_EQ(IntegratedLoudness(Buffer{}), kSilentLoudness);
    EXPECT_EQ(IntegratedLoudness(Buffer(Frames(2), 0.0f)), kSilentLoudness);
    EXPECT_EQ(IntegratedLoudness(Sine(997, 1e-5f, 2)), kSilentLoudness) << "under the absolute gate";

    // Fed in pieces, the meter reads the same.
    const Buffer sine = Sine(440, 0.3f, 2.35f);
    LoudnessMeter meter;
    for (size_t at = 0; at < sine.size(); at += 1000) meter.Add(sine.data() + at, std::min<size_t>(1000, sine.size() - at));
    EXPECT_NEAR(meter.Integrated(), IntegratedLoudness(sine), 1e-4f);
}

TEST(LoudnessTest, MatchingHoldsPeaksUnderTheCeilingWithoutSteps) {
    // A quiet tone with one loud knock in it: the target needs more than the knock's headroom.
    Buffer samples = Sine(440, 0.05f, 1);
    for (size_t i = 0; i < Frames(0.01f); ++i)
        samples[Frames(0.5f) + i] += 0.6f * std::exp(-static_cast<float>(i) / 90.0f) *
                                     static_cast<float>(std::sin(2 * 3.141592653589793 * 1000 * static_cast<double>(i) / kSampleRate));
    MatchLoudness(samples, -12);
    EXPECT_NEAR(IntegratedLoudness(samples), -12, 0.3f);
    EXPECT_LE(Peak(samples), kPeakCeiling);
    float largestStep = 0;
    for (size_t i = 1; i < samples.size(); ++i) largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LT(largestStep, 0.3f) << "the gain glides; clipping the knock flat would step by 0.5";

    // Round a loop, the gain is the same on both sides of the seam.
    Buffer loop = Sine(441, 0.5f, 1);
    loop[loop.size() - 3] = 1.4f;
    LimitPeaks(loop, kPeakCeiling, true);
    EXPECT_LE(Peak(loop), kPeakCeiling);
    EXPECT_LT(std::abs(loop.front()), 0.1f) << "the gain dip before the peak at the end comes round";
    EXPECT_LT(std::abs(loop[Frames(0.003f)]) / 0.5f, 0.95f) << "still recovering just after the seam";

    Buffer silence(100, 0.0f);
    MatchLoudness(silence, -12);
    EXPECT_EQ(Peak(silence), 0.0f);
}

// Every variant the game plays, made once for the tests below.
const std::map<std::string, std::vector<Buffer>>& AllEffects() {
    static const auto effects = [] {
        std::map<std::string, std::vector<Buffer>> made;
        for (const EffectRecipe& recipe : EffectRecipes())
            for (int v = 0; v < recipe.variants; ++v) made[recipe.list].push_back(MakeEffect(recipe, v));
        return made;
    }();
    return effects;
}

TEST(LoudnessTest, EveryEffectSitsAtItsRolesLoudness) {
    std::vector<float> all;
    for (const EffectRecipe& recipe : EffectRecipes()) {
        const float target = LoudnessOf(recipe.role).target;
        for (size_t v = 0; v < AllEffects().at(recipe.list).size(); ++v) {
            const Buffer& samples = AllEffects().at(recipe.list)[v];
            const float loudness = IntegratedLoudness(samples);
            EXPECT_NEAR(loudness, target, 1.0f) << recipe.list << "-" << v + 1 << " (" << LoudnessOf(recipe.role).name << ")";
            EXPECT_LE(Peak(samples), kPeakCeiling) << recipe.list << "-" << v + 1;
            all.push_back(loudness);
        }
    }
    std::sort(all.begin(), all.end());
    const float median = all[all.size() / 2];
    EXPECT_LE(median - all.front(), 6.0f);
    EXPECT_LE(all.back() - median, 6.0f);
    // Effects play at half volume by default (6 dB down) and the music at full: the quietest
    // effect must still sit over the music.
    EXPECT_GT(all.front() - 6.0f, LoudnessOf(SoundRole::Music).target);
    for (int role = 0; role < kSoundRoleCount; ++role) EXPECT_EQ(static_cast<int>(LoudnessOf(static_cast<SoundRole>(role)).role), role);
}

TEST(LoudnessTest, VariantsOfOneListDiffer) {
    for (const auto& [list, variants] : AllEffects())
        for (size_t a = 0; a < variants.size(); ++a)
            for (size_t b = a + 1; b < variants.size(); ++b)
                EXPECT_LT(Correlation(variants[a], variants[b]), 0.85f) << list << " " << a + 1 << " and " << b + 1;
    const Buffer one = Sine(300, 0.5f, 0.5f);
    EXPECT_NEAR(Correlation(one, one), 1.0f, 1e-5f);
    EXPECT_NEAR(Correlation(one, Sine(300, -0.2f, 0.5f)), -1.0f, 1e-5f);
    EXPECT_EQ(Correlation(one, Buffer(10, 0.0f)), 0.0f);
}

// The tracks as the game makes them: in steps, every one at the music's loudness, within
// 2 dB of each other, under the ceiling, and joining round the loop.
TEST(LoudnessTest, TracksAreMadeInStepsAndMatched) {
    std::vector<float> loudness;
    for (int track = 1; track <= kMusicTrackCount; ++track) {
        SCOPED_TRACE(MusicTrackName(static_cast<MusicTrack>(track)));
        const auto clip = MakeMusicClip(static_cast<MusicTrack>(track));
        ASSERT_TRUE(clip->IsStepped());
        int steps = 0;
        // With no time to spare each call still does one step: a note, or a piece of a pass.
        while (!clip->PrepareFor(0)) ++steps;
        EXPECT_GT(steps, 100) << "the work is spread over many small steps";
        ASSERT_TRUE(clip->IsRendered());
        const std::vector<int16_t>& pcm = clip->Samples();
        ASSERT_EQ(pcm.size(), clip->FrameCount());
        Buffer samples(pcm.size());
        for (size_t i = 0; i < pcm.size(); ++i) samples[i] = static_cast<float>(pcm[i]) / 32767.0f;
        loudness.push_back(IntegratedLoudness(samples));
        EXPECT_NEAR(loudness.back(), LoudnessOf(SoundRole::Music).target, 0.5f);
        EXPECT_LE(Peak(samples), kPeakCeiling + 1e-3f);
        // The seam: the step across it is like the steps beside it.
        float around = 0;
        for (size_t i = samples.size() - 64; i < samples.size(); ++i) around = std::max(around, std::abs(samples[i] - samples[i - 1]));
        for (size_t i = 1; i < 64; ++i) around = std::max(around, std::abs(samples[i] - samples[i - 1]));
        EXPECT_LE(std::abs(samples.front() - samples.back()), 1.5f * around + 1e-3f);
    }
    const auto [low, high] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LE(*high - *low, 2.0f);
}

}  // namespace
}  // namespace skew::sound
