#include "publisher/DesktopSdkConfig.h"

#include <map>
#include <optional>

#include "engine/android/JavaRuntime.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceNetwork.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/AnalyticsSinks.h"
#include "publisher/DesktopAdTarget.h"
#include "publisher/DesktopAnalyticsJava.h"
#include "publisher/DesktopSdk.h"
#include "publisher/LocalNotificationManager.h"
#include "publisher/MRAndroidAnalytics.h"
#include "publisher/MRUniversalFunc.h"
#include "publisher/MRXNativeInterface.h"
#include "publisher/MRXParams.h"
#include "publisher/MRXSDKEngine.h"
#include "publisher/MRXSDKManager.h"

namespace {
// Registered only when absent, and shutdown leaves it registered, so configuring again keeps the
// class that is already there.
constexpr const char* kBuildVersionClass = "android.os.Build$VERSION";
constexpr int kDesktopSdkLevel = 30;
}  // namespace

void ConfigureDesktopSdk(const DesktopSdkOptions& options) {
    DesktopSdkSettings settings;
    if (std::optional<std::string> text = Resources::LoadText("sdk/ad_config"))
        settings = DesktopSdk::ParseSettings(*text, "sdk/ad_config");
    else
        Debug::LogWarning("[DesktopSdk] no sdk/ad_config in the assets; using the default ad settings");
    if (options.adsFill) settings.fill = *options.adsFill;
    if (options.adReward) settings.reward = *options.adReward;
    // One length replaces both ad lengths: 1 turns the defaults of 3 and 5 seconds into 1 and 1.
    // Zero is accepted, while a negative value is ignored and keeps what the file or the defaults
    // gave.
    if (options.adSeconds && *options.adSeconds >= 0) {
        settings.interstitialSeconds = *options.adSeconds;
        settings.rewardedSeconds = *options.adSeconds;
    }
    if (options.channel) settings.channel = *options.channel;

    // A missing remote file leaves this map empty without a warning.
    std::map<std::string, RemoteValue> remote;
    if (std::optional<std::string> text = Resources::LoadText("sdk/remote_config"))
        remote = DesktopSdk::ParseRemoteConfig(*text, "sdk/remote_config");

    bool freeRunning = options.freeRunning.value_or(!Application::isHeadless());
    // Settings are copied here because the ad target below still needs them; that last use may
    // move them, so these two lines cannot swap as written.
    DesktopSdk::SetCurrent(std::make_shared<DesktopSdk>(settings, std::move(remote), freeRunning));
    DesktopAdTarget::SetCurrent(std::make_shared<DesktopAdTarget>(std::move(settings), freeRunning));
    JavaRuntime::RegisterClass(DesktopSdk::Definition());
    JavaRuntime::RegisterClass(DesktopAnalyticsJavaClass());
    MRAndroidAnalytics::Reset();
    MRXSDKManager::SetImplementation(options.engineSide ? SdkImplementation::Engine
                                                        : SdkImplementation::Native);
    // The device's Android level, which the banner band checks.
    if (!JavaRuntime::HasClass(kBuildVersionClass))
        JavaRuntime::RegisterClass(
            std::move(JavaClassDef(kBuildVersionClass).StaticField("SDK_INT", kDesktopSdkLevel)));
    // Set on every configure, so a later call with offline false also clears an earlier true.
    DeviceNetwork::SetOffline(options.offline);
    MRXBasicConfig::Reload();
    // The bridge takes its Java object when it is made; the next use makes it again with this one.
    MRXNativeInterface::Reset();
}

void ShutdownDesktopSdk() {
    JavaRuntime::UnregisterClass(DesktopSdk::kClassName);
    JavaRuntime::UnregisterClass(MRAndroidAnalytics::kJavaClass);
    DesktopSdk::SetCurrent(nullptr);
    DesktopAdTarget::SetCurrent(nullptr);
    MRXNativeInterface::Reset();
    MRAndroidAnalytics::Reset();
    MRUniversalFunc::Clear();
    AnalyticsSinks::Reset();
    // Back to the choice that default options make, where engineSide is false.
    MRXSDKManager::SetImplementation(SdkImplementation::Native);
    MRXSDKEngine::ResetProcessState();
}


std::vector<std::string> AnalyticsEventLog() {
    return AnalyticsLog::EventNames();
}

// The two logs are joined end to end, not merged by time: every native call comes first, then
// every ad target call with its prefix.
std::vector<std::string> DesktopSdkCallLog() {
    std::vector<std::string> calls;
    if (std::shared_ptr<DesktopSdk> sdk = DesktopSdk::Current()) calls = sdk->CallLog();
    // The engine side's ad target: its calls read "ads.Showinterstitial" and so on.
    if (std::shared_ptr<DesktopAdTarget> target = DesktopAdTarget::Current())
        for (const std::string& call : target->CallLog()) calls.push_back("ads." + call);
    return calls;
}

std::string AnalyticsFilePath() {
    return AnalyticsLog::FilePath();
}

DesktopSdkStatus GetDesktopSdkStatus() {
    DesktopSdkStatus status;
    status.offline = DeviceNetwork::offline();
    const bool engine = MRXSDKManager::implementation() == SdkImplementation::Engine;
    status.implementation = engine ? "engine" : "native";
    std::shared_ptr<DesktopSdk> sdk = DesktopSdk::Current();
    std::shared_ptr<DesktopAdTarget> target = DesktopAdTarget::Current();
    // Without an SDK the report still carries the offline flag and the implementation name; the
    // rest keeps its defaults, with configured false.
    if (!sdk) return status;
    DesktopSdk::Counters c = engine && target ? target->counters() : sdk->counters();
    status.configured = true;
    status.fill = sdk->settings().fill;
    status.reward = sdk->settings().reward;
    status.initialized = engine ? MRXSDKEngine::Initialized() : sdk->initialized();
    status.bannerVisible = sdk->bannerVisible();
    // On the native side these paths stay empty, which the report reads as not in use.
    if (engine) {
        status.umengFile = AnalyticsSinks::FilePath(AnalyticsService::Umeng);
        status.gameAnalyticsFile = AnalyticsSinks::FilePath(AnalyticsService::GameAnalytics);
        status.tenjinFile = AnalyticsSinks::FilePath(AnalyticsService::Tenjin);
        status.remindersFile = LocalNotificationManager::FilePath();
    }
    status.interstitialsShown = c.interstitialsShown;
    status.rewardedShown = c.rewardedShown;
    status.rewardsPaid = c.rewardsPaid;
    status.showFailures = c.showFailures;
    return status;
}
