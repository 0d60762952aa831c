#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace {

// Resets a statement when a call leaves, so no read snapshot or bound pointer outlives the call.
struct StatementScope {
    sqlite3_stmt* stmt;
    ~StatementScope() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// What the machine may cure (no permission, a full disk, a lock held too long) leaves the file
// alone; every other failure at open means the file is not a usable store of ours ("file is not a
// database", "database disk image is malformed", "unsupported file format", a foreign schema).
bool IsUnusableFileCode(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
        case SQLITE_NOLFS:
        case SQLITE_INTERRUPT:
        case SQLITE_ABORT:
        case SQLITE_OK:
            return false;
        default:
            return true;
    }
}

PrefsOpenResult Classify(int rc) {
    return IsUnusableFileCode(rc) ? PrefsOpenResult::Corrupt : PrefsOpenResult::Failed;
}

// A checksum of one row as SQLite hands it back: damage inside a value (4242 read back as 365)
// leaves the file's structure intact, so only this finds it. FNV-1a, 64 bits.
class RowSum {
public:
    explicit RowSum(std::string_view key) {
        Bytes(key.data(), key.size());
        Byte(0xff);
    }
    void Byte(uint8_t b) {
        m_h ^= b;
        m_h *= 1099511628211ull;
    }
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) Byte(p[i]);
    }
    void Int(int64_t v) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    }
    // The value column: its storage class, then its content.
    void Value(int storage, int64_t i, double d, const void* text, size_t size) {
        Byte(static_cast<uint8_t>(storage));
        if (storage == SQLITE_INTEGER) {
            Int(i);
        } else if (storage == SQLITE_FLOAT) {
            uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            Int(static_cast<int64_t>(bits));
        } else if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
            Bytes(text, size);
        }
    }
    sqlite3_int64 Get() const { return static_cast<sqlite3_int64>(m_h); }

private:
    uint64_t m_h = 14695981039346656037ull;
};

// The checksum of the row a statement stands on; columns: key, type, value.
sqlite3_int64 SumOfRow(sqlite3_stmt* stmt, int keyColumn) {
    const void* key = sqlite3_column_blob(stmt, keyColumn);
    int keySize = sqlite3_column_bytes(stmt, keyColumn);
    RowSum sum(std::string_view(static_cast<const char*>(key ? key : ""), static_cast<size_t>(keySize)));
    sum.Int(sqlite3_column_int64(stmt, keyColumn + 1));
    int storage = sqlite3_column_type(stmt, keyColumn + 2);
    const void* text =
        storage == SQLITE_TEXT || storage == SQLITE_BLOB ? sqlite3_column_blob(stmt, keyColumn + 2) : nullptr;
    sum.Value(storage, sqlite3_column_int64(stmt, keyColumn + 2), sqlite3_column_double(stmt, keyColumn + 2),
              text, static_cast<size_t>(sqlite3_column_bytes(stmt, keyColumn + 2)));
    return sum.Get();
}

}  // namespace

PrefsDatabase::~PrefsDatabase() {
    Close();
}

std::string PrefsDatabase::LastError() const {
    if (!m_db) return "no database";
    return fmt::format("{} (code {})", sqlite3_errmsg(m_db), sqlite3_extended_errcode(m_db));
}

bool PrefsDatabase::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    error = fmt::format("{}: {} (code {})", sql, message ? message : sqlite3_errstr(rc), rc);
    sqlite3_free(message);
    return false;
}

bool PrefsDatabase::Prepare(const char* sql, sqlite3_stmt** stmt, std::string& error) {
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK) return true;
    error = fmt::format("{}: {}", sql, LastError());
    return false;
}

