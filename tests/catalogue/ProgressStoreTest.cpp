#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <string>
#include <utility>
#include <vector>

#include "catalogue/LevelDataManager.h"
#include "helpers/ScratchDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace skew {
namespace {

using L = LevelDataManager;
constexpr Game kGames[] = {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3};

// A fresh store installed for game code; the run-long unlock flags are cleared around every test.
class ProgressStoreTest : public ::testing::Test {
protected:
    ProgressStoreTest() { KeyValueStore::SetDefault(&m_store); }
    ~ProgressStoreTest() override { L::s_allUnlockedSP1 = L::s_allUnlockedSP2 = L::s_allUnlockedSP3 = false; }

    // What a later run would read: only what reached the file.
    std::int64_t Persisted(const std::string& key) { return KeyValueStore(m_file).GetInt(key, -1); }

    test::ScratchDir m_scratch;
    const std::filesystem::path m_file = m_scratch / "prefs.sqlite";
    KeyValueStore m_store{m_file};
};

TEST_F(ProgressStoreTest, KeysNameTheGameIdAndTheLevelIndex) {
    L::SetLevelPoints(Game::Skewpoise1, 0, 12);
    L::SetLevelPoints(Game::Skewpoise3, 44, 7);
    L::SetLevelPerfectStrike(Game::Skewpoise3, 44);
    EXPECT_EQ(m_store.GetInt("LevelPoints-1-0", -1), 12);
    EXPECT_EQ(m_store.GetInt("LevelPoints-3-44", -1), 7);
    EXPECT_EQ(m_store.GetInt("PerfectStrike-3-44", -1), 1);
    EXPECT_EQ(L::GetLevelPoints(Game::Skewpoise3, 44), 7);
    EXPECT_EQ(L::GetLevelPoints(Game::Skewpoise2, 44), 0);  // absent
    EXPECT_TRUE(L::GetLevelPerfectStrike(Game::Skewpoise3, 44));
    EXPECT_FALSE(L::GetLevelPerfectStrike(Game::Skewpoise1, 0));
}

TEST_F(ProgressStoreTest, AnEmptyStoreOpensOnlyTheFirstPackOfEachGame) {
    const std::pair<Game, int> firstThresholds[] = {
        {Game::Skewpoise1, 50}, {Game::Skewpoise2, 41}, {Game::Skewpoise3, 51}};
    for (const auto& [game, needed] : firstThresholds) {
        SCOPED_TRACE(GameName(game));
        EXPECT_EQ(L::GetLevelPointsTotal(game), 0);
        EXPECT_FALSE(L::IsLevelPackLocked(game, 0));
        EXPECT_TRUE(L::IsLevelPackLocked(game, 1));
        EXPECT_EQ(L::GetPointsNeededToUnlockNextLevelPack(game), needed);
    }
}

TEST_F(ProgressStoreTest, OnlyAStoredOneIsAPerfectStrike) {
    const std::pair<std::int64_t, bool> cases[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
    for (const auto& [stored, strike] : cases) {
        m_store.SetInt("PerfectStrike-2-4", stored);
        EXPECT_EQ(L::GetLevelPerfectStrike(Game::Skewpoise2, 4), strike) << stored;
    }
}

TEST_F(ProgressStoreTest, OnlyGreaterPointsAreWritten) {
    // Stored as 40.5, read as 40: a write of any integer would replace the fraction, so the float
    // shows whether the store was touched at all.
    m_store.SetFloat("LevelPoints-1-3", 40.5f);
    ASSERT_EQ(L::GetLevelPoints(Game::Skewpoise1, 3), 40);
    L::SetLevelPoints(Game::Skewpoise1, 3, 30);
    L::SetLevelPoints(Game::Skewpoise1, 3, 40);
    EXPECT_EQ(m_store.GetFloat("LevelPoints-1-3", 0), 40.5f);
    L::SetLevelPoints(Game::Skewpoise1, 3, 41);
    EXPECT_EQ(m_store.GetFloat("LevelPoints-1-3", 0), 41.0f);

    L::SetLevelPoints(Game::Skewpoise2, 0, 0);  // nothing stored reads 0: zero is not greater
    EXPECT_FALSE(m_store.HasKey("LevelPoints-2-0"));
}

// The stored points of a game against its thresholds. `stored` lists (level, points); the other two
// games always hold points of their own, which must not count.
TEST_F(ProgressStoreTest, StoredTotalsOpenThePacksTheyReach) {
    struct Case {
        const char* name;
        Game game;
        std::vector<std::pair<int, int>> stored;
        int total;
        std::vector<std::pair<int, bool>> levelsLocked;  // (level index, locked)
        int needed;
    };
    const Case cases[] = {
        {"nothing stored for the game",
         Game::Skewpoise1,
         {},
         0,
         {{0, false}, {2, false}, {3, true}, {60, true}},
         50},
        {"one short of the first threshold", Game::Skewpoise1, {{0, 49}}, 49, {{2, false}, {3, true}}, 50},
        {"exactly the first threshold, over two levels",
         Game::Skewpoise1,
         {{0, 30}, {59, 20}},
         50,
         {{3, false}, {5, false}, {6, true}},
         111},
        {"levels past the last do not count", Game::Skewpoise1, {{60, 500}}, 0, {{3, true}}, 50},
        {"every pack open, not yet the end",
         Game::Skewpoise1,
         {{0, 1000}, {1, 901}},
         1901,
         {{59, false}, {60, true}},
         -1},
        {"on to the end screen", Game::Skewpoise1, {{0, 1902}}, 1902, {{60, false}}, -1},
        {"one short of the last pack of 2",
         Game::Skewpoise2,
         {{44, 1811}},
         1811,
         {{41, false}, {42, true}},
         1812},
        {"the last pack of 2", Game::Skewpoise2, {{44, 1812}}, 1812, {{44, false}, {45, true}}, -1},
        {"the end of 2", Game::Skewpoise2, {{44, 1906}}, 1906, {{45, false}}, -1},
        {"one short of the end of 3", Game::Skewpoise3, {{10, 1648}}, 1648, {{44, false}, {45, true}}, -1},
        {"the end of 3", Game::Skewpoise3, {{10, 1649}}, 1649, {{45, false}}, -1},
        {"past a threshold of 3", Game::Skewpoise3, {{1, 50}, {2, 50}}, 100, {{6, false}, {9, true}}, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_store.DeleteAll();
        for (Game other : kGames)
            if (other != c.game) L::SetLevelPoints(other, 0, 999);
        for (const auto& [level, points] : c.stored) L::SetLevelPoints(c.game, level, points);
        EXPECT_EQ(L::GetLevelPointsTotal(c.game), c.total);
        for (const auto& [level, locked] : c.levelsLocked) {
            EXPECT_EQ(L::IsLevelLocked(c.game, level), locked) << "level " << level;
            EXPECT_EQ(L::IsLevelPackLocked(c.game, level / 3), locked) << "level " << level;
        }
        EXPECT_EQ(L::GetPointsNeededToUnlockNextLevelPack(c.game), c.needed);
    }
}

TEST_F(ProgressStoreTest, UnlockAllOpensEveryLevelForTheRunAndStoresNothing) {
    L::SetLevelPoints(Game::Skewpoise1, 3, 60);
    L::UnlockAll();
    for (Game game : kGames) {
        SCOPED_TRACE(GameName(game));
        for (int level = 0; level <= L::GetLevelsMax(game); ++level)  // one past the last included
            EXPECT_FALSE(L::IsLevelLocked(game, level)) << "level " << level;
        EXPECT_EQ(L::GetPointsNeededToUnlockNextLevelPack(game), -1);
    }
    EXPECT_EQ(L::GetLevelPoints(Game::Skewpoise1, 3), 60);
    ASSERT_TRUE(m_store.Flush());
    EXPECT_EQ(KeyValueStore(m_file).GetInt("LevelPoints-1-3", -1), 60);
    L::s_allUnlockedSP1 = L::s_allUnlockedSP2 = L::s_allUnlockedSP3 = false;  // as after a restart
    EXPECT_TRUE(L::IsLevelLocked(Game::Skewpoise1, 6));
}

TEST_F(ProgressStoreTest, ResetForgetsEveryLevelButNotTheFlagsNorOtherKeys) {
    for (Game game : kGames) {
        const int last = L::GetLevelsMax(game) - 1;
        for (int level : {0, 17, last}) {
            L::SetLevelPoints(game, level, 100);
            L::SetLevelPerfectStrike(game, level);
        }
    }
    m_store.SetFloat("VolumeBGM", 0.25f);
    ASSERT_TRUE(m_store.Flush());
    L::UnlockAll();

    L::Reset();
    for (Game game : kGames) {
        SCOPED_TRACE(GameName(game));
        for (int level = 0; level < L::GetLevelsMax(game); ++level) {
            EXPECT_EQ(L::GetLevelPoints(game, level), 0) << level;
            EXPECT_FALSE(L::GetLevelPerfectStrike(game, level)) << level;
        }
        EXPECT_EQ(L::GetLevelPointsTotal(game), 0);
        EXPECT_FALSE(L::IsLevelLocked(game, L::GetLevelsMax(game)));
    }
    EXPECT_EQ(m_store.GetFloat("VolumeBGM", 0), 0.25f);
    // Saved at once: a crash after a reset must not bring the progress back.
    EXPECT_EQ(Persisted("LevelPoints-3-44"), -1);
    EXPECT_EQ(Persisted("PerfectStrike-1-59"), -1);
}

// Values a damaged or hand-edited file may hold: each level reads within 0..2^31-1 and the total
// saturates instead of wrapping.
TEST_F(ProgressStoreTest, StoredPointsOutsideTheIntRangeAreClampedAndTheTotalSaturates) {
    constexpr std::int64_t kMax = 2147483647;
    const std::pair<std::int64_t, int> reads[] = {
        {kMax, 2147483647}, {kMax + 1, 2147483647}, {std::int64_t{1} << 40, 2147483647},
        {-1, 0}, {-(std::int64_t{1} << 40), 0}, {4294967296 + 7, 2147483647}};
    for (const auto& [stored, read] : reads) {
        m_store.SetInt("LevelPoints-1-0", stored);
        EXPECT_EQ(L::GetLevelPoints(Game::Skewpoise1, 0), read) << stored;
    }

    m_store.DeleteAll();
    m_store.SetInt("LevelPoints-1-0", kMax);
    m_store.SetInt("LevelPoints-1-1", kMax);
    m_store.SetInt("LevelPoints-1-2", 5);
    EXPECT_EQ(L::GetLevelPointsTotal(Game::Skewpoise1), kMax);
    EXPECT_FALSE(L::IsLevelLocked(Game::Skewpoise1, 59));
    EXPECT_EQ(L::GetPointsNeededToUnlockNextLevelPack(Game::Skewpoise1), -1);

    // A negative value neither lowers the total nor locks the first pack.
    m_store.DeleteAll();
    m_store.SetInt("LevelPoints-2-0", -1000);
    m_store.SetInt("LevelPoints-2-1", 41);
    EXPECT_EQ(L::GetLevelPointsTotal(Game::Skewpoise2), 41);
    EXPECT_FALSE(L::IsLevelLocked(Game::Skewpoise2, 3));
    L::SetLevelPoints(Game::Skewpoise2, 0, 3);  // above what the negative value reads as
    EXPECT_EQ(L::GetLevelPoints(Game::Skewpoise2, 0), 3);
}

// The copy of level 0 behind the last pack button is scored under its own index.
TEST_F(ProgressStoreTest, ResetAlsoForgetsTheLevelsPastTheLastOne) {
    const std::pair<Game, int> pastTheEnd[] = {
        {Game::Skewpoise1, 60}, {Game::Skewpoise1, 62}, {Game::Skewpoise2, 45}, {Game::Skewpoise3, 47}};
    for (const auto& [game, level] : pastTheEnd) {
        L::SetLevelPoints(game, level, 9);
        L::SetLevelPerfectStrike(game, level);
    }
    L::Reset();
    for (const auto& [game, level] : pastTheEnd) {
        EXPECT_EQ(L::GetLevelPoints(game, level), 0) << level;
        EXPECT_FALSE(L::GetLevelPerfectStrike(game, level)) << level;
    }
}

TEST_F(ProgressStoreTest, AnInvalidGameWorksOnKeysWithAQuestionMark) {
    LogCapture log;
    log.SetQuiet(true);
    L::SetLevelPoints(static_cast<Game>(7), 2, 5);
    L::SetLevelPerfectStrike(static_cast<Game>(7), 2);
    EXPECT_EQ(m_store.GetInt("LevelPoints-?-2", -1), 5);
    EXPECT_EQ(m_store.GetInt("PerfectStrike-?-2", -1), 1);
    EXPECT_TRUE(log.Contains("GetGameID(): INVALID Game = 7"));
}

TEST_F(ProgressStoreTest, WithoutAStoreProgressReadsEmptyAndKeepsNothing) {
    KeyValueStore::SetDefault(nullptr);
    L::SetLevelPoints(Game::Skewpoise1, 0, 80);
    L::SetLevelPerfectStrike(Game::Skewpoise1, 0);
    L::Reset();
    EXPECT_EQ(L::GetLevelPoints(Game::Skewpoise1, 0), 0);
    EXPECT_FALSE(L::GetLevelPerfectStrike(Game::Skewpoise1, 0));
    EXPECT_TRUE(L::IsLevelLocked(Game::Skewpoise1, 3));
    EXPECT_FALSE(m_store.HasKey("LevelPoints-1-0"));
}

// Two copies of the game on one store: each stores the run it played; whichever flushes last, the higher
// best and a perfect strike made by either stay. The copy that read the level earlier (when it was 0)
// must not write its lower best over the other's.
TEST_F(ProgressStoreTest, TwoCopiesOnOneStoreKeepTheHigherBest) {
    struct Case {
        const char* name;
        int mine, other;
        bool otherFirst;  // the other copy flushes before this one
        bool lockedAtOpen;  // this copy found the file locked when it started
    } const cases[] = {
        {"lower best flushed last", 10, 23, true, false},
        {"higher best flushed last", 23, 10, true, false},
        {"lower best flushed first", 10, 23, false, false},
        {"copy that found the store locked", 10, 23, true, true},
    };
    int level = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++level;
        KeyValueStore other(m_file);
        std::unique_ptr<KeyValueStore> lockedMine;
        KeyValueStore* mine = &m_store;
        if (c.lockedAtOpen) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(m_file.c_str(), &db), SQLITE_OK);
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            lockedMine = std::make_unique<KeyValueStore>(m_file, std::chrono::milliseconds(20));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            mine = lockedMine.get();
        }
        const auto play = [&](KeyValueStore& store, int points, bool strike) {
            KeyValueStore::SetDefault(&store);
            L::SetLevelPoints(Game::Skewpoise1, level, points);
            if (strike) L::SetLevelPerfectStrike(Game::Skewpoise1, level);
        };
        // Both play before either flushes: each read the level as 0.
        play(*mine, c.mine, c.mine > c.other);
        play(other, c.other, c.other > c.mine);
        if (c.otherFirst) {
            ASSERT_TRUE(other.Flush());
        }
        ASSERT_TRUE(mine->Flush());
        if (!c.otherFirst) {
            ASSERT_TRUE(other.Flush());
        }
        const int best = std::max(c.mine, c.other);
        EXPECT_EQ(Persisted("LevelPoints-1-" + std::to_string(level)), best);
        EXPECT_EQ(Persisted("PerfectStrike-1-" + std::to_string(level)), 1);
        for (KeyValueStore* store : {mine, &other}) {
            KeyValueStore::SetDefault(store);
            EXPECT_EQ(L::GetLevelPoints(Game::Skewpoise1, level), best) << "as this copy reads it now";
        }
    }
    KeyValueStore::SetDefault(&m_store);
}

// The instance persists progress on the pause notification and at quit, never on resume.
class ProgressFlushTest : public ProgressStoreTest {
protected:
    Engine m_engine;
    Scene& m_scene = m_engine.LoadEmptyScene();
    LevelDataManager& m_manager = m_scene.CreateObject("Level Data").AddComponent<LevelDataManager>();
};

TEST_F(ProgressFlushTest, PauseAndQuitFlushResumeDoesNot) {
    L::SetLevelPoints(Game::Skewpoise2, 9, 10);
    L::SetLevelPerfectStrike(Game::Skewpoise2, 9);
    EXPECT_EQ(Persisted("LevelPoints-2-9"), -1);

    m_engine.SetPaused(true);
    EXPECT_EQ(Persisted("LevelPoints-2-9"), 10);
    EXPECT_EQ(Persisted("PerfectStrike-2-9"), 1);

    L::SetLevelPoints(Game::Skewpoise2, 9, 20);
    m_engine.SetPaused(false);
    EXPECT_EQ(Persisted("LevelPoints-2-9"), 10);

    m_engine.Quit();
    EXPECT_EQ(Persisted("LevelPoints-2-9"), 20);
}

}  // namespace
}  // namespace skew
