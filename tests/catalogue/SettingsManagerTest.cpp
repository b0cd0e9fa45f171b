/*
 * Runs the settings component against a real SQLite file and checks its defaults, loading, saving
 * on pause and quit, and the correction of stored values. A GameRun plays one start of the game;
 * the file outlives it, so a second GameRun on the same path is the next start. What was saved is
 * read through a separate store or by plain SQL, because the running game's own values may be
 * ahead of the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "catalogue/SettingsManager.h"
#include "helpers/ScratchDir.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace skew {
namespace {

// Type of a key's value as it lies in the file ("real", "integer"), or "absent".
std::string PersistedType(const std::filesystem::path& file, const std::string& key) {
    // Opened read-only, so looking never creates the file. If the file or table is missing, the
    // statement stays null, SQLite returns an error instead of a row, and the answer remains
    // "absent".
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT typeof(value) FROM kv WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string type = "absent";
    if (sqlite3_step(statement) == SQLITE_ROW)
        type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The type was copied into a string above, since SQLite's text pointer ends with the
    // statement. The statement goes first because sqlite3_close refuses a connection that still
    // has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return type;
}

// A game run: an engine with the store installed and the settings component created in its scene.
struct GameRun {
    explicit GameRun(const std::filesystem::path& file) : store(file) {
        // Must precede AddComponent: the component reads its values from the default store when it
        // is created.
        KeyValueStore::SetDefault(&store);
        settings = &scene.CreateObject("Settings").AddComponent<SettingsManager>();
    }
    // Members are built in this order and destroyed in reverse: the scene comes from the engine,
    // and the store outlasts the engine and the components in it.
    KeyValueStore store;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    // Not owned here; it points to the component living in the scene.
    SettingsManager* settings = nullptr;
};

class SettingsManagerTest : public ::testing::Test {
protected:
    // What the next start reads: only what reached the file.
    KeyValueStore Persisted() { return KeyValueStore(m_file); }

    test::ScratchDir m_scratch;
    // Initialised from the scratch directory, so it has to stay declared after it.
    const std::filesystem::path m_file = m_scratch / "prefs.sqlite";
};

TEST_F(SettingsManagerTest, AnEmptyStoreGivesTheDefaults) {
    GameRun run(m_file);
    EXPECT_EQ(SettingsManager::GetInstance().Get(), run.settings);
    EXPECT_EQ(run.settings->GetVolumeBGM(), 1.0f);
    EXPECT_EQ(run.settings->GetVolumeSFX(), 0.5f);
    EXPECT_EQ(run.settings->GetRotationMode(), 2);
    EXPECT_EQ(run.settings->GetBlockOffset(), Vec3(0, -1.2f, 0));
}

TEST_F(SettingsManagerTest, CreationLoadsTheStoredKeys) {
    {
        KeyValueStore store(m_file);
        store.SetFloat("VolumeBGM", 0.25f);
        // Zeros on purpose: the defaults are 0.5 here and 2 for the rotation mode, so a stored 0
        // taken for a missing key would show.
        store.SetFloat("VolumeSFX", 0);
        store.SetInt("RotationMode", 0);
        store.SetFloat("OffsetX", 0.5f);
        store.SetFloat("OffsetY", -2);
        ASSERT_TRUE(store.Flush());
    }
    GameRun run(m_file);
    EXPECT_EQ(run.settings->GetVolumeBGM(), 0.25f);
    EXPECT_EQ(run.settings->GetVolumeSFX(), 0.0f);
    EXPECT_EQ(run.settings->GetRotationMode(), 0);
    EXPECT_EQ(run.settings->GetBlockOffset(), Vec3(0.5f, -2, 0));
}

TEST_F(SettingsManagerTest, PauseAndQuitSaveEveryKeyWithItsTypeResumeDoesNot) {
    GameRun run(m_file);
    // Each value differs from its default, so a save that wrote defaults would fail below.
    run.settings->SetVolumeBGM(0.75f);
    run.settings->SetVolumeSFX(0.125f);
    run.settings->SetRotationMode(1);
    run.settings->SetBlockOffset({0.25f, -0.5f, 0});
    EXPECT_EQ(PersistedType(m_file, "VolumeBGM"), "absent");  // setters change memory only

    run.engine.SetPaused(true);
    EXPECT_EQ(Persisted().GetFloat("VolumeBGM", -1), 0.75f);
    EXPECT_EQ(Persisted().GetFloat("VolumeSFX", -1), 0.125f);
    EXPECT_EQ(Persisted().GetInt("RotationMode", -1), 1);
    EXPECT_EQ(Persisted().GetFloat("OffsetX", -1), 0.25f);
    EXPECT_EQ(Persisted().GetFloat("OffsetY", -1), -0.5f);
    for (const char* key : {"VolumeBGM", "VolumeSFX", "OffsetX", "OffsetY"})
        EXPECT_EQ(PersistedType(m_file, key), "real") << key;
    EXPECT_EQ(PersistedType(m_file, "RotationMode"), "integer");

    // Changed while paused: the resume leaves 0.75 in the file, and only the quit brings 0.5
    // there.
    run.settings->SetVolumeBGM(0.5f);
    run.engine.SetPaused(false);
    EXPECT_EQ(Persisted().GetFloat("VolumeBGM", -1), 0.75f);
    run.engine.Quit();
    EXPECT_EQ(Persisted().GetFloat("VolumeBGM", -1), 0.5f);
}

// Only x and y have keys. The running component keeps (1, 2, 3) even after its quit has saved,
// while the next start reads (1, 2, 0).
TEST_F(SettingsManagerTest, TheOffsetsZLastsOnlyUntilTheNextStart) {
    {
        GameRun run(m_file);
        run.settings->SetBlockOffset({1, 2, 3});
        EXPECT_EQ(run.settings->GetBlockOffset(), Vec3(1, 2, 3));
        run.engine.Quit();
        EXPECT_EQ(run.settings->GetBlockOffset(), Vec3(1, 2, 3));
    }
    GameRun next(m_file);
    EXPECT_EQ(next.settings->GetBlockOffset(), Vec3(1, 2, 0));
}

TEST_F(SettingsManagerTest, ResetLeavesEverySetting) {
    GameRun run(m_file);
    // None of these values is a default, so a reset that restored any of them would be noticed.
    run.settings->SetVolumeBGM(0.1f);
    run.settings->SetVolumeSFX(0.2f);
    run.settings->SetRotationMode(0);
    run.settings->SetBlockOffset({0.3f, 0.4f, 0.5f});
    run.settings->Reset();
    EXPECT_EQ(run.settings->GetVolumeBGM(), 0.1f);
    EXPECT_EQ(run.settings->GetVolumeSFX(), 0.2f);
    EXPECT_EQ(run.settings->GetRotationMode(), 0);
    EXPECT_EQ(run.settings->GetBlockOffset(), Vec3(0.3f, 0.4f, 0.5f));
}

TEST_F(SettingsManagerTest, TheInstanceIsNoneOnceItsComponentIsGone) {
    {
        GameRun run(m_file);
        EXPECT_TRUE(SettingsManager::GetInstance());
    }
    EXPECT_FALSE(SettingsManager::GetInstance());
}

// A child process pauses once (saving 0.25), changes the volume again and is killed: the next
// start must find the value of the pause.
TEST_F(SettingsManagerTest, AChangeIsLostWhenTheProcessIsKilledWithoutPauseOrQuit) {
    // Forked before this test opens a store, because an SQLite connection must not be carried into
    // a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        GameRun run(m_file);
        run.settings->SetVolumeBGM(0.25f);
        run.engine.SetPaused(true);
        run.engine.SetPaused(false);
        run.settings->SetVolumeBGM(0.75f);
        // SIGKILL runs no destructors or exit handlers, so nothing can save the 0.75 on the way
        // out.
        raise(SIGKILL);
        // Keeps the child from running on into the test framework should raise return; the parent
        // would then see a normal exit and fail.
        _exit(1);
    }
    int status = 0;
    // Waits for the child's end before the file is opened again, so both processes never use it at
    // once.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    GameRun next(m_file);
    EXPECT_EQ(next.settings->GetVolumeBGM(), 0.25f);
}

// Values written into the file by hand, as SQL gives them: each is read back within the range the
// settings screen can set, and the corrected value is what the next save writes.
TEST_F(SettingsManagerTest, StoredValuesOutOfRangeAreBroughtIntoRange) {
    // Each row plants one value and lists all the settings expected after loading, so it also
    // shows that the other keys keep their defaults. 9223372036854775807 cut to 32 bits would be
    // -1 and end up as 0; the expected 2 requires limiting the value before it is narrowed.
    const struct {
        const char* key;
        const char* sqlValue;
        float volumeBGM, volumeSFX;
        int rotationMode;
        float offsetX, offsetY;
    } cases[] = {
        {"OffsetX", "1e39", 1, 0.5f, 2, 3, 0},  // infinity as a float; y keeps its default -1.2, scaled
        {"OffsetX", "-1e300", 1, 0.5f, 2, -3, 0},
        {"OffsetY", "-7", 1, 0.5f, 2, 0, -3},
        {"VolumeBGM", "40", 1, 0.5f, 2, 0, -1.2f},
        {"VolumeSFX", "-3", 1, 0, 2, 0, -1.2f},
        {"VolumeBGM", "1e39", 1, 0.5f, 2, 0, -1.2f},
        {"RotationMode", "9223372036854775807", 1, 0.5f, 2, 0, -1.2f},
        {"RotationMode", "-4294967296", 1, 0.5f, 0, 0, -1.2f},
        {"RotationMode", "7", 1, 0.5f, 2, 0, -1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.sqlValue);
        // Every row starts from a new file, or the value planted by the row before would still be
        // loaded.
        std::filesystem::remove(m_file);
        { KeyValueStore(m_file).Flush(); }  // the file with its table
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_file.c_str(), &db), SQLITE_OK);
        // Bypasses the store's setters. The number goes in unquoted, so SQLite keeps it as a
        // number: 1e39 is finite as a double and exceeds only the float range.
        const std::string sql =
            std::string("INSERT OR REPLACE INTO kv (key, value) VALUES ('") + c.key + "', " + c.sqlValue + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);

        GameRun run(m_file);
        EXPECT_EQ(run.settings->GetVolumeBGM(), c.volumeBGM);
        EXPECT_EQ(run.settings->GetVolumeSFX(), c.volumeSFX);
        EXPECT_EQ(run.settings->GetRotationMode(), c.rotationMode);
        const Vec3 offset = run.settings->GetBlockOffset();
        if (std::string(c.key) == "OffsetX" && c.offsetX != 0) {
            // Infinity in x: the offset is brought onto the field's edge, towards x.
            EXPECT_NEAR(std::hypot(offset.x, offset.y), SettingsManager::kBlockOffsetReach, 1e-5);
            // A positive product means the same sign: a stored -1e300 must end on the negative
            // side.
            EXPECT_GT(offset.x * c.offsetX, 0);
        } else {
            EXPECT_NEAR(offset.x, c.offsetX, 1e-6);
            EXPECT_NEAR(offset.y, c.offsetY, 1e-6);
        }
        run.engine.Quit();
        for (const char* key : {"VolumeBGM", "VolumeSFX", "OffsetX", "OffsetY"}) {
            // The fallback of -100 lies outside the reach, so a key missing from the file fails
            // the check below.
            const float saved = Persisted().GetFloat(key, -100);
            EXPECT_TRUE(std::isfinite(saved) && std::abs(saved) <= SettingsManager::kBlockOffsetReach) << key;
        }
        EXPECT_EQ(Persisted().GetInt("RotationMode", -1), c.rotationMode);
    }
}

}  // namespace
}  // namespace skew
