/*
 * Keeps typed settings in one SQLite table and holds writes back in a map until a flush commits
 * them together. Setters and deletions only touch that map; getters go through Lookup, which lays
 * the map over the row read from the table. Flush opens a file that was locked earlier, runs
 * WritePending inside one transaction, announces the committed changes and only then empties the
 * map. Opening goes from OpenFile to Open to CheckLayout, and the result decides between using the
 * file, waiting for it, or falling back to a database in memory.
 */
#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/store/PersistentFiles.h"

namespace skew {
namespace {
// Not owned: whoever installs a store keeps it alive, and the store's destructor clears this
// pointer.
KeyValueStore* g_default = nullptr;

// Sorts an SQLite error into what the caller does next: Damaged leads to moving the file aside,
// Locked to trying again later, Unusable to memory. Extended codes carry detail in the higher
// bits: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY, so it still counts as
// Locked.
KeyValueStore::OpenResult Classify(int code) {
    switch (code & 0xff) {  // the primary code of an extended one
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return KeyValueStore::OpenResult::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return KeyValueStore::OpenResult::Locked;
        default:
            return KeyValueStore::OpenResult::Unusable;
    }
}

// What is wrong with the place of the file, looked at from the outside; SQLite's own words otherwise.
std::string DescribeUnusable(const std::filesystem::path& file, const std::string& problem) {
    namespace fs = std::filesystem;
    // Passing an error code picks the overloads of std::filesystem that report instead of
    // throwing; a failed query simply shows up as a status that does not exist.
    std::error_code error;
    // A bare file name such as "prefs.sqlite" has an empty parent path, which stands for the
    // current directory.
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const fs::file_status dirStatus = fs::status(dir, error);
    if (fs::exists(dirStatus) && !fs::is_directory(dirStatus)) return "the data folder " + dir.string() + " is a file";
    if (!fs::exists(dirStatus)) return "the data folder " + dir.string() + " does not exist and cannot be made";
    // symlink_status looks at the link itself and status at what it points to; only the two
    // together reveal a link whose target is gone.
    const fs::file_status link = fs::symlink_status(file, error);
    const fs::file_status target = fs::status(file, error);
    if (fs::is_symlink(link) && !fs::exists(target))
        return file.string() + " is a link to nothing (" + fs::read_symlink(file, error).string() + ")";
    if (fs::is_directory(target)) return file.string() + " is a folder, not a file";
    if (fs::exists(target) && !fs::is_regular_file(target)) return file.string() + " is not a regular file";
    if (access(dir.c_str(), W_OK) != 0) return "the data folder " + dir.string() + " is read-only";
    if (fs::exists(target) && access(file.c_str(), W_OK) != 0) return file.string() + " is read-only";
    return file.string() + ": " + problem;
}

// The length goes along because a view need not end in a zero byte, and SQLITE_TRANSIENT makes
// SQLite copy the text, so the key may go away before the statement is next bound.
void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
    sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}
}  // namespace

// sqlite3_close refuses while prepared statements are alive, so those must be finalized first. The
// members are declared with m_db ahead of the statements, so destruction in reverse order gets
// this right.
void KeyValueStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close(db); }
void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// Ends in one of three states: file open and persistent, file locked with m_reopenPending set and
// no database, or a database in memory with m_unusableReason filled. Only the first sets
// m_persistent here; a locked file can still earn it in ReopenFile.
KeyValueStore::KeyValueStore(const std::filesystem::path& file, std::chrono::milliseconds openLockWait)
    : m_file(file) {
    // Survives only for an empty path, since Open clears the text before it does anything else.
    std::string problem = "no file given";
    const OpenResult result = file.empty() ? OpenResult::Unusable : OpenFile(openLockWait, problem);
    if (result == OpenResult::Ok) {
        m_persistent = true;
        return;
    }
    if (result == OpenResult::Locked) {
        // Nothing is read from or written to memory in the meantime: the changes wait for the file.
        m_db.reset();
        m_reopenPending = true;
        Log("KeyValueStore: '" + file.string() + "' is locked by another copy of the game (" + problem +
            "); changes are kept until a flush can open it");
        return;
    }
    Log("KeyValueStore: cannot use '" + file.string() + "': " + problem + "; settings stay in memory");
    m_unusableReason = file.empty() ? "no place to keep it" : DescribeUnusable(file, problem);
    OpenInMemory();
}

KeyValueStore::~KeyValueStore() {
    if (g_default == this) g_default = nullptr;
}

