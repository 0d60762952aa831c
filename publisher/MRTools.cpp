/*
 * Runs the start-up of ads and analytics and turns calls from the native side into events on the
 * MRTools instance. Configuration reads bypass the instance and go to the Java analytics object.
 */
#include "publisher/MRTools.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/log/Debug.h"
#include "publisher/MRAndroidAnalytics.h"
#include "publisher/MirraSDKManager.h"

void MRTools::Awake() {
    DontDestroyOnLoad(gameObject);
}

AndroidJavaObject MRTools::Context() {
    // A function-local static, so the Java field is read once and later calls return that same
    // activity.
    static AndroidJavaObject context =
        AndroidJavaClass(kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
    return context;
}

void MRTools::enterGame() {
    if (isInit) return;
    MirraSDKManager::initAdsSDK();
    MirraSDKManager::initAnalytics();
    // Set before the event fires, so a handler that calls enterGame again returns at once.
    isInit = true;
    OnAndroidInitSucceed.Invoke();
}

void MRTools::InitSuccess() {
    try {
        AndroidJavaClass(kActivityClass).CallStatic("initSuccess");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("MRTools: initSuccess failed: ") + e.what());
    }
}

void MRTools::remoteConfigActivatedHandle() {
    // Without an instance the notification is dropped, not kept for later.
    if (MRTools* tools = Instance()) tools->onRemoteConfigHandler.Invoke();
}

void MRTools::userAgreementAgreeHandle() {
    if (MRTools* tools = Instance()) tools->onAgreeHander.Invoke();
}

std::string MRTools::ConfigValueForKey(const std::string& key) {
    if (Application::platform() == "Android") return configValueForKeyAndroid(key);
    return {};
}

std::string MRTools::configValueForKeyAndroid(const std::string& key) {
    return MRAndroidAnalytics::Instance().getString(key, "");
}
