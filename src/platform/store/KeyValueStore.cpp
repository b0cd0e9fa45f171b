#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>

#include "platform/Log.h"

namespace skew {
namespace {
KeyValueStore* g_default = nullptr;

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
    sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}
}  // namespace

void KeyValueStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close(db); }
void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

KeyValueStore::KeyValueStore(const std::filesystem::path& file) {
    const std::string problem = file.empty() ? "no file given" : Open(file.string());
    if (problem.empty()) {
        m_persistent = true;
        return;
    }
    Log("KeyValueStore: cannot use '" + file.string() + "': " + problem + "; settings stay in memory");
    // Same code path in memory; only out of memory stops this, and then changes simply stay pending.
    if (!Open(":memory:").empty()) m_db.reset();
}

KeyValueStore::~KeyValueStore() {
    if (g_default == this) g_default = nullptr;
}

std::string KeyValueStore::Open(const std::string& location) {
    m_select.reset();
    m_upsert.reset();
    m_delete.reset();
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_db.reset(raw);  // also on failure: the handle carries the error message
    const auto failure = [this] { return std::string(m_db ? sqlite3_errmsg(m_db.get()) : "out of memory"); };
    if (opened != SQLITE_OK) return failure();
    // SQLite silently opens write-protected files read-only; every flush would then fail.
    if (sqlite3_db_readonly(m_db.get(), "main") == 1) return "file is read-only";
    // WAL with NORMAL sync: a commit is atomic against crashes and kills; only a power cut may undo the
    // latest one, which costs a setting, never consistency.
    if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=NORMAL") ||
        !Execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)")) {
        return failure();
    }
    const auto prepare = [this](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const bool ok = sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, nullptr) == SQLITE_OK;
        statement.reset(raw);
        return ok;
    };
    if (!prepare(m_select, "SELECT value FROM kv WHERE key = ?1") ||
        !prepare(m_upsert, "REPLACE INTO kv(key, value) VALUES(?1, ?2)") ||
        !prepare(m_delete, "DELETE FROM kv WHERE key = ?1")) {
        return failure();
    }
    return {};
}

bool KeyValueStore::Execute(const char* sql) {
    return sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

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

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const Value value = Lookup(key);
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<float>(*integer);
    if (const auto* real = std::get_if<double>(&value)) return static_cast<float>(*real);
    return fallback;
}

void KeyValueStore::SetInt(std::string_view key, std::int64_t value) { Put(key, value); }

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log("KeyValueStore: refused NaN for '" + std::string(key) + "'");
        return;
    }
    Put(key, static_cast<double>(value));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return !std::holds_alternative<std::monostate>(Lookup(key));
}

void KeyValueStore::DeleteKey(std::string_view key) { Put(key, std::monostate{}); }

void KeyValueStore::DeleteAll() {
    m_pending.clear();
    m_clearFile = true;
}

bool KeyValueStore::Flush() {
    if (m_pending.empty() && !m_clearFile) return true;
    if (!m_db) {
        Log("KeyValueStore: flush failed: no database; changes kept for the next flush");
        return false;
    }
    if (!Execute("BEGIN IMMEDIATE") || !WritePending() || !Execute("COMMIT")) {
        const std::string reason = sqlite3_errmsg(m_db.get());
        Execute("ROLLBACK");  // fails harmlessly when no transaction got started
        Log("KeyValueStore: flush failed: " + reason + "; changes kept for the next flush");
        return false;
    }
    m_pending.clear();
    m_clearFile = false;
    return true;
}

KeyValueStore* KeyValueStore::Default() { return g_default; }
void KeyValueStore::SetDefault(KeyValueStore* store) { g_default = store; }

bool KeyValueStore::WritePending() {
    if (m_clearFile && !Execute("DELETE FROM kv")) return false;
    for (const auto& [key, value] : m_pending) {
        sqlite3_stmt* statement =
            std::holds_alternative<std::monostate>(value) ? m_delete.get() : m_upsert.get();
        BindKey(statement, key);
        if (const auto* integer = std::get_if<std::int64_t>(&value))
            sqlite3_bind_int64(statement, 2, *integer);
        if (const auto* real = std::get_if<double>(&value)) sqlite3_bind_double(statement, 2, *real);
        const int stepped = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (stepped != SQLITE_DONE) return false;
    }
    return true;
}

KeyValueStore::Value KeyValueStore::Lookup(std::string_view key) const {
    if (const auto pending = m_pending.find(key); pending != m_pending.end()) return pending->second;
    if (m_clearFile) return {};
    return ReadFromFile(key);
}

KeyValueStore::Value KeyValueStore::ReadFromFile(std::string_view key) const {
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
        Log("KeyValueStore: cannot read '" + std::string(key) + "': " + sqlite3_errmsg(m_db.get()));
    }
    sqlite3_reset(statement);
    return value;
}

void KeyValueStore::Put(std::string_view key, Value value) {
    m_pending.insert_or_assign(std::string(key), value);
}

}  // namespace skew