void KeyValueStore::OpenInMemory() {
    std::string ignored;
    // Same code path in memory; only out of memory stops this, and then changes simply stay pending.
    if (Open(":memory:", kOpenLockWait, ignored) != OpenResult::Ok) m_db.reset();
}

// Retries just once, and only after damage. Locked is returned at once, so a healthy file that
// another copy is using is never moved. Callers never get Damaged from here: a second such result
// becomes Unusable, which rules out an endless round of moving files aside.
KeyValueStore::OpenResult KeyValueStore::OpenFile(std::chrono::milliseconds lockWait, std::string& problem) {
    OpenResult result = Open(m_file.string(), lockWait, problem);
    if (result != OpenResult::Damaged) return result;
    const std::string damage = problem;
    // The statements go before the connection, which could not close while they exist.
    m_select.reset();
    m_upsert.reset();
    m_raise.reset();
    m_delete.reset();
    m_db.reset();  // closed before the file moves
    std::string movedTo;
    if (!MoveDamagedAside(movedTo)) {
        problem = damage + ", and it cannot be moved aside";
        return OpenResult::Unusable;
    }
    Log("KeyValueStore: '" + m_file.string() + "' is not a usable store (" + damage + "); moved aside to '" +
        movedTo + "' and started a fresh one");
    result = Open(m_file.string(), lockWait, problem);
    return result == OpenResult::Damaged ? OpenResult::Unusable : result;
}

bool KeyValueStore::MoveDamagedAside(std::string& movedTo) const {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string base = m_file.string() + ".damaged-";
    // Takes the first free number: with .damaged-1 and .damaged-2 present, the file becomes
    // .damaged-3. A lone "-wal" also occupies its number, because renaming onto it would replace
    // it and an unrelated journal must not end up beside this file.
    int n = 1;
    while (fs::exists(base + std::to_string(n), error) || fs::exists(base + std::to_string(n) + "-wal", error)) ++n;
    movedTo = base + std::to_string(n);
    fs::rename(m_file, movedTo, error);
    if (error) return false;
    // The journal belongs to the damaged file: left behind, it would be replayed into the fresh one.
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = m_file.string() + companion;
        if (fs::exists(from, error)) fs::rename(from, movedTo + companion, error);
    }
    return true;
}

// Used for the real file and for ":memory:" alike, replacing whatever connection was there. The
// layout is checked before the first statement that writes, so a database belonging to something
// else is recognised while its contents are still untouched.
KeyValueStore::OpenResult KeyValueStore::Open(const std::string& location, std::chrono::milliseconds lockWait,
                                              std::string& problem) {
    problem.clear();
    m_select.reset();
    m_upsert.reset();
    m_raise.reset();
    m_delete.reset();
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_db.reset(raw);  // also on failure: the handle carries the error message
    // Takes the message from the connection right away, since the next SQLite call on it may
    // overwrite the text. A null handle means SQLite could not even allocate one.
    const auto failure = [this, &problem](int code) {
        problem = m_db ? sqlite3_errmsg(m_db.get()) : "out of memory";
        return Classify(code);
    };
    if (opened != SQLITE_OK) return failure(opened);
    // Another copy of the game may hold the lock for a moment.
    sqlite3_busy_timeout(m_db.get(), static_cast<int>(lockWait.count()));
    // SQLite silently opens write-protected files read-only; every flush would then fail.
    if (sqlite3_db_readonly(m_db.get(), "main") == 1) {
        problem = "file is read-only";
        return OpenResult::Unusable;
    }
    // sqlite3_open_v2 does not read the file's contents yet, so a file that is no database first
    // shows up here. An SQLite error is classified by its code, whereas a readable file with the
    // wrong contents comes back as SQLITE_OK with `problem` set.
    if (const int checked = CheckLayout(problem); checked != SQLITE_OK) return failure(checked);
    if (!problem.empty()) return OpenResult::Damaged;
    // WAL with NORMAL sync: a commit is atomic against crashes and kills; only a power cut may undo the
    // latest one, which costs a setting, never consistency.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)"}) {
        if (!Execute(sql)) return failure(sqlite3_errcode(m_db.get()));
    }
    // The result is handed to the owner even on failure, when SQLite leaves it null, so nothing
    // needs separate cleanup.
    const auto prepare = [this](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const bool ok = sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, nullptr) == SQLITE_OK;
        statement.reset(raw);
        return ok;
    };
    // In the raising statement plain `value` is the row's number and `excluded.value` the new one:
    // with 120 stored, writing 90 leaves 120 and writing 150 stores 150. The typeof test is needed
    // because SQLite sorts text and blobs above numbers, so a stray text would otherwise win
    // against any score.
    if (!prepare(m_select, "SELECT value FROM kv WHERE key = ?1") ||
        !prepare(m_upsert, "REPLACE INTO kv(key, value) VALUES(?1, ?2)") ||
        // A number another copy stored meanwhile wins if it is higher; text or blobs are not ours and go.
        !prepare(m_raise,
                 "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                 "CASE WHEN typeof(value) IN ('integer', 'real') AND value > excluded.value THEN value "
                 "ELSE excluded.value END") ||
        !prepare(m_delete, "DELETE FROM kv WHERE key = ?1")) {
        return failure(sqlite3_errcode(m_db.get()));
    }
    // The long wait was for opening only; from here on a read during play is held up no longer
    // than a flush.
    sqlite3_busy_timeout(m_db.get(), static_cast<int>(kFlushLockWait.count()));
    return OpenResult::Ok;
}

