#pragma once
// States reported to every ad callback of the developer layer, and the banner placement values.
#include <functional>

enum class AD_State {
    AD_NONE = 0,
    AD_LOAD_FAIL = 1,
    AD_LOAD_OK = 2,
    AD_LOAD_OK_WAIT = 3,
    AD_SHOW_FAIL = 4,
    AD_SHOW = 5,
    AD_SHOW_MISS_CB = 6,
    AD_REWARD_FAIL = 7,
    AD_REWARD_OK = 8,
    AD_CLOSE = 9,
};

using AdCallBack = std::function<void(AD_State state)>;

enum class AD_BANNER_POS { TOP = 0, BOTTOM = 1 };
enum class App_Open_ad_Orien { Orien_Portraid = 0, Orien_Landscape = 1 };

const char* AdStateName(AD_State state);
