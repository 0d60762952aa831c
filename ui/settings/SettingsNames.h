#pragma once
// The settings panel's own stored keys (the music switches are PlayerPrefsUtil's, in
// data/PrefsKeys.h).
#include "common/StoredKeys.h"

namespace SettingsNames {

inline constexpr IntKey kVibrate{"key_config_vibrate", 1};  // 1 = on, unlike the music switches

inline constexpr KeyRow kKeyRows[] = {KeyRow::Of(kVibrate)};

}  // namespace SettingsNames
