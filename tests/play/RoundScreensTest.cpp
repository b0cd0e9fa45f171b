#include <gtest/gtest.h>

#include <string>

#include "catalogue/LevelDataManager.h"
#include "game/GameSceneFixture.h"
#include "platform/ui/Image.h"
#include "screens/OverscanManager.h"

namespace skew::test {
namespace {

using RoundScreensTest = GameSceneTest;

// The round sits below the screens and reaches the side bands through the call they install: every
// level it loads sets their perfect strike mark from the store, for that game and that level only.
TEST_F(RoundScreensTest, EachLoadedLevelSetsTheSideMarkOfItsOwnPerfectStrike) {
    LevelDataManager::SetLevelPerfectStrike(Game::Skewpoise2, 5);
    Load({Game::Skewpoise1, 0});
    const OverscanManager& overscan = *OverscanManager::GetInstance();
    const struct {
        Game game;
        int level;
        bool strike;
    } cases[] = {{Game::Skewpoise2, 5, true}, {Game::Skewpoise2, 4, false}, {Game::Skewpoise1, 5, false},
                 {Game::Skewpoise2, 5, true}, {Game::Skewpoise3, 5, false}};
    for (const auto& c : cases) {
        const std::string what = LevelDataManager::GetGameID(c.game) + "-" + std::to_string(c.level);
        LevelManager::GetInstance()->SetGame(c.game, c.level);
        EXPECT_EQ(overscan.m_imagePerfectStrikeIndicator->GetSprite(),
                  c.strike ? overscan.m_spritePerfectStrikeIndicatorYes : overscan.m_spritePerfectStrikeIndicatorNo)
            << what;
    }
    LevelDataManager::Reset();
}

}  // namespace
}  // namespace skew::test
