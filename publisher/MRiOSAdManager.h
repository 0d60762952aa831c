#pragma once
// The receiving end of the platform ad SDK's messages: each message name feeds its MRUniversalFunc
// slot, on the main thread. Outbound requests do nothing here and nothing is ever ready.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class MRiOSAdManager : public Component {
public:
    // Invoked when the anti-addiction check succeeds.
    Event<> onAntiSuccessHander;
    std::function<void(bool)> m_userSourceCallback;

    // On the kept "AdObject", made on first use. Null once the application quits.
    static MRiOSAdManager* Instance();

    // A message of the platform SDK, main thread: its slot runs when it holds an action (with the
    // text where the slot takes one). An unknown name is logged and dropped (false).
    bool ReceiveMessage(const std::string& name, const std::string& text) { return Dispatch(name, text); }
    static bool Dispatch(const std::string& name, const std::string& text);
    // The same from any thread: queued to the main thread through Loom.
    static void SendFromPlatform(const std::string& name, const std::string& text);
    // Every inbound message name.
    static std::vector<std::string> MessageNames();

    static void antiSuccessHandle();
    void AntiSuccessCallback() { onAntiSuccessHander.Invoke(); }
    // "0" means true.
    void onUserSource(const std::string& text);

    void GetUserSource(std::function<void(bool)> callback) { m_userSourceCallback = std::move(callback); }
    void NewUserPassLevel() {}
    void ShowAntiView() {}
    void SetLogEnable(bool) {}
    void InitSDK(const std::string&, const std::string&) {}
    void LoadNativeBannerWithUnitId(const std::string&) {}
    bool IsReadyNativeBannerWithUnitId(const std::string&) { return false; }
    void SetNativeBannerAlign(int) {}
    void ShowNativeBannerWithUnitId(const std::string&) {}
    void HideNativeBanner() {}
    void RemoveNativeBanner() {}
    void LoadBannerWithUnitId(const std::string&) {}
    bool IsReadyBannerWithUnitId(const std::string&) { return false; }
    void SetBannerAlign(int) {}
    void ShowBannerWithUnitId(const std::string&) {}
    void HideBanner() {}
    void RemoveBanner() {}
    void Loadinterstitial(const std::string&) {}
    bool IsReadyinterstitial(const std::string&) { return false; }
    void Showinterstitial(const std::string&) {}
    void LoadNative(const std::string&, float, float) {}
    bool IsReadNative(const std::string&) { return false; }
    void ShowNative(float, float, float, float, const std::string&, const std::string&) {}
    void RemoveNative() {}
    void LoadVideo(const std::string&) {}
    bool IsReadyVideo(const std::string&) { return false; }
    void ShowVideo(const std::string&) {}
    void UpdateConversionValue(const std::string&) {}
};
