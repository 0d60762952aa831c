// The stored "MissionData" as the game reads it at start-up, against the default list it ships.
// What must hold: no crash; every mission kept has its numbers in range; what the game then writes
// back reads back clean and the same; a document that had to be repaired still holds every default
// mission; bad input costs one log line, not a flood.
#include <set>

#include "tests/fuzz/FuzzSupport.h"
#include "ui/missions/MissionStore.h"

namespace {

void CheckMission(const Mission& m) {
    FUZZ_CHECK(m.id >= -1 && m.id <= MissionStore::kMaxId, "an id out of range");
    FUZZ_CHECK(m.currentAmount >= 0, "a negative counter");
    FUZZ_CHECK(m.requireAmount >= 1 && m.requireAmount <= MissionRules::kMaxRequire,
               "a requirement out of range");
    FUZZ_CHECK(m.goldReward >= 0 && m.goldReward <= MissionRules::kRewardCap, "a reward out of range");
    const int type = static_cast<int>(m.missionType);
    FUZZ_CHECK(type >= 0 && type < kMissionTypeCount, "a type out of range");
    FUZZ_CHECK(m.description.size() <= static_cast<size_t>(MissionStore::kMaxDescription),
               "a long description");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const MissionData defaults = MissionStore::Read(MissionStore::BuiltInText()).data;
    fuzz::ResetLogCount();
    bool repaired = false;
    const MissionData got = MissionStore::FromStored(fuzz::Text(data, size), defaults, repaired);
    FUZZ_CHECK(fuzz::LogLinesSinceReset() <= 1, "more than one log line for one document");
    for (const Mission& m : got.listMission) CheckMission(m);
    for (const Mission& m : got.mainMission) CheckMission(m);

    const MissionStore::ReadResult again = MissionStore::Read(MissionStore::Write(got));
    FUZZ_CHECK(again.clean, "the written document does not read back clean: " + again.problem);
    FUZZ_CHECK(again.data == got, "the written document reads back different");

    if (repaired) {
        std::set<int> ids;
        for (const Mission& m : got.listMission) ids.insert(m.id);
        for (const Mission& m : defaults.listMission)
            FUZZ_CHECK(ids.count(m.id), "a default mission was lost");
    }
    return 0;
}
