#pragma once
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
// If the file cannot be opened or is not a database, one line is logged and the store lives in memory only.
// Not thread-safe: use it from the game thread.
class KeyValueStore {
public:
    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::int64_t GetInt(std::string_view key, std::int64_t fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    void SetInt(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, float value);  // NaN is refused: it could not be read back
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits pending changes; on failure logs, keeps them pending for the next try and returns false.
    bool Flush();
    // False when the store fell back to memory and nothing will survive the process.
    bool IsPersistent() const { return m_persistent; }

    // The instance the engine installs for game code; null until set. A destroyed store unsets itself.
    static KeyValueStore* Default();
    static void SetDefault(KeyValueStore* store);

private:
    // Absent (or deleted), an int, or a float kept as double as SQLite stores it.
    using Value = std::variant<std::monostate, std::int64_t, double>;
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    std::string Open(const std::string& location);  // empty on success, else why not
    bool Execute(const char* sql);
    bool WritePending();
    Value Lookup(std::string_view key) const;
    Value ReadFromFile(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::unique_ptr<sqlite3, DatabaseCloser> m_db;
    Statement m_select;
    Statement m_upsert;
    Statement m_delete;
    bool m_persistent = false;
    // Changes since the last flush; std::monostate marks a deletion.
    std::map<std::string, Value, std::less<>> m_pending;
    // DeleteAll() happened since the last flush: the file's rows no longer count.
    bool m_clearFile = false;
};

}  // namespace skew
