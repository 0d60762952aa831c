#pragma once
// A platform's ad networks as the engine-side ad adapter drives them. Results come back as the
// platform's ad events (MRUniversalFunc), not as return values.
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

class MRAdTarget {
public:
    virtual ~MRAdTarget() = default;

    virtual void InitSDK(const std::string& appID, const std::string& appKey) = 0;
    virtual void LoadBannerWithUnitId(const std::string& unitId) = 0;
    virtual bool IsReadyBannerWithUnitId(const std::string& unitId) = 0;
    virtual void ShowBannerWithUnitId(const std::string& unitId) = 0;
    virtual void HideBanner() = 0;
    virtual void RemoveBanner() = 0;
    virtual void Loadinterstitial(const std::string& unitId) = 0;
    virtual bool IsReadyinterstitial(const std::string& unitId) = 0;
    virtual void Showinterstitial(const std::string& unitId) = 0;
    virtual void LoadNative(const std::string& unitId, float width, float height) = 0;
    virtual bool IsReadNative(const std::string& unitId) = 0;
    virtual void ShowNative(float x, float y, float width, float height, const std::string& unitId) = 0;
    virtual void RemoveNative() = 0;
    virtual void LoadVideo(const std::string& unitId) = 0;
    virtual bool IsReadyVideo(const std::string& unitId) = 0;
    virtual void ShowVideo(const std::string& unitId) = 0;
};

// The kept object "AdObject" that the platform ad components live on. Main thread.
GameObject* FindOrCreateAdObject();

// The component T on "AdObject", added on first use and remembered in `slot`; null once the
// application quits.
template <class T>
T* AdObjectComponent(Handle<T>& slot) {
    if (T* t = slot.get()) return t;
    if (Application::isQuitting()) return nullptr;
    GameObject* go = FindOrCreateAdObject();
    if (!go) return nullptr;
    T* t = go->GetComponent<T>();
    if (!t) t = go->AddComponent<T>();
    slot = t;
    return t;
}
