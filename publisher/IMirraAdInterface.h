/*
 * Lists what the ad manager can ask for each of four ad kinds: load, show and readiness, plus
 * removal for banner and native ads. It is purely abstract and keeps no state.
 */
#pragma once
// What the engine-side ad manager asks of the ad networks.
#include <functional>
#include <string>

#include "publisher/MirraAdTypes.h"

class IMirraAdInterface {
public:
    using LoadCallback = std::function<void(bool)>;

    virtual ~IMirraAdInterface() = default;

    virtual void Init() = 0;
    virtual void LoadBanner(LoadCallback callback) = 0;
    virtual void LoadInterstitial(LoadCallback callback) = 0;
    virtual void LoadVideo(LoadCallback callback) = 0;
    virtual void LoadNative(LoadCallback callback) = 0;
    // Video and interstitial report a status value through their callback, whereas banner and
    // native ads are shown without any report.
    virtual void ShowVideo(std::function<void(MirraVideoStatus)> callback) = 0;
    virtual void ShowIntersitial(std::function<void(MirraIntersitialStatus)> callback) = 0;
    virtual void ShowBanner() = 0;
    virtual void ShowNative(float x, float y, float width, float height, const std::string& adpos) = 0;
    virtual void RemoveBanner(bool clean) = 0;
    virtual void RemoveNative(bool isClean) = 0;
    virtual bool IsReadyVideo() = 0;
    virtual bool IsReadyIntersitial() = 0;
    virtual bool IsReadyBanner() = 0;
    virtual bool IsReadyNative() = 0;
};
