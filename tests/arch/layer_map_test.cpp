// The layer map of docs/architecture.md, enforced: every `#include "..."` of the repo's sources
// must follow an edge the map allows. The map is read from the document itself, so the two cannot
// drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// "from -> to to ...": a folder (or a file) and what its files may include. "*" allows everything.
struct LayerMap {
    std::map<std::string, std::set<std::string>> allowed;
    std::vector<std::string> errors;  // malformed lines
};

LayerMap ParseMap(const std::string& doc) {
    LayerMap map;
    std::istringstream in(doc);
    std::string line;
    bool inBlock = false;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!inBlock) {
            inBlock = line.rfind("```text layer-map", 0) == 0;
            continue;
        }
        if (line.rfind("```", 0) == 0) break;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string from, arrow, to;
        if (!(words >> from)) continue;
        if (!(words >> arrow) || arrow != "->") {
            map.errors.push_back("line " + std::to_string(number) + ": expected 'folder -> folder ...'");
            continue;
        }
        std::set<std::string>& targets = map.allowed[from];
        targets.insert(from);  // a room may always use itself
        while (words >> to) targets.insert(to);
    }
    if (map.allowed.empty()) map.errors.push_back("no ```text layer-map block");
    return map;
}

// The longest key of the map that is `path` or a folder above it ("" when none).
std::string RoomOf(const LayerMap& map, const std::string& path) {
    std::string best;
    for (const auto& [key, targets] : map.allowed)
        if ((path == key || path.rfind(key + "/", 0) == 0) && key.size() > best.size()) best = key;
    return best;
}

bool Allowed(const LayerMap& map, const std::string& from, const std::string& include) {
    const std::set<std::string>& targets = map.allowed.at(from);
    if (targets.count("*")) return true;
    for (const std::string& t : targets)
        if (include == t || include.rfind(t + "/", 0) == 0) return true;
    return false;
}

// Build folders only at the top: ui/building is a screen.
bool Skipped(const fs::path& dir, int depth) {
    std::string name = dir.filename().string();
    return name.empty() || name[0] == '.' || (depth == 0 && name.rfind("build", 0) == 0) ||
           name == "assets" || name == "docs";
}

// Every offence under `root`: "file:line: what".
std::vector<std::string> Check(const fs::path& root, const LayerMap& map) {
    std::vector<std::string> out;
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            if (Skipped(it->path(), it.depth())) it.disable_recursion_pending();
            continue;
        }
        std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string file = fs::relative(it->path(), root).generic_string();
        const std::string room = RoomOf(map, file);
        if (room.empty()) {
            out.push_back(file + ": its folder has no room in the layer map");
            continue;
        }
        std::ifstream in(it->path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, kInclude)) continue;
            const std::string include = m[1];
            const std::string where = file + ":" + std::to_string(number) + ": ";
            if (!fs::exists(root / include)) {
                // A file next to the includer is its own room.
                if (fs::exists(it->path().parent_path() / include)) continue;
                out.push_back(where + "includes \"" + include + "\", which is no file of the repo");
                continue;
            }
            if (!Allowed(map, room, include)) {
                std::string to = RoomOf(map, include);
                out.push_back(where + "includes \"" + include + "\": " + room + " -> " +
                              (to.empty() ? include : to) + " is not in the layer map");
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LayerMap, EveryIncludeOfTheRepoFollowsTheMap) {
    const fs::path root = NOTEDASH_SOURCE_DIR;
    LayerMap map = ParseMap(Read(root / "docs/architecture.md"));
    for (const std::string& e : map.errors) ADD_FAILURE() << "docs/architecture.md layer map, " << e;
    ASSERT_FALSE(map.allowed.empty());
    // The two rules the rest stands on.
    EXPECT_EQ(map.allowed.at("engine"), std::set<std::string>{"engine"});
    EXPECT_EQ(map.allowed.at("render"), (std::set<std::string>{"render", "engine"}));
    for (const std::string& offence : Check(root, map)) ADD_FAILURE() << offence;
}

// The checker on a small tree of its own: it names the file, the line and the edge.
TEST(LayerMap, TheCheckerReportsFileLineAndTheEdge) {
    const fs::path root = fs::temp_directory_path() / ("layer_map_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("engine/A.h", "#pragma once\n");
    write("engine/B.cpp", "#include \"engine/A.h\"\n#include \"game/G.h\"\n");
    write("game/G.h",
          "#pragma once\n#include \"engine/A.h\"\n#include \"Local.h\"\n#include \"game/Gone.h\"\n");
    write("game/Local.h", "#pragma once\n");
    write("loose/L.cpp", "// no room\n");
    write("build/Generated.cpp", "#include \"game/G.h\"\n");
    LayerMap map =
        ParseMap("text\n```text layer-map\nengine -> engine\ngame -> engine  # uses it\noops\n```\n");
    ASSERT_EQ(map.errors.size(), 1u) << "the line without an arrow";
    std::vector<std::string> found = Check(root, map);
    fs::remove_all(root);
    const std::vector<std::string> want = {
        "engine/B.cpp:2: includes \"game/G.h\": engine -> game is not in the layer map",
        "game/G.h:4: includes \"game/Gone.h\", which is no file of the repo",
        "loose/L.cpp: its folder has no room in the layer map",
    };
    EXPECT_EQ(found, want);
}

}  // namespace
