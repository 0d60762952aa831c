#pragma once
// The desktop stand-in for the publisher's native SDK, as the app configures it.
//
//   DesktopSdkOptions o;  o.adsFill = false;          // --ads nofill
//   ConfigureDesktopSdk(o);                            // before the start scene runs
//   ... run ...
//   AnalyticsEventLog();                               // for the run report
//   ShutdownDesktopSdk();                              // before exit
//
// The SDK reads assets/sdk/ad_config.json and assets/sdk/remote_config.json through Resources (so an
// --assets overlay can replace them); options that are set win over the file. Analytics go to
// Application::persistentDataPath() + "/analytics.jsonl".
//
// The same configuration drives the engine side's desktop ad target (test ads with the same fill,
// reward and lengths) and answers the engine side's remote-configuration reads (the Java analytics
// object "com.mirragames.common.event.AnalyticsManager" serves remote_config.json). Which of the
// facade's two implementations is in force is chosen here too.
#include <optional>
#include <string>
#include <vector>

struct DesktopSdkOptions {
    std::optional<bool> adsFill{};     // --ads fill|nofill
    std::optional<bool> adReward{};    // --ad-reward yes|no
    bool offline = false;              // --offline: the device reports no network
    std::optional<float> adSeconds{};  // length of every interstitial and rewarded ad
    std::optional<std::string> channel{};
    // Reports from a free-running thread on real time; default: only with a window. Headless runs step
    // the SDK from the frame loop so that they are deterministic.
    std::optional<bool> freeRunning{};
    // --sdk engine: the facade's engine-side implementation instead of the native SDK.
    bool engineSide = false;
};

// Registers the Java class "com.mirra.mrx.MRXProxyJava" (replacing an earlier one) and makes the
// game's bridge pick it up. Main thread.
void ConfigureDesktopSdk(const DesktopSdkOptions& options = {});
// Unregisters the classes, stops the stand-ins' threads and forgets the publisher layer's process state.
void ShutdownDesktopSdk();

// Event names logged through the publisher facade and the developer layer this run, in order.
std::vector<std::string> AnalyticsEventLog();
// Calls the game made into the SDK, in order: "init", "hideBannerAd", "showRewardAd(End_Coin)", ...
std::vector<std::string> DesktopSdkCallLog();
std::string AnalyticsFilePath();

// What the SDK did this run, for the report.
struct DesktopSdkStatus {
    bool configured = false;
    std::string implementation = "native";  // "native" or "engine"
    bool fill = true;
    bool reward = true;
    bool offline = false;
    bool initialized = false;  // init was called and reported success
    bool bannerVisible = false;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int rewardsPaid = 0;
    int showFailures = 0;  // requests answered with a show failure (no fill, another ad showing)
    // The stand-in files of this run: the three analytics services and the return reminders (engine
    // side only; "" when not in use).
    std::string umengFile, gameAnalyticsFile, tenjinFile, remindersFile;
};
DesktopSdkStatus GetDesktopSdkStatus();
