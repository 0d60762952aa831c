#pragma once
// The game's implementations of the SDK's Java callback interfaces. The SDK calls them on its own
// threads; each method writes its log line and queues the game's action for the main thread.
#include "engine/android/AndroidJavaProxy.h"

class AndroidProxyCallback : public AndroidJavaProxy {
public:
    static constexpr const char* kInterface = "com.mirra.mrx.idal.IMRXProxyCallback";
    AndroidProxyCallback();
};

class AndroidInterADMRXAdCallback : public AndroidJavaProxy {
public:
    static constexpr const char* kInterface = "com.mirra.mrx.idal.IMRXAdCallback";
    AndroidInterADMRXAdCallback();
};

class AndroidRewardADMRXAdCallback : public AndroidJavaProxy {
public:
    static constexpr const char* kInterface = "com.mirra.mrx.idal.IMRXRewardADCallback";
    AndroidRewardADMRXAdCallback();
};

class AndroidBannerADMRXAdCallback : public AndroidJavaProxy {
public:
    static constexpr const char* kInterface = "com.mirra.mrx.idal.IMRXAdCallback";
    AndroidBannerADMRXAdCallback();
};
