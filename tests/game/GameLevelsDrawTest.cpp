#include "GameSceneFixture.h"
#include "catalogue/LevelDataManager.h"
#include "platform/Camera.h"
#include "platform/render/HeadlessBackend.h"

namespace skew::test {
namespace {

// A refused geometry call leaves every shape sharing its texture undrawn (wood and ice showed as
// black silhouettes so). The first frames of every level, drawn through the software rasteriser
// the screenshots use, must get every call through.
TEST_F(GameSceneTest, EveryLevelsFirstFramesDrawWithoutARefusedCall) {
    Screen::SetSize(1024, 768);
    Load({Game::Skewpoise1, 0});
    HeadlessBackend backend;
    for (Game game : {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3}) {
        for (int level = 0; level < LevelDataManager::GetLevelsMax(game); ++level) {
            SCOPED_TRACE(std::string(GameName(game)) + " level " + std::to_string(level));
            LevelManager::GetInstance()->SetGame(game, level);
            for (int frame : {1, 40}) {  // as built, and once the playfield is let go
                Frames(frame == 1 ? 1 : 39);
                ASSERT_TRUE(backend.CaptureFrame());
                EXPECT_EQ(backend.LastCaptureRefusedCalls(), 0) << "frame " << frame;
            }
        }
    }
}

}  // namespace
}  // namespace skew::test
