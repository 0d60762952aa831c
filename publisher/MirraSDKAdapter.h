#pragma once
// The engine-side ad manager's adapter: requests go to the platform ad target (the desktop target
// when the desktop stand-ins run, else the Android one, which has no networks); results come back
// through the platform bridge's event slots (MRUniversalFunc), which the adapter fills at Init.
#include <functional>
#include <string>

#include "publisher/IMirraAdInterface.h"

class MRAdTarget;

class MirraSDKAdapter : public IMirraAdInterface {
public:
    ~MirraSDKAdapter() override;

    bool m_bannerHasShowed = false;  // never set
    bool m_bannerLoaded = false;
    LoadCallback m_bannerLoadCallback;
    LoadCallback m_intersitialLoadCallback;
    LoadCallback m_videoLoadCallback;
    LoadCallback m_nativeLoadCallback;
    std::function<void(MirraVideoStatus)> m_videoShowCallback;
    std::function<void(MirraIntersitialStatus)> m_intersitialShowCallback;

    void Init() override;
    void LoadBanner(LoadCallback callback) override;
    void LoadInterstitial(LoadCallback callback) override;
    void LoadVideo(LoadCallback callback) override;
    void LoadNative(LoadCallback callback) override;
    void ShowVideo(std::function<void(MirraVideoStatus)> callback) override;
    void ShowIntersitial(std::function<void(MirraIntersitialStatus)> callback) override;
    void ShowBanner() override;
    void ShowNative(float x, float y, float width, float height, const std::string& adpos) override;
    void RemoveBanner(bool clean) override;
    void RemoveNative(bool) override {}
    bool IsReadyVideo() override;
    bool IsReadyIntersitial() override;
    bool IsReadyBanner() override { return m_bannerLoaded; }
    bool IsReadyNative() override;

    void initSuccess();
    void initFail();

    // The platform target in force; null once the application quits.
    static MRAdTarget* Target();

private:
    void Subscribe();
};
