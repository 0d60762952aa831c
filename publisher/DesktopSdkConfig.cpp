#include "publisher/DesktopSdkConfig.h"

#include <map>
#include <optional>

#include "engine/android/JavaRuntime.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceNetwork.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/DesktopSdk.h"
#include "publisher/MRXNativeInterface.h"
#include "publisher/MRXParams.h"

namespace {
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
    if (options.adSeconds && *options.adSeconds >= 0) {
        settings.interstitialSeconds = *options.adSeconds;
        settings.rewardedSeconds = *options.adSeconds;
    }
    if (options.channel) settings.channel = *options.channel;

    std::map<std::string, RemoteValue> remote;
    if (std::optional<std::string> text = Resources::LoadText("sdk/remote_config"))
        remote = DesktopSdk::ParseRemoteConfig(*text, "sdk/remote_config");

    bool freeRunning = options.freeRunning.value_or(!Application::isHeadless());
    DesktopSdk::SetCurrent(std::make_shared<DesktopSdk>(std::move(settings), std::move(remote), freeRunning));
    JavaRuntime::RegisterClass(DesktopSdk::Definition());
    // The device's Android level, which the banner band checks.
    if (!JavaRuntime::HasClass(kBuildVersionClass))
        JavaRuntime::RegisterClass(
            std::move(JavaClassDef(kBuildVersionClass).StaticField("SDK_INT", kDesktopSdkLevel)));
    DeviceNetwork::SetOffline(options.offline);
    MRXBasicConfig::Reload();
    // The bridge takes its Java object when it is made; the next use makes it again with this one.
    MRXNativeInterface::Reset();
}

void ShutdownDesktopSdk() {
    JavaRuntime::UnregisterClass(DesktopSdk::kClassName);
    DesktopSdk::SetCurrent(nullptr);
    MRXNativeInterface::Reset();
}

std::vector<std::string> AnalyticsEventLog() {
    return AnalyticsLog::EventNames();
}

std::vector<std::string> DesktopSdkCallLog() {
    std::shared_ptr<DesktopSdk> sdk = DesktopSdk::Current();
    return sdk ? sdk->CallLog() : std::vector<std::string>{};
}

std::string AnalyticsFilePath() {
    return AnalyticsLog::FilePath();
}

DesktopSdkStatus GetDesktopSdkStatus() {
    DesktopSdkStatus status;
    status.offline = DeviceNetwork::offline();
    std::shared_ptr<DesktopSdk> sdk = DesktopSdk::Current();
    if (!sdk) return status;
    DesktopSdk::Counters c = sdk->counters();
    status.configured = true;
    status.fill = sdk->settings().fill;
    status.reward = sdk->settings().reward;
    status.initialized = sdk->initialized();
    status.bannerVisible = sdk->bannerVisible();
    status.interstitialsShown = c.interstitialsShown;
    status.rewardedShown = c.rewardedShown;
    status.rewardsPaid = c.rewardsPaid;
    status.showFailures = c.showFailures;
    return status;
}
