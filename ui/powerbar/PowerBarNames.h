#pragma once
// The bonus bar's and the finish chooser's own stored keys (remote tuning no part writes) and event
// names.
#include <string>

#include "common/StoredKeys.h"
#include "publisher/EventNames.h"

namespace PowerBarNames {

inline constexpr FloatKey kConfigSpeedLuckyWheel{"config_speed_lucky_wheel", 1.0f};  // speed factor
inline constexpr IntKey kCfShow50Speed{"cf_show_50speed", 0};        // 1 shows the halve-speed button
inline constexpr TextKey kCfSpeedPowerbar{"cf_speed_powerbar", ""};  // four speed anchors, "a,b,c,d"

inline constexpr const char* kSpinOn = "spin_on_";  // + the option the arrow stopped on
inline constexpr const char* kChooseSubtraction50PercentSpeed = "choose_subtraction_50_percent_speed";
inline constexpr const char* kChooseActionByReward = "choose_action_by_reward";
inline std::string SpinOn(int option) {
    return kSpinOn + std::to_string(option);
}

inline constexpr KeyRow kKeyRows[] = {KeyRow::Of(kConfigSpeedLuckyWheel), KeyRow::Of(kCfShow50Speed),
                                      KeyRow::Of(kCfSpeedPowerbar)};
inline constexpr EventRow kEventRows[] = {
    {kSpinOn, EventRow::Channel::Developer, true},
    {kChooseSubtraction50PercentSpeed, EventRow::Channel::Developer},
    {kChooseActionByReward, EventRow::Channel::Developer},
};

}  // namespace PowerBarNames