PrefsOpenResult PrefsDatabase::Open(const std::string& path, std::string& error) {
    Close();
    int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = m_db ? LastError() : sqlite3_errstr(rc);
        Close();
        return Classify(rc);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // The file is outside input: whatever schema it brings may not run SQL of its own (a trigger on
    // the table, a view) nor let a statement damage the file on purpose.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // A second process (a tool, a restarted game) may briefly hold the write lock.
    sqlite3_busy_timeout(m_db, 2000);
    auto fail = [&](PrefsOpenResult result) {
        Close();
        return result;
    };
    auto failWithCode = [&] { return fail(Classify(sqlite3_extended_errcode(m_db))); };

    // WAL commits are atomic and survive a killed process; NORMAL skips the fsync per write, so only a
    // power loss can drop the newest writes, never corrupt older ones. Save() forces them to disk.
    bool ok = Exec("PRAGMA journal_mode=WAL", error) && Exec("PRAGMA synchronous=NORMAL", error) &&
              Exec(
                  "CREATE TABLE IF NOT EXISTS prefs ("
                  "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, sum INTEGER) WITHOUT ROWID",
                  error);
    if (!ok) return failWithCode();
    m_readOnly = sqlite3_db_readonly(m_db, "main") == 1;

    // A damaged page may only show when it is read; find it now rather than mid-game. The full check
    // (not the quick one) also finds rows out of key order; a store of a few hundred keys takes well
    // under a millisecond (bench/prefs_bench).
    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA integrity_check", &check, error)) return failWithCode();
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        verdict = LastError();
    }
    sqlite3_finalize(check);
    if (verdict != "ok") {
        for (size_t at = verdict.find('\n'); at != std::string::npos; at = verdict.find('\n', at)) {
            verdict.replace(at, 1, "; ");
        }
        error = fmt::format("integrity check failed: {}", verdict);
        return fail(PrefsOpenResult::Corrupt);
    }
    PrefsOpenResult result = CheckRows(error);
    if (result != PrefsOpenResult::Ok) return fail(result);

    // A file that is a database but not ours (another table shape) cannot be used either.
    ok =
        Prepare("SELECT key, type, value, sum FROM prefs WHERE key = ?1", &m_select, error) &&
        Prepare(
            "INSERT INTO prefs(key, type, value, sum) VALUES(?1, ?2, ?3, ?4) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, sum = excluded.sum",
            &m_upsert, error) &&
        Prepare("DELETE FROM prefs WHERE key = ?1", &m_delete, error) &&
        Prepare("DELETE FROM prefs", &m_deleteAll, error);
    if (!ok) return fail(PrefsOpenResult::Corrupt);
    return PrefsOpenResult::Ok;
}

