#pragma once
// The mission document as text: the default list (the "mission" resource) and the stored
// "MissionData", in the engine's plain JSON form (the fields of each mission in their order).
//
// Bad input: a mission element that is not whole or has a field of the wrong type or out of range
// is dropped; a document that does not parse keeps the missions that were whole before the fault.
// The stored document then falls back to the default list, carrying over by id every mission that
// could be read, so a player's counters are never lost to a fault elsewhere in the text.
#include <string>

#include "ui/missions/Mission.h"

namespace MissionStore {

// Field ranges a read accepts.
inline constexpr int kMaxId = 999999;
inline constexpr int kMaxDescription = 256;  // bytes
inline constexpr int kMaxMissions = 1000;    // per list; the rest are not read

struct ReadResult {
    MissionData data;
    bool clean = false;  // parsed whole, every mission read
    int dropped = 0;     // mission elements that could not be read
    std::string problem;
};

ReadResult Read(const std::string& text);
std::string Write(const MissionData& data);

// The default list's text: the "mission" resource when it reads clean, else the copy built in.
std::string DefaultText();
// The copy of assets/mission.json built into the game.
const char* BuiltInText();

// What the game plays with: the stored document read clean, else the defaults with every mission
// that could be read carried over by id (missions with ids the defaults lack are kept at the end).
// `repaired` tells that the stored text should be written again.
MissionData FromStored(const std::string& stored, const MissionData& defaults, bool& repaired);

}  // namespace MissionStore
