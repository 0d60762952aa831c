/*
 * Keeps players in one SQLite file and answers board queries from a RankIndex in memory. Open must
 * succeed before anything else: it prepares the shared statements and fills the index from the
 * table. A write holds m_dbMutex throughout, commits, then updates the index under m_indexMutex
 * and raises the generation. Board reads take only the index lock, shared, so they do not wait for
 * the disk. Where both locks are needed, the database one comes first.
 */
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <shared_mutex>

#include "server/RankIndex.h"

namespace server {
namespace {

// Owns a prepared statement. A failed prepare leaves it null, which callers detect through the
// bool conversion; finalizing null does nothing.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Makes a shared statement ready for its next use on every way out of a scope. Without the reset,
// a stepped SELECT could keep its read open, and old bindings would linger.
class Reset {
public:
    explicit Reset(sqlite3_stmt* s) : m_s(s) {}
    ~Reset() {
        sqlite3_reset(m_s);
        sqlite3_clear_bindings(m_s);
    }

private:
    sqlite3_stmt* m_s;
};

void BindText(sqlite3_stmt* s, int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so v need not outlive the call.
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* s, int i) {
    const unsigned char* t = sqlite3_column_text(s, i);
    // The byte count is asked for after the text, because fetching the text may convert the value
    // and change its size. NULL becomes an empty string.
    return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(s, i)) : std::string();
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players ("
    " user_id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, country TEXT NOT NULL,"
    " money INTEGER NOT NULL, level INTEGER NOT NULL, token_hash TEXT NOT NULL,"
    " updated_ms INTEGER NOT NULL, version INTEGER NOT NULL) WITHOUT ROWID";

// This order is shared: the ?1 to ?8 slots filled by Bind and the columns 0 to 7 read by Row both
// depend on it.
constexpr const char* kColumns = "user_id, name, country, money, level, token_hash, updated_ms, version";

class SqliteStore final : public Store {
public:
    // Statements go first, since sqlite3_close refuses to close a connection that still has some.
    // Left to the members' own destructors, they would be finalized too late.
    ~SqliteStore() override {
        m_load.reset();
        m_insert.reset();
        m_update.reset();
        if (m_db) sqlite3_close(m_db);
    }

    bool Open(const std::string& path, std::string& error) {
        // NOMUTEX turns off SQLite's own locking of the connection, so once the store is shared,
        // each use of m_db must hold m_dbMutex.
        if (sqlite3_open_v2(path.c_str(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite usually returns a handle even when opening fails, and it carries the message.
            // The destructor closes it.
            error = "cannot open " + path + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory");
            return false;
        }
        // Waits up to two seconds for a lock held by another connection before reporting busy.
        sqlite3_busy_timeout(m_db, 2000);
        // WAL with synchronous NORMAL: a committed write survives a killed process.
        if (!Exec("PRAGMA journal_mode=WAL", error) || !Exec("PRAGMA synchronous=NORMAL", error) ||
            !Exec(kSchema, error))
            return false;
        m_load = std::make_unique<Statement>(
            m_db, (std::string("SELECT ") + kColumns + " FROM players WHERE user_id = ?1").c_str());
        // An id that already exists changes zero rows instead of raising an error. Save reads that
        // as a conflict, Import as a record to skip.
        m_insert = std::make_unique<Statement>(m_db, (std::string("INSERT OR IGNORE INTO players (") +
                                                      kColumns + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
                                                         .c_str());
        // The version test in WHERE is the compare-and-set: a stale writer matches no row. Save
        // binds ?9 itself, as Bind stops at 8.
        m_update = std::make_unique<Statement>(
            m_db,
            "UPDATE players SET name = ?2, country = ?3, money = ?4, level = ?5, token_hash = ?6,"
            " updated_ms = ?7, version = ?8 WHERE user_id = ?1 AND version = ?9");
        if (!*m_load || !*m_insert || !*m_update) {
            error = std::string("cannot prepare statements: ") + sqlite3_errmsg(m_db);
            return false;
        }
        return Rebuild(error);
    }

    std::string Kind() const override { return "sqlite"; }

    std::optional<PlayerRecord> Load(const std::string& userId, std::string& error) override {
        std::lock_guard lock(m_dbMutex);
        sqlite3_stmt* s = m_load->get();
        Reset reset(s);
        BindText(s, 1, userId);
        int rc = sqlite3_step(s);
        // Row copies the columns before reset runs, and reset runs before the mutex is released,
        // so the next caller finds the statement clean.
        if (rc == SQLITE_ROW) return Row(s);
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(m_db);
        return std::nullopt;
    }

    SaveResult Save(const PlayerRecord& rec, std::string& error) override {
        std::lock_guard lock(m_dbMutex);
        // IMMEDIATE takes the write lock now, so contention shows up here and not halfway through
        // the write.
        if (!Exec("BEGIN IMMEDIATE", error)) return SaveResult::Failed;
        // Version 1 must be a new row, so it inserts. Version 5 updates only a row still at
        // version 4.
        sqlite3_stmt* s = rec.version <= 1 ? m_insert->get() : m_update->get();
        int changes = 0;
        {
            Reset reset(s);
            Bind(s, rec);
            if (rec.version > 1) sqlite3_bind_int64(s, 9, rec.version - 1);
            if (sqlite3_step(s) != SQLITE_DONE) {
                error = sqlite3_errmsg(m_db);
                // A separate string, so a failing rollback cannot overwrite the error that caused
                // it.
                std::string ignored;
                Exec("ROLLBACK", ignored);
                return SaveResult::Failed;
            }
            changes = sqlite3_changes(m_db);
        }
        // No row changed means the id already existed or its version had moved on.
        if (changes == 0) {
            std::string ignored;
            Exec("ROLLBACK", ignored);
            return SaveResult::Conflict;
        }
        if (!Exec("COMMIT", error)) {
            std::string ignored;
            Exec("ROLLBACK", ignored);
            return SaveResult::Failed;
        }
        {
            // The index changes only after the commit, so boards do not show a write the file
            // refused. m_dbMutex is still held, which keeps index updates in commit order;
            // otherwise an older version could replace a newer one.
            std::unique_lock index(m_indexMutex);
            m_index.Put(Infor(rec));
        }
        m_generation.fetch_add(1, std::memory_order_release);
        return SaveResult::Ok;
    }

    // One transaction for the whole list: a failed insert undoes the earlier ones. If an id
    // appears twice, the first record is kept.
    bool Import(const std::vector<PlayerRecord>& records, std::string& error) override {
        std::lock_guard lock(m_dbMutex);
        if (!Exec("BEGIN IMMEDIATE", error)) return false;
        sqlite3_stmt* s = m_insert->get();
        // Remembers the rows really inserted, as pointers into the caller's list, so that skipped
        // ids keep their current index entry.
        std::vector<const PlayerRecord*> added;
        for (const PlayerRecord& rec : records) {
            Reset reset(s);
            Bind(s, rec);
            if (sqlite3_step(s) != SQLITE_DONE) {
                error = sqlite3_errmsg(m_db);
                std::string ignored;
                Exec("ROLLBACK", ignored);
                return false;
            }
            if (sqlite3_changes(m_db) > 0) added.push_back(&rec);
        }
        if (!Exec("COMMIT", error)) return false;
        // Held over the whole loop, so a board read sees either none or all of the imported rows.
        std::unique_lock index(m_indexMutex);
        for (const PlayerRecord* rec : added) m_index.Put(Infor(*rec));
        m_generation.fetch_add(1, std::memory_order_release);
        return true;
    }

    bool Page(const std::string& country, int offset, int count, std::vector<wire::Infor>& out,
              std::string&) override {
        std::shared_lock index(m_indexMutex);
        out = m_index.Range(country, offset, count);
        return true;
    }

    bool Ranks(const std::string& userId, const std::string& country, int& global, int& inCountry,
               std::string&) override {
        std::shared_lock index(m_indexMutex);
        global = m_index.Position("", userId);
        // An empty country names the global board in the index, so it is answered with -1 without
        // a lookup.
        inCountry = country.empty() ? -1 : m_index.Position(country, userId);
        return true;
    }

    std::int64_t Count() override {
        std::shared_lock index(m_indexMutex);
        return m_index.Size();
    }

    std::uint64_t Generation() const override { return m_generation.load(std::memory_order_acquire); }

private:
    static wire::Infor Infor(const PlayerRecord& r) {
        return {r.userId, r.name, r.country, r.money, r.level, 0};
    }

    static PlayerRecord Row(sqlite3_stmt* s) {
        PlayerRecord r;
        r.userId = ColumnText(s, 0);
        r.name = ColumnText(s, 1);
        r.country = ColumnText(s, 2);
        r.money = sqlite3_column_int64(s, 3);
        r.level = sqlite3_column_int(s, 4);
        r.tokenHash = ColumnText(s, 5);
        r.updatedMs = sqlite3_column_int64(s, 6);
        r.version = sqlite3_column_int64(s, 7);
        return r;
    }

    static void Bind(sqlite3_stmt* s, const PlayerRecord& r) {
        BindText(s, 1, r.userId);
        BindText(s, 2, r.name);
        BindText(s, 3, r.country);
        sqlite3_bind_int64(s, 4, r.money);
        sqlite3_bind_int(s, 5, r.level);
        BindText(s, 6, r.tokenHash);
        sqlite3_bind_int64(s, 7, r.updatedMs);
        sqlite3_bind_int64(s, 8, r.version);
    }

    bool Exec(const char* sql, std::string& error) {
        char* msg = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
        // The message is allocated by SQLite: it is copied first, then freed. Freeing null is
        // harmless.
        error = msg ? msg : sqlite3_errmsg(m_db);
        sqlite3_free(msg);
        return false;
    }

    // Takes no lock, because Open calls it before the store is handed to anyone.
    bool Rebuild(std::string& error) {
        {
            Statement count(m_db, "SELECT COUNT(*) FROM players");
            // The count only sizes the index in advance, so a failure here is not treated as an
            // error.
            if (count && sqlite3_step(count.get()) == SQLITE_ROW)
                m_index.Reserve(static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0)));
        }
        // Only what the boards show: the token hashes stay on disk until a write needs one.
        Statement all(m_db, "SELECT user_id, name, country, money, level FROM players");
        if (!all) {
            error = sqlite3_errmsg(m_db);
            return false;
        }
        int rc;
        wire::Infor row;
        while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = all.get();
            row.userId = ColumnText(s, 0);
            row.name = ColumnText(s, 1);
            row.country = ColumnText(s, 2);
            row.money = sqlite3_column_int64(s, 3);
            row.level = sqlite3_column_int(s, 4);
            m_index.Put(row);
        }
        // The loop ends on anything that is not a row. Only SQLITE_DONE means the table was read
        // to its end; a partly filled index would give wrong ranks.
        if (rc != SQLITE_DONE) {
            error = std::string("cannot read players: ") + sqlite3_errmsg(m_db);
            return false;
        }
        return true;
    }

    sqlite3* m_db = nullptr;
    // Guards m_db and the three shared statements, whose bindings and position belong to one
    // caller at a time.
    std::mutex m_dbMutex;
    std::unique_ptr<Statement> m_load, m_insert, m_update;
    mutable std::shared_mutex m_indexMutex;
    RankIndex m_index;
    std::atomic<std::uint64_t> m_generation{0};
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string& error) {
    auto store = std::make_unique<SqliteStore>();
    if (!store->Open(path, error)) return nullptr;
    return store;
}

}  // namespace server
