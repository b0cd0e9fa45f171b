#include <gtest/gtest.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioComponentTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace skew {
namespace {

constexpr float kFrame = 1 / 60.0f;

std::shared_ptr<AudioClip> Silence(float seconds, int rate = 44100) {
    return std::make_shared<AudioClip>("silence", std::vector<int16_t>(static_cast<size_t>(seconds * rate)),
                                       rate, 1);
}

class AudioPlaybackTest : public ::testing::Test {
protected:
    AudioPlaybackTest() {
        auto system = std::make_unique<AudioSystem>(AudioSystem::Output::Silent);
        audio = system.get();
        engine.AddSystem(std::move(system));
        scene = &engine.LoadEmptyScene();
        source = &scene->CreateObject("Speaker").AddComponent<AudioSource>();
        source->SetClip(Silence(0.5f));
    }

    // The frame in which the source stopped playing, counting from 1; 0 if it still plays.
    int FramesUntilStopped(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.RunFrame(kFrame);
            if (!source->IsPlaying()) return frame;
        }
        return 0;
    }

    Engine engine;
    AudioSystem* audio;
    Scene* scene;
    AudioSource* source;
};

TEST_F(AudioPlaybackTest, HalfSecondClipPlaysForAboutThirtyFrames) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    const int stopped = FramesUntilStopped(60);
    EXPECT_GE(stopped, 29);
    EXPECT_LE(stopped, 31);

    source->Play();  // plays again from the start
    EXPECT_GE(FramesUntilStopped(60), 29);
}

TEST_F(AudioPlaybackTest, LoopPlaysUntilStopped) {
    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(FramesUntilStopped(120), 0);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioPlaybackTest, PauseHoldsTheClockAndMuteDoesNot) {
    source->Play();
    engine.SetPaused(true);  // focus lost: the engine pauses the audio system
    EXPECT_TRUE(audio->IsPaused());
    EXPECT_EQ(FramesUntilStopped(120), 0);
    engine.SetPaused(false);
    EXPECT_FALSE(audio->IsPaused());
    EXPECT_GE(FramesUntilStopped(60), 29);

    audio->Mute(true);
    source->Play();
    const int stopped = FramesUntilStopped(60);
    EXPECT_GE(stopped, 29);
    EXPECT_LE(stopped, 31);
}

TEST_F(AudioPlaybackTest, DeactivatingStops) {
    source->SetLoop(true);
    source->Play();
    source->Object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Object().SetActive(true);
    EXPECT_FALSE(source->IsPlaying()) << "coming back does not resume";
}

TEST_F(AudioPlaybackTest, OneShotPlaysBesideTheClipWithoutBeingFollowed) {
    source->Play();
    source->PlayOneShot(Silence(2.0f));
    EXPECT_TRUE(source->IsPlaying()) << "the one-shot must not replace the clip";
    const int stopped = FramesUntilStopped(60);
    EXPECT_GE(stopped, 29);
    EXPECT_LE(stopped, 31);
}

TEST_F(AudioPlaybackTest, MissingOrEmptyClipGivesSilenceAndOneLine) {
    LogCapture log;
    log.SetQuiet(true);
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("no clip"));

    source->SetClip(Silence(0));
    source->SetLoop(true);
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "an empty loop must not play forever";
}

TEST_F(AudioPlaybackTest, SpatialSourceIsPannedByItsPlaceInTheView) {
    Screen::SetSize(1024, 768);
    const float half = Camera::HalfWidth();
    struct Case {
        float x, cameraX, pan;
    };
    const Case cases[] = {
        {0, 0, 0},          {half / 2, 0, 0.5f}, {-half, 0, -1},       {3 * half, 0, 1},
        {-3 * half, 0, -1}, {half, half, 0},     {0, half / 2, -0.5f},
    };
    source->SetSpatial(true);
    for (const Case& c : cases) {
        Camera::SetPosition({c.cameraX, 0});
        source->Object().SetPosition({c.x, 7});
        EXPECT_NEAR(source->Pan(), c.pan, 1e-5f) << "x " << c.x << ", camera " << c.cameraX;
    }
    source->SetSpatial(false);
    EXPECT_EQ(source->Pan(), 0);
    Camera::SetPosition({});
}

TEST_F(AudioPlaybackTest, TemplateFieldsConfigureTheSource) {
    RegisterAudioComponentTypes();
    ObjectTemplate music;
    music.name = "Music";
    music.With("AudioSource", {{"clip", std::shared_ptr<Asset>(Silence(0.25f))},
                               {"volume", 0.25f},
                               {"loop", true},
                               {"spatial", true},
                               {"playOnCreate", true}});
    auto* made = scene->Instantiate(music, {}, 0).GetComponent<AudioSource>();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsPlaying());
    EXPECT_EQ(made->Volume(), 0.25f);
    EXPECT_TRUE(made->Loop());
    EXPECT_TRUE(made->Spatial());
    ASSERT_NE(made->Clip(), nullptr);
    EXPECT_FLOAT_EQ(made->Clip()->Length(), 0.25f);
}

TEST_F(AudioPlaybackTest, VolumeOutsideTheRangeIsClampedWithALine) {
    LogCapture log;
    log.SetQuiet(true);
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {2, 1}, {-1, 0}, {NAN, 1}};
    for (const auto& [given, kept] : cases) {
        log.Clear();
        source->SetVolume(given);
        EXPECT_EQ(source->Volume(), kept) << given;
        EXPECT_EQ(log.Lines().size(), given == kept ? 0u : 1u) << given;
    }
}

TEST(AudioSourceTest, WithoutASystemItStaysSilentAndSaysSoOnce) {
    Engine bare;
    Scene& quiet = bare.LoadEmptyScene();
    auto& lonely = quiet.CreateObject("Lonely").AddComponent<AudioSource>();
    lonely.SetClip(Silence(1));
    LogCapture log;
    log.SetQuiet(true);
    lonely.Play();
    lonely.Play();
    EXPECT_FALSE(lonely.IsPlaying());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace skew
