#pragma once
// The engine-side publisher entry. The game reaches it only to show or hide the publisher banner.
#include "common/Singleton.h"

class MirraSDKManager : public MirraSingleton<MirraSDKManager> {
public:
    static void ShowOrHideBanner(bool canShowBanner);
};
