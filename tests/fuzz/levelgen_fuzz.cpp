// Level descriptions (tools/levelgen). What must hold: no crash, hang or undefined cast; a
// description that generates gives maps the game reads, every record within the map's bounds.
#include "content/levelgen/LevelGen.h"
#include "game/level/MapRecords.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::vector<LevelGen::GeneratedFile> files;
    LevelGen::Stats stats;
    std::string error;
    if (!LevelGen::Generate("fuzz.txt", fuzz::Text(data, size), files, stats, error)) {
        FUZZ_CHECK(error.rfind("fuzz.txt", 0) == 0, "an error that names no file: " + error);
        return 0;
    }
    for (const LevelGen::GeneratedFile& f : files) {
        MapSaving map;
        FUZZ_CHECK(ParseMapSaving(f.text, map, error), f.path + " does not read back: " + error);
        for (const std::string& r : map.m_ListObjects) {
            ObjectSave o;
            FUZZ_CHECK(ParseObjectSave(r, o, error), f.path + ": a record the game refuses: " + error);
        }
        for (const std::string& r : map.m_ListDoor) {
            Door d;
            FUZZ_CHECK(ParseDoor(r, d, error), f.path + ": a gate the game refuses: " + error);
        }
        for (const std::string& r : map.m_ListTrollItem) {
            TrollItemSave t;
            FUZZ_CHECK(ParseTrollItemSave(r, t, error), f.path + ": a troll item the game refuses: " + error);
        }
    }
    return 0;
}
