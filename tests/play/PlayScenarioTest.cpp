// Levels of our own played through the headless program with scripted touches.
#include <cmath>

#include "blocks/Block.h"
#include "blocks/BlockCart.h"
#include "blocks/BlockMotorHinge.h"
#include "blocks/BlockWood.h"
#include "catalogue/LevelDataManager.h"
#include "catalogue/SettingsManager.h"
#include "platform/Scene.h"
#include "platform/input/SecondFingerEmulation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayScenarioFixture.h"
#include "screens/ScreenManagerLevelSelection.h"

namespace skew::test {
namespace {

using Mode = LevelManager::LevelMode;

float Degrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

// A starting box on the platform and one shape in the container, which the script takes and
// lets go above the platform: it lands, everything rests, the run ends with a perfect balance
// and nothing lost scores nothing.
TEST_F(PlayScenario, PlacingEveryShapeEndsInAPerfectBalance) {
    Play(std::string(kPlatform) + " 1 3 6 0 1 -5 -10 0",
         "40 down -1.848 3.665\n41 move -1.5 2\n42 move -1.1 -0.8\n45 up\n");
    Frames(46);
    GameObject* placed = Block(1, 1);
    ASSERT_TRUE(placed);
    EXPECT_EQ(TypeOf(*placed), BodyType::Dynamic);
    EXPECT_EQ(PointsOf(*placed), 1) << "a placed shape is worth 1";
    EXPECT_FALSE(placed->GetComponent<skew::Block>()->CanBePickedUp()) << "placed for good";
    EXPECT_TRUE(Manager().m_spriteTakeADeepBreath->ActiveSelf());
    EXPECT_TRUE(Manager().m_spriteTimerBar->ActiveSelf());

    Frames(60);  // landed, at rest: the breath ends early, the slowing down begins
    EXPECT_FALSE(Manager().m_spriteTakeADeepBreath->ActiveSelf());
    EXPECT_TRUE(Manager().m_spriteSlowingDown->ActiveSelf());
    EXPECT_EQ(Manager().GetLevelMode(), Mode::FirstRound);

    Frames(120);
    EXPECT_EQ(Manager().GetLevelMode(), Mode::Completed);
    EXPECT_FALSE(Manager().IsPerfectStrike());
    EXPECT_EQ(Manager().GetPoints(), 0);
    EXPECT_EQ(LevelDataManager::GetLevelPoints(Game::Skewpoise1, 0), 0);
    EXPECT_FALSE(LevelDataManager::GetLevelPerfectStrike(Game::Skewpoise1, 0));
    EXPECT_TRUE(Manager().m_spritePerfectBalance->ActiveSelf());
    EXPECT_FALSE(Manager().m_spriteSlowingDown->ActiveSelf());
    // Level 0 ends with retry and next (the next level is open), side by side.
    EXPECT_FALSE(Manager().m_buttonPerfectBalancePrev->ActiveSelf());
    ASSERT_TRUE(Manager().m_buttonPerfectBalanceRetry->ActiveSelf());
    ASSERT_TRUE(Manager().m_buttonPerfectBalanceNext->ActiveSelf());
    EXPECT_EQ(Manager().m_buttonPerfectBalanceRetry->GetComponent<RectTransform>()->AnchoredPosition(),
              (Vec2{-42, -114}));
    EXPECT_EQ(Manager().m_buttonPerfectBalanceNext->GetComponent<RectTransform>()->AnchoredPosition(),
              (Vec2{42, -114}));

    const std::string events = AnalyticsLines();
    EXPECT_EQ(Count(events, "\"level_start\""), 1u) << events;
    EXPECT_NE(events.find("\"level_name\":\"Skewpoise1\",\"level_index\":0"), std::string::npos) << events;
    EXPECT_EQ(Count(events, "\"level_complete\""), 0u) << "a perfect balance sends no event";
}

// The one starting block lies beside the platform and falls off once the first half second
// lets it go; two shapes still wait. In the frame it leaves, both shapes go for their points,
// 10 are added and the run ends with a perfect strike: 2 + 1 + 1 + 10.
TEST_F(PlayScenario, LastStartingBlockFallingOffIsAPerfectStrike) {
    Play(std::string(kPlatform) + " 1 14 6 0 1 -5 -10 0 1 5 -10 0");
    KeepProgress();
    int frames = 0;
    while (Block(28) && Blocks().size() == 4 && frames < 300) {
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 300) << "the starting block never left";
    EXPECT_GT(frames, 30) << "held still for the first half second";
    EXPECT_EQ(Blocks().size(), 1u) << "only the platform stays";
    EXPECT_EQ(Manager().GetLevelMode(), Mode::Completed) << "in the same frame";
    EXPECT_TRUE(Manager().IsPerfectStrike());
    EXPECT_EQ(Manager().GetPoints(), 14);
    Frames(1);
    EXPECT_EQ(LevelDataManager::GetLevelPoints(Game::Skewpoise1, 0), 14);
    EXPECT_TRUE(LevelDataManager::GetLevelPerfectStrike(Game::Skewpoise1, 0));
    EXPECT_EQ(Manager().m_textPoints->GetText(), "14");
    EXPECT_EQ(Manager().m_textPointsBest->GetText(), "14");
    EXPECT_EQ(Count(AnalyticsLines(), "\"level_complete\""), 1u);

    // A retry starts a fresh run of the same level: no points, the blocks back.
    Manager().OnPressedRetry();
    EXPECT_EQ(Manager().GetLevelMode(), Mode::FirstRound);
    EXPECT_EQ(Manager().GetPoints(), 0);
    EXPECT_EQ(Blocks().size(), 4u);
    EXPECT_EQ(Manager().m_pointsBest, 14);
}

// Let go over the starting box, the shape stays in the hand and blinks; the next touch, far
// away, takes it there at once, and letting go there places it.
TEST_F(PlayScenario, DropOverAnotherBlockIsRefused) {
    Play(std::string(kPlatform) + " 1 3 6 0 1 -5 -10 0",
         "40 down -1.848 3.665\n41 move 1.1 -1.05\n43 up\n45 hold A 4\n60 down -1.5 1\n62 up\n");
    Frames(44);
    GameObject* shape = Block(1, 1);
    ASSERT_TRUE(shape);
    EXPECT_EQ(Manager().GetHeldBlock(), shape);
    EXPECT_EQ(TypeOf(*shape), BodyType::Kinematic);
    EXPECT_TRUE(shape->GetComponent<skew::Block>()->m_blink);
    EXPECT_NEAR(shape->Position().x, 1.1f, 1e-4f) << "left where it was let go";

    Frames(5);  // frame 48: the desktop's second finger alone does not move it
    EXPECT_NEAR(shape->Position().x, 1.1f, 1e-4f);

    Frames(12);  // frame 60: the next touch
    EXPECT_NEAR(shape->Position().x, -1.5f, 1e-4f);
    EXPECT_NEAR(shape->Position().y, 1 - 1.2f, 1e-4f) << "below the finger by the block offset";
    EXPECT_FALSE(shape->GetComponent<skew::Block>()->m_blink);
    Frames(3);
    EXPECT_FALSE(Manager().GetHeldBlock());
    EXPECT_EQ(TypeOf(*shape), BodyType::Dynamic);
}

// A shape let go inside the container (y > 2.85) goes back to its start pose and can be taken
// again; just below the line it is placed.
TEST_F(PlayScenario, ShapeLetGoInTheContainerReturns) {
    const struct {
        float y;
        bool returns;
    } cases[] = {{2.9f, true}, {2.8f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const float pointerY = c.y + 1.2f;
        Replay(std::string(kPlatform) + " 1 3 6 0 1 -5 -10 0",
               "40 down -1.848 3.665\n41 move 4 " + std::to_string(pointerY) + "\n43 up\n");
        Frames(44);
        GameObject* shape = Block(1, 1);
        ASSERT_TRUE(shape);
        EXPECT_FALSE(Manager().GetHeldBlock());
        if (c.returns) {
            EXPECT_NEAR(shape->Position().x, kWaitingShape.x, 1e-3f);
            EXPECT_NEAR(shape->Position().y, kWaitingShape.y, 1e-3f);
            EXPECT_EQ(TypeOf(*shape), BodyType::Kinematic);
            EXPECT_TRUE(shape->GetComponent<skew::Block>()->CanBePickedUp());
            EXPECT_FALSE(Manager().m_spriteTakeADeepBreath->ActiveSelf()) << "a shape still waits";
        } else {
            EXPECT_EQ(TypeOf(*shape), BodyType::Dynamic);
            EXPECT_NEAR(shape->Position().x, 4, 1e-3f);
        }
    }
}

// The second finger turns the held shape: continuously at 135 degrees a second, or one step
// of 22.5 or 45 degrees per tap, from the lower end of the step it is in.
TEST_F(PlayScenario, SecondFingerTurnsTheHeldShapeInEachRotationMode) {
    const struct {
        int mode;
        const char* keys;
        float expected;
    } cases[] = {
        {0, "42 hold D 31\n", 135.0f * 30 / 60},  // the finger's first frame only puts it down
        {0, "42 hold A 31\n", -135.0f * 30 / 60},
        {1, "42 key D\n", 22.5f},
        {2, "42 key D\n46 key D\n", 90},
        {2, "42 key A\n", -45},
        {7, "42 key A\n46 key D\n50 key D\n", 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + ": " + c.keys);
        Replay(std::string(kPlatform) + " 1 3 6 0 1 -5 -10 0",
               std::string("40 down -1.848 3.665\n41 move 0 1\n") + c.keys + "80 up\n");
        SettingsManager::GetInstance()->SetRotationMode(c.mode);
        Frames(80);
        GameObject* shape = Block(1, 1);
        ASSERT_EQ(Manager().GetHeldBlock(), shape);
        EXPECT_NEAR(Degrees(shape->Rotation()), c.expected, 0.01f);
        Frames(1);
    }
}

// The desktop's wheel and keys turn the held shape in every mode: a wheel notch or a quick key
// press is a tap beside the pointer, up on the right and down on the left, that turns a step in
// the stepped modes and a little in the free one; a key held turns it as a finger held does.
TEST_F(PlayScenario, EveryTurningModeTurnsByWheelAndByKeys) {
    const float freeTap = LevelManager::kFreeTapDegrees;
    const struct {
        int mode;
        int notches;
        const char* keys;
        float expected;
    } cases[] = {
        {0, 6, "", 6 * freeTap},
        {0, -2, "", -2 * freeTap},
        {0, 0, "42 key D\n", freeTap},
        {0, 0, "42 key A\n60 key A\n", -2 * freeTap},
        {0, 0, "42 hold D 21\n", 135.0f * 20 / 60},
        {1, 3, "", 3 * 22.5f},
        {1, 0, "42 hold A 20\n", -22.5f},
        {2, -2, "", -90},
        {2, 1, "", 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + ": " + std::to_string(c.notches) + " notches, " + c.keys);
        Replay(std::string(kPlatform) + " 1 3 6 0 1 -5 -10 0",
               std::string("40 down -1.848 3.665\n41 move 0 1\n") + c.keys + "130 up\n");
        SettingsManager::GetInstance()->SetRotationMode(c.mode);
        Frames(42);
        application->GetEngine().GetSystem<SecondFingerEmulation>()->AddWheelNotches(c.notches);
        Frames(80);
        GameObject* shape = Block(1, 1);
        ASSERT_EQ(Manager().GetHeldBlock(), shape);
        EXPECT_NEAR(Degrees(shape->Rotation()), c.expected, 0.01f);
        Frames(10);
    }
}

// Each special item let go over its target acts on it and is used up, worth 1 point; let go
// where it has nothing to act on, it blinks and stays in the hand.
TEST_F(PlayScenario, SpecialItemsActOnTheBlockTheyAreDroppedOn) {
    enum class Effect { Vanishes, Burns, NewGravity, Nothing };
    const struct {
        const char* item;
        const char* target;
        int targetId;
        Effect effect;
    } cases[] = {
        {"80 -5 -10 0", "72 -3 6 0", 72, Effect::Vanishes},        // hammer on glass
        {"79 20 -5 -10 0", "1 -3 6 0", 1, Effect::Vanishes},       // erase bomb on a box
        {"94 20 -5 -10 0", "98 -3 6 30 30 0", 98, Effect::Vanishes},  // flame on ice
        {"94 20 -5 -10 0", "96 -3 6 30 30 0", 96, Effect::Burns},     // flame on wood
        {"92 20 -5 -10 0", "1 -3 6 0", 1, Effect::NewGravity},     // gravity change piece on a box
        {"80 -5 -10 0", "1 -3 6 0", 1, Effect::Nothing},           // hammer on a box: no target
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " on " + c.target);
        // A spare box at the side keeps the run from ending when the target goes.
        Replay(std::string(kPlatform) + " 1 14 6 0 " + c.target + " " + c.item,
               "40 down -1.848 3.665\n41 move -1.109 -0.9\n50 up\n");
        Frames(35);
        GameObject* target = Block(c.targetId, c.targetId == 1 ? 1 : 0);
        ASSERT_TRUE(target);
        Ref<GameObject> targetRef(target);
        GameObject* item = Blocks().back();
        Ref<GameObject> itemRef(item);
        Frames(17);
        if (c.effect == Effect::Nothing) {
            EXPECT_EQ(Manager().GetHeldBlock(), item) << "refused, still in the hand";
            EXPECT_TRUE(item->GetComponent<skew::Block>()->m_blink);
            EXPECT_TRUE(targetRef);
            EXPECT_EQ(Manager().GetPoints(), 0);
        } else {
            EXPECT_FALSE(itemRef) << "used up";
            EXPECT_FALSE(Manager().GetHeldBlock());
            const bool vanished = c.effect == Effect::Vanishes;
            EXPECT_EQ(!targetRef, vanished);
            EXPECT_EQ(Manager().GetPoints(), vanished ? 3 : 1);
            if (c.effect == Effect::Burns) { EXPECT_TRUE(target->GetComponent<BlockWood>()->IsBurning()); }
            if (c.effect == Effect::NewGravity) { EXPECT_TRUE(target->GetComponent<skew::Block>()->m_usingNewGravity); }
        }
    }
}

// A tap on a motor hinge's body or on a cart's wheel switches its motor, once per press
// however long the finger stays; a second press switches it back.
TEST_F(PlayScenario, TapSwitchesAMotorOncePerPress) {
    Play(std::string(kPlatform) + " 87 10 2 0 85 -6 6 20 10 0 1 3 6 0");
    Frames(1);  // the motors take their start state when first active
    BlockMotorHinge& hinge = *Block(87)->GetComponent<BlockMotorHinge>();
    BlockCart& cart = *Block(85)->GetComponent<BlockCart>();
    const bool hingeWasOn = hinge.m_isOn;
    const bool cartWasOn = cart.m_isOn;
    const Vec3 hingeAt = Block(87)->Position();
    const Vec3 wheelAt = Block(85)->FindChild("Wheel - Left")->Position();
    application.reset();

    auto press = [](Vec3 at, int frame, int length) {
        const std::string point = std::to_string(at.x) + " " + std::to_string(at.y);
        return std::to_string(frame) + " down " + point + "\n" + std::to_string(frame + length) + " up\n";
    };
    Play(std::string(kPlatform) + " 87 10 2 0 85 -6 6 20 10 0 1 3 6 0",
         press(hingeAt, 2, 20) + press(wheelAt, 3 + 20, 20) + press(hingeAt, 44, 3));
    BlockMotorHinge& playedHinge = *Block(87)->GetComponent<BlockMotorHinge>();
    BlockCart& playedCart = *Block(85)->GetComponent<BlockCart>();
    Frames(1);
    ASSERT_EQ(playedHinge.m_isOn, hingeWasOn);
    Frames(19);
    EXPECT_NE(playedHinge.m_isOn, hingeWasOn);
    EXPECT_EQ(playedCart.m_isOn, cartWasOn);
    EXPECT_FALSE(Manager().GetHeldBlock()) << "a motor is switched, never picked up";
    Frames(22);
    EXPECT_NE(playedHinge.m_isOn, hingeWasOn);
    EXPECT_NE(playedCart.m_isOn, cartWasOn);
    Frames(5);
    EXPECT_EQ(playedHinge.m_isOn, hingeWasOn);
    EXPECT_NE(Manager().m_textBlockInformation->GetText(), "");
}

// A motor hinge switched off brakes its arm to a stop instead of spinning on; switched on again
// it runs at its speed once more.
TEST_F(PlayScenario, AMotorHingeSwitchedOffBrakesItsArm) {
    Play(std::string(kPlatform) + " 87 10 2 0 SPEED -2 1 3 6 0 1 -5 -10 0");
    Frames(1);
    const Vec3 hingeAt = Block(87)->Position();
    application.reset();
    const std::string point = std::to_string(hingeAt.x) + " " + std::to_string(hingeAt.y);
    Play(std::string(kPlatform) + " 87 10 2 0 SPEED -2 1 3 6 0 1 -5 -10 0",
         "60 down " + point + "\n62 up\n180 down " + point + "\n182 up\n");
    auto spin = [] { return std::abs(Block(87)->GetComponent<RigidBody>()->AngularVelocity()); };
    Frames(60);
    const float running = spin();
    EXPECT_GT(running, 20.0f) << "degrees a second, motor on";
    Frames(60);
    EXPECT_FALSE(Block(87)->GetComponent<BlockMotorHinge>()->m_isOn);
    EXPECT_LT(spin(), 1.0f) << "braked within a second";
    Frames(120);
    EXPECT_NEAR(spin(), running, 0.1f * running) << "back at speed";
}

// A starting block cannot be taken: the touch is refused with a burst of stars at the finger
// and the block's description. The same touch where a button covers the block does nothing.
TEST_F(PlayScenario, PickUpOfAStartingBlockIsRefusedUnlessAButtonIsOnTop) {
    // The menu button sits at the bottom left, over world point (-6.05, -4.67).
    const struct {
        Vec2 touch;
        bool refused;
    } cases[] = {{{1.109f, -2.25f}, true}, {{-6.05f, -4.67f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touch.x);
        Play(std::string(kPlatform) + " 1 3 6 0 1 -16.4 12.55 0 1 -5 -10 0",
             "5 down " + std::to_string(c.touch.x) + " " + std::to_string(c.touch.y) + "\n8 up\n");
        Frames(8);
        ASSERT_FALSE(Manager().GetHeldBlock());
        const auto* stars =
            application->GetEngine().ActiveScene()->Find("Particle System - Bad Pickup Stars")->GetComponent<ParticleSystem>();
        EXPECT_EQ(stars->ParticleCount(), c.refused ? 1u : 0u) << "one star per refused press";
        EXPECT_EQ(Manager().m_textBlockInformation->Object().ActiveSelf(), c.refused);
        if (c.refused) { EXPECT_EQ(Manager().m_textBlockInformation->GetText(), Block(1)->GetComponent<skew::Block>()->GetDescription()); }
        application.reset();
    }
}

// A press that begins on a bar button belongs to the button until it lifts: in edit mode, where
// every block can be taken, sliding off the button over a block takes nothing. The same slide
// begun beside the button takes the block.
TEST_F(PlayScenario, APressBegunOnAButtonLeavesTheBlocksAloneUntilItLifts) {
    // The description toggle sits over world point (5.12, -4.67); the box lies under it.
    const Vec2 onButton{5.12f, -4.67f};
    const struct {
        Vec2 press;
        bool taken;
    } cases[] = {{onButton, false}, {{5.12f, -4.1f}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press.y);
        auto at = [](int frame, const char* what, Vec2 p) {
            return std::to_string(frame) + " " + what + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
        };
        Play(std::string(kPlatform) + " 1 3 6 0 1 13.85 11 0 1 -5 -10 0",
             "2 click PlayEdit\n" + at(5, "down", c.press) + at(6, "move", c.press + Vec2{0, 0.3f}) +
                 at(7, "move", {5.12f, -4.1f}) + at(9, "move", {4, -3}) + at(12, "move", {3, -2}));
        Frames(14);
        ASSERT_TRUE(Manager().m_isInEditMode);
        EXPECT_EQ(Manager().GetHeldBlock() == Block(1, 1), c.taken);
        if (!c.taken) {
            EXPECT_FALSE(Manager().GetHeldBlock());
        }
        application.reset();
    }
}

// The menu button brings the level selection over the level, which stays loaded; while it is
// in front the hand does nothing.
TEST_F(PlayScenario, MenuCoversTheLevelAndPausesTheHand) {
    Play(std::string(kPlatform) + " 1 3 6 0 1 -5 -10 0",
         "10 click Menu\n60 down -1.848 3.665\n62 move 0 1\n");
    Frames(70);
    ASSERT_TRUE(ScreenManagerLevelSelection::GetInstance()->IsVisible());
    EXPECT_FALSE(Manager().GetHeldBlock());
    EXPECT_EQ(Blocks().size(), 3u) << "the level stays loaded behind the screen";
    EXPECT_EQ(Manager().GetLevelMode(), Mode::FirstRound);
}

// A new level holds its playfield still for its first half second: a box in the air ends
// every frame at rest, so it creeps by what a single physics step of gravity gives (in free
// fall it would have dropped more than a unit), then falls.
TEST_F(PlayScenario, FirstHalfSecondHoldsThePlayfieldStill) {
    Play(std::string(kPlatform) + " 1 3 0 0 1 -5 -10 0");
    const Vec3 start = Block(1)->Position();
    for (int frame = 0; frame < 29; ++frame) {
        Frames(1);
        ASSERT_EQ(Block(1)->GetComponent<RigidBody>()->Velocity(), (Vec2{})) << frame;
    }
    EXPECT_LT(start.y - Block(1)->Position().y, 0.15f);
    Frames(12);
    EXPECT_LT(Block(1)->GetComponent<RigidBody>()->Velocity().y, -1);
}

}  // namespace
}  // namespace skew::test
