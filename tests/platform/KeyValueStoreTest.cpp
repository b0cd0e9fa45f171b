/*
 * These tests cover KeyValueStore in everyday use: changes stay pending in memory until Flush
 * commits them to a table in an SQLite file, and reads look through the pending changes to the
 * stored rows. Many checks therefore run twice, before and after a flush, or on a store opened
 * anew. A raw SQLite connection shows what is really in the file. The last test forks a child that
 * keeps flushing, kills it, and checks that whole commits are left and nothing else.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include "helpers/ScratchDir.h"
#include "platform/Log.h"
#include "platform/store/KeyValueStore.h"

namespace skew {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    test::ScratchDir m_scratch;
    const std::filesystem::path m_file = m_scratch / "prefs.sqlite";
};

// Runs one statement on a separate raw connection and returns the first column of the first row.
std::string QueryRaw(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // Opened without the create flag, so a query on a missing file can't bring an empty database
    // into being.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string result;
    // The C interface takes a plain function pointer, so the lambda captures nothing and gets
    // `result` through the void pointer. A NULL column arrives as a null pointer and is turned
    // into text; with no row at all the result stays empty.
    sqlite3_exec(
        db, sql,
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
            return 1;  // first row is enough
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

TEST_F(KeyValueStoreTest, ReadsSeeWritesBeforeAnyFlush) {
    KeyValueStore store(m_file);
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("level", 7);
    store.SetFloat("volume", 0.25f);
    EXPECT_EQ(store.GetInt("level", -1), 7);
    EXPECT_EQ(store.GetFloat("volume", -1.0f), 0.25f);

    store.SetInt("level", 8);
    // The dot has no special meaning: "level.best" is a separate key and must not disturb "level".
    store.SetFloat("level.best", 1.5f);
    EXPECT_EQ(store.GetInt("level", -1), 8);
    EXPECT_EQ(store.GetFloat("level.best", -1.0f), 1.5f);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("level", -1), 8);  // now served from the file
    EXPECT_EQ(store.GetFloat("volume", -1.0f), 0.25f);
}

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheDefault) {
    KeyValueStore store(m_file);
    store.SetInt("present", 1);
    // Flushed first, so the lookups below go to the file and aren't answered from pending changes.
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent", 42), 42);
    EXPECT_EQ(store.GetFloat("absent", 2.5f), 2.5f);
    EXPECT_TRUE(store.HasKey("present"));
    EXPECT_FALSE(store.HasKey("Present"));  // keys are case-sensitive
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopenOnlyAfterFlush) {
    {
        KeyValueStore store(m_file);
        store.SetInt("flushed", 1);
        store.SetFloat("flushed.f", 0.5f);
        ASSERT_TRUE(store.Flush());
        // An added key, an overwrite and a delete are left pending. The store's destructor doesn't
        // flush, so the reopened file must show none of them.
        store.SetInt("unflushed", 2);
        store.SetInt("flushed", 99);
        store.DeleteKey("flushed.f");
    }
    KeyValueStore reopened(m_file);
    EXPECT_EQ(reopened.GetInt("flushed", -1), 1);
    EXPECT_EQ(reopened.GetFloat("flushed.f", -1.0f), 0.5f);
    EXPECT_FALSE(reopened.HasKey("unflushed"));
}

TEST_F(KeyValueStoreTest, DeletesHideValuesAndPersistAtFlush) {
    {
        KeyValueStore store(m_file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Flush());
        // The row is still in the file at this point, so the pending delete has to hide it from
        // reads.
        store.DeleteKey("a");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", -1), -1);
        // Deleting a key that doesn't exist is no error, and the flush after it still succeeds.
        store.DeleteKey("never-there");
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));

        // The order matters: the wipe covers what came before it, and the key set afterwards has
        // to be written once the wipe is done, both within one flush.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        store.SetInt("after", 4);  // written after the wipe, must survive it
        EXPECT_TRUE(store.HasKey("after"));
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore reopened(m_file);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_FALSE(reopened.HasKey("c"));
    EXPECT_EQ(reopened.GetInt("after", -1), 4);
    // Counted on a raw connection, which shows that the deleted rows are gone from the table and
    // not merely hidden by the store.
    EXPECT_EQ(QueryRaw(m_file, "SELECT count(*) FROM kv"), "1");
}

TEST_F(KeyValueStoreTest, ReadingAcrossTypesConvertsOrFallsBack) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        float stored;
        std::int64_t expectedInt;
    };
    // The lookups pass -1 as the default, so an expected -1 means the value was refused. That
    // holds for the infinities and for 1e19, which is above the largest 64-bit integer, about
    // 9.22e18.
    const Case floatsAsInts[] = {
        {"truncates down", 2.9f, 2},
        {"truncates toward zero", -2.9f, -2},
        {"exact", 16.0f, 16},
        {"too large", 1e19f, -1},
        {"infinite", static_cast<float>(kInf), -1},
        {"negative infinite", static_cast<float>(-kInf), -1},
    };
    KeyValueStore store(m_file);
    // The same cases are read while pending and again after the flush, since the two reads take
    // their value from different places and must convert alike.
    for (const Case& c : floatsAsInts) {
        store.SetFloat(c.name, c.stored);
        EXPECT_EQ(store.GetInt(c.name, -1), c.expectedInt) << c.name << " pending";
    }
    store.SetInt("int", -123456789);
    store.SetInt("big", std::numeric_limits<std::int64_t>::max());
    ASSERT_TRUE(store.Flush());
    for (const Case& c : floatsAsInts)
        EXPECT_EQ(store.GetInt(c.name, -1), c.expectedInt) << c.name << " flushed";
    // A float can't hold this number: the nearest one is -123456792. The literal is rounded the
    // same way, so the comparison is exact.
    EXPECT_EQ(store.GetFloat("int", 0.0f), -123456789.0f);
    // A detour through double would round this value up to 2^63, which no longer fits the type.
    EXPECT_EQ(store.GetInt("big", 0), std::numeric_limits<std::int64_t>::max());  // ints stay exact
}

TEST_F(KeyValueStoreTest, NanIsRefusedWithOneLogLine) {
    KeyValueStore store(m_file);
    store.SetFloat("gravity", 9.8f);
    // The capture starts after the valid write, so the one line counted belongs to the refused
    // one.
    LogCapture cap;
    cap.SetQuiet(true);
    store.SetFloat("gravity", std::nanf(""));
    EXPECT_EQ(cap.Lines().size(), 1u);
    // The refused write leaves the earlier value in place and doesn't remove the key.
    EXPECT_EQ(store.GetFloat("gravity", 0.0f), 9.8f);
}

TEST_F(KeyValueStoreTest, AwkwardKeysAreStoredVerbatim) {
    // The key with a zero byte inside is built with its length, since a plain literal would stop
    // at the zero. It would then be the same as "a", which is in the list for that reason.
    const std::string keys[] = {
        "", "it's", "'); DROP TABLE kv; --", "%_*?", "ünïcødé 🎯", std::string("a\0b", 3), "a"};
    {
        KeyValueStore store(m_file);
        std::int64_t n = 0;
        // Each key gets its own number from 1 to 7, so two keys that were mixed up would show a
        // wrong value.
        for (const std::string& key : keys) store.SetInt(key, ++n);
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore reopened(m_file);
    std::int64_t n = 0;
    for (const std::string& key : keys) EXPECT_EQ(reopened.GetInt(key, -1), ++n) << key;
    // The row count confirms that no two keys share a row and that the table survived the key that
    // looks like SQL.
    EXPECT_EQ(QueryRaw(m_file, "SELECT count(*) FROM kv"), std::to_string(std::size(keys)));
}

TEST_F(KeyValueStoreTest, UnusableFileFallsBackToMemory) {
    struct Case {
        const char* name;
        std::filesystem::path file;
    };
    const Case cases[] = {
        {"parent is a file", m_scratch.WriteFile("blocker", "x") / "prefs.sqlite"},
        {"missing parent", m_scratch / "missing" / "prefs.sqlite"},
        {"no path", {}},
    };
    // In each case the store must say once that it works in memory and then behave as usual.
    for (const Case& c : cases) {
        LogCapture cap;
        cap.SetQuiet(true);
        KeyValueStore store(c.file);
        EXPECT_EQ(cap.Lines().size(), 1u) << c.name;
        EXPECT_TRUE(cap.Contains("in memory")) << c.name;
        EXPECT_FALSE(store.IsPersistent()) << c.name;
        store.SetInt("x", 5);
        // Without a file there is nothing to write, yet Flush reports success, so callers need no
        // special handling for a store in memory.
        EXPECT_TRUE(store.Flush()) << c.name;
        EXPECT_EQ(store.GetInt("x", 0), 5) << c.name;
        store.DeleteKey("x");
        EXPECT_FALSE(store.HasKey("x")) << c.name;
    }
}

TEST_F(KeyValueStoreTest, FailedFlushKeepsChangesForTheNextOne) {
    KeyValueStore store(m_file);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_file.c_str(), &other), SQLITE_OK);
    // Another writer holds the write lock, so our flush cannot begin.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // One overwrite and one new key are pending, so both kinds of change are checked after the
    // failed flush.
    store.SetInt("kept", 2);
    store.SetInt("new", 3);
    {
        LogCapture cap;
        cap.SetQuiet(true);
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(cap.Lines().size(), 1u);
    }
    EXPECT_EQ(store.GetInt("kept", -1), 2);
    // The raw connection can still read while the write lock is held. It sees the old 1 although
    // the store already answers 2.
    EXPECT_EQ(QueryRaw(m_file, "SELECT value FROM kv WHERE key = 'kept'"), "1");

    // The lock has to be released before the next flush, which then writes the changes kept from
    // the failed one.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());
    KeyValueStore reopened(m_file);
    EXPECT_EQ(reopened.GetInt("kept", -1), 2);
    EXPECT_EQ(reopened.GetInt("new", -1), 3);
}

TEST_F(KeyValueStoreTest, DefaultInstanceIsSetAndClearedByItsOwner) {
    EXPECT_EQ(KeyValueStore::Default(), nullptr);
    {
        KeyValueStore store(m_file);
        KeyValueStore::SetDefault(&store);
        EXPECT_EQ(KeyValueStore::Default(), &store);
    }
    // Nobody reset the default by hand: it was cleared when the store it pointed to was destroyed.
    EXPECT_EQ(KeyValueStore::Default(), nullptr);  // no dangling pointer left to game code
}

// The child keeps two stores on one file: `settled` flushes set A once and then holds set B unflushed,
// `churn` commits all kChurnKeys in every cycle with one shared counter. It never exits on its own.
constexpr int kChurnKeys = 20;
// Cycle numbers of different rounds don't overlap as long as a round stays below a million cycles.
// Round 2 starts at 2,000,001, so a value left from round 1 can't be taken for one of its own.
constexpr std::int64_t kRoundStride = 1'000'000;

// Leaves through _exit, so the forked copy doesn't run the test program's exit handlers or the
// stores' destructors. The codes 2 to 5 tell the failures apart. The parent prints the raw wait
// status, where code 3 appears as 3 * 256 = 768.
[[noreturn]] void RunKilledChild(const std::filesystem::path& file, int round, int readyFd) {
    KeyValueStore settled(file);
    settled.SetInt("a.round", round);
    settled.SetFloat("a.volume", 0.5f + static_cast<float>(round));
    if (!settled.Flush()) _exit(2);
    // Set B stays pending in this store: a new key and the delete of a flushed one. After the kill
    // neither may have reached the file.
    settled.SetInt("b.round", round);
    settled.DeleteKey("a.volume");

    KeyValueStore churn(file);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // parent vanished
    for (std::int64_t cycle = round * kRoundStride + 1; std::chrono::steady_clock::now() < giveUp; ++cycle) {
        for (int k = 0; k < kChurnKeys; ++k) churn.SetInt("c." + std::to_string(k), cycle);
        if (!churn.Flush()) _exit(3);
        // The byte is sent once, after the first committed cycle. By then set A is flushed and a
        // full set of churn keys is in the file, so the parent has something definite to check.
        if (cycle == round * kRoundStride + 1 && write(readyFd, "r", 1) != 1) _exit(4);
    }
    _exit(5);
}

TEST_F(KeyValueStoreTest, KillingTheProcessLeavesTheLastFlush) {
    // The rounds share one file, so from the second on the child opens what an earlier kill left
    // behind.
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // RunKilledChild doesn't return, so the child never gets to the parent's checks below.
        if (child == 0) {
            close(ready[0]);
            RunKilledChild(m_file, round, ready[1]);
        }
        // The parent has to close its copy of the write end. Otherwise a child that died early
        // would leave the read below waiting for ever instead of returning 0.
        close(ready[1]);
        char byte = 0;
        const bool childReady = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        // Varying delays land the kill at different points of the commit cycle.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * round));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child has been waited for, it is dead and its file locks are gone, so the file
        // can be examined. This also gives the status that the next two checks use.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(childReady) << "child exited early with status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        // This is the first connection after the kill, so any recovery SQLite has to do happens
        // here, before the store opens the file.
        EXPECT_EQ(QueryRaw(m_file, "PRAGMA integrity_check"), "ok");
        KeyValueStore store(m_file);
        EXPECT_EQ(store.GetInt("a.round", -1), round);
        // The value is there only if the pending delete was lost. It differs in each round, 1.5 in
        // the first and 2.5 in the second, so an older one wouldn't pass.
        EXPECT_EQ(store.GetFloat("a.volume", -1.0f), 0.5f + static_cast<float>(round));
        EXPECT_FALSE(store.HasKey("b.round"));
        const std::int64_t cycle = store.GetInt("c.0", -1);
        EXPECT_GT(cycle, round * kRoundStride);
        // A flush writes the 20 keys in one commit, so they must hold the same cycle number. Two
        // different numbers would mean that part of a commit had reached the file.
        for (int k = 1; k < kChurnKeys; ++k)
            EXPECT_EQ(store.GetInt("c." + std::to_string(k), -1), cycle) << k;
    }
}

}  // namespace
}  // namespace skew
