#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace skew {

// Small typed settings store backed by one SQLite file (the game uses prefs.sqlite).
//
// Reads see writes at once; nothing reaches the file before Flush(), which commits every change since the
// last flush in one transaction. A crash or kill at any moment therefore leaves the file as of the last
// successful flush. Destroying the store discards unflushed changes, so the engine flushes at shutdown.
//
// Values keep the type they were written with. Reading an int as a float converts it (large values lose
// precision); reading a float as an int truncates toward zero, and gives the default when the float is
// infinite or outside the int range.
//
// Two copies of the game may share one file: SQLite's lock is waited for (briefly at a flush during play,
// a few seconds at the final flush), a flush that still fails is retried at the next one, and a store that
// found the file locked at open keeps its changes in memory and opens the file again at its next flush.
// A value that must never go down (a best score) is written with SetIntAtLeast: the flush keeps whichever
// is higher, this copy's or what another copy put in the file meanwhile, so the copy that flushes last
// cannot lower it.
//
// A file that is not a usable store (not a database, damaged, a `kv` of another layout or a view, a
// database of something else) is moved aside as <file>.damaged-<n>, never deleted, with one log line, and
// a fresh store takes its place. Where nothing can be written (a read-only or missing directory), one line
// is logged and the store lives in memory only.
// Not thread-safe: use it from the game thread.
class KeyValueStore {
public:
    // How opening the file went: usable, locked by another copy, not a usable store, or not writable.
    enum class OpenResult { Ok, Locked, Damaged, Unusable };

    static constexpr std::chrono::milliseconds kFlushLockWait{250};
    static constexpr std::chrono::milliseconds kOpenLockWait{2000};
    static constexpr std::chrono::milliseconds kExitLockWait{5000};

    explicit KeyValueStore(const std::filesystem::path& file, std::chrono::milliseconds openLockWait = kOpenLockWait);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::int64_t GetInt(std::string_view key, std::int64_t fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    void SetInt(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, float value);  // NaN is refused: it could not be read back
    // Raises the key to at least value: reads give the higher of value and the file's number, and so does
    // the flush, against the file as it is then. A later SetInt or DeleteKey of the key overrides it.
    void SetIntAtLeast(std::string_view key, std::int64_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits pending changes, waiting up to `lockWait` for another copy's lock; on failure logs, keeps them
    // pending for the next try and returns false.
    bool Flush(std::chrono::milliseconds lockWait = kFlushLockWait);
    // The last flush before the program ends: waits longer for the lock, and says clearly what is lost
    // when it gives up.
    bool FlushBeforeExit(std::chrono::milliseconds lockWait = kExitLockWait);

    // False when the store fell back to memory and nothing will survive the process.
    bool IsPersistent() const { return m_persistent; }
    // Why the store lives in memory, in words a player can act on ("... is a folder, not a file"); empty
    // while the file is in use or only locked by another copy.
    const std::string& UnusableReason() const { return m_unusableReason; }

    // The instance the engine installs for game code; null until set. A destroyed store unsets itself.
    static KeyValueStore* Default();
    static void SetDefault(KeyValueStore* store);

private:
    // Absent (or deleted), an int, or a float kept as double as SQLite stores it.
    using Value = std::variant<std::monostate, std::int64_t, double>;
    struct Change {
        Value value;
        bool keepHigher = false;  // written with SetIntAtLeast: never lowers the file's number
    };
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // Fills `problem` unless the result is Ok.
    OpenResult Open(const std::string& location, std::chrono::milliseconds lockWait, std::string& problem);
    // The file, moving a damaged one aside first.
    OpenResult OpenFile(std::chrono::milliseconds lockWait, std::string& problem);
    // SQLite's code; `problem` set when the file is not our store or empty.
    int CheckLayout(std::string& problem);
    bool MoveDamagedAside(std::string& movedTo) const;
    bool ReopenFile(std::chrono::milliseconds lockWait);
    void OpenInMemory();
    bool Execute(const char* sql);
    bool WritePending();
    Value Lookup(std::string_view key) const;
    Value ReadFromFile(std::string_view key) const;
    void Put(std::string_view key, Value value, bool keepHigher = false);

    std::unique_ptr<sqlite3, DatabaseCloser> m_db;
    Statement m_select;
    Statement m_upsert;
    Statement m_raise;
    Statement m_delete;
    std::filesystem::path m_file;
    bool m_persistent = false;
    // The file was locked by another copy at open: changes wait in m_pending until it opens.
    bool m_reopenPending = false;
    // Changes since the last flush; std::monostate marks a deletion.
    std::map<std::string, Change, std::less<>> m_pending;
    // DeleteAll() happened since the last flush: the file's rows no longer count.
    bool m_clearFile = false;
    std::string m_unusableReason;
};

}  // namespace skew
