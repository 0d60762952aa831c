#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>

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

bool IsCorruptCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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
        return IsCorruptCode(rc) ? PrefsOpenResult::Corrupt : PrefsOpenResult::Failed;
    }
    sqlite3_extended_result_codes(m_db, 1);
    // A second process (a tool, a restarted game) may briefly hold the write lock.
    sqlite3_busy_timeout(m_db, 2000);

    // WAL commits are atomic and survive a killed process; NORMAL skips the fsync per write, so only a
    // power loss can drop the newest writes, never corrupt older ones. Save() forces them to disk.
    bool ok = Exec("PRAGMA journal_mode=WAL", error) && Exec("PRAGMA synchronous=NORMAL", error) &&
              Exec(
                  "CREATE TABLE IF NOT EXISTS prefs ("
                  "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                  error);
    if (!ok) {
        int code = sqlite3_extended_errcode(m_db);
        Close();
        return IsCorruptCode(code) ? PrefsOpenResult::Corrupt : PrefsOpenResult::Failed;
    }

    // A damaged page may only show when it is read; find it now rather than mid-game.
    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check", &check, error)) {
        int code = sqlite3_extended_errcode(m_db);
        Close();
        return IsCorruptCode(code) ? PrefsOpenResult::Corrupt : PrefsOpenResult::Failed;
    }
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
        Close();
        return PrefsOpenResult::Corrupt;
    }

    // A file that is a database but not ours (another table shape) cannot be used either.
    ok = Prepare("SELECT type, value FROM prefs WHERE key = ?1", &m_select, error) &&
         Prepare(
             "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
             &m_upsert, error) &&
         Prepare("DELETE FROM prefs WHERE key = ?1", &m_delete, error) &&
         Prepare("DELETE FROM prefs", &m_deleteAll, error);
    if (!ok) {
        Close();
        return PrefsOpenResult::Corrupt;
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

    int typeColumn = sqlite3_column_type(m_select, 0);
    int valueColumn = sqlite3_column_type(m_select, 1);
    sqlite3_int64 type = sqlite3_column_int64(m_select, 0);
    if (typeColumn != SQLITE_INTEGER || type < 0 || type > 2) {
        error = "unknown value type";
        return PrefsReadResult::Malformed;
    }
    out.type = static_cast<PrefType>(type);
    switch (out.type) {
        case PrefType::Int: {
            sqlite3_int64 v = sqlite3_column_int64(m_select, 1);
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
                out.floatValue = static_cast<float>(sqlite3_column_double(m_select, 1));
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
            const void* text = sqlite3_column_blob(m_select, 1);
            int size = sqlite3_column_bytes(m_select, 1);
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
    int rc = SQLITE_OK;
    switch (value.type) {
        case PrefType::Int:
            rc = sqlite3_bind_int(m_upsert, 3, value.intValue);
            break;
        case PrefType::Float:
            rc = sqlite3_bind_double(m_upsert, 3, value.floatValue);
            break;
        case PrefType::String:
            if (value.stringValue.size() > static_cast<size_t>(INT_MAX)) {
                rc = SQLITE_TOOBIG;
            } else {
                rc = sqlite3_bind_text(m_upsert, 3, value.stringValue.data(),
                                       static_cast<int>(value.stringValue.size()), SQLITE_STATIC);
            }
            break;
    }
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
