/*
 * Reports how a level went through MirraSDKManager's Umeng forwards. StageStartEvent stores the
 * game clock, and a failure or success first sends the time played since then and afterwards the
 * outcome. A start must therefore come before either of them, as the single stored time is
 * replaced by each new level.
 */
#include "publisher/MirraStageCommonEvent.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "publisher/MirraSDKManager.h"
#include "publisher/StaticStringsEvent.h"

namespace E = StaticStringsEvent;

void MirraStageCommonEvent::SetBeginStageTime() {
    stageStartedTime = Time::timeAsDouble();
}

int MirraStageCommonEvent::GetStageDeltaTime() {
    Debug::Log("获取一关的时间间隔");
    // The game clock adds up 1/60 s frames: a whole second may come out a hair above itself.
    return static_cast<int>(std::ceil(Time::timeAsDouble() - stageStartedTime - 1e-6));
}

void MirraStageCommonEvent::StageStartEvent(const std::string& level) {
    SetBeginStageTime();
    MirraSDKManager::LogEventByUmeng(E::Event_Sort_stage_start, {{E::Event_Sort_stage_level, level}});
}

void MirraStageCommonEvent::StageTimeEvent(const std::string& level) {
    MirraSDKManager::LogEventByUmeng(
        E::Event_Sort_stage_time,
        {{E::Event_Sort_stage_level, fmt::format("{}_{}", level, GetStageDeltaTime())}});
}

void MirraStageCommonEvent::StageFailureEvent(const std::string& level) {
    StageTimeEvent(level);
    MirraSDKManager::LogEventByUmeng(E::Event_Sort_stage_failure, {{E::Event_Sort_stage_level, level}});
}

void MirraStageCommonEvent::StageSuccessEvent(const std::string& level) {
    StageTimeEvent(level);
    MirraSDKManager::LogEventByUmeng(E::Event_Sort_stage_success, {{E::Event_Sort_stage_level, level}});
}
