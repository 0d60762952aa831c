/*
 * Turns relative resource names into files below a list of root folders and reads or lists them. A
 * lookup first refuses unsafe names, then probes a copy of the root list and checks that a hit,
 * with links followed, still lies below its root. The root list is the only shared state and is
 * guarded by a mutex. A std::exception thrown during a lookup is logged and becomes an empty
 * result.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/log/Debug.h"

namespace fs = std::filesystem;

namespace {

// The set flag tells "never configured" from "configured with no roots": after SetRoots({}) the
// list stays empty instead of falling back to the default.
struct RootsState {
    std::mutex mutex;
    bool set = false;
    std::vector<std::string> roots;
};

RootsState& State() {
    static RootsState state;
    return state;
}

// Returns a copy so that a search holds no lock while SetRoots replaces the list. The default is
// worked out under the mutex, which is not recursive, so DefaultAssetsDir must not ask for the
// roots.
std::vector<std::string> CurrentRoots() {
    RootsState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.set) {
        s.roots = {Resources::DefaultAssetsDir()};
        s.set = true;
    }
    return s.roots;
}

// Resource paths are relative and stay below their root; anything else is refused before touching disk.
bool IsSafeRelativePath(const std::string& path, bool allowEmpty) {
    if (path.empty()) {
        if (allowEmpty) return true;
        Debug::LogError("Resources: empty resource path");
        return false;
    }
    // A std::string can carry a NUL but system calls stop at it, so the name checked would differ
    // from the name opened.
    if (path.find('\0') != std::string::npos) {
        Debug::LogError("Resources: resource path contains a NUL byte");
        return false;
    }
    // Joining with fs::path's / operator drops the left side when the right side is absolute,
    // which would discard the root.
    if (path.front() == '/' || path.front() == '\\') {
        Debug::LogError(fmt::format("Resources: absolute path \"{}\" rejected", path));
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        // Whole components are compared: "a/../b" splits into "a", ".." and "b" and fails, while
        // "a..b" is one component and passes.
        if (path.compare(start, end - start, "..") == 0) {
            Debug::LogError(
                fmt::format("Resources: path \"{}\" leaves its root (\"..\") and is rejected", path));
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Guards against symbolic links that point out of the root.
bool IsInside(const fs::path& root, const fs::path& target) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path t = fs::weakly_canonical(target, ec);
    if (ec) return false;
    // Compares path components, not characters, so with root /data/assets the target
    // /data/assets2/x is outside although the strings share a prefix.
    auto [rootEnd, targetEnd] = std::mismatch(r.begin(), r.end(), t.begin(), t.end());
    return rootEnd == r.end();
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Returns the file for path, or empty; rejected paths log an error, missing ones only when asked to.
std::string Resolve(const std::string& path, bool logMissing) {
    if (!IsSafeRelativePath(path, false)) return {};
    std::vector<std::string> roots = CurrentRoots();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        fs::path base = fs::path(*root) / path;
        // All three spellings are tried in one root before moving on, so a bare name in a later
        // root beats a .json in an earlier one.
        for (const char* suffix : {".json", ".txt", ""}) {
            fs::path candidate = base;
            // Appends to the name instead of replacing an extension: "v1.2" becomes "v1.2.json".
            candidate += suffix;
            if (!IsFile(candidate)) continue;
            if (!IsInside(*root, candidate)) {
                Debug::LogError(fmt::format("Resources: \"{}\" resolves to {}, outside root {}; rejected",
                                            path, candidate.string(), *root));
                // Ends the whole search; earlier roots are not tried in its place.
                return {};
            }
            return candidate.string();
        }
    }
    if (logMissing) {
        Debug::LogWarning(
            fmt::format("Resources: \"{}\" not found (tried .json, .txt and the exact name in {} root{})",
                        path, roots.size(), roots.size() == 1 ? "" : "s"));
    }
    return {};
}

}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    RootsState& s = State();
    std::lock_guard lock(s.mutex);
    s.roots = std::move(roots);
    s.set = true;
}

std::vector<std::string> Resources::Roots() {
    return CurrentRoots();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    try {
        std::string file = Resolve(path, true);
        if (file.empty()) return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        std::string text;
        // An empty file gives an empty string, which callers can tell from the std::nullopt of a
        // failure.
        if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) {
            Debug::LogError(fmt::format("Resources: cannot read {} for \"{}\"", file, path));
            return std::nullopt;
        }
        return text;
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Resources: cannot load \"{}\": {}", path, e.what()));
        return std::nullopt;
    }
}

bool Resources::Exists(const std::string& path) {
    try {
        return !Resolve(path, false).empty();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Resources: cannot look up \"{}\": {}", path, e.what()));
        return false;
    }
}

std::string Resources::ResolveFile(const std::string& path) {
    try {
        return Resolve(path, true);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Resources: cannot look up \"{}\": {}", path, e.what()));
        return {};
    }
}

std::vector<std::string> Resources::List(const std::string& folder) {
    try {
        if (!IsSafeRelativePath(folder, true)) return {};
        std::set<std::string> names;
        for (const std::string& root : CurrentRoots()) {
            fs::path dir = fs::path(root) / folder;
            std::error_code ec;
            if (!fs::is_directory(dir, ec) || !IsInside(root, dir)) continue;
            // With the error_code forms a read error does not throw: it ends this root's listing,
            // and the names gathered so far remain.
            for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
                if (IsFile(it->path())) names.insert(it->path().filename().string());
            }
        }
        return {names.begin(), names.end()};
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Resources: cannot list \"{}\": {}", folder, e.what()));
        return {};
    }
}

std::string Resources::DefaultAssetsDir() {
    std::error_code ec;
#ifdef NOTEDASH_ASSETS_DIR
    if (fs::is_directory(NOTEDASH_ASSETS_DIR, ec)) return NOTEDASH_ASSETS_DIR;
#endif
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // An executable at /opt/game/bin/run gives /opt/game/bin/../assets, normalised to
        // /opt/game/assets.
        fs::path beside = (exe.parent_path() / ".." / "assets").lexically_normal();
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return "assets";
}
