#pragma once
// Resource files by path relative to a set of root folders. Later roots overlay earlier ones, so a
// designer's folder placed after the built-in assets replaces single files without copying the rest.
#include <optional>
#include <string>
#include <vector>

class Resources {
public:
    // Searched last-first. Until this is called the only root is DefaultAssetsDir().
    static void SetRoots(std::vector<std::string> roots);
    static std::vector<std::string> Roots();

    // "Map/Map 1" reads <root>/Map/Map 1.json, else <root>/Map/Map 1.txt, else <root>/Map/Map 1, taking
    // the first root (from the last) that has any of them. Missing or rejected paths give std::nullopt.
    static std::optional<std::string> LoadText(const std::string& path);
    // Like LoadText's lookup, without logging a missing file.
    static bool Exists(const std::string& path);
    // The full path of the file LoadText would read, or empty.
    static std::string ResolveFile(const std::string& path);
    // File names (with extension) directly inside folder, merged over all roots, sorted, no duplicates.
    static std::vector<std::string> List(const std::string& folder);

    // The source tree's assets folder when known at build time, else "<exe dir>/../assets", else "assets".
    static std::string DefaultAssetsDir();
};
