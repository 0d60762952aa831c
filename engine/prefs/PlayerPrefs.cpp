/*
 * Keeps typed settings in a PrefsDatabase that all the static methods share through one
 * mutex-guarded PrefsState. Setters go through WriteValue and typed getters through ReadValue;
 * both lock the state and ask Database for a store, which creates one in memory if none is open.
 * Open replaces that with a file store, moving a corrupt file aside and trying once more, and
 * Close drops it. A store with an empty path is the in-memory one, and the problem text tells why
 * progress is not reaching the disk.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/log/Debug.h"
#include "engine/prefs/PrefsDatabase.h"

namespace fs = std::filesystem;

namespace {

// SQLite takes this name as a request for a private database with no file behind it.
constexpr const char* kMemory = ":memory:";

// Helpers that take a PrefsState expect the caller to hold the mutex. It is not recursive, so they
// must not lock it again.
struct PrefsState {
    // Main thread only by contract, but native callbacks may read settings.
    std::mutex mutex;
    std::unique_ptr<PrefsDatabase> db;
    // Empty while the store is in memory; IsOpen, Save and others tell the two kinds apart by it.
    std::string path;
    // Keys already reported as holding a value of another type or a malformed value.
    std::set<std::string> warnedKeys;
    // Why progress is not being kept on disk (empty while it is); writes that failed since.
    std::string problem;
    int failedWrites = 0;
};

PrefsState& State() {
    static PrefsState* state = new PrefsState();  // never destroyed: settings may be read during exit
    return *state;
}

const char* TypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "an int";
        case PrefType::Float:
            return "a float";
        default:
            return "text";
    }
}

// The store used before Open() and after Close(): private to this process, gone at exit.
PrefsDatabase* Database(PrefsState& s) {
    if (s.db) return s.db.get();
    auto db = std::make_unique<PrefsDatabase>();
    std::string error;
    if (db->Open(kMemory, error) != PrefsOpenResult::Ok) {
        Debug::LogError(fmt::format("PlayerPrefs: cannot create the in-memory store: {}", error));
        return nullptr;
    }
    // Kept only once it has opened, so after a failure the next call tries again.
    s.db = std::move(db);
    s.path.clear();
    return s.db.get();
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form fills the caller's struct, where localtime would share a static one
    // between threads.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Keeps the damaged file (and its log) for inspection instead of deleting what may be a player's progress.
bool MoveAside(const std::string& path, std::string& movedTo) {
    std::string base = path + ".corrupt-" + Timestamp();
    movedTo = base;
    std::error_code ec;
    // A second corrupt file within the same second gets "-2", the next "-3". Without this check
    // the rename could replace a file kept earlier.
    for (int n = 2; fs::exists(movedTo, ec); ++n) movedTo = fmt::format("{}-{}", base, n);
    fs::rename(path, movedTo, ec);
    if (ec) {
        Debug::LogError(
            fmt::format("PlayerPrefs: cannot move corrupt store {} aside: {}", path, ec.message()));
        return false;
    }
    // SQLite pairs "<db>-wal" with "<db>", so the moved log keeps working with the moved file.
    std::error_code walEc;
    // Left behind, the log would lie next to the fresh store under the name SQLite expects for it.
    // Errors from here on are ignored, since the main file has already moved.
    if (fs::exists(path + "-wal", walEc)) fs::rename(path + "-wal", movedTo + "-wal", walEc);
    // The shared-memory file is only an index of the log, which SQLite rebuilds.
    fs::remove(path + "-shm", walEc);
    return true;
}

PrefsOpenResult OpenFile(PrefsDatabase& db, const std::string& path, std::string& error) {
    PrefsOpenResult result = db.Open(path, error);
    if (result == PrefsOpenResult::Corrupt) {
        Debug::LogError(fmt::format("PlayerPrefs: store {} is corrupt or unreadable: {}", path, error));
    } else if (result == PrefsOpenResult::Failed) {
        Debug::LogError(fmt::format("PlayerPrefs: cannot open store {}: {}", path, error));
    }
    return result;
}

// Runs with the mutex held. When it returns false no store is set, and the next access creates one
// in memory through Database, which leaves the problem text in place.
bool OpenLocked(PrefsState& s, const std::string& path) {
    // The previous store goes first, even if the new one then fails to open. Values set in memory
    // before this are lost, not copied into the file.
    s.db.reset();
    s.path.clear();
    s.warnedKeys.clear();
    s.problem.clear();
    s.failedWrites = 0;
    auto inMemory = [&](std::string why) {
        s.problem = std::move(why);
        Debug::LogError("PlayerPrefs: settings stay in memory for this run");
        return false;
    };

    std::error_code ec;
    fs::path file(path);
    // A bare file name has no parent path and needs no folder.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Debug::LogError(fmt::format("PlayerPrefs: cannot create folder for {}: {}", path, ec.message()));
        return inMemory(fmt::format("cannot create the folder of {}: {}", path, ec.message()));
    }
    // A missing file passes, because opening creates it; an existing directory at this path is
    // turned away.
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        Debug::LogError(fmt::format("PlayerPrefs: {} is not a file; settings stay in memory", path));
        return inMemory(fmt::format("{} is not a file", path));
    }

    // Held locally until it is fully open, so an early return leaves the shared state without a
    // store.
    auto db = std::make_unique<PrefsDatabase>();
    std::string error;
    PrefsOpenResult result = OpenFile(*db, path, error);
    if (result == PrefsOpenResult::Corrupt) {
        std::string movedTo;
        if (!MoveAside(path, movedTo))
            return inMemory(fmt::format("{} is damaged and cannot be moved aside", path));
        Debug::LogError(
            fmt::format("PlayerPrefs: moved corrupt store to {}; starting a fresh store", movedTo));
        // There is one retry only: if the fresh file cannot be opened either, the check below
        // falls back to memory.
        result = OpenFile(*db, path, error);
    }
    if (result != PrefsOpenResult::Ok) return inMemory(fmt::format("cannot open {}: {}", path, error));
    // Still counts as a successful open: IsOpen is true, while the problem text makes
    // SavesProgress false.
    if (db->readOnly()) {
        // The progress it holds is still read; nothing new can be kept.
        Debug::LogError(
            fmt::format("PlayerPrefs: {} is read-only; progress of this run will not be kept", path));
        s.problem = fmt::format("{} is read-only", path);
    }
    s.db = std::move(db);
    s.path = path;
    return true;
}

void WriteValue(const std::string& key, const PrefValue& value) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    PrefsDatabase* db = Database(s);
    if (!db) return;
    std::string error;
    if (db->Write(key, value, error)) return;
    // One line for the first failure and a count after, not a line per write of the run.
    if (s.failedWrites++ == 0)
        Debug::LogError(
            fmt::format("PlayerPrefs: cannot write key \"{}\": {}; progress is not being kept", key, error));
    // The first cause is kept, so a read-only notice is not overwritten by the write errors that
    // follow from it. A later successful write does not clear it; Open and Close do. A failure in
    // memory sets nothing, as there is no file to report on.
    if (s.problem.empty() && !s.path.empty())
        s.problem = fmt::format("cannot write to {}: {}", s.path, error);
}

// Returns true and fills out when key holds a well-formed value of the wanted type.
bool ReadValue(const std::string& key, PrefType wanted, const char* caller, PrefValue& out) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    PrefsDatabase* db = Database(s);
    if (!db) return false;
    std::string error;
    // Read failures are logged each time, while malformed or mistyped values are logged once per
    // key until the next Open or Close.
    switch (db->Read(key, out, error)) {
        case PrefsReadResult::Missing:
            return false;
        case PrefsReadResult::Failed:
            Debug::LogError(fmt::format("PlayerPrefs: cannot read key \"{}\": {}", key, error));
            return false;
        case PrefsReadResult::Malformed:
            if (s.warnedKeys.insert(key).second) {
                Debug::LogError(fmt::format(
                    "PlayerPrefs: key \"{}\" holds a malformed value ({}); {} returns the default", key,
                    error, caller));
            }
            return false;
        case PrefsReadResult::Found:
            break;
    }
    // Types are not converted: after SetInt("volume", 1), GetFloat("volume", 0.5f) returns 0.5 and
    // warns once.
    if (out.type == wanted) return true;
    if (s.warnedKeys.insert(key).second) {
        Debug::LogWarning(fmt::format("PlayerPrefs: key \"{}\" holds {}, not {}; {} returns the default", key,
                                      TypeName(out.type), TypeName(wanted), caller));
    }
    return false;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        return OpenLocked(s, path);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("PlayerPrefs: cannot open store {}: {}", path, e.what()));
        // Assigning the path can throw after the store was installed, and a file store with an
        // empty path would pass for the in-memory one, so both are reset.
        s.db.reset();
        s.path.clear();
        s.problem = fmt::format("cannot open {}: {}", path, e.what());
        return false;
    }
}

void PlayerPrefs::Close() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    // Only a file store has anything to flush; an in-memory store is simply dropped with its
    // values.
    if (s.db && !s.path.empty()) {
        std::string error;
        if (!s.db->Checkpoint(error)) {
            Debug::LogWarning(fmt::format("PlayerPrefs: flush of {} on close failed: {}", s.path, error));
        }
    }
    s.db.reset();
    s.path.clear();
    s.warnedKeys.clear();
    s.problem.clear();
    s.failedWrites = 0;
}

bool PlayerPrefs::SavesProgress() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.db && !s.path.empty() && s.problem.empty();
}

std::string PlayerPrefs::Problem() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    // The count is added from the second failure on: after three failed writes the text ends in
    // "(3 writes failed)".
    if (s.problem.empty() || s.failedWrites <= 1) return s.problem;
    return fmt::format("{} ({} writes failed)", s.problem, s.failedWrites);
}

bool PlayerPrefs::IsOpen() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.db && !s.path.empty();
}

std::string PlayerPrefs::Path() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.path;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    PrefValue v;
    v.type = PrefType::Int;
    v.intValue = value;
    WriteValue(key, v);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    PrefValue v;
    return ReadValue(key, PrefType::Int, "GetInt", v) ? v.intValue : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    PrefValue v;
    v.type = PrefType::Float;
    v.floatValue = value;
    WriteValue(key, v);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    PrefValue v;
    return ReadValue(key, PrefType::Float, "GetFloat", v) ? v.floatValue : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    // Copying the text may throw; the error is logged here so that it does not reach the caller.
    try {
        PrefValue v;
        v.type = PrefType::String;
        v.stringValue = value;
        WriteValue(key, v);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("PlayerPrefs: cannot write key \"{}\": {}", key, e.what()));
    }
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    // An exception while reading is treated like an unreadable key: it is logged and the default
    // is returned.
    try {
        PrefValue v;
        return ReadValue(key, PrefType::String, "GetString", v) ? v.stringValue : defaultValue;
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("PlayerPrefs: cannot read key \"{}\": {}", key, e.what()));
        return defaultValue;
    }
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    PrefsDatabase* db = Database(s);
    if (!db) return false;
    PrefValue v;
    std::string error;
    PrefsReadResult result = db->Read(key, v, error);
    if (result == PrefsReadResult::Failed) {
        Debug::LogError(fmt::format("PlayerPrefs: cannot read key \"{}\": {}", key, error));
    }
    // A malformed value counts as present, although the typed getters return their default for it.
    // The value's type plays no part.
    return result == PrefsReadResult::Found || result == PrefsReadResult::Malformed;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    PrefsDatabase* db = Database(s);
    if (!db) return;
    std::string error;
    if (!db->Delete(key, error)) {
        Debug::LogError(fmt::format("PlayerPrefs: cannot delete key \"{}\": {}", key, error));
    }
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    PrefsDatabase* db = Database(s);
    if (!db) return;
    std::string error;
    if (!db->DeleteAll(error)) Debug::LogError(fmt::format("PlayerPrefs: cannot delete all keys: {}", error));
}

void PlayerPrefs::Save() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    // Looks at the state directly instead of calling Database, which would create an in-memory
    // store with nothing to flush.
    if (!s.db || s.path.empty()) return;
    std::string error;
    if (!s.db->Checkpoint(error))
        Debug::LogWarning(fmt::format("PlayerPrefs: flush of {} failed: {}", s.path, error));
}