PrefsOpenResult PrefsDatabase::CheckRows(std::string& error) {
    // Stores written before rows had checksums get the column (and their rows' sums) once.
    bool hasSum = false, hasValue = false;
    sqlite3_stmt* info = nullptr;
    if (!Prepare("PRAGMA table_info(prefs)", &info, error)) return Classify(sqlite3_extended_errcode(m_db));
    while (sqlite3_step(info) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(info, 1);
        std::string column = name ? reinterpret_cast<const char*>(name) : "";
        hasSum = hasSum || column == "sum";
        hasValue = hasValue || column == "value";
    }
    sqlite3_finalize(info);
    if (!hasValue) {
        error = "the prefs table is not ours";
        return PrefsOpenResult::Corrupt;
    }
    if (!hasSum) {
        if (m_readOnly) return PrefsOpenResult::Ok;  // read as it is; nothing can be written anyway
        if (!Exec("ALTER TABLE prefs ADD COLUMN sum INTEGER", error))
            return Classify(sqlite3_extended_errcode(m_db));
    }

    sqlite3_stmt* rows = nullptr;
    if (!Prepare("SELECT key, type, value, sum FROM prefs", &rows, error))
        return Classify(sqlite3_extended_errcode(m_db));
    std::vector<std::pair<std::string, sqlite3_int64>> unsummed;
    std::string damaged;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        sqlite3_int64 sum = SumOfRow(rows, 0);
        const unsigned char* key = sqlite3_column_text(rows, 0);
        std::string name = key ? reinterpret_cast<const char*>(key) : "";
        if (sqlite3_column_type(rows, 3) == SQLITE_NULL) {
            // Written by an older build or another tool: taken as it is, and summed from now on.
            unsummed.emplace_back(std::move(name), sum);
        } else if (sqlite3_column_int64(rows, 3) != sum && damaged.empty()) {
            damaged = name;
        }
    }
    if (rc != SQLITE_DONE) error = LastError();
    int code = sqlite3_extended_errcode(m_db);
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) return Classify(code);
    if (!damaged.empty()) {
        error = fmt::format("the stored value of \"{}\" does not match its checksum", damaged);
        return PrefsOpenResult::Corrupt;
    }
    if (unsummed.empty() || m_readOnly) return PrefsOpenResult::Ok;
    sqlite3_stmt* update = nullptr;
    if (!Exec("BEGIN", error) || !Prepare("UPDATE prefs SET sum = ?2 WHERE key = ?1", &update, error))
        return Classify(sqlite3_extended_errcode(m_db));
    bool ok = true;
    for (const auto& [key, sum] : unsummed) {
        sqlite3_bind_text(update, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(update, 2, sum);
        ok = ok && sqlite3_step(update) == SQLITE_DONE;
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    if (!ok || !Exec("COMMIT", error)) {
        code = sqlite3_extended_errcode(m_db);
        std::string ignored;
        Exec("ROLLBACK", ignored);
        return Classify(code);
    }
    return PrefsOpenResult::Ok;
}

void PrefsDatabase::Close() {
    for (sqlite3_stmt** stmt : {&m_select, &m_upsert, &m_delete, &m_deleteAll}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_readOnly = false;
}

PrefsReadResult PrefsDatabase::Read(const std::string& key, PrefValue& out, std::string& error) {
    if (!m_select) {
        error = "store is not open";
        return PrefsReadResult::Failed;
    }
    StatementScope scope{m_select};
    sqlite3_bind_text(m_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(m_select);
    if (rc == SQLITE_DONE) return PrefsReadResult::Missing;
    if (rc != SQLITE_ROW) {
        error = LastError();
        return PrefsReadResult::Failed;
    }

    if (sqlite3_column_type(m_select, 3) != SQLITE_NULL &&
        sqlite3_column_int64(m_select, 3) != SumOfRow(m_select, 0)) {
        error = "stored value does not match its checksum";
        return PrefsReadResult::Malformed;
    }
    int typeColumn = sqlite3_column_type(m_select, 1);
    int valueColumn = sqlite3_column_type(m_select, 2);
    sqlite3_int64 type = sqlite3_column_int64(m_select, 1);
    if (typeColumn != SQLITE_INTEGER || type < 0 || type > 2) {
        error = "unknown value type";
        return PrefsReadResult::Malformed;
    }
    out.type = static_cast<PrefType>(type);
    switch (out.type) {
        case PrefType::Int: {
            sqlite3_int64 v = sqlite3_column_int64(m_select, 2);
            if (valueColumn != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) {
                error = "stored integer is not a 32-bit integer";
                return PrefsReadResult::Malformed;
            }
            out.intValue = static_cast<int>(v);
            break;
        }
        case PrefType::Float:
            // SQLite keeps a NaN as NULL.
            if (valueColumn == SQLITE_NULL) {
                out.floatValue = std::numeric_limits<float>::quiet_NaN();
            } else if (valueColumn == SQLITE_FLOAT) {
                out.floatValue = static_cast<float>(sqlite3_column_double(m_select, 2));
            } else {
                error = "stored float is not a number";
                return PrefsReadResult::Malformed;
            }
            break;
        case PrefType::String: {
            if (valueColumn != SQLITE_TEXT) {
                error = "stored text is not text";
                return PrefsReadResult::Malformed;
            }
            const void* text = sqlite3_column_blob(m_select, 2);
            int size = sqlite3_column_bytes(m_select, 2);
            out.stringValue.assign(static_cast<const char*>(text ? text : ""), static_cast<size_t>(size));
            break;
        }
    }
    return PrefsReadResult::Found;
}

bool PrefsDatabase::Write(const std::string& key, const PrefValue& value, std::string& error) {
    if (!m_upsert) {
        error = "store is not open";
        return false;
    }
    StatementScope scope{m_upsert};
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_upsert, 2, static_cast<int>(value.type));
    RowSum sum(key);
    sum.Int(static_cast<int>(value.type));
    int rc = SQLITE_OK;
    switch (value.type) {
        case PrefType::Int:
            rc = sqlite3_bind_int(m_upsert, 3, value.intValue);
            sum.Value(SQLITE_INTEGER, value.intValue, 0, nullptr, 0);
            break;
        case PrefType::Float: {
            double d = value.floatValue;
            rc = sqlite3_bind_double(m_upsert, 3, d);
            // SQLite keeps a NaN as NULL.
            sum.Value(std::isnan(d) ? SQLITE_NULL : SQLITE_FLOAT, 0, d, nullptr, 0);
            break;
        }
        case PrefType::String:
            if (value.stringValue.size() > static_cast<size_t>(INT_MAX)) {
                rc = SQLITE_TOOBIG;
            } else {
                rc = sqlite3_bind_text(m_upsert, 3, value.stringValue.data(),
                                       static_cast<int>(value.stringValue.size()), SQLITE_STATIC);
                sum.Value(SQLITE_TEXT, 0, 0, value.stringValue.data(), value.stringValue.size());
            }
            break;
    }
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(m_upsert, 4, sum.Get());
    if (rc != SQLITE_OK) {
        error = sqlite3_errstr(rc);
        return false;
    }
    if (sqlite3_step(m_upsert) != SQLITE_DONE) {
        error = LastError();
        return false;
    }
    return true;
}

bool PrefsDatabase::Delete(const std::string& key, std::string& error) {
    if (!m_delete) {
        error = "store is not open";
        return false;
    }
    StatementScope scope{m_delete};
    sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(m_delete) != SQLITE_DONE) {
        error = LastError();
        return false;
    }
    return true;
}

bool PrefsDatabase::DeleteAll(std::string& error) {
    if (!m_deleteAll) {
        error = "store is not open";
        return false;
    }
    StatementScope scope{m_deleteAll};
    if (sqlite3_step(m_deleteAll) != SQLITE_DONE) {
        error = LastError();
        return false;
    }
    return true;
}

bool PrefsDatabase::Checkpoint(std::string& error) {
    if (!m_db) return true;
    int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    error = LastError();
    return false;
}
