// The template tables (assets/templates/*.json: items, gates, track, finish, characters and the
// environments of the levels): the input stands in for each table in turn. What must hold: no crash;
// every number the templates build from lies in its range, and the lists the builders index are full.
#include <cmath>
#include <cstdio>

#include "content/Tables.h"
#include "engine/resources/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void CheckSize(float v, const char* what) {
    FUZZ_CHECK(std::isfinite(v) && v > 0 && v <= 1000, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static bool rooted = [] {
        Resources::SetRoots({Resources::DefaultAssetsDir(), fuzz::OverlayAssets()});
        return true;
    }();
    (void)rooted;
    static const char* const kTables[] = {"items", "gates", "track", "finish", "characters", "environment"};
    std::string text = fuzz::Text(data, size);
    for (const char* table : kTables) {
        std::string path = fuzz::OverlayAssets() + "/templates/" + table + ".json";
        fuzz::WriteFile(path, text);
        Content::ReloadTables();
        const Content::TemplateTables& t = Content::Tables();
        for (const Content::ItemRow& r : t.items) FUZZ_CHECK(std::abs(r.amount) <= 1000000, "an item amount");
        for (const Content::GateRow& r : t.gates) FUZZ_CHECK(std::abs(r.amount) <= 1000000, "a gate amount");
        CheckSize(t.track.roadWidth, "road width");
        CheckSize(t.track.boxSize, "box size");
        CheckSize(t.track.wallHeight, "wall height");
        FUZZ_CHECK(t.track.slidePath.size() >= 2 && t.track.slidePath.size() <= 64, "slide path");
        FUZZ_CHECK(t.finish.cubeCount >= 25 && t.finish.cubeCount <= 200, "finish cubes");
        CheckSize(t.finish.cubeSpacing, "cube spacing");
        CheckSize(t.finish.cubeWidth, "cube width");
        FUZZ_CHECK(t.finish.groundByStatus.size() >= 6 && t.finish.houses.size() >= 6, "finish lists");
        for (const Content::HouseRow& h : t.finish.houses) {
            CheckSize(h.size.x, "house size");
            CheckSize(h.size.y, "house size");
            CheckSize(h.size.z, "house size");
        }
        FUZZ_CHECK(!t.characters.manSkins.empty() && !t.characters.girlSkins.empty(), "skins");
        FUZZ_CHECK(t.environment.backgrounds.size() >= 7 && t.environment.grounds.size() >= 7,
                   "environments");
        std::remove(path.c_str());
    }
    return 0;
}
