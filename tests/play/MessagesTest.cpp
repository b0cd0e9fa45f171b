/*
 * Runs the short-lived pictures of play (point digits, shouts, a notification, bonus round
 * sprites, fireworks) and the drop shadow in a real engine on an empty scene, and checks them
 * against the clock. A fixture or test wires its objects while the scene is in building mode, ends
 * the build, and then lets time pass in fixed steps of a sixtieth of a second. Opacity is read
 * back from the sprite renderer, and hidden or destroyed objects show that a message has ended.
 * Expected values are therefore points on a timeline, with tolerances of about a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "blocks/DropShadow.h"
#include "content/GameScene.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "play/BonusRoundSprite.h"
#include "play/Fireworks.h"
#include "play/NotificationSprite.h"
#include "play/PointsManager.h"
#include "play/ShoutsManager.h"

namespace skew {
namespace {

constexpr float kFrame = 1.0f / 60;

// Objects are made as a scene build would make them: components are created once the build ends.
class MessagesTest : public ::testing::Test {
protected:
    // Building mode stays on until a derived fixture or the test itself calls SetBuilding(false).
    // Fields such as m_sprites, m_shouts or m_vanishQuickly have to be filled in before that call,
    // so that the components are created with them in place.
    MessagesTest() { scene.SetBuilding(true); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    // The half rounds to the nearest frame. Without it a product that lands just below a whole
    // number in float would lose a frame to the cast. 0.55 s gives 33 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    GameObject& SpriteObject(const char* name, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.AddComponent<SpriteRenderer>().SetSprite(picture);
        return object;
    }
    // The object must carry a SpriteRenderer: the pointer is used without a check.
    static float Alpha(const GameObject& object) {
        return object.GetComponent<SpriteRenderer>()->GetColor().a;
    }

    // The order of these members matters: scene refers to something the engine loads, so the
    // engine has to be constructed first and destroyed last.
    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    std::shared_ptr<Sprite> picture = Sprite::FromTexture(Texture::Create(4, 4, {1, 1, 1, 1}));
};

// A pool of three digit sprites under a canvas of a hundred units per world unit.
class PointsManagerTest : public MessagesTest {
protected:
    // The canvas scale of 0.01 means that positions asked for in world units have to come back in
    // world units although the sprites are children of the canvas. The nine number pictures are
    // separate objects, so comparing pointers tells which digit was chosen. The manager is looked
    // up through its singleton only after the build has ended and one frame has run.
    PointsManagerTest() {
        GameObject& canvas = scene.CreateObject("Canvas - Points");
        canvas.SetLocalScale({0.01f, 0.01f, 1});
        GameObject& holder = scene.CreateObject("Points Manager");
        auto& manager = holder.AddComponent<PointsManager>();
        for (int i = 0; i < 3; ++i) manager.m_sprites.push_back(&SpriteObject("Point", &canvas));
        for (int i = 0; i < 9; ++i)
            manager.m_numbers.push_back(Sprite::FromTexture(Texture::Create(8, 8, {1, 1, 1, 1})));
        scene.SetBuilding(false);
        Frames(1);
        points = PointsManager::GetInstance().Get();
    }
    PointsManager* points = nullptr;
};

TEST_F(PointsManagerTest, OnlySingleDigitsAreShownWithTheirPicture) {
    ASSERT_NE(points, nullptr);
    // Zero, negative and two-digit values yield no sprite. The others use picture value - 1, so 7
    // is shown with m_numbers[6].
    for (int value : {0, -3, 10, 42}) EXPECT_EQ(points->AddPoint(value, {0, 0, 0}, 2), nullptr) << value;
    GameObject* seven = points->AddPoint(7, {1, 2, 0}, 2);
    ASSERT_NE(seven, nullptr);
    EXPECT_TRUE(seven->ActiveSelf());
    EXPECT_EQ(seven->GetComponent<SpriteRenderer>()->GetSprite(), points->m_numbers[6]);
    EXPECT_NEAR(seven->Position().x, 1, 1e-5);
    EXPECT_NEAR(seven->Position().y, 2, 1e-5);
}

TEST_F(PointsManagerTest, ASpriteNearAnEdgeDriftsInwardsAndAVerticalEdgeWins) {
    struct Case {
        Vec3 at;
        Vec2 drift;  // world units per second
    };
    // The drift is 0.2 units per second towards the middle. In the corners (-7, -5) and (7, 5)
    // both edges are near, yet only y moves. The lifetime of 6 s keeps the digit alive well beyond
    // the second that is measured.
    const Case cases[] = {{{0, 0, 0}, {0, 0}},     {{-7, 0, 0}, {0.2f, 0}},  {{7, 1, 0}, {-0.2f, 0}},
                          {{0, -5, 0}, {0, 0.2f}}, {{-7, -5, 0}, {0, 0.2f}}, {{7, 5, 0}, {0, -0.2f}}};
    for (const Case& c : cases) {
        // Six cases share a pool of three, so without clearing it the fourth would get no sprite.
        // A digit left over could also push the next one aside.
        points->Clear();
        GameObject* sprite = points->AddPoint(2, c.at, 6);
        ASSERT_NE(sprite, nullptr);
        const Vec3 shown = sprite->Position();  // brought onto the screen (see below)
        Seconds(1);
        EXPECT_NEAR(sprite->Position().x - shown.x, c.drift.x, 1e-3) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(sprite->Position().y - shown.y, c.drift.y, 1e-3) << c.at.x << "," << c.at.y;
    }
}

// A digit is shown where it can be read: a block that left the screen shows it on the edge row,
// above the bar that covers the bottom (100 reference units, 1.33 world units at 4:3), at any
// screen shape; a digit that would cover another one moves beside it.
TEST_F(PointsManagerTest, ADigitIsShownOnTheScreenAboveTheBarAndBesideAnother) {
    // Worked through for 1024x768: the view is 10.24 units high, so a unit is 75 pixels and the
    // bar takes 100 / 75 = 1.3333. A digit keeps 0.35 from an edge, which puts the lowest row at
    // -5.12 + 1.3333 + 0.35 = -3.4367. In portrait 600x900 the width sets the bar's scale: 58.6
    // pixels at 87.9 per unit are 0.6667 units, and the row lies at -4.1033. On the wide screen
    // the height sets it, so the bar is 1.3333 again.
    points->m_coveredAtBottom = 100;
    const struct {
        int width, height;
        Vec3 at;
        Vec2 expected;
    } cases[] = {
        {1024, 768, {1, -7, 0}, {1, -5.12f + 1.3333f + 0.35f}},  // fell off the bottom
        {1024, 768, {2, -4.2f, 0}, {2, -5.12f + 1.3333f + 0.35f}},  // behind the bar
        {1024, 768, {-9, 3, 0}, {-6.8267f + 0.35f, 3}},  // off the left side
        {1024, 768, {8, 9, 0}, {6.8267f - 0.35f, 5.12f - 0.35f}},
        {1920, 1080, {8.5f, -6, 0}, {8.5f, -5.12f + 1.3333f + 0.35f}},  // seen on a wide screen
        {1920, 1080, {9.5f, 0, 0}, {9.1022f - 0.35f, 0}},
        {600, 900, {0, -6, 0}, {0, -5.12f + 100 * (600.0f / 1024) / (900 / 10.24f) + 0.35f}},  // portrait
        {1024, 768, {0.5f, 0.5f, 0}, {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.at.x) +
                     ", " + std::to_string(c.at.y));
        Screen::SetSize(c.width, c.height);
        points->Clear();
        GameObject* sprite = points->AddPoint(2, c.at, 6);
        ASSERT_NE(sprite, nullptr);
        EXPECT_NEAR(sprite->Position().x, c.expected.x, 2e-3);
        EXPECT_NEAR(sprite->Position().y, c.expected.y, 2e-3);
    }
    // The screen size is static and outlives this test. The edge check below also counts on 4:3,
    // where the half width is 6.8267.
    Screen::SetSize(1024, 768);

    // The erase bomb's 1 and its target's 2 at one place, and a third at the right edge.
    points->Clear();
    GameObject* two = points->AddPoint(2, {1, 1, 0}, 6);
    GameObject* one = points->AddPoint(1, {1, 1, 0}, 6);
    ASSERT_TRUE(two && one);
    // Digits stand at least 0.45 apart. The side is left open here, since there is room on both.
    EXPECT_GE(std::abs(one->Position().x - two->Position().x), 0.45f - 1e-4f);
    EXPECT_NEAR(one->Position().y, two->Position().y, 1e-5);
    points->Clear();
    // Both digits are first brought to x = 6.8267 - 0.35 = 6.4767. A step of 0.45 to the right
    // would leave the screen, so the second goes to 6.0267.
    GameObject* edge = points->AddPoint(3, {9, 0, 0}, 6);
    GameObject* beside = points->AddPoint(4, {9, 0, 0}, 6);
    ASSERT_TRUE(edge && beside);
    EXPECT_NEAR(beside->Position().x, edge->Position().x - 0.45f, 1e-4) << "to the left, on the screen";
}

// Opacity equals the seconds left, capped at 1. With 2 s to live, 1.5 s are left at the first
// check (opaque) and 0.5 s at the second (half). At 2.05 s the sprite is hidden and can be used
// again. The tolerance of 0.02 covers one frame, which is worth 0.0167.
TEST_F(PointsManagerTest, ASpriteIsOpaqueUntilItsLastSecondThenFreesItsPlace) {
    GameObject* sprite = points->AddPoint(2, {0, 0, 0}, 2);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Alpha(*sprite), 1);
    Seconds(1);
    EXPECT_NEAR(Alpha(*sprite), 0.5f, 0.02f);
    Seconds(0.55f);
    EXPECT_FALSE(sprite->ActiveSelf());
}

TEST_F(PointsManagerTest, AFullPoolShowsNothingMoreAndSortingOrdersWrap) {
    // Starting the counter at its last value makes the first digit take 32399 and the second wrap
    // round to 32010. The third digit fills the pool, so the fourth request returns null.
    points->m_sortingOrder = PointsManager::kLastSortingOrder;
    GameObject* first = points->AddPoint(1, {0, 0, 0}, 6);
    GameObject* second = points->AddPoint(1, {0, 0, 0}, 6);
    ASSERT_NE(points->AddPoint(1, {0, 0, 0}, 6), nullptr);
    EXPECT_EQ(points->AddPoint(1, {0, 0, 0}, 6), nullptr);
    EXPECT_EQ(first->GetComponent<SpriteRenderer>()->SortingOrder(), 32399);
    EXPECT_EQ(second->GetComponent<SpriteRenderer>()->SortingOrder(), 32010);

    // A fading sprite frees its place within a second; a cleared pool is free at once.
    points->FadeAway(first);
    // FadeAway cuts the remaining time from almost 6 s to one. The second sprite keeps its own
    // time, which leaves the first as the only free place for the next digit.
    Seconds(1.05f);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(points->AddPoint(3, {0, 0, 0}, 6), first);
    points->Clear();
    for (const Ref<GameObject>& sprite : points->m_sprites) EXPECT_FALSE(sprite->ActiveSelf());
    points->FadeAway(&scene.CreateObject("Not Pooled"));  // ignored
}

// With half a second left, FadeAway must not raise the time to its usual second: the digit would
// then still be visible at 0.55 s.
TEST_F(PointsManagerTest, FadeAwayNeverLengthensAShortTime) {
    GameObject* sprite = points->AddPoint(4, {0, 0, 0}, 0.5f);
    points->FadeAway(sprite);
    Seconds(0.55f);
    EXPECT_FALSE(sprite->ActiveSelf());
}

class ShoutsManagerTest : public MessagesTest {
protected:
    // The shouts are hidden by hand, so ShownCount starts from zero and counts only what the
    // manager switches on.
    ShoutsManagerTest() {
        auto& manager = scene.CreateObject("Shouts Manager").AddComponent<ShoutsManager>();
        for (int i = 0; i < 3; ++i) {
            GameObject& shout = SpriteObject("Shout");
            shout.SetActive(false);
            manager.m_shouts.push_back(&shout);
        }
        shouts = &manager;
        scene.SetBuilding(false);
    }
    int ShownCount() const {
        int shown = 0;
        for (const Ref<GameObject>& shout : shouts->m_shouts) shown += shout->ActiveSelf();
        return shown;
    }
    ShoutsManager* shouts;
};

// A shout lives 2 s and its opacity is the time left, capped at 1: after 1.5 s it stands at 0.5.
TEST_F(ShoutsManagerTest, OneShoutAtATimeOpaqueForASecondThenFading) {
    shouts->EnableShout(1);
    EXPECT_TRUE(shouts->m_shouts[1]->ActiveSelf());
    EXPECT_EQ(ShownCount(), 1);
    Seconds(1.5f);
    EXPECT_NEAR(Alpha(*shouts->m_shouts[1]), 0.5f, 0.02f);

    // A new shout replaces the fading one, opaque and with its full time again.
    shouts->EnableShout(2);
    EXPECT_EQ(ShownCount(), 1);
    EXPECT_FLOAT_EQ(Alpha(*shouts->m_shouts[2]), 1);
    EXPECT_FLOAT_EQ(shouts->m_shoutTime, 2);
    Seconds(2.05f);
    EXPECT_EQ(ShownCount(), 0);

    // These are the indices just outside the valid 0 to 2. A random shout comes up first so that
    // there is something to hide: an index out of range clears the screen and shows nothing.
    for (int outside : {-1, 3}) {
        shouts->EnableShoutRandom();
        EXPECT_EQ(ShownCount(), 1);
        shouts->EnableShout(outside);
        EXPECT_EQ(ShownCount(), 0) << outside;
    }
}

class NotificationSpriteTest : public MessagesTest {
protected:
    NotificationSpriteTest() {
        object = &SpriteObject("You Can Only Pick Up");
        notification = &object->AddComponent<NotificationSprite>();
        scene.SetBuilding(false);
    }
    GameObject* object;
    NotificationSprite* notification;
};

TEST_F(NotificationSpriteTest, FadesInStaysAndFadesOut) {
    // No frame has run yet, so the sprite is already hidden by the end of the build.
    EXPECT_FALSE(object->ActiveSelf());
    notification->Appear();
    EXPECT_TRUE(object->ActiveSelf());
    // The timeline of a notification is half a second fading in, full view until 2 s, and fading
    // out until 2.5 s. The checks fall at 0.25, 1.75, 2.25 and 2.55 s. A frame changes the opacity
    // by 0.033, hence the tolerance of 0.04.
    Seconds(0.25f);
    EXPECT_NEAR(Alpha(*object), 0.5f, 0.04f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Alpha(*object), 1);
    Seconds(0.5f);  // 2.25 s: half way out
    EXPECT_NEAR(Alpha(*object), 0.5f, 0.04f);
    Seconds(0.3f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(notification->m_time, 0);
}

TEST_F(NotificationSpriteTest, AppearingAgainKeepsItInFullViewButNotWhileFadingIn) {
    notification->Appear();
    Seconds(0.25f);
    const float fadingIn = notification->m_time;
    notification->Appear();
    EXPECT_EQ(notification->m_time, fadingIn);

    Seconds(1.9f);  // about 2.15 s: fading out
    EXPECT_LT(Alpha(*object), 1);
    notification->Appear();
    EXPECT_FLOAT_EQ(notification->m_time, 0.5f);
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(Alpha(*object), 1);
    Seconds(0.7f);
    EXPECT_FALSE(object->ActiveSelf());
}

class BonusRoundSpriteTest : public MessagesTest {
protected:
    // Call this before the build ends. The particle systems neither start by themselves nor loop,
    // so one that is playing was started by the sprite.
    BonusRoundSprite& Make(const char* name, bool quickly) {
        GameObject& object = SpriteObject(name);
        for (const char* child : {"Particles 1", "Particles 2"}) {
            auto& particles = scene.CreateObject(child, &object).AddComponent<ParticleSystem>();
            particles.settings.playOnAwake = false;
            particles.settings.looping = false;
        }
        auto& sprite = object.AddComponent<BonusRoundSprite>();
        sprite.m_vanishQuickly = quickly;
        return sprite;
    }
    static bool Bursting(const BonusRoundSprite& sprite) {
        return sprite.Object().Child(0)->GetComponent<ParticleSystem>()->IsPlaying() &&
               sprite.Object().Child(1)->GetComponent<ParticleSystem>()->IsPlaying();
    }
};

// The zoom takes one second from 345, three times the final size, down to 115, while opacity rises
// from 0 to 1; half way that is 230 and 0.5. The sprite then stays until about 4 s and fades for a
// second: at 4.45 s the opacity is near 0.55, and at 5.05 s it is idle.
TEST_F(BonusRoundSpriteTest, ZoomsInLandsWithBurstsStaysAndFades) {
    BonusRoundSprite& sprite = Make("Perfect Strike 1", false);
    scene.SetBuilding(false);
    Frames(1);
    EXPECT_EQ(sprite.m_state, BonusRoundSpriteState::Idle);
    EXPECT_EQ(Alpha(sprite.Object()), 0);

    sprite.Appear(0);
    EXPECT_FLOAT_EQ(sprite.Object().LocalScale().x, 345);
    Seconds(0.5f);
    EXPECT_NEAR(sprite.Object().LocalScale().x, 230, 1);
    EXPECT_NEAR(Alpha(sprite.Object()), 0.5f, 0.02f);
    EXPECT_FALSE(Bursting(sprite));
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(sprite.Object().LocalScale().x, 115);
    EXPECT_TRUE(Bursting(sprite));
    Seconds(2.9f);
    EXPECT_NEAR(Alpha(sprite.Object()), 1, 1e-4);
    Seconds(0.5f);
    EXPECT_NEAR(Alpha(sprite.Object()), 0.55f, 0.06f);
    Seconds(0.6f);
    EXPECT_EQ(sprite.m_state, BonusRoundSpriteState::Idle);
    EXPECT_EQ(Alpha(sprite.Object()), 0);
}

// A delay of 0.2 s is 12 frames. The third strike lands at about 1.4 s, inside the 120 frames
// watched. m_landedTime stays at zero until the landing, so its first positive value marks the
// frame. The state Appear also covers the time after landing, which is why the third strike still
// has it at 2.3 s.
TEST_F(BonusRoundSpriteTest, DelaysSetTheLandingsApartAndAQuickOneLeavesWithoutBursts) {
    BonusRoundSprite* strikes[] = {&Make("1", false), &Make("2", false), &Make("3", false)};
    BonusRoundSprite& quick = Make("Quick", true);
    scene.SetBuilding(false);
    Frames(1);
    for (int i = 0; i < 3; ++i) strikes[i]->Appear(0.2f * i);
    quick.Appear(0);
    std::vector<int> landedAt(3, -1);
    for (int frame = 1; frame <= 120; ++frame) {
        Frames(1);
        for (int i = 0; i < 3; ++i)
            if (landedAt[i] < 0 && strikes[i]->m_landedTime > 0) landedAt[i] = frame;
    }
    EXPECT_NEAR(landedAt[1] - landedAt[0], 12, 1);
    EXPECT_NEAR(landedAt[2] - landedAt[1], 12, 1);
    EXPECT_FALSE(Bursting(quick));
    Seconds(0.3f);  // 2.3 s after appearing: a second and a bit after landing
    EXPECT_EQ(quick.m_state, BonusRoundSpriteState::Idle);
    EXPECT_EQ(strikes[2]->m_state, BonusRoundSpriteState::Appear);
}

// At 2 s the sprite has landed and is in full view. No frame runs after the second Appear, so
// size, opacity and landing time must be reset by the call itself.
TEST_F(BonusRoundSpriteTest, AppearingAgainWhileShownRestartsTheZoom) {
    BonusRoundSprite& sprite = Make("The Next Level Pack Is Open", false);
    scene.SetBuilding(false);
    Frames(1);
    sprite.Appear(0);
    Seconds(2);
    sprite.Appear(0);
    EXPECT_FLOAT_EQ(sprite.Object().LocalScale().x, 345);
    EXPECT_EQ(sprite.m_landedTime, 0);
    EXPECT_EQ(Alpha(sprite.Object()), 0);
}

// Each firework takes one of the four colours and goes once its burst has died away.
TEST_F(MessagesTest, AFireworkBurstsInOneOfFourColoursAndThenGoes) {
    const Color colours[] = {{0.99f, 0.78f, 0.24f, 1},
                             {0.63f, 0.99f, 0.24f, 1},
                             {0.24f, 0.62f, 0.99f, 1},
                             {0.99f, 0.34f, 0.24f, 1}};
    ObjectTemplate firework;
    firework.name = "Fireworks";
    firework
        .With("ParticleSystem", {{"duration", 0.2f},
                                 {"looping", false},
                                 {"lifetime", Vec2{0.5f, 0.5f}},
                                 {"emissionRate", 0.0f},
                                 {"burstCount", 20}})
        .With("Fireworks");
    // The template names its components by text, so their types are registered before anything is
    // instantiated from it.
    RegisterGameComponentTypes();
    engine.AddSystem(std::make_unique<HeadlessBackend>());  // particles advance where they are drawn
    scene.SetBuilding(false);
    // A fixed seed gives the same colours on every run, so the check that all four turn up among
    // 24 fireworks cannot fail by chance.
    Random::Seed(3);
    std::vector<Ref<GameObject>> made;
    int seen[4] = {};
    for (int i = 0; i < 24; ++i) {
        GameObject& object = scene.Instantiate(firework, {0, 4, 0}, 0);
        made.push_back(&object);
        const Color colour = object.GetComponent<ParticleSystem>()->settings.startColor;
        int which = -1;
        for (int c = 0; c < 4; ++c)
            if (colour == colours[c]) which = c;
        ASSERT_GE(which, 0);
        ++seen[which];
    }
    for (int count : seen) EXPECT_GT(count, 0);
    // Ten frames are 0.17 s, within the particles' life of 0.5 s. After 50 frames, 0.83 s, both
    // the duration of 0.2 s and that life have passed, and the references must have become empty.
    Frames(10);
    EXPECT_TRUE(made[0]) << "still bursting";
    Frames(40);
    for (const Ref<GameObject>& object : made) EXPECT_FALSE(object);
}

// A shadow moved out of its block follows the block; once the block is gone it goes too.
TEST_F(MessagesTest, ADropShadowWhoseBlockIsGoneDestroysItself) {
    GameObject& block = scene.CreateObject("Block");
    block.SetPosition({2, 1, 0});
    GameObject& shadow = scene.CreateObject("New Sprite - Drop Shadow");
    shadow.AddComponent<DropShadow>().SetParent(&block);
    GameObject& loose = scene.CreateObject("A Shadow Never Given A Block");
    loose.AddComponent<DropShadow>();
    scene.SetBuilding(false);
    Frames(1);
    // The shadow lies 0.1 to the left of and below its block at (2, 1).
    EXPECT_NEAR(shadow.Position().x, 1.9f, 1e-5);
    EXPECT_NEAR(shadow.Position().y, 0.9f, 1e-5);
    // A Ref turns empty when its object is destroyed, whereas the plain reference must not be used
    // after that.
    Ref<GameObject> left(&shadow);
    scene.DestroyImmediate(block);
    Frames(2);
    EXPECT_FALSE(left);
    EXPECT_TRUE(Ref<GameObject>(&loose)) << "a shadow following its own parent has nothing to outlive";
}

}  // namespace
}  // namespace skew
