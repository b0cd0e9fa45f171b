// Points, their digits, the pack notice and the tips, through the headless program.
#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/LevelDataManager.h"
#include "app/InputScript.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/BonusRoundSprite.h"
#include "play/PlayScenarioFixture.h"
#include "play/PointsManager.h"
#include "play/ShoutsManager.h"

namespace skew::test {
namespace {

using L = LevelDataManager;

// The fixture's platform, a box resting on it, a box beside it that falls off once the first
// half second lets it go, and a shape waiting in the container.
constexpr const char* kPlatform = "28 0 8 200 20 0";
const std::string kFallingBox = std::string(kPlatform) + " 1 0 6 0 1 14 6 0 1 -5 -10 0";
const std::string kCalmLevel = std::string(kPlatform) + " 1 0 6 0 1 -5 -10 0";

std::vector<GameObject*> ActivePointSprites() {
    std::vector<GameObject*> active;
    for (const Ref<GameObject>& sprite : PointsManager::GetInstance()->m_sprites)
        if (sprite->ActiveSelf()) active.push_back(sprite.Get());
    return active;
}

int DigitShown(const GameObject& sprite) {
    const auto& numbers = PointsManager::GetInstance()->m_numbers;
    const auto& picture = sprite.GetComponent<SpriteRenderer>()->GetSprite();
    for (size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] == picture) return static_cast<int>(i) + 1;
    return 0;
}

class Scoring : public PlayScenario {
protected:
    // The script's frame 0 is the next frame.
    void Script(const std::string& script) {
        std::string problem;
        auto events = ParseInputScript(script, problem);
        ASSERT_TRUE(events) << problem;
        application->GetEngine().GetSystem<ScriptedInput>()->Replace(std::move(*events), Time::FrameCount() + 1);
    }
    // Runs until the box beside the platform has left; the frames it took.
    int UntilTheBoxFalls() {
        int frames = 0;
        while (Blocks().size() == 4 && frames < 300) {
            Frames(1);
            ++frames;
        }
        EXPECT_LT(frames, 300) << "the box never left";
        return frames;
    }
};

TEST_F(Scoring, AStartingBlockFallingOffScoresTwoShowsItsDigitAndAShout) {
    Play(kFallingBox);
    KeepProgress();
    UntilTheBoxFalls();
    EXPECT_EQ(Manager().GetPoints(), 2);
    EXPECT_EQ(Manager().GetLevelMode(), LevelManager::LevelMode::FirstRound)
        << "a block is still on the platform";
    const std::vector<GameObject*> digits = ActivePointSprites();
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(DigitShown(*digits[0]), 2);
    EXPECT_GT(digits[0]->Position().x, 4.5f) << "where the box left the playfield";

    int shouts = 0;
    for (const Ref<GameObject>& shout : ShoutsManager::GetInstance()->m_shouts) shouts += shout->ActiveSelf();
    EXPECT_EQ(shouts, 1);

    Frames(1);
    EXPECT_EQ(L::GetLevelPoints(Game::Skewpoise1, 0), 2) << "stored within the frame";
    EXPECT_EQ(Manager().m_textPoints->GetText(), "2");
    EXPECT_EQ(Manager().m_textPointsBest->GetText(), "2");
    EXPECT_EQ(Manager().m_textPointsTotal->GetText(), "2");
    Frames(116);
    EXPECT_EQ(ActivePointSprites().size(), 1u);
    Frames(4);
    EXPECT_TRUE(ActivePointSprites().empty()) << "the digit shows for 2 seconds";
}

// The last level of the first pack, with 48 points stored elsewhere in the game: the fallen
// box lifts the total to 50, which opens the next pack.
TEST_F(Scoring, CrossingAThresholdShowsThePackNoticeOnceAndUnmasksNext) {
    Play(kCalmLevel);
    Manager().m_levelTextKeepsProgress = true;
    L::SetLevelPoints(Game::Skewpoise1, 30, 48);
    Manager().SetGameWithLevelText(Game::Skewpoise1, 2, "20 0 0 1001 0 " + kFallingBox + " 1000 1.5");
    GameObject* mask = Manager().m_levelButtonNext->FindChild("Image - Mask");
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_EQ(Manager().m_pointsNeededForNextPack, 50);
    BonusRoundSprite& notice = *Manager().m_spriteTheNextLevelPackIsOpen;
    EXPECT_EQ(notice.m_state, BonusRoundSpriteState::Idle);

    UntilTheBoxFalls();
    Frames(1);
    EXPECT_EQ(L::GetLevelPointsTotal(Game::Skewpoise1), 50);
    EXPECT_EQ(notice.m_state, BonusRoundSpriteState::Appear);
    EXPECT_EQ(Manager().m_pointsNeededForNextPack, 111) << "the next threshold, read when the pack opened";
    EXPECT_FALSE(mask->ActiveSelf()) << "in the same frame";
    {
        KeyValueStore onDisk(scratch / "data" / "prefs.sqlite");
        EXPECT_EQ(onDisk.GetInt("LevelPoints-1-2", -1), 2) << "the pack it opened is saved at once";
    }

    // Points that do not reach the next threshold raise no notice.
    Frames(300);
    ASSERT_EQ(notice.m_state, BonusRoundSpriteState::Idle);
    Manager().AddPoints(3);
    Frames(1);
    EXPECT_EQ(L::GetLevelPointsTotal(Game::Skewpoise1), 53);
    EXPECT_EQ(notice.m_state, BonusRoundSpriteState::Idle);
}

// The last level of the first pack with 40 points stored elsewhere: the strike brings 14 in the frame it
// ends the run (the box, the two waiting shapes, the bonus), which opens the next pack. The level-end
// panel offers NEXT at once, and a script presses that button, not the bar's one of the same name.
TEST_F(Scoring, AStrikeThatOpensTheNextPackEndsWithNext) {
    Play(kCalmLevel);
    Manager().m_levelTextKeepsProgress = true;
    L::SetLevelPoints(Game::Skewpoise1, 30, 40);
    Manager().SetGameWithLevelText(Game::Skewpoise1, 2, "20 0 0 1001 0 " + std::string(kPlatform) +
                                                            " 1 14 6 0 1 -5 -10 0 1 5 -10 0 1000 1.5");
    for (int frames = 0; Manager().GetLevelMode() == LevelManager::LevelMode::FirstRound && frames < 300; ++frames)
        Frames(1);
    ASSERT_TRUE(Manager().IsPerfectStrike());
    EXPECT_EQ(L::GetLevelPointsTotal(Game::Skewpoise1), 54);
    EXPECT_EQ(Manager().m_spriteTheNextLevelPackIsOpen->m_state, BonusRoundSpriteState::Appear);
    EXPECT_TRUE(Manager().m_buttonPerfectBalanceNext->ActiveSelf()) << "the pack it opened is not offered";
    EXPECT_EQ(Manager().m_buttonPerfectBalanceNext->GetComponent<RectTransform>()->AnchoredPosition(),
              (Vec2{83, -114}))
        << "PREV, RETRY and NEXT side by side";

    // The bar's > is there too: the panel's own button is asked for by its parent's name.
    LogCapture log;
    log.SetQuiet(true);
    Script("0 click Level End Buttons/Next\n5 click Level End Buttons/Next\n");
    Frames(2);
    EXPECT_EQ(Manager().GetLevelID(), 3);
    Frames(5);
    EXPECT_EQ(Manager().GetLevelID(), 3) << "no level-end panel while the level is played";
    EXPECT_TRUE(log.Contains("scripted click on Level End Buttons/Next: the button is hidden"));
}

// Whatever ends the run, the points it made in its last frame are stored before the reload.
TEST_F(Scoring, PointsOfTheLastFrameOfARunAreStoredBeforeTheReload) {
    struct Case {
        const char* name;
        int level;
        void (*leave)(LevelManager&);
    };
    const Case cases[] = {
        {"retry", 1, [](LevelManager& m) { m.OnPressedRetry(); }},
        {"next", 2, [](LevelManager& m) { m.OnPressedNext(); }},
        {"previous", 4, [](LevelManager& m) { m.OnPressedPrev(); }},
        {"another level", 5, [](LevelManager& m) { m.SetGame(Game::Skewpoise1, 0); }},
        {"edit mode", 7, [](LevelManager& m) { m.OnPressedPlayEdit(); }},
    };
    Play(kCalmLevel);
    Manager().m_levelTextKeepsProgress = true;
    L::UnlockAll();  // next and previous may go anywhere
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager().SetGameWithLevelText(Game::Skewpoise1, c.level,
                                       "20 0 0 1001 0 " + kCalmLevel + " 1000 1.5");
        Frames(1);
        Manager().AddPoints(4);  // as a block vanishing after the frame's score was stored
        c.leave(Manager());
        EXPECT_EQ(L::GetLevelPoints(Game::Skewpoise1, c.level), 4);
        EXPECT_EQ(Manager().GetPoints(), 0) << "a fresh run";
    }
    L::s_allUnlockedSP1 = L::s_allUnlockedSP2 = L::s_allUnlockedSP3 = false;
}

