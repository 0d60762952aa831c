#pragma once
// One SQLite connection holding the settings table. Used only by PlayerPrefs, which adds the
// locking, the in-memory fallback and the handling of corrupt files.
//
// Each row carries a checksum of its key, type and value ("sum"); Open checks the file's structure
// and every row's sum and answers Corrupt on any damage; Read answers Malformed for a row damaged
// since. Rows without a sum (an older store, another tool) are read as they are and summed at open.
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

enum class PrefType { Int = 0, Float = 1, String = 2 };

struct PrefValue {
    PrefType type = PrefType::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

enum class PrefsOpenResult { Ok, Corrupt, Failed };
enum class PrefsReadResult { Missing, Found, Malformed, Failed };

class PrefsDatabase {
public:
    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // path ":memory:" opens a private in-memory store. On failure error holds the reason.
    PrefsOpenResult Open(const std::string& path, std::string& error);
    void Close();

    PrefsReadResult Read(const std::string& key, PrefValue& out, std::string& error);
    bool Write(const std::string& key, const PrefValue& value, std::string& error);
    bool Delete(const std::string& key, std::string& error);
    bool DeleteAll(std::string& error);
    bool Checkpoint(std::string& error);
    // The file could only be opened for reading (its permissions, a read-only medium).
    bool readOnly() const { return m_readOnly; }

private:
    // Checks every row against its checksum (adding the column to an older store).
    PrefsOpenResult CheckRows(std::string& error);
    bool Exec(const char* sql, std::string& error);
    bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string& error);
    std::string LastError() const;

    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
};
