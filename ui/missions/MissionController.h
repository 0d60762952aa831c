#pragma once
// Mission progress entry. Stand-in: records the calls, counts nothing yet.
#include <vector>

enum class MissionType : int {
    CollectBike = 0,
    CollectMotobike = 1,
    CollectCar = 2,
    CollectSupercar = 3,
    CollectCottage = 4,
    CollectCastle = 5,
    CollectSofalove = 6,
    CollectSpeak = 7,
};

class MissionController {
public:
    static MissionController* Instance();

    void VerifyObjForMission(MissionType type, bool isSpin);

    // Every call since the start, for tests and reports.
    std::vector<MissionType> calls;
};
