// The default mission list, the resource "mission", as the game reads it when a player starts for
// the first time: the input stands in for assets/mission.json. What must hold: no crash; the text
// the game stores is the input when it reads clean, else the built-in list; either way it reads
// back clean with missions on offer.
#include <optional>

#include "engine/resources/Resources.h"
#include "tests/fuzz/FuzzSupport.h"
#include "ui/missions/MissionStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static bool rooted = [] {
        Resources::SetRoots({Resources::DefaultAssetsDir(), fuzz::OverlayAssets()});
        return true;
    }();
    (void)rooted;
    const std::string text = fuzz::Text(data, size);
    fuzz::WriteFile(fuzz::OverlayAssets() + "/mission.json", text);
    // What the resource layer hands over (it may refuse a file of its own accord).
    const std::optional<std::string> loaded = Resources::LoadText("mission");
    const bool clean = loaded && MissionStore::Read(*loaded).clean;
    fuzz::ResetLogCount();
    const std::string used = MissionStore::DefaultText();
    FUZZ_CHECK(used == (clean ? *loaded : std::string(MissionStore::BuiltInText())),
               "neither the resource read clean nor the built-in list");
    FUZZ_CHECK(clean ? fuzz::LogLinesSinceReset() == 0 : fuzz::LogLinesSinceReset() <= 2,
               "a refused resource is told once, a clean one not at all");
    const MissionStore::ReadResult r = MissionStore::Read(used);
    FUZZ_CHECK(r.clean, "the list in use does not read clean");
    FUZZ_CHECK(clean || !r.data.listMission.empty(), "the built-in list is empty");
    return 0;
}
