// A whole map file built into the real game scene (real templates, physics and billboards) and
// played for a moment. What must hold: no crash and no hang; a build that fails leaves nothing on
// the road and says why; a build writes a bounded number of log lines.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/LoadMap.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadMap& loadMap = fuzz::GameScene();
    fuzz::WriteFile(fuzz::OverlayAssets() + "/Map/Map 1.json", fuzz::Text(data, size));
    fuzz::ResetLogCount();
    loadMap.Load(true, false);
    if (!loadMap.lastBuildOk()) {
        FUZZ_CHECK(loadMap.ListOb4Pool.empty(), "a failed build left objects on the road");
        FUZZ_CHECK(!loadMap.lastBuildError().empty(), "a failed build gives no reason");
    } else {
        for (GameObject* go : loadMap.ListOb4Pool) {
            Vector3 p = go->transform()->position();
            FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z),
                       "a built object is not placed");
        }
    }
    fuzz::RunFrames(10);
    FUZZ_CHECK(fuzz::LogLinesSinceReset() < 2000, "one build flooded the log");
    return 0;
}
