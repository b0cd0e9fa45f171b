#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace skew {
namespace {

// Chooses SDL's audio driver for one test and puts the old choice back.
class AudioDriverChoice {
public:
    explicit AudioDriverChoice(const char* driver) {
        if (const char* old = getenv("SDL_AUDIODRIVER")) m_old = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverChoice() {
        if (m_old) {
            setenv("SDL_AUDIODRIVER", m_old->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> m_old;
};

std::shared_ptr<AudioClip> Tone(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.25f * std::sin(static_cast<float>(i) * 0.1f);
    return std::make_shared<AudioClip>("tone", samples, 22050, 1);
}

TEST(AudioDeviceTest, WithoutADeviceTheGamePlaysSilentlyAndKeepsTime) {
    AudioDriverChoice choice("no-such-driver");
    LogCapture log;
    log.SetQuiet(true);
    Engine engine;
    auto system = std::make_unique<AudioSystem>(AudioSystem::Output::Device);
    AudioSystem& audio = *system;
    engine.AddSystem(std::move(system));
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_TRUE(log.Contains("playing silently"));

    auto& source = engine.LoadEmptyScene().CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(Tone(0.5f));
    source.Play();
    int frames = 0;
    while (source.IsPlaying() && frames < 100) {
        engine.RunFrame(1 / 60.0f);
        ++frames;
    }
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
}

// The mixer on SDL's dummy driver, which consumes sound without a sound card. Only what holds
// at once is checked: the dummy device plays in real time.
TEST(AudioDeviceTest, MixerPlaysStopsPausesAndMutesVoices) {
    AudioDriverChoice choice("dummy");
    AudioSystem audio(AudioSystem::Output::Device);
    if (!audio.HasDevice()) GTEST_SKIP() << "SDL's dummy audio driver did not open";

    const auto clip = Tone(30);
    const int looped = audio.Play(clip, true, 0.5f, -0.5f);
    const int once = audio.Play(clip, false, 1, 1);
    EXPECT_NE(looped, 0);
    EXPECT_NE(looped, once);
    EXPECT_TRUE(audio.IsPlaying(looped));
    EXPECT_TRUE(audio.IsPlaying(once));

    audio.SetPaused(true);
    audio.Mute(true);
    EXPECT_TRUE(audio.IsPlaying(looped)) << "a paused voice keeps its place";
    const int startedWhilePaused = audio.Play(clip, false, 1, 0);
    EXPECT_TRUE(audio.IsPlaying(startedWhilePaused));
    audio.SetPaused(false);
    audio.Mute(false);

    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Stop(looped);  // twice is harmless

    // More voices than the mixer starts with: it grows rather than cutting sounds.
    std::vector<int> many;
    for (int i = 0; i < 40; ++i) many.push_back(audio.Play(clip, false, 0.1f, 0));
    for (int voice : many) EXPECT_TRUE(audio.IsPlaying(voice));

    EXPECT_EQ(audio.Play(std::make_shared<AudioClip>("empty", std::vector<int16_t>{}, 44100, 1), true, 1, 0),
              0);
}

// A long clip made in steps is never made inside Play: its voice waits, counts as playing,
// and starts once the frames have made it and converted it for the device.
TEST(AudioDeviceTest, ATrackPlayedBeforeItIsMadeStartsOnceReady) {
    AudioDriverChoice choice("dummy");
    Engine engine;
    auto system = std::make_unique<AudioSystem>(AudioSystem::Output::Device);
    AudioSystem& audio = *system;
    engine.AddSystem(std::move(system));
    if (!audio.HasDevice()) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    engine.LoadEmptyScene();

    auto made = std::make_shared<std::vector<float>>();
    AudioClip::Steps steps{[made](double) {
                               made->insert(made->end(), 2205, 0.2f);
                               return made->size() >= 20 * 22050;
                           },
                           [made] { return *made; }};
    const auto track = std::make_shared<AudioClip>("track", 20 * 22050, 22050, 1, std::move(steps));
    const int voice = audio.Play(track, true, 0.5f, 0);
    ASSERT_NE(voice, 0);
    EXPECT_FALSE(track->IsRendered()) << "not made inside Play";
    EXPECT_TRUE(audio.IsPlaying(voice)) << "waiting counts as playing";
    audio.SetMix(voice, 0.8f, 0.2f);  // kept for when it starts

    const int stopped = audio.Play(track, false, 1, 0);
    audio.Stop(stopped);
    EXPECT_FALSE(audio.IsPlaying(stopped)) << "a waiting voice can be stopped";

    int frames = 0;
    while (!track->IsRendered() && frames < 600) {
        engine.RunFrame(1 / 60.0f);
        ++frames;
    }
    for (int i = 0; i < 60; ++i) engine.RunFrame(1 / 60.0f);  // the conversion, a few pieces a frame
    EXPECT_TRUE(track->IsRendered());
    EXPECT_TRUE(audio.IsPlaying(voice)) << "started and looping";
    EXPECT_FALSE(audio.IsPlaying(stopped));
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

}  // namespace
}  // namespace skew
