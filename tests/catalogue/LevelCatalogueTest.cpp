/*
 * Checks the static catalogue of the three games: level counts, ids, pack thresholds and level
 * texts, and what a lookup outside the tables logs and returns. The lookups are static calls, so
 * the last test alone builds an engine and a scene, to follow the component's registration. Where
 * the log matters, a LogCapture is created before the lookups and its lines are compared after
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/LevelDataManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace skew {
namespace {

constexpr Game kGames[] = {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3};

// A std::string must not be built from a null pointer, so null becomes a visible word that can be
// compared and printed like a level's text.
std::string TextOrNone(const char* text) { return text ? text : "<none>"; }

TEST(LevelCatalogueTest, GamesHaveTheirLevelCountsIdsAndLastThresholds) {
    struct Case {
        Game game;
        int levels;
        std::string id;
        int lastPack;  // the entry after the last pack: the way to the end screen
        int lastLimit;
    };
    const Case cases[] = {
        {Game::Skewpoise1, 60, "1", 20, 1902},
        {Game::Skewpoise2, 45, "2", 15, 1906},
        {Game::Skewpoise3, 45, "3", 15, 1649},
    };
    // Has to exist before the first lookup: the check after the loop shows that valid games and
    // packs log nothing.
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(GameName(c.game));
        EXPECT_EQ(LevelDataManager::GetLevelsMax(c.game), c.levels);
        EXPECT_EQ(LevelDataManager::GetGameID(c.game), c.id);
        EXPECT_EQ(LevelDataManager::GetLevelPackUnlockLimit(c.game, 0), 0);  // the first pack is always open
        EXPECT_EQ(LevelDataManager::GetLevelPackUnlockLimit(c.game, c.lastPack), c.lastLimit);
        // Three levels make a pack: 60 levels fill packs 0 to 19, which makes entry 20 the one
        // behind them.
        EXPECT_EQ(c.lastPack, c.levels / 3);
        // Starts below zero so that the first pack's threshold of 0 passes the strict comparison;
        // equal neighbours fail it.
        int previous = -1;
        for (int pack = 0; pack <= c.lastPack; ++pack) {
            const int limit = LevelDataManager::GetLevelPackUnlockLimit(c.game, pack);
            EXPECT_GT(limit, previous) << "pack " << pack;
            previous = limit;
        }
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LevelCatalogueTest, ThresholdsInsideTheTablesAreTheGamesOwn) {
    struct Case {
        Game game;
        int pack;
        int limit;
    };
    // For each game the first paid pack, one further inside and the last real one, 19 of 20 or 14
    // of 15.
    const Case cases[] = {
        {Game::Skewpoise1, 1, 50}, {Game::Skewpoise1, 12, 1010}, {Game::Skewpoise1, 19, 1830},
        {Game::Skewpoise2, 1, 41}, {Game::Skewpoise2, 3, 234},   {Game::Skewpoise2, 14, 1812},
        {Game::Skewpoise3, 1, 51}, {Game::Skewpoise3, 8, 759},   {Game::Skewpoise3, 14, 1541},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelDataManager::GetLevelPackUnlockLimit(c.game, c.pack), c.limit)
            << GameName(c.game) << " pack " << c.pack;
}

TEST(LevelCatalogueTest, EveryLevelHasItsOwnTextAndTheThreeAfterTheLastRepeatTheFirst) {
    LogCapture log;
    for (Game game : kGames) {
        SCOPED_TRACE(GameName(game));
        const int levels = LevelDataManager::GetLevelsMax(game);
        // Held as a std::string, so the comparisons below are of contents and not of pointers.
        const std::string first = TextOrNone(LevelDataManager::GetLevelData(game, 0));
        for (int level = 0; level < levels; ++level) {
            const char* text = LevelDataManager::GetLevelData(game, level);
            // Stops the test here, because the next line builds a string from the pointer.
            ASSERT_NE(text, nullptr) << "level " << level;
            EXPECT_GT(std::string(text).size(), 20u) << "level " << level;
            if (level > 0) {
                EXPECT_NE(text, first) << "level " << level;  // no level borrowed the first's text
            }
        }
        // One more pack's worth of indices, 60 to 62 in the first game; 63 is already invalid, as
        // the next test shows.
        for (int level = levels; level < levels + 3; ++level)
            EXPECT_EQ(TextOrNone(LevelDataManager::GetLevelData(game, level)), first) << "level " << level;
    }
    EXPECT_TRUE(log.Lines().empty());
}

// Lookups outside the games or outside their tables: one log line each and the neutral value.
TEST(LevelCatalogueTest, InvalidLookupsLogOneLineAndGiveTheNeutralValue) {
    const Game seven = static_cast<Game>(7);
    struct Case {
        const char* name;
        // Deferred so that the lookup runs inside the loop, under that row's capture; a value
        // computed while the table is built would log too early.
        std::function<std::string()> call;
        std::string result;
        // The complete expected log, so a surplus line fails as well. It is empty for the unlock
        // limit of game 7, which gives 0 silently.
        std::vector<std::string> lines;
    };
    using L = LevelDataManager;
    const auto text = [](Game game, int level) { return TextOrNone(L::GetLevelData(game, level)); };
    const auto limit = [](Game game, int pack) {
        return std::to_string(L::GetLevelPackUnlockLimit(game, pack));
    };
    // The level rows use the nearest invalid index, 60 + 3 = 63 and 45 + 3 = 48, and the pack rows
    // 21 and 16, one past the end entry. Game 7 with level 999 logs only the game, so the game is
    // judged before the level.
    const Case cases[] = {
        {"level data, game 7",
         [&] { return text(seven, 0); },
         "<none>",
         {"GetLevelData(): INVALID Game = 7"}},
        {"level data, game -1",
         [&] { return text(static_cast<Game>(-1), 3); },
         "<none>",
         {"GetLevelData(): INVALID Game = -1"}},
        {"level data, game 7 and a level outside",
         [&] { return text(seven, 999); },
         "<none>",
         {"GetLevelData(): INVALID Game = 7"}},
        {"levels max, game 7",
         [&] { return std::to_string(L::GetLevelsMax(seven)); },
         "666",
         {"GetLevelsMax(): INVALID Game = 7"}},
        {"levels max, game 3",
         [&] { return std::to_string(L::GetLevelsMax(static_cast<Game>(3))); },
         "666",
         {"GetLevelsMax(): INVALID Game = 3"}},
        {"game id, game 7", [&] { return L::GetGameID(seven); }, "?", {"GetGameID(): INVALID Game = 7"}},
        {"unlock limit, game 7", [&] { return limit(seven, 0); }, "0", {}},
        {"level data past the table of 1",
         [&] { return text(Game::Skewpoise1, 63); },
         "<none>",
         {"GetLevelData(): INVALID level = 63"}},
        {"level data past the table of 2",
         [&] { return text(Game::Skewpoise2, 48); },
         "<none>",
         {"GetLevelData(): INVALID level = 48"}},
        {"level data before the table of 3",
         [&] { return text(Game::Skewpoise3, -1); },
         "<none>",
         {"GetLevelData(): INVALID level = -1"}},
        {"unlock limit past the table of 1",
         [&] { return limit(Game::Skewpoise1, 21); },
         "0",
         {"GetLevelPackUnlockLimit(): INVALID pack = 21"}},
        {"unlock limit past the table of 2",
         [&] { return limit(Game::Skewpoise2, 16); },
         "0",
         {"GetLevelPackUnlockLimit(): INVALID pack = 16"}},
        {"unlock limit before the table of 3",
         [&] { return limit(Game::Skewpoise3, -1); },
         "0",
         {"GetLevelPackUnlockLimit(): INVALID pack = -1"}},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the lines of earlier rows out of the comparison.
        LogCapture log;
        log.SetQuiet(true);
        EXPECT_EQ(c.call(), c.result) << c.name;
        EXPECT_EQ(log.Lines(), c.lines) << c.name;
    }
}

TEST(LevelCatalogueTest, TheInstanceIsRegisteredWhileItsComponentLives) {
    // Holds only if no earlier test in the process left a component registered.
    EXPECT_FALSE(LevelDataManager::GetInstance());
    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    GameObject& object = scene.CreateObject("Level Data");
    LevelDataManager& manager = object.AddComponent<LevelDataManager>();
    EXPECT_EQ(LevelDataManager::GetInstance().Get(), &manager);
    // Destroys at once, so the next line can look without running a frame; the references to the
    // object and its component must not be used from here on.
    scene.DestroyImmediate(object);
    EXPECT_FALSE(LevelDataManager::GetInstance());
}

}  // namespace
}  // namespace skew
