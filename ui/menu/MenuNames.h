#pragma once
// The main menu's own stored keys and event names (the shared ones are in data/PrefsKeys.h and
// publisher/EventNames.h).
#include <string>

#include "common/StoredKeys.h"
#include "publisher/EventNames.h"

namespace MenuNames {

// Remote value: the first level at which the troll-mode button shows.
inline constexpr IntKey kCfShowTrollMode{"cf_show_troll_mode", 10};
// The menu's rating panel was shown.
inline constexpr IntKey kIsFirstShowPopupRating{"IsFirstShowPopupRating", 0};

inline constexpr const char* kChooseStartStatusDecent = "choose_startstatus_decent";
inline constexpr const char* kChooseButtonSwitch = "choose_button_switch_";
inline constexpr const char* kClickTrollMode = "click_troll_mode";
inline std::string ChooseButtonSwitch(bool man) {
    return std::string(kChooseButtonSwitch) + (man ? "man" : "woman");
}

inline constexpr KeyRow kKeyRows[] = {KeyRow::Of(kCfShowTrollMode), KeyRow::Of(kIsFirstShowPopupRating)};
inline constexpr EventRow kEventRows[] = {
    {kChooseStartStatusDecent, EventRow::Channel::Publisher},
    {kChooseButtonSwitch, EventRow::Channel::Developer, true},
    {kClickTrollMode, EventRow::Channel::Developer},
};

}  // namespace MenuNames
