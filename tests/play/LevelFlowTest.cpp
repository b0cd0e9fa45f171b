// Moving between levels with the in-game buttons, on the real game scene and catalogue.
#include "catalogue/LevelDataManager.h"
#include "game/GameSceneFixture.h"
#include "platform/ui/Text.h"
#include "screens/ScreenManagerTheEnd.h"

namespace skew::test {
namespace {

class LevelFlowTest : public GameSceneTest {
protected:
    ~LevelFlowTest() override { LevelDataManager::s_allUnlockedSP1 = false; }
    static LevelManager& Manager() { return *LevelManager::GetInstance(); }
    static std::string LevelText() { return Manager().m_textLevelNumber->GetText(); }
    static bool MaskShown(const Ref<GameObject>& button) { return button->FindChild("Image - Mask")->ActiveSelf(); }
};

TEST_F(LevelFlowTest, LevelNumberIsPackAndPlaceOrFinPastTheLastLevel) {
    Load({Game::Skewpoise1, 0});
    const struct {
        Game game;
        int level;
        const char* text;
    } cases[] = {{Game::Skewpoise1, 0, "1-1"},  {Game::Skewpoise1, 4, "2-2"},  {Game::Skewpoise1, 39, "14-1"},
                 {Game::Skewpoise1, 59, "20-3"}, {Game::Skewpoise1, 60, "FIN"}, {Game::Skewpoise2, 44, "15-3"},
                 {Game::Skewpoise3, 45, "FIN"}};
    for (const auto& c : cases) {
        Manager().SetGame(c.game, c.level);
        EXPECT_EQ(Manager().GetLevelNumberString(), c.text) << c.level;
        EXPECT_EQ(LevelText(), c.text) << c.level;
    }
}

// Next and previous step through the table and never past its ends: a locked next level and
// level 0 ignore them; on the last level (and on the copy of the first behind the last pack
// button) an open Next shows "FIN" and leaves the level loaded.
TEST_F(LevelFlowTest, NextAndPreviousStayWithinTheGame) {
    Load({Game::Skewpoise1, 0});
    EXPECT_TRUE(MaskShown(Manager().m_levelButtonPrev));
    EXPECT_FALSE(MaskShown(Manager().m_levelButtonNext)) << "level 1 lies in the open first pack";
    Manager().OnPressedPrev();
    EXPECT_EQ(Manager().GetLevelID(), 0);
    Manager().OnPressedNext();
    EXPECT_EQ(Manager().GetLevelID(), 1);
    EXPECT_EQ(LevelText(), "1-2");
    EXPECT_FALSE(MaskShown(Manager().m_levelButtonPrev));
    Manager().OnPressedNext();
    EXPECT_EQ(Manager().GetLevelID(), 2);
    EXPECT_TRUE(MaskShown(Manager().m_levelButtonNext)) << "the second pack is locked";
    Manager().OnPressedNext();
    EXPECT_EQ(Manager().GetLevelID(), 2);
    Manager().OnPressedPrev();
    EXPECT_EQ(Manager().GetLevelID(), 1);

    Manager().SetGame(Game::Skewpoise1, 59);
    Manager().OnPressedNext();
    EXPECT_EQ(LevelText(), "20-3") << "locked: nothing happens";

    LevelDataManager::UnlockAll();
    for (int level : {59, 60, 62}) {
        Manager().SetGame(Game::Skewpoise1, level);
        const std::vector<GameObject*> blocks = Blocks();
        Manager().OnPressedNext();
        EXPECT_EQ(Manager().GetLevelID(), level);
        EXPECT_EQ(LevelText(), "FIN");
        EXPECT_EQ(Blocks(), blocks) << "the level stays loaded";
        Frames(1);
        EXPECT_TRUE(ScreenManagerTheEnd::GetInstance()->IsVisible());
        ScreenManagerTheEnd::GetInstance()->Hide();
    }
}

// Points earned after the score was last stored in a frame are stored, for the level they
// were earned in, before a reload or a change of level.
TEST_F(LevelFlowTest, PointsOfTheLastFrameAreStoredBeforeAReload) {
    Load({Game::Skewpoise1, 1});
    const struct {
        void (LevelManager::*press)();
        int points;
        int level;  // where they were earned
    } cases[] = {{&LevelManager::OnPressedRetry, 7, 1},
                 {&LevelManager::OnPressedNext, 8, 1},
                 {&LevelManager::OnPressedPrev, 5, 2},
                 {&LevelManager::OnPressedPlayEdit, 9, 1}};
    for (const auto& c : cases) {
        Manager().AddPoints(c.points);
        (Manager().*c.press)();
        EXPECT_EQ(LevelDataManager::GetLevelPoints(Game::Skewpoise1, c.level), c.points) << c.points;
        EXPECT_EQ(Manager().GetPoints(), 0);
    }
    Manager().AddPoints(10);
    Manager().SetGame(Game::Skewpoise2, 0);
    EXPECT_EQ(LevelDataManager::GetLevelPoints(Game::Skewpoise1, 1), 10);
    EXPECT_EQ(LevelDataManager::GetLevelPoints(Game::Skewpoise2, 0), 0);
}

// Switching the information off shows the red cross and fades a shown description within a
// second; switching it on again shows nothing until a block is touched.
TEST_F(LevelFlowTest, InformationToggleFadesTheDescription) {
    Load({Game::Skewpoise1, 0});
    LevelManager& manager = Manager();
    GameObject* block = Blocks().back();
    manager.ShowBlockInformation(*block);
    Frames(1);
    EXPECT_TRUE(manager.m_textBlockInformation->Object().ActiveSelf());
    manager.OnPressedInformationToggle();
    EXPECT_TRUE(manager.m_spriteInformationToggleRedCross->ActiveSelf());
    Frames(62);
    EXPECT_FALSE(manager.m_textBlockInformation->Object().ActiveSelf());
    manager.ShowBlockInformation(*block);
    Frames(1);
    EXPECT_FALSE(manager.m_textBlockInformation->Object().ActiveSelf()) << "off: nothing shown";
    manager.OnPressedInformationToggle();
    EXPECT_FALSE(manager.m_spriteInformationToggleRedCross->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(manager.m_textBlockInformation->Object().ActiveSelf());
}

}  // namespace
}  // namespace skew::test
