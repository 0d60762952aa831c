#pragma once
// The spin wheel's own event names, ad places and sounds. Its stored values are the shared daily
// counter "count_xnspin" (may go below 0) and its day "day_xnspin" (data/PrefsKeys.h,
// PlayerPrefsUtil); the menu refills the counter at start-up.
#include "common/StoredKeys.h"
#include "publisher/EventNames.h"

namespace SpinNames {

// Remote value: the hub button shows only while it is 1.
inline constexpr IntKey kCfShowButtonSpin{"cf_show_button_spin", 1};

inline constexpr const char* kLuckStart = "Luck_Start";  // a spin starts
inline constexpr const char* kLuckEnd = "Luck_End";      // the prize popup opens
inline constexpr const char* kOnAdSpin = "on_ad_spin";   // a spin paid with a rewarded ad

inline constexpr EventRow kEventRows[] = {
    {kLuckStart, EventRow::Channel::Publisher},
    {kLuckEnd, EventRow::Channel::Publisher},
    {kOnAdSpin, EventRow::Channel::Developer},
};

// The rewarded-ad place of a spin (the same text as its event).
inline constexpr const char* kAdSpin = "on_ad_spin";

inline constexpr const char* kSoundConnectAllies = "ConnectAllies";
inline constexpr const char* kSoundSpinning = "spinning";
inline constexpr const char* kSoundButton = "Button";

}  // namespace SpinNames