// A non-OK code means the question could not be answered, for instance because of a lock; only
// SQLITE_OK with `problem` filled is a verdict against the file. A database without objects
// passes, and Open then creates the table. Further tables beside kv are tolerated.
int KeyValueStore::CheckLayout(std::string& problem) {
    // Rows of a query as text; SQLite's result code.
    const auto query = [this](const char* sql, std::vector<std::vector<std::string>>& rows) {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, nullptr);
        // Owns the statement from here, so every return below finalizes it.
        Statement statement(raw);
        if (code != SQLITE_OK) return code;
        while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(raw); ++i) {
                // SQL NULL arrives as a null pointer, from which a std::string must not be built.
                // It becomes "", as with the default column of table_info.
                const auto* text = sqlite3_column_text(raw, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        return code == SQLITE_DONE ? SQLITE_OK : code;
    };
    std::vector<std::vector<std::string>> objects;
    if (int code = query("SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                         objects);
        code != SQLITE_OK) {
        return code;
    }
    if (objects.empty()) return SQLITE_OK;  // a new, empty file
    std::vector<std::vector<std::string>> checks;
    if (int code = query("PRAGMA quick_check", checks); code != SQLITE_OK) return code;
    // quick_check answers with the single row "ok" when it finds nothing; otherwise its first row
    // describes the first problem.
    if (checks.empty() || checks[0][0] != "ok") {
        problem = "damaged: " + (checks.empty() ? std::string("no check result") : checks[0][0]);
        return SQLITE_OK;
    }
    const auto kv = std::find_if(objects.begin(), objects.end(), [](const auto& row) { return row[1] == "kv"; });
    if (kv == objects.end()) {
        problem = "a database of something else";
        return SQLITE_OK;
    }
    if ((*kv)[0] != "table") {
        problem = "kv is a " + (*kv)[0] + ", not a table";
        return SQLITE_OK;
    }
    // Exactly key TEXT as the primary key and an untyped value: anything else would take REPLACE wrongly.
    std::vector<std::vector<std::string>> columns;  // cid, name, type, notnull, default, pk
    if (int code = query("PRAGMA table_info(kv)", columns); code != SQLITE_OK) return code;
    // Must match the CREATE TABLE in Open: if one changes without the other, files this code made
    // itself are moved aside at the next start. The pk column is the position within the primary
    // key counted from 1, and 0 for a column outside it.
    const bool ours = columns.size() == 2 && columns[0][1] == "key" && columns[0][2] == "TEXT" &&
                      columns[0][5] == "1" && columns[1][1] == "value" && columns[1][2].empty() &&
                      columns[1][5] == "0";
    if (!ours) problem = "kv has another layout";
    return SQLITE_OK;
}

// True means there is a database to flush into, which may be the one in memory. While the file
// stays locked m_reopenPending remains set, so the next flush tries again; any other outcome
// clears it for good.
bool KeyValueStore::ReopenFile(std::chrono::milliseconds lockWait) {
    std::string problem;
    switch (OpenFile(lockWait, problem)) {
        case OpenResult::Ok:
            m_reopenPending = false;
            m_persistent = true;
            Log("KeyValueStore: '" + m_file.string() + "' opened at last; the kept changes go there now");
            return true;
        case OpenResult::Locked:
            m_db.reset();
            return false;
        // OpenFile has already turned Damaged into Unusable; the case completes the switch.
        case OpenResult::Damaged:
        case OpenResult::Unusable:
            break;
    }
    m_reopenPending = false;
    Log("KeyValueStore: cannot use '" + m_file.string() + "': " + problem + "; settings stay in memory");
    m_unusableReason = DescribeUnusable(m_file, problem);
    OpenInMemory();
    return m_db != nullptr;
}

bool KeyValueStore::Execute(const char* sql) {
    return sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Truncation makes 2.9 read as 2 and -2.9 as -2. The range is tested before the cast because
// converting a double that does not fit is undefined behaviour.
std::int64_t KeyValueStore::GetInt(std::string_view key, std::int64_t fallback) const {
    const Value value = Lookup(key);
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
    if (const auto* real = std::get_if<double>(&value)) {
        // -2^63 and 2^63 are exact doubles; NaN fails both comparisons.
        constexpr double kLimit = 9223372036854775808.0;
        if (*real >= -kLimit && *real < kLimit) return static_cast<std::int64_t>(*real);
    }
    return fallback;
}

// A float holds whole numbers exactly up to 2^24, so a stored 16777217 reads as 16777216.
float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const Value value = Lookup(key);
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<float>(*integer);
    if (const auto* real = std::get_if<double>(&value)) return static_cast<float>(*real);
    return fallback;
}

void KeyValueStore::SetInt(std::string_view key, std::int64_t value) { Put(key, value); }

// Without a waiting change the comparison with the file is left to Lookup and the flush, through
// keepHigher. With one, only its value is touched and its keepHigher flag stays: after SetInt(5),
// asking for at least 3 leaves 5 and asking for 8 makes it a plain write of 8.
void KeyValueStore::SetIntAtLeast(std::string_view key, std::int64_t value) {
    const auto pending = m_pending.find(key);
    if (pending == m_pending.end()) {
        Put(key, value, true);
        return;
    }
    // A number of this run already waiting is only raised; after a plain write or a deletion of this run
    // the file's old number no longer counts, so the result stays a plain write.
    Change& change = pending->second;
    const auto* integer = std::get_if<std::int64_t>(&change.value);
    const auto* real = std::get_if<double>(&change.value);
    // A waiting deletion matches neither pointer, so it falls through and becomes a write of the
    // new value.
    if ((integer && *integer >= value) || (real && *real >= static_cast<double>(value))) return;
    change.value = value;
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite turns a bound NaN into NULL, which ReadFromFile would report as an absent key.
    if (std::isnan(value)) {
        Log("KeyValueStore: refused NaN for '" + std::string(key) + "'");
        return;
    }
    Put(key, static_cast<double>(value));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return !std::holds_alternative<std::monostate>(Lookup(key));
}

// The deletion is itself a waiting change, so it hides the file's row from reads until the flush
// removes it.
void KeyValueStore::DeleteKey(std::string_view key) { Put(key, std::monostate{}); }

// Changes made before this call are moot. Later ones survive, since WritePending empties the table
// before it writes them.
void KeyValueStore::DeleteAll() {
    m_pending.clear();
    m_clearFile = true;
}

bool KeyValueStore::Flush(std::chrono::milliseconds lockWait) {
    // A store still waiting for a locked file does not try to open it either until there is
    // something to save.
    if (m_pending.empty() && !m_clearFile) return true;
    if (m_reopenPending && !ReopenFile(lockWait)) {
        Log("KeyValueStore: flush failed: '" + m_file.string() +
            "' is still locked by another copy of the game; changes kept for the next flush");
        return false;
    }
    if (!m_db) {
        Log("KeyValueStore: flush failed: no database; changes kept for the next flush");
        return false;
    }
    sqlite3_busy_timeout(m_db.get(), static_cast<int>(lockWait.count()));
    // IMMEDIATE takes the write lock at the start, so the waiting happens here and no other copy
    // can change a number between the raising statement's comparison and the commit.
    if (!Execute("BEGIN IMMEDIATE") || !WritePending() || !Execute("COMMIT")) {
        // Copied before the rollback, which would replace the connection's message with its own.
        const std::string reason = sqlite3_errmsg(m_db.get());
        Execute("ROLLBACK");  // fails harmlessly when no transaction got started
        Log("KeyValueStore: flush failed: " + reason + "; changes kept for the next flush");
        return false;
    }
    // Announced only after the commit, so nobody hears of a change that was rolled back, and
    // before the map is cleared, since it is the only record of what was written. Raised is kept
    // apart from SetInt so that the receiver also keeps the higher number.
    for (const auto& [key, change] : m_pending) {
        const Value& value = change.value;
        if (std::holds_alternative<std::monostate>(value))
            AnnounceCommittedChange(key, CommittedChange::Deleted, 0);
        else if (const auto* integer = std::get_if<std::int64_t>(&value))
            AnnounceCommittedChange(key, change.keepHigher ? CommittedChange::Raised : CommittedChange::SetInt,
                                    static_cast<double>(*integer));
        else
            AnnounceCommittedChange(key, CommittedChange::SetFloat, std::get<double>(value));
    }
    m_pending.clear();
    m_clearFile = false;
    // Comes after the commit so that the copy includes it; outside Emscripten builds the call does
    // nothing.
    SyncPersistentFiles();
    return true;
}

// Flush has already logged the cause; this adds the consequence. The number counts keys, so ten
// writes to one key are one change.
bool KeyValueStore::FlushBeforeExit(std::chrono::milliseconds lockWait) {
    if (Flush(lockWait)) return true;
    Log("KeyValueStore: gave up saving to '" + m_file.string() + "' after waiting " +
        std::to_string(lockWait.count()) + " ms for it; " + std::to_string(m_pending.size()) +
        " unsaved changes are lost");
    return false;
}

KeyValueStore* KeyValueStore::Default() { return g_default; }
void KeyValueStore::SetDefault(KeyValueStore* store) { g_default = store; }

// Needs the transaction Flush has begun: returning false midway leaves earlier rows written, and
// the rollback takes them back.
bool KeyValueStore::WritePending() {
    if (m_clearFile && !Execute("DELETE FROM kv")) return false;
    for (const auto& [key, change] : m_pending) {
        const Value& value = change.value;
        sqlite3_stmt* statement = std::holds_alternative<std::monostate>(value) ? m_delete.get()
                                  : change.keepHigher                          ? m_raise.get()
                                                                               : m_upsert.get();
        BindKey(statement, key);
        // A deletion binds nothing more, as its statement has no second parameter.
        if (const auto* integer = std::get_if<std::int64_t>(&value))
            sqlite3_bind_int64(statement, 2, *integer);
        if (const auto* real = std::get_if<double>(&value)) sqlite3_bind_double(statement, 2, *real);
        const int stepped = sqlite3_step(statement);
        // Reset before the result is judged, so that a failed statement is also ready for binding
        // at the next flush.
        sqlite3_reset(statement);
        if (stepped != SQLITE_DONE) return false;
    }
    return true;
}

// A plain write or deletion in the map decides alone, without touching the file. A raise needs
// both sides: with 90 waiting, a stored 120 reads as 120 and a stored 80 as 90. After DeleteAll
// the file counts as empty, so the waiting number stands.
KeyValueStore::Value KeyValueStore::Lookup(std::string_view key) const {
    const auto pending = m_pending.find(key);
    if (pending != m_pending.end() && !pending->second.keepHigher) return pending->second.value;
    const Value stored = m_clearFile ? Value{} : ReadFromFile(key);
    if (pending == m_pending.end()) return stored;
    // What the flush would leave: the file's number if it is higher (another copy may have put it there).
    const Value& raised = pending->second.value;
    const auto* integer = std::get_if<std::int64_t>(&stored);
    const auto* real = std::get_if<double>(&stored);
    // std::get cannot throw here: keepHigher is set only by SetIntAtLeast, which stores nothing
    // but integers in such an entry.
    const auto mine = static_cast<double>(std::get<std::int64_t>(raised));
    if ((integer && static_cast<double>(*integer) > mine) || (real && *real > mine)) return stored;
    return raised;
}

KeyValueStore::Value KeyValueStore::ReadFromFile(std::string_view key) const {
    // Without a prepared query, as while the file is locked, each key counts as absent and the
    // callers' fallbacks apply.
    if (!m_select) return {};
    sqlite3_stmt* statement = m_select.get();
    BindKey(statement, key);
    Value value;
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_ROW) {
        // Text or blobs put there by something else are not ours to interpret: treated as absent.
        switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER:
                value = static_cast<std::int64_t>(sqlite3_column_int64(statement, 0));
                break;
            case SQLITE_FLOAT:
                value = sqlite3_column_double(statement, 0);
                break;
            default:
                break;
        }
    } else if (stepped != SQLITE_DONE) {
        // A failed read leaves the value absent, so the game goes on with its fallback.
        Log("KeyValueStore: cannot read '" + std::string(key) + "': " + sqlite3_errmsg(m_db.get()));
    }
    // Ends the read, which would otherwise keep its hold on the database, and readies the shared
    // statement for the next key.
    sqlite3_reset(statement);
    return value;
}

// One entry per key: a later write replaces value and keepHigher together, which is how SetInt or
// DeleteKey overrides an earlier SetIntAtLeast.
void KeyValueStore::Put(std::string_view key, Value value, bool keepHigher) {
    m_pending.insert_or_assign(std::string(key), Change{value, keepHigher});
}

}  // namespace skew
