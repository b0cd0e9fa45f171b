#include <gtest/gtest.h>

#include "game/GameSceneFixture.h"
#include "platform/render/WindowBackend.h"

namespace skew::test {
namespace {

// In a window a level's pictures are painted and uploaded while it loads, so the frame that first
// shows it only draws. Runs on SDL's dummy video driver (ctest sets it), the size of a phone held
// sideways.
class LevelPicturesReadyTest : public GameSceneTest {
protected:
    void SetUp() override {
        auto opened = WindowBackend::Open({"test", 915, 412, false, false});
        ASSERT_TRUE(opened);
        window = opened.get();
        engine.AddSystem(std::move(opened));
    }
    void TearDown() override { Screen::SetSize(1024, 768); }

    // Runs the program's loop (a go of preparing while a frame waits, else a frame) until a new
    // frame is on screen; the number of goes it took.
    int UntilShown() {
        const uint64_t shown = window->FramesShown();
        int goes = 0;
        while (window->FramesShown() == shown && goes < 200) {
            if (window->IsPreparing()) {
                window->ContinuePreparing();
            } else {
                engine.RunFrame(1.0f / 60);
            }
            ++goes;
        }
        return goes;
    }

    WindowBackend* window = nullptr;
};

TEST_F(LevelPicturesReadyTest, TheFrameThatShowsALevelUploadsNothing) {
    Load({.game = Game::Skewpoise2, .level = 38});
    const struct {
        const char* name;
        Game game;
        int level;  // -1: the same level played again
    } kLoads[] = {
        {"started straight into the heaviest level", Game::Skewpoise2, 38},
        {"the first game's level 2 after it", Game::Skewpoise1, 2},
        {"the third game's level 20", Game::Skewpoise3, 20},
        {"played again", Game::Skewpoise3, -1},
    };
    bool first = true;
    for (const auto& load : kLoads) {
        SCOPED_TRACE(load.name);
        if (!first) {
            if (load.level < 0) {
                LevelManager::GetInstance()->ClearAndLoadLevel();
            } else {
                LevelManager::GetInstance()->SetGame(load.game, load.level);
            }
        }
        first = false;
        ASSERT_LT(UntilShown(), 200);
        EXPECT_EQ(0, window->LastUploads());
        EXPECT_GT(window->LastDrawCalls(), 10);
        EXPECT_EQ(load.game, LevelManager::GetInstance()->GetGame());
    }
}

}  // namespace
}  // namespace skew::test
