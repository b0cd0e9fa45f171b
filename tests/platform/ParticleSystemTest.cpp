/*
 * Drives a particle system through whole engine frames and checks its counts, motion, drawn
 * vertices and logged errors. The fixture builds an engine with a headless back end, an empty
 * scene and one object whose system is stopped and emits nothing by itself. Each test then changes
 * the settings, starts emission with Play or adds particles directly with Emit, lets time pass
 * through RunFor, and reads the result. The screen size and the time scale are static state that
 * outlives a test, so the tests that change them set them again at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/ParticleSystem.h"

namespace skew {
namespace {

constexpr float kFrame = 1.0f / 60;

// A system on its own object, advanced by the back end like in the game.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<HeadlessBackend>());
        scene = &engine.LoadEmptyScene();
        object = &scene->CreateObject("sparks");
        particles = &object->AddComponent<ParticleSystem>();
        particles->Stop();  // played on creation; each test plays as it needs
        // With no steady rate, particles come only from a test's bursts, its own rate or its Emit
        // calls, so counts can be exact.
        particles->settings.emissionRate = 0;
    }
    void RunFor(float seconds) {
        // Runs whole frames, rounding a partial one up. The summed frame times carry float error,
        // and the slack of 1e-4 keeps that from adding a frame: 0.2 s is meant to be 12 frames,
        // not 13.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.RunFrame(kFrame);
    }

    Engine engine;
    // These three pointers do not own anything and are set anew for each test by SetUp.
    Scene* scene = nullptr;
    GameObject* object = nullptr;
    ParticleSystem* particles = nullptr;
};

TEST_F(ParticleSystemTest, BurstEndsWithTheLifetimeOfItsParticles) {
    particles->settings.bursts = {{0, 25}};
    particles->settings.startLifetime = {0.5f, 0.5f};
    particles->settings.duration = 0.1f;
    particles->Play();
    engine.RunFrame(kFrame);
    EXPECT_EQ(25u, particles->ParticleCount());
    EXPECT_TRUE(particles->IsPlaying());
    // Together with the first frame this is about 0.22 s: beyond the duration of 0.1 but short of
    // the lifetime of 0.5.
    RunFor(0.2f);
    EXPECT_FALSE(particles->IsEmitting());  // past its duration...
    EXPECT_TRUE(particles->IsPlaying());    // ...but its particles live on
    // Now about 0.57 s in, so the whole burst has outlived its 0.5 s.
    RunFor(0.35f);
    EXPECT_EQ(0u, particles->ParticleCount());
    EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayingLastsWhileEmittingOrWhileParticlesLive) {
    struct Case {
        const char* what;
        bool looping;
        bool stop;
        float lifetime;
        bool playingAfterOneSecond;
    };
    const Case cases[] = {
        {"looping keeps emitting", true, false, 0.2f, true},
        {"looping stopped: the last particles die", true, true, 0.2f, false},
        {"stopped with long-lived particles", true, true, 5, true},
        {"one cycle, short lives", false, false, 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one system. Without this, the particles that live 5 s in the third case
        // would still be there in the fourth.
        particles->Clear();
        particles->Stop();
        particles->settings.looping = c.looping;
        particles->settings.duration = 0.25f;
        particles->settings.emissionRate = 40;
        particles->settings.startLifetime = {c.lifetime, c.lifetime};
        particles->Play();
        RunFor(0.1f);
        EXPECT_TRUE(particles->IsPlaying());
        EXPECT_GT(particles->ParticleCount(), 0u);
        if (c.stop) particles->Stop();
        // Brings the case to 1.1 s. The single cycle stops emitting at 0.25 s, so its last
        // particle is gone by about 0.45 s.
        RunFor(1);
        EXPECT_EQ(c.playingAfterOneSecond, particles->IsPlaying());
    }
}

TEST_F(ParticleSystemTest, EmitOneTakesItsOverridesAndMovesUnderGravity) {
    particles->settings.gravityModifier = 2;
    particles->settings.startLifetime = {0.1f, 0.1f};
    particles->Emit(ParticleEmitParams{{1, 2}, {3, 0}, 0.5f, Color{0, 1, 0, 1}, 10.0f});
    EXPECT_TRUE(particles->IsPlaying());
    RunFor(0.5f);  // would be long dead with the system's own lifetime
    ASSERT_EQ(1u, particles->ParticleCount());
    // Started at x = 1 with speed 3: 1 + 3 * 0.5 = 2.5.
    EXPECT_NEAR(2.5f, particles->ParticlePosition(0).x, 1e-3f);
    EXPECT_NEAR(2 * ParticleSystem::kGravity * 0.5f, particles->ParticleVelocity(0).y, 1e-3f);
    // Falling from rest: a little more than g t^2 / 2 with steps of a frame.
    EXPECT_NEAR(2 + ParticleSystem::kGravity * 0.25f, particles->ParticlePosition(0).y, 0.1f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLifeCurvesWhenDrawn) {
    Screen::SetSize(100, 100);
    particles->settings.sizeOverLifetime = Curve::Linear(1, 0);
    particles->settings.colorOverLifetime = Gradient::Linear({1, 1, 1, 1}, {1, 0, 0, 0});
    particles->Emit(ParticleEmitParams{{0, 0}, {}, 2.0f, Color{1, 1, 1, 1}, 1.0f});
    DrawList list;
    // Ages add up over calls: 0.25 and then 0.5 more draws the particle at 0.75 of its one-second
    // life.
    auto drawnAt = [&](float age) {
        RunFor(age);
        list.Begin(Screen::Width(), Screen::Height());
        particles->Draw(list);
        list.Finish();
        return list.Vertices();
    };
    const auto young = drawnAt(0.25f);
    ASSERT_EQ(4u, young.size());
    const float unit = Camera::PixelsPerUnit();
    EXPECT_NEAR(2 * 0.75f * unit, young[1].x - young[0].x, 0.05f * unit);  // size 2 at 3/4 of the curve
    // One frame is 1/60 of this life, or 4.25 colour levels, so a tolerance of 6 allows for a
    // frame of difference and rounding.
    EXPECT_NEAR(0.75f * 255, young[0].g, 6);
    EXPECT_NEAR(0.75f * 255, young[0].a, 6);
    const auto old = drawnAt(0.5f);
    EXPECT_NEAR(2 * 0.25f * unit, old[1].x - old[0].x, 0.05f * unit);
    EXPECT_NEAR(0.25f * 255, old[0].g, 6);
    EXPECT_EQ(255, old[0].r);
    Screen::SetSize(1024, 768);
}

TEST_F(ParticleSystemTest, ParticlesOfDifferentStartColoursKeepTheirOwnUnderTheLifeColour) {
    // Both ends are the same, so the age of the particles does not affect the expected colours.
    particles->settings.colorOverLifetime = Gradient::Linear({1, 0.5f, 1, 1}, {1, 0.5f, 1, 1});
    particles->Emit(ParticleEmitParams{{-1, 0}, {}, 1.0f, Color{1, 1, 1, 1}, 5.0f});
    particles->Emit(ParticleEmitParams{{1, 0}, {}, 1.0f, Color{0, 0, 1, 0.5f}, 5.0f});
    DrawList list;
    list.Begin(Screen::Width(), Screen::Height());
    particles->Draw(list);
    list.Finish();
    const auto v = list.Vertices();
    ASSERT_EQ(8u, v.size());
    auto near = [](const DrawVertex& vertex, std::vector<int> expected) {  // within a level of rounding
        const int actual[4] = {vertex.r, vertex.g, vertex.b, vertex.a};
        for (int k = 0; k < 4; ++k)
            if (std::abs(actual[k] - expected[k]) > 1) return false;
        return true;
    };
    // Green is 1 * 0.5 * 255 = 127.5, hence 128 within one level.
    EXPECT_TRUE(near(v[0], {255, 128, 255, 255}));
    // Four vertices per particle, so the second one starts at index 4.
    EXPECT_TRUE(near(v[4], {0, 0, 255, 128}));
}

TEST_F(ParticleSystemTest, EmissionBeyondTheLimitIsDroppedAndClearEmpties) {
    particles->settings.maxParticles = 30;
    particles->Emit(50);
    EXPECT_EQ(30u, particles->ParticleCount());
    particles->Clear();
    EXPECT_EQ(0u, particles->ParticleCount());
    EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(ParticleSystemTest, ShapeScaleStretchesWhereParticlesStart) {
    object->SetPosition({4, -1, 0});
    particles->settings.shapeRadius = 1;
    // Flattens the circle to a horizontal line three units to either side of the object, from x =
    // 1 to x = 7.
    particles->settings.shapeScale = {3, 0};
    particles->settings.startSpeed = {0, 0};
    particles->Emit(200);
    float widest = 0;
    for (size_t i = 0; i < particles->ParticleCount(); ++i) {
        const Vec2 p = particles->ParticlePosition(i);
        EXPECT_FLOAT_EQ(-1, p.y);
        EXPECT_LE(std::abs(p.x - 4), 3.0f + 1e-4f);
        widest = std::max(widest, std::abs(p.x - 4));
    }
    // Unscaled, no particle could start more than 1 from the centre.
    EXPECT_GT(widest, 2.0f);
}

TEST_F(ParticleSystemTest, FollowsTheScaledFrameTime) {
    particles->Emit(ParticleEmitParams{{}, {1, 0}, {}, {}, 0.5f});
    Time::SetTimeScale(0);
    // The frames still run, but scaled time stands still; otherwise the particle would die after
    // 0.5 s.
    RunFor(1);
    EXPECT_EQ(1u, particles->ParticleCount());
    EXPECT_FLOAT_EQ(0, particles->ParticlePosition(0).x);
    Time::SetTimeScale(1);
    RunFor(0.6f);
    EXPECT_EQ(0u, particles->ParticleCount());
}

TEST_F(ParticleSystemTest, BadArgumentsAreLoggedWithANeutralResult) {
    LogCapture log;
    log.SetQuiet(true);
    particles->Emit(ParticleEmitParams{{}, {}, {}, {}, 0.0f});
    EXPECT_EQ(0u, particles->ParticleCount());
    EXPECT_EQ(Vec2{}, particles->ParticlePosition(3));
    // One line for the zero lifetime and one for the index beyond the empty system.
    EXPECT_EQ(2u, log.Lines().size());
}

}  // namespace
}  // namespace skew
