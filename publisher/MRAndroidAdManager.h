#pragma once
// The Android ad-network target of the engine-side ad stack. It has no ad networks: every request
// does nothing and nothing is ever ready (on Android the native SDK shows the ads).
#include "engine/core/Component.h"
#include "publisher/MRAdTarget.h"

class MRAndroidAdManager : public Component, public MRAdTarget {
public:
    std::string isReward = "False";

    // On the kept "AdObject", made on first use. Null once the application quits.
    static MRAndroidAdManager* Instance();


    void InitSDK(const std::string&, const std::string&) override {}
    void LoadBannerWithUnitId(const std::string&) override {}
    bool IsReadyBannerWithUnitId(const std::string&) override { return false; }
    void ShowBannerWithUnitId(const std::string&) override {}
    void HideBanner() override {}
    void RemoveBanner() override {}
    void Loadinterstitial(const std::string&) override {}
    bool IsReadyinterstitial(const std::string&) override { return false; }
    void Showinterstitial(const std::string&) override {}
    void LoadNative(const std::string&, float, float) override {}
    bool IsReadNative(const std::string&) override { return false; }
    void ShowNative(float, float, float, float, const std::string&) override {}
    void RemoveNative() override {}
    void LoadVideo(const std::string&) override {}
    bool IsReadyVideo(const std::string&) override { return false; }
    void ShowVideo(const std::string&) override {}
};
