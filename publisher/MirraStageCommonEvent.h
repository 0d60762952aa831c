#pragma once
// The engine side's level events: start, time played, fail and success.
#include <string>

#include "common/Singleton.h"

class MirraStageCommonEvent : public MirraSingleton<MirraStageCommonEvent> {
public:
    double stageStartedTime = 0;  // game clock, seconds


    void SetBeginStageTime();
    // Seconds since the level started, rounded up.
    int GetStageDeltaTime();
    void StageStartEvent(const std::string& level);
    void StageTimeEvent(const std::string& level);
    void StageFailureEvent(const std::string& level);
    void StageSuccessEvent(const std::string& level);
};
