/*
 * Runs the scenery in a headless engine: backgrounds picked by game and level, the sun that goes
 * down at night, drifting clouds, an animated sprite and a turning title sprite. The cloud tests
 * share a fixture with a fixed pool of cloud objects that are switched on and off rather than
 * created and destroyed. Time passes only through RunFrame, so a test decides how many frames go
 * by and how long each one is. Random choices are seeded or checked against their range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "scenery/AnimatedSprite.h"
#include "scenery/BackgroundManager.h"
#include "scenery/CloudsManager.h"
#include "scenery/TitleSprite.h"

namespace skew {
namespace {

// Each call makes a new sprite, so comparing pointers tells which picture is shown.
std::shared_ptr<Sprite> Picture() { return Sprite::FromTexture(Texture::Create(4, 4, {1, 1, 1, 1})); }

// The index is the level divided by nine, rounded down: 53 gives 5 and 54 gives 6. It stops at the
// game's last band, so level 47 of game 3 gives 4 although 47 / 9 is 5. A game outside the known
// three gives -1.
TEST(SceneryTest, BackgroundsChangeEveryNineLevels) {
    const struct {
        Game game;
        int level, index;
    } cases[] = {
        {Game::Skewpoise1, 0, 0},  {Game::Skewpoise1, 8, 0},  {Game::Skewpoise1, 9, 1},  {Game::Skewpoise1, 53, 5},
        {Game::Skewpoise1, 54, 6}, {Game::Skewpoise1, 62, 6}, {Game::Skewpoise2, 36, 4}, {Game::Skewpoise2, 44, 4},
        {Game::Skewpoise3, 47, 4}, {Game::Skewpoise3, 26, 2}, {static_cast<Game>(3), 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackgroundManager::BackgroundIndex(c.game, c.level), c.index)
            << static_cast<int>(c.game) << " " << c.level;
}

TEST(SceneryTest, SetBackgroundShowsTheBandsPictureAndLeavesItForAnEmptyList) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    auto& manager = scene.CreateObject("Backgrounds").AddComponent<BackgroundManager>();
    auto& renderer = scene.CreateObject("Picture", &manager.Object()).AddComponent<SpriteRenderer>();
    // Seven pictures are needed, as level 54 shows the one at index 6.
    for (int i = 0; i < 7; ++i) manager.m_backgroundSpritesSkewpoise1.push_back(Picture());
    manager.SetBackground(Game::Skewpoise1, 54);
    EXPECT_EQ(renderer.GetSprite(), manager.m_backgroundSpritesSkewpoise1[6]);
    manager.SetBackground(Game::Skewpoise2, 3);  // no pictures for this game
    // An unknown game has no band at all, and the picture must stay here too.
    manager.SetBackground(static_cast<Game>(9), 3);
    EXPECT_EQ(renderer.GetSprite(), manager.m_backgroundSpritesSkewpoise1[6]);
}

// The last band of each game is a starry night: the sun goes for it and comes back after it.
TEST(SceneryTest, TheSunSetsForTheNightBandOnly) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    auto& manager = scene.CreateObject("Backgrounds").AddComponent<BackgroundManager>();
    scene.CreateObject("Picture", &manager.Object()).AddComponent<SpriteRenderer>();
    GameObject& sun = scene.CreateObject("Sun");
    manager.m_sun = &sun;
    for (auto* list : {&manager.m_backgroundSpritesSkewpoise1, &manager.m_backgroundSpritesSkewpoise2,
                       &manager.m_backgroundSpritesSkewpoise3})
        for (int i = 0; i < 7; ++i) list->push_back(Picture());
    // The manager is kept across the cases, so the sun has to come back as well as go: game 1 ends
    // in the night and game 2 at level 35 follows by day. Night begins at level 54 in game 1 and
    // at level 36 in game 2.
    const struct {
        Game game;
        int level;
        bool sunUp;
    } cases[] = {
        {Game::Skewpoise1, 53, true}, {Game::Skewpoise1, 54, false}, {Game::Skewpoise1, 60, false},
        {Game::Skewpoise2, 35, true}, {Game::Skewpoise2, 36, false}, {Game::Skewpoise3, 40, false},
        {Game::Skewpoise3, 0, true},
    };
    for (const auto& c : cases) {
        manager.SetBackground(c.game, c.level);
        EXPECT_EQ(sun.ActiveSelf(), c.sunUp) << static_cast<int>(c.game) << " " << c.level;
    }
}

class CloudsTest : public ::testing::Test {
protected:
    explicit CloudsTest(int pool = 6) {
        // A fixed seed makes the random heights, pictures and waiting times the same in every run.
        Random::Seed(7);
        Scene& scene = engine.LoadEmptyScene();
        scene.SetBuilding(true);
        clouds = &scene.CreateObject("Clouds").AddComponent<CloudsManager>();
        clouds->m_sprites = {Picture(), Picture()};
        clouds->m_spriteToilet = Picture();
        for (int i = 0; i < pool; ++i) scene.CreateObject("Cloud", &clouds->Object()).AddComponent<SpriteRenderer>();
        scene.SetBuilding(false);
    }
    // The result follows the order of the pool and not the age of the clouds, so a new cloud may
    // stand before an older one.
    std::vector<GameObject*> Active() const {
        std::vector<GameObject*> active;
        for (size_t i = 0; i < clouds->Object().ChildCount(); ++i)
            if (clouds->Object().Child(i)->ActiveSelf()) active.push_back(clouds->Object().Child(i));
        return active;
    }

    Engine engine;
    // Not owned here: the scene holds the component, and the pointer is good only as long as the
    // engine's scene is.
    CloudsManager* clouds = nullptr;
};

TEST_F(CloudsTest, FirstCloudComesInTheFirstFrameAtTheRightEdge) {
    engine.RunFrame(1 / 60.0f);
    ASSERT_EQ(Active().size(), 1u);
    const Vec3 at = Active()[0]->Position();
    // The exact match shows that a cloud has not yet drifted at the end of the frame in which it
    // appears.
    EXPECT_FLOAT_EQ(at.x, CloudsManager::kSpawnX);
    EXPECT_GE(at.y, CloudsManager::kLowestY);
    EXPECT_LE(at.y, CloudsManager::kHighestY);
    // After a spawn the timer is drawn anew, between half a second and four seconds.
    EXPECT_GE(clouds->m_spawnTime, 0.5f);
    EXPECT_LE(clouds->m_spawnTime, 4.0f);
}

TEST_F(CloudsTest, NewCloudsNeverStartCrowdedAndLeaveOnTheLeft) {
    // One minute of play at 60 frames a second.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        std::vector<GameObject*> before = Active();
        engine.RunFrame(1 / 60.0f);
        for (GameObject* cloud : Active()) {
            // Only clouds that were not up before this frame are checked, because the rule holds
            // for the moment of entry and not for the drift afterwards.
            if (std::find(before.begin(), before.end(), cloud) != before.end()) continue;
            for (GameObject* other : Active()) {
                if (other == cloud) continue;
                const Vec3 a = cloud->Position(), b = other->Position();
                // Two clouds are crowded only when they are closer than 2 in both directions: 1
                // apart sideways but 3 apart in height is allowed.
                EXPECT_FALSE(std::abs(a.x - b.x) < 2 && std::abs(a.y - b.y) < 2) << "frame " << frame;
            }
        }
        for (GameObject* cloud : Active()) EXPECT_GE(cloud->Position().x, CloudsManager::kLeaveX);
    }
}

// When every cloud of the pool is up, a due spawn has to be dropped and the timer drawn again.
TEST_F(CloudsTest, AFullSkySpawnsNothingButResetsTheTimer) {
    for (size_t i = 0; i < clouds->Object().ChildCount(); ++i) {
        clouds->Object().Child(i)->SetActive(true);
        clouds->Object().Child(i)->SetPosition({0, -4.0f + i, 0});
    }
    // Makes a spawn due, and OnUpdate is then called directly so that nothing else of a frame
    // takes part.
    clouds->m_spawnTime = 0;
    clouds->OnUpdate();
    EXPECT_EQ(Active().size(), clouds->Object().ChildCount());
    EXPECT_GE(clouds->m_spawnTime, 0.5f);
}

TEST_F(CloudsTest, TheJokePictureOnlyForCloudsBornAfterTheLevelLoad) {
    engine.RunFrame(1 / 60.0f);
    GameObject* first = Active()[0];
    // A copy of the pointer and not a reference, so a later change of the first cloud's sprite
    // would show in the comparison at the end.
    const auto firstPicture = first->GetComponent<SpriteRenderer>()->GetSprite();
    clouds->m_useToiletSprite = true;
    clouds->m_spawnTime = 0;
    first->SetPosition({0, 0, 0});  // out of the way of the next one
    engine.RunFrame(1 / 60.0f);
    ASSERT_EQ(Active().size(), 2u);
    for (GameObject* cloud : Active())
        EXPECT_EQ(cloud->GetComponent<SpriteRenderer>()->GetSprite(),
                  cloud == first ? firstPicture : clouds->m_spriteToilet);
}

TEST_F(CloudsTest, WithoutPicturesCloudsStillDriftAndNothingBreaks) {
    clouds->m_sprites.clear();
    // Ten seconds, well past the longest waiting time of four.
    for (int frame = 0; frame < 600; ++frame) engine.RunFrame(1 / 60.0f);
    EXPECT_FALSE(Active().empty());
    for (GameObject* cloud : Active()) EXPECT_EQ(cloud->GetComponent<SpriteRenderer>()->GetSprite(), nullptr);
}

// At every screen shape a cloud comes in wholly beyond the right side, goes out wholly beyond
// the left, and keeps its bottom above the bar (100 reference units) along the screen's bottom.
TEST_F(CloudsTest, CloudsComeAndGoOutsideTheScreenAndStayAboveTheBarAtEveryShape) {
    // Pictures of real cloud sizes: 3.2 by 1.6 and 2 by 1 units, at scales of 0.5 to 1.5.
    clouds->m_sprites = {Sprite::FromTexture(Texture::Create(320, 160, {1, 1, 1, 1}), 100),
                         Sprite::FromTexture(Texture::Create(200, 100, {1, 1, 1, 1}), 100)};
    clouds->m_coveredAtBottom = 100;
    const struct {
        int width, height;
    } shapes[] = {{1024, 768}, {1280, 1024}, {1920, 1080}, {2560, 1080}, {768, 1024}, {390, 844}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Screen::SetSize(shape.width, shape.height);
        const float halfWidth = Camera::HalfWidth();
        // Reference units times the canvas scale give pixels, and pixels divided by the pixels per
        // unit give world units, measured up from the screen's lower edge.
        const float barTop = -Camera::kHalfHeight + 100 * Canvas::Scale() / Camera::PixelsPerUnit();
        // Clouds left from the previous shape are switched off, and the empty list below forgets
        // them, so they are not counted as leaving this screen.
        for (size_t i = 0; i < clouds->Object().ChildCount(); ++i) clouds->Object().Child(i)->SetActive(false);
        std::vector<GameObject*> before;
        // The right edge of each cloud when it was last up, by its place in the pool.
        std::vector<float> lastRightEdge(clouds->Object().ChildCount());
        int came = 0, went = 0;
        for (int frame = 0; frame < 60 * 90; ++frame) {
            engine.RunFrame(1 / 60.0f);
            const std::vector<GameObject*> now = Active();
            for (size_t i = 0; i < clouds->Object().ChildCount(); ++i) {
                GameObject* cloud = clouds->Object().Child(i);
                const bool wasActive = std::find(before.begin(), before.end(), cloud) != before.end();
                const auto& sprite = cloud->GetComponent<SpriteRenderer>()->GetSprite();
                if (!sprite) continue;  // never up yet
                // Half the picture's width at the cloud's own scale: 3.2 units at scale 1.5 reach
                // 2.4 to each side.
                const float half = sprite->Size().x * cloud->LocalScale().x / 2;
                const float halfHeight = sprite->Size().y * cloud->LocalScale().y / 2;
                if (cloud->ActiveSelf() && !wasActive) {
                    ++came;
                    EXPECT_GE(cloud->Position().x - half, halfWidth - 1e-3f) << "came in on the screen";
                    EXPECT_GE(cloud->Position().y - halfHeight, barTop - 1e-4f) << "below the bar's top";
                }
                if (!cloud->ActiveSelf() && wasActive) {
                    ++went;
                    // A cloud that has gone is judged by where it was one frame earlier, so its
                    // right edge may still lie up to one frame's drift inside the left side.
                    EXPECT_LE(lastRightEdge[i], -halfWidth + CloudsManager::kDriftSpeed / 60 + 1e-4f)
                        << "went out on the screen";
                }
                // Has to come after the check above, which needs the value of the frame before.
                if (cloud->ActiveSelf()) lastRightEdge[i] = cloud->Position().x + half;
            }
            before = now;
        }
        // Without these counts the checks in the loop would also pass if no cloud ever came or
        // went.
        EXPECT_GT(came, 5);
        EXPECT_GT(went, 0);
    }
    // The screen size is static and outlives the test, so it is set back for the tests that
    // follow.
    Screen::SetSize(1024, 768);
}

// The last band of each game is a night sky: its clouds are dimmed, those already up as well.
TEST_F(CloudsTest, CloudsDimInTheNightSky) {
    engine.RunFrame(1 / 60.0f);
    ASSERT_EQ(Active().size(), 1u);
    // The reference stays on the first cloud's renderer, so the later checks see its colour change
    // in place.
    const SpriteRenderer& first = *Active()[0]->GetComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(first.GetColor().r, 1);
    clouds->ChangeLevel(Game::Skewpoise1, 59);
    ASSERT_TRUE(BackgroundManager::IsNightBand(Game::Skewpoise1, 59));
    EXPECT_LT(first.GetColor().r, 0.5f) << "the cloud already up";
    clouds->m_spawnTime = 0;
    Active()[0]->SetPosition({0, 0, 0});
    engine.RunFrame(1 / 60.0f);
    ASSERT_EQ(Active().size(), 2u);
    for (GameObject* cloud : Active()) EXPECT_LT(cloud->GetComponent<SpriteRenderer>()->GetColor().r, 0.5f);
    // Going back to a day level has to restore the full colour, not just stop dimming new clouds.
    clouds->ChangeLevel(Game::Skewpoise1, 0);
    EXPECT_FLOAT_EQ(first.GetColor().r, 1);
}

TEST(SceneryTest, AnimatedSpriteStepsAFrameAtATimeAndWrapsAnyList) {
    // An empty list, a single picture that wraps onto itself, and a list long enough to step
    // through.
    for (size_t frames : {0u, 1u, 3u}) {
        SCOPED_TRACE(frames);
        Engine engine;
        Scene& scene = engine.LoadEmptyScene();
        GameObject& object = scene.CreateObject("Animated");
        auto& renderer = object.AddComponent<SpriteRenderer>();
        auto& animation = object.AddComponent<AnimatedSprite>();
        for (size_t i = 0; i < frames; ++i) animation.m_frames.push_back(Picture());
        engine.RunFrame(0.05f);
        // The starting picture is not assumed, only that it lies within the list; the next frame
        // is judged relative to it.
        const int first = animation.m_frameIndex;
        EXPECT_TRUE(frames == 0 || (first >= 0 && first < static_cast<int>(frames)));
        engine.RunFrame(1.0f);  // a long frame still advances one picture
        if (frames) { EXPECT_EQ(renderer.GetSprite(), animation.m_frames[first]); }
        // The renderer shows the picture the index pointed to before the step. With three pictures
        // and a start at 2, picture 2 is shown and the index wraps to 0. An empty list leaves the
        // index at 0.
        EXPECT_EQ(animation.m_frameIndex, frames ? static_cast<int>((first + 1) % frames) : 0);
    }
}

TEST(SceneryTest, TitleSpriteTurnsOnceEveryEightSecondsAndStaysWithinAHalfTurn) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    auto& sprite = scene.CreateObject("Turning").AddComponent<TitleSprite>();
    for (int i = 0; i < 5 * 60; ++i) engine.RunFrame(1 / 60.0f);
    // Five seconds at 45 degrees a second make 225, which is kept as -135 so that the angle stays
    // within a half turn.
    EXPECT_NEAR(sprite.m_angle, 225 - 360, 0.05f);
    EXPECT_NEAR(sprite.Object().LocalRotation(), sprite.m_angle, 1e-4f);
    // Turning the other way tests the lower end, where the angle has to wrap at -180 instead of
    // running below it.
    sprite.m_speed = -1;
    for (int i = 0; i < 20 * 60; ++i) {
        engine.RunFrame(1 / 60.0f);
        ASSERT_GE(sprite.m_angle, -180);
        ASSERT_LE(sprite.m_angle, 180);
    }
}

}  // namespace
}  // namespace skew