// The score button: a digit over every movable block, following it, and the points
// information; nothing over the fixed platform.
TEST_F(Scoring, TheScoreButtonShowsEveryMovableBlocksValueOnIt) {
    Play(kCalmLevel, "10 click ScoreValue\n20 down -1.848 3.665\n21 move 1 1\n30 move 2 1.5\n");
    Frames(11);
    std::vector<GameObject*> digits = ActivePointSprites();
    ASSERT_EQ(digits.size(), 2u);
    std::vector<int> shown{DigitShown(*digits[0]), DigitShown(*digits[1])};
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{1, 2})) << "2 for the starting box, 1 for the waiting shape";
    bool information = false;
    for (const Ref<SpriteRenderer>& info : Manager().m_spriteStartingInfos)
        if (info->Object().ActiveSelf()) information = info->Object().Name().find("Points Information") == 0;
    EXPECT_TRUE(information);

    Frames(21);  // the shape is carried to (2, 0.3)
    GameObject* shape = Block(1, 1);
    GameObject* digit = DigitShown(*digits[0]) == 1 ? digits[0] : digits[1];
    ASSERT_TRUE(digit->ActiveSelf());
    EXPECT_NEAR(digit->Position().x, shape->Position().x, 0.01);
    EXPECT_NEAR(digit->Position().y, shape->Position().y, 0.01);
    Frames(340);  // frame 372: six seconds after the click
    EXPECT_TRUE(ActivePointSprites().empty()) << "six seconds";
}

