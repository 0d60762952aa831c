#pragma once
// The settings store: typed values (int, float, text) under text keys, kept in one SQLite file.
// Every read names a default, returned when the key is missing or holds another type.
// Until Open() succeeds the store lives in memory, so headless tools and tests run without a data dir.
#include <string>

class PlayerPrefs {
public:
    // Opens (creating folders and file as needed) the store at path; a previously open store is closed.
    // A file that is not a usable store (damaged, another format, a damaged value) is moved aside
    // to "<path>.corrupt-<timestamp>" and a fresh store is started.
    // Returns false when no file store could be opened; the store then stays in memory.
    static bool Open(const std::string& path);
    // Flushes and closes the file; later calls use a fresh in-memory store.
    static void Close();
    static bool IsOpen();
    // A file store is open and every write since reached it (false in memory, on a read-only file,
    // after a failed write). Problem() says what went wrong with the file store: its last Open
    // failed, it is read-only, or writes failed; empty while all is well or no file was asked for.
    static bool SavesProgress();
    static std::string Problem();
    // The open file, or empty while in memory.
    static std::string Path();

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Each write is already committed on its own; Save() also forces the log into the main file on disk.
    static void Save();
};
