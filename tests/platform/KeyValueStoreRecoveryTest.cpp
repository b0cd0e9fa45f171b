/*
 * KeyValueStore is opened here on damaged or foreign files, in a directory it can't write to, and
 * on files another connection has locked. The helpers prepare and inspect those files without
 * going through the store, partly as raw bytes and partly as SQL. The tests then check whether the
 * store calls itself persistent, what it logs, and what is on disk afterwards, usually by opening
 * another store on the same file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "helpers/ScratchDir.h"
#include "platform/Log.h"
#include "platform/store/KeyValueStore.h"

namespace skew {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged for comparison. A file that can't be opened reads as an
// empty string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line can open the finished file.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Builds a database at `file` with raw SQL, outside the store.
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A second copy of the game's connection, holding the write lock until released.
class LockHolder {
public:
    // BEGIN IMMEDIATE takes the write lock right away, whereas a plain BEGIN would wait for the
    // first statement that needs it.
    LockHolder(const fs::path& file, const char* begin = "BEGIN IMMEDIATE") {
        sqlite3_open(file.c_str(), &m_db);
        m_held = sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() {
        Release();
        sqlite3_close(m_db);
    }
    bool Held() const { return m_held; }
    // May be called more than once: the flag ensures that only the first call commits, so the
    // destructor can run after an explicit release.
    void Release() {
        if (m_held) sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        m_held = false;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
};

class KeyValueStoreRecoveryTest : public ::testing::Test {
protected:
    KeyValueStoreRecoveryTest() { m_log.SetQuiet(true); }
    test::ScratchDir m_scratch;
    // Built from m_scratch, so it has to stay declared after it.
    const fs::path m_file = m_scratch / "prefs.sqlite";
    LogCapture m_log;
};

// A file that is not a usable store is kept, byte for byte, beside a fresh store that saves this session.
TEST_F(KeyValueStoreRecoveryTest, DamagedFileIsMovedAsideAndAFreshStoreSaves) {
    // Fills a real store with enough rows that cutting the file in half loses part of the data.
    const auto validStore = [](const fs::path& file) {
        KeyValueStore store(file);
        for (int i = 0; i < 300; ++i) store.SetInt("LevelPoints-0-" + std::to_string(i), i);
        store.Flush();
    };
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"random bytes",
         [](const fs::path& file) {
             // The pattern is fixed, so a failure repeats. It starts with the bytes 13 and 151,
             // which can't pass for the "SQLite format 3" header.
             std::string noise(5000, '\0');
             for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
             WriteBytes(file, noise);
         }},
        {"truncated store",
         [&validStore](const fs::path& file) {
             validStore(file);
             KeyValueStore(file).Flush();  // checkpointed into the main file when the last one closes
             const std::string whole = Bytes(file);
             // The side files must go too, since a leftover write-ahead log could supply pages
             // that the cut is meant to remove.
             fs::remove(file.string() + "-wal");
             fs::remove(file.string() + "-shm");
             // The start of the file survives, so it still looks like a database. The extra 100
             // bytes put the cut inside a page: half the file is a multiple of 256, and page sizes
             // are powers of two from 512 up.
             WriteBytes(file, whole.substr(0, whole.size() / 2 + 100));
         }},
        {"kv of another layout",
         [](const fs::path& file) { MakeDatabase(file, "CREATE TABLE kv(key TEXT, value); INSERT INTO kv VALUES('a', 1)"); }},
        {"kv is a view", [](const fs::path& file) { MakeDatabase(file, "CREATE VIEW kv AS SELECT 'a' AS key, 1 AS value"); }},
        {"someone else's database", [](const fs::path& file) { MakeDatabase(file, "CREATE TABLE photos(id, data)"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the directory lets the numbering of moved files start again, so each case can
        // expect the name ending in 1.
        fs::remove_all(m_scratch.Path());
        fs::create_directories(m_scratch.Path());
        c.make(m_file);
        // Read before the store opens, because the store moves this file away.
        const std::string original = Bytes(m_file);
        m_log.Clear();
        {
            KeyValueStore store(m_file);
            EXPECT_TRUE(store.IsPersistent());
            // Asserted, not just expected, since the next line reads the first log line.
            ASSERT_EQ(m_log.Lines().size(), 1u);
            EXPECT_TRUE(m_log.Contains("moved aside")) << m_log.Lines()[0];
            // Two of the cases hold a row with key "a" in something named kv; the fresh store must
            // not take it over.
            EXPECT_FALSE(store.HasKey("a"));
            store.SetInt("LevelPoints-0-3", 7);
            EXPECT_TRUE(store.Flush());
        }
        EXPECT_EQ(Bytes(m_scratch / "prefs.sqlite.damaged-1"), original);
        // The first store is closed by now, so the value can only come from the file. The log was
        // not cleared, so the count below still includes the one line about the move.
        KeyValueStore reopened(m_file);
        EXPECT_EQ(reopened.GetInt("LevelPoints-0-3", -1), 7);
        EXPECT_EQ(m_log.Lines().size(), 1u) << "the fresh store opens quietly";
    }
    // A second damaged file goes beside the first, never over it.
    WriteBytes(m_file, "not a database either, but long enough to have a header of sorts......");
    KeyValueStore again(m_file);
    EXPECT_TRUE(again.IsPersistent());
    EXPECT_TRUE(fs::exists(m_scratch / "prefs.sqlite.damaged-1"));
    EXPECT_TRUE(fs::exists(m_scratch / "prefs.sqlite.damaged-2"));
}

TEST_F(KeyValueStoreRecoveryTest, DamagedFileInAReadOnlyDirectoryStaysAndTheStoreLivesInMemory) {
    // Permission bits don't hold root back, so the move would succeed and the test would prove
    // nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    const fs::path dir = m_scratch / "locked";
    fs::create_directories(dir);
    WriteBytes(dir / "prefs.sqlite", std::string(3000, 'x'));
    // Without write permission on the directory, the file can be neither renamed nor replaced by a
    // new one.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    {
        KeyValueStore store(dir / "prefs.sqlite");
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(m_log.Lines().size(), 1u);
        EXPECT_TRUE(m_log.Contains("in memory"));
    }
    // Write permission is given back so that the directory's contents can be removed again.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(Bytes(dir / "prefs.sqlite"), std::string(3000, 'x'));
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.damaged-1"));
}

// Two copies of the game on one data directory: the last flush waits for the other copy's lock.
TEST_F(KeyValueStoreRecoveryTest, FinalFlushWaitsForAnotherCopysLockWithinItsBound) {
    KeyValueStore store(m_file);
    store.SetInt("LevelPoints-0-0", 5);
    {
        LockHolder other(m_file);
        ASSERT_TRUE(other.Held());
        std::thread release([&other] {
            std::this_thread::sleep_for(400ms);
            other.Release();
        });
        // The lock goes after about 400 ms, well within the 5 s allowed, so the flush has to wait
        // and then succeed.
        EXPECT_TRUE(store.FlushBeforeExit(5s));
        // Joined before `other` goes out of scope, because the thread uses it by reference and its
        // destructor calls Release too.
        release.join();
    }
    EXPECT_EQ(KeyValueStore(m_file).GetInt("LevelPoints-0-0", -1), 5);

    // Held past the bound: the store gives up, says so, and keeps the changes.
    LockHolder stubborn(m_file);
    // The first change is already in the file, so this is the one change the log line has to
    // count.
    store.SetInt("LevelPoints-0-1", 6);
    m_log.Clear();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.FlushBeforeExit(300ms));
    // The limit is far above the 300 ms bound, so a slow machine passes but a wait without end
    // doesn't.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_TRUE(m_log.Contains("gave up")) << (m_log.Lines().empty() ? "" : m_log.Lines().back());
    EXPECT_TRUE(m_log.Contains("1 unsaved change"));
    stubborn.Release();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(KeyValueStore(m_file).GetInt("LevelPoints-0-1", -1), 6);
}

// The file is locked while the store opens (another copy is creating it): the changes wait and reach the
// file at the first flush after the lock is gone.
TEST_F(KeyValueStoreRecoveryTest, StoreLockedAtOpenReachesTheFileAtALaterFlush) {
    MakeDatabase(m_file, "CREATE TABLE kv(key TEXT PRIMARY KEY, value); INSERT INTO kv VALUES('kept', 1)");
    // This database uses SQLite's default rollback journal, where an exclusive lock keeps out
    // readers as well as writers. The store can't even read the file while opening.
    auto other = std::make_unique<LockHolder>(m_file, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(other->Held());
    // The second argument bounds how long opening waits for the lock.
    KeyValueStore store(m_file, 100ms);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(m_log.Contains("locked"));
    store.SetInt("LevelPoints-1-0", 9);
    EXPECT_EQ(store.GetInt("LevelPoints-1-0", -1), 9);
    EXPECT_FALSE(store.Flush(50ms)) << "still locked";

    // Destroying the holder commits its transaction and closes the connection, which frees the
    // file.
    other.reset();
    // One flush has to do both jobs: get hold of the file and write the change that waited in
    // memory.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.IsPersistent());
    KeyValueStore reopened(m_file);
    EXPECT_EQ(reopened.GetInt("LevelPoints-1-0", -1), 9);
    EXPECT_EQ(reopened.GetInt("kept", -1), 1) << "what the file held is kept";
}

}  // namespace
}  // namespace skew