// A block that leaves play while its value is shown takes its digit away within a second and
// shows the points it made instead.
TEST_F(Scoring, AShownValueFadesWhenItsBlockVanishes) {
    Play(kFallingBox, "10 click ScoreValue\n");
    Frames(11);
    ASSERT_EQ(ActivePointSprites().size(), 3u);
    UntilTheBoxFalls();
    EXPECT_EQ(ActivePointSprites().size(), 4u) << "the two others, the fading one and the new 2";
    Frames(62);
    const std::vector<GameObject*> left = ActivePointSprites();
    ASSERT_EQ(left.size(), 3u);
    int twos = 0;
    for (GameObject* digit : left) twos += DigitShown(*digit) == 2;
    EXPECT_EQ(twos, 2) << "the resting box's value and the points of the fallen one";
}

// The first level of every game begins with its tip for 16 seconds; a pick-up fades it within
// half a second. A level without a tip leaves none of the last one behind.
TEST_F(Scoring, LevelTipsShowForTheirTimeAndGiveWayToThePlayer) {
    auto shownTip = [] {
        std::string shown;
        for (const Ref<SpriteRenderer>& info : Manager().m_spriteStartingInfos)
            if (info->Object().ActiveSelf()) shown += info->Object().Name();
        return shown;
    };
    Play(kCalmLevel);
    for (Game game : {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3}) {
        SCOPED_TRACE(GameName(game));
        Manager().SetGame(game, 0);
        EXPECT_EQ(shownTip().rfind("Use The Shapes", 0), 0u) << shownTip();
    }
    Manager().SetGame(Game::Skewpoise1, 4);
    EXPECT_EQ(shownTip().rfind("The Mass Of These", 0), 0u) << shownTip();
    Frames(15 * 60);
    EXPECT_FALSE(shownTip().empty());
    Frames(65);
    EXPECT_TRUE(shownTip().empty()) << "16 seconds";
    Manager().SetGame(Game::Skewpoise1, 3);
    Manager().SetGame(Game::Skewpoise1, 5);
    EXPECT_TRUE(shownTip().empty()) << "no tip on 2-3, and the one of 2-1 is gone";

    application.reset();
    Play(kCalmLevel, "60 down -1.848 3.665\n");
    Frames(60);
    EXPECT_FALSE(shownTip().empty());
    Frames(32);
    EXPECT_TRUE(shownTip().empty()) << "faded within half a second of the pick-up";
}

}  // namespace
}  // namespace skew::test
