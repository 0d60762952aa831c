#include "ui/missions/MissionController.h"

MissionController* MissionController::Instance() {
    static MissionController instance;
    return &instance;
}

void MissionController::VerifyObjForMission(MissionType type, bool isSpin) {
    (void)isSpin;
    calls.push_back(type);
}
