#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/resources/Resources.h"
#include "publisher/DesktopSdk.h"
#include "publisher/MRXSDKManager.h"
#include "tests/support/ServiceLayerFixture.h"

namespace {

class DesktopSdkTest : public ServiceLayerTest {
protected:
    // An --assets overlay holding only the SDK's files.
    void Overlay(const std::string& adConfig, const std::string& remoteConfig) {
        // A second call starts from a fresh directory, so files from the first play no part in it.
        // An empty string leaves that file out altogether, which is different from writing an
        // empty one.
        overlay = std::make_unique<TempDir>();
        std::filesystem::create_directories(overlay->path() + "/sdk");
        if (!adConfig.empty()) std::ofstream(overlay->path() + "/sdk/ad_config.json") << adConfig;
        if (!remoteConfig.empty()) std::ofstream(overlay->path() + "/sdk/remote_config.json") << remoteConfig;
        // The overlay comes after the default directory and wins where both hold the same file.
        Resources::SetRoots({Resources::DefaultAssetsDir(), overlay->path()});
    }
    // Held by the fixture so that the directory outlives Overlay and is still there when the
    // settings are read.
    std::unique_ptr<TempDir> overlay;
};

TEST_F(DesktopSdkTest, TheShippedConfigurationFillsAndPays) {
    std::shared_ptr<DesktopSdk> sdk = DesktopSdk::Current();
    ASSERT_NE(sdk, nullptr);
    EXPECT_TRUE(sdk->settings().fill);
    EXPECT_TRUE(sdk->settings().reward);
    EXPECT_EQ(sdk->settings().channel, "GooglePlay");
    // Stepped mode is the default, and the tests that count frames depend on it.
    EXPECT_FALSE(sdk->worker().freeRunning());
}

TEST_F(DesktopSdkTest, AnOverlayFileIsReadAndOptionsWinOverIt) {
    Overlay(R"({"fill": false, "rewardedSeconds": 9, "channel": "HW007"})", "");
    ConfigureSdk({});
    EXPECT_FALSE(DesktopSdk::Current()->settings().fill);
    EXPECT_FLOAT_EQ(DesktopSdk::Current()->settings().rewardedSeconds, 9.0f);
    // adSeconds sets both ad lengths at once: 1.5 replaces the file's 9 for rewarded ads and also
    // applies to interstitials. The channel text is checked further down through the manager,
    // which maps it to an AppChannel value.
    ConfigureSdk({.adsFill = true, .adReward = false, .adSeconds = 1.5f, .channel = std::string("XM006")});
    const DesktopSdkSettings& s = DesktopSdk::Current()->settings();
    EXPECT_TRUE(s.fill);
    EXPECT_FALSE(s.reward);
    EXPECT_FLOAT_EQ(s.rewardedSeconds, 1.5f);
    EXPECT_FLOAT_EQ(s.interstitialSeconds, 1.5f);
    StartGame();
    MRXSDKManager::Instance()->InitSDK(nullptr);
    EXPECT_EQ(MRXSDKManager::Instance()->GetChannel(), AppChannel::XM006);
}

TEST_F(DesktopSdkTest, AMalformedAdConfigurationGivesTheDefaults) {
    // The text does not parse, so the whole file is dropped and fill takes its default.
    Overlay("{ fill: yes", "");
    ConfigureSdk({});
    EXPECT_TRUE(log->Contains("sdk/ad_config is not a JSON object"));
    EXPECT_TRUE(DesktopSdk::Current()->settings().fill);
    // Cleared so that messages from the first file cannot satisfy the checks on the second.
    log->lines.clear();
    // This file parses, so each value is judged by itself: a text for a flag, a negative time and
    // a number for a text each fall back to their own default.
    Overlay(R"({"fill": "sometimes", "rewardedSeconds": -4, "channel": 3})", "");
    ConfigureSdk({});
    const DesktopSdkSettings& s = DesktopSdk::Current()->settings();
    EXPECT_TRUE(s.fill);
    EXPECT_FLOAT_EQ(s.rewardedSeconds, 5.0f);
    EXPECT_EQ(s.channel, "GooglePlay");
    EXPECT_TRUE(log->Contains("\"fill\" has a bad value"));
    EXPECT_TRUE(log->Contains("\"rewardedSeconds\" has a bad value"));
}

TEST_F(DesktopSdkTest, TimesOutOfAnySaneRangeGiveTheDefaults) {
    // 1e39 s became an endless ad (an infinite float); a day-long init kept the game waiting for ever.
    Overlay(R"({"interstitialSeconds": 1e39, "rewardedSeconds": 601, "initDelaySeconds": 1e9,
                "reportDelaySeconds": 61})",
            "");
    // 601 and 61 lie one past the edges of 600 and 60 that are accepted further down, so the
    // limits are tested from both sides.
    ConfigureSdk({});
    const DesktopSdkSettings& s = DesktopSdk::Current()->settings();
    EXPECT_FLOAT_EQ(s.interstitialSeconds, 3.0f);
    EXPECT_FLOAT_EQ(s.rewardedSeconds, 5.0f);
    EXPECT_FLOAT_EQ(s.initDelaySeconds, 0.5f);
    EXPECT_FLOAT_EQ(s.reportDelaySeconds, 0.1f);
    for (const char* key :
         {"interstitialSeconds", "rewardedSeconds", "initDelaySeconds", "reportDelaySeconds"})
        EXPECT_TRUE(log->Contains(fmt::format("\"{}\" has a bad value", key))) << key;
    // The edges themselves are fine.
    Overlay(R"({"interstitialSeconds": 600, "initDelaySeconds": 60, "reportDelaySeconds": 0})", "");
    ConfigureSdk({});
    EXPECT_FLOAT_EQ(DesktopSdk::Current()->settings().interstitialSeconds, 600.0f);
    EXPECT_FLOAT_EQ(DesktopSdk::Current()->settings().initDelaySeconds, 60.0f);
}

TEST_F(DesktopSdkTest, ARemoteIntegerPastSignedRangeAnswersTheDefault) {
    // 2^64 - 1 was read as -1 and answered as a valid value.
    Overlay("", R"({"huge": 18446744073709551615, "edge": 9223372036854775807})");
    ConfigureSdk({});
    std::shared_ptr<DesktopSdk> sdk = DesktopSdk::Current();
    EXPECT_EQ(sdk->ConfigInt("huge", 7), 7);
    EXPECT_EQ(sdk->ConfigString("huge", "d"), "d");
    // Asked with both defaults, because one call alone could not tell the default from a value
    // read out of the file.
    EXPECT_TRUE(sdk->ConfigBool("huge", true));
    EXPECT_FALSE(sdk->ConfigBool("huge", false));
    EXPECT_TRUE(log->Contains("\"huge\" = 18446744073709551615 is out of range"));
    // This is 2^63 - 1, the largest signed 64-bit value. It can be held and returned as text, but
    // it does not fit an int, so only ConfigInt falls back.
    EXPECT_EQ(sdk->ConfigInt("edge", 7), 7);  // a 64-bit value, past int
    EXPECT_EQ(sdk->ConfigString("edge", "d"), "9223372036854775807");
}

TEST_F(DesktopSdkTest, RemoteConfigurationAnswersFromTheFileElseTheDefault) {
    Overlay(
        "",
        R"({"IV1_PerM": 4, "asText": "12", "flag": true, "ratio": 0.5, "list": [1, 2], "big": 99999999999})");
    ConfigureSdk({});
    std::shared_ptr<DesktopSdk> sdk = DesktopSdk::Current();
    EXPECT_EQ(sdk->ConfigInt("IV1_PerM", 1), 4);
    // Values are converted where nothing is lost: the text "12" reads as 12 and true as 1. The
    // fraction 0.5 is not cut to 0, and 99999999999 exceeds the int maximum of 2147483647, so both
    // answer the default of 7.
    EXPECT_EQ(sdk->ConfigInt("asText", 1), 12);
    EXPECT_EQ(sdk->ConfigInt("flag", 0), 1);
    EXPECT_EQ(sdk->ConfigInt("absent", 7), 7);
    EXPECT_EQ(sdk->ConfigInt("ratio", 7), 7);
    EXPECT_EQ(sdk->ConfigInt("big", 7), 7);
    EXPECT_EQ(sdk->ConfigString("asText", "d"), "12");
    EXPECT_EQ(sdk->ConfigString("IV1_PerM", "d"), "4");
    EXPECT_EQ(sdk->ConfigString("list", "d"), "d");
    EXPECT_TRUE(sdk->ConfigBool("flag", false));
    // A number other than zero reads as true; the default passed here is false, so the answer must
    // come from the 4 in the file.
    EXPECT_TRUE(sdk->ConfigBool("IV1_PerM", false));
    EXPECT_FALSE(sdk->ConfigBool("absent", false));
    EXPECT_TRUE(sdk->ConfigBool("ratio", true));
    EXPECT_TRUE(log->Contains("remote config \"ratio\" = 0.5 is not an int"));
    EXPECT_TRUE(log->Contains("remote config \"list\" = [1,2] is not a text"));
}

TEST_F(DesktopSdkTest, AMalformedRemoteConfigurationAnswersEveryDefault) {
    Overlay("", "[not an object");
    ConfigureSdk({});
    EXPECT_TRUE(log->Contains("sdk/remote_config is not a JSON object"));
    EXPECT_EQ(DesktopSdk::Current()->ConfigInt("IV1_PerM", 3), 3);
}

TEST_F(DesktopSdkTest, ReportsArriveAtFixedFramesWhenStepped) {
    StartGame();
    int initFrame = -1, frame = 0;
    // The lambda captures frame by reference and so notes the loop's value during the Step that
    // delivers the report. The loop raises frame once more before it ends, so frame itself cannot
    // be compared. At 60 frames a second, 0.5 s is 30 frames, and delivery one frame later gives
    // 31.
    MRXSDKManager::Instance()->InitSDK([&] { initFrame = frame; });
    for (frame = 1; frame <= 60 && initFrame < 0; ++frame) Step(1);
    // Posted 0.5 s after the call: due in the frame the clock passes 0.5 s, delivered the next frame.
    EXPECT_EQ(initFrame, 31);
}

TEST_F(DesktopSdkTest, AFreeRunningSdkReportsFromItsOwnThreadOnRealTime) {
    ConfigureSdk({.freeRunning = true});
    StartGame();
    bool inited = false;
    MRXSDKManager::Instance()->InitSDK([&] { inited = true; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The SDK's thread runs on real time, so the number of frames is not fixed. The sleep gives
    // that thread time to work, and Step is still needed because the callback is delivered in a
    // frame.
    while (!inited && std::chrono::steady_clock::now() < deadline) {
        Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(inited);
}

TEST_F(DesktopSdkTest, LoadsAndReadinessFollowTheFill) {
    ConfigureSdk({.adsFill = false});
    StartGame();
    MRXSDKManager* sdk = MRXSDKManager::Instance();
    sdk->InitSDK(nullptr);
    EXPECT_FALSE(sdk->IsReadyInterstitialAd());
    EXPECT_FALSE(sdk->IsReadyRewardAd());
    EXPECT_FALSE(sdk->IsNativeReady());
    sdk->ShowBanner(0);
    // The refused load comes back as a report, so frames must pass before its log line can appear.
    Step(30);
    EXPECT_FALSE(DesktopSdk::Current()->bannerVisible());
    EXPECT_TRUE(log->Contains("onLoadFail, code : 3 , msg : no fill"));
}

TEST_F(DesktopSdkTest, ANativeAdCoversItsPlaceholderOnlyWhenReady) {
    auto placeholder = [] {
        RectTransform* canvas = RectTransform::CreateObject("Canvas");
        canvas->gameObject->AddComponent<Canvas>();
        RectTransform* rt = RectTransform::CreateObject("NativeSlot", canvas->transform);
        // With a size delta of zero the rectangle is given by its anchors alone: 60% of the canvas
        // width and 20% of its height at every resolution.
        rt->SetAnchors({0.2f, 0.3f}, {0.8f, 0.5f});
        rt->SetSizeDelta({0, 0});
        return rt;
    };
    auto nativeCalls = [] {
        std::vector<std::string> out;
        // Other SDK calls are logged too; rfind with position 0 matches only entries that begin
        // with "showNative".
        for (const std::string& c : DesktopSdkCallLog())
            if (c.rfind("showNative", 0) == 0) out.push_back(c);
        return out;
    };
    StartGame();
    MRXSDKManager::Instance()->InitSDK(nullptr);
    MRXSDKManager::Instance()->ShowNative(placeholder(), "NA_LevelSucc", nullptr);
    EXPECT_TRUE(nativeCalls().empty());

    // The running game is torn down before the roots and settings change, so the second StartGame
    // begins with the new configuration.
    engine.reset();
    Overlay(R"({"nativeReady": true})", "");
    ConfigureSdk({});
    StartGame();
    MRXSDKManager::Instance()->InitSDK(nullptr);
    RectTransform* rt = placeholder();
    Vector3 c[4];
    rt->GetWorldCorners(c);
    MRXSDKManager::Instance()->ShowNative(rt, "NA_LevelSucc", nullptr);
    // Corner 1 is the top left and corner 3 the bottom right. World y grows upwards while the SDK
    // counts from the top, hence the subtraction. On a 1000 by 2000 screen the slot would be x
    // 200, y 1000, width 600 and height 400.
    const int x = static_cast<int>(c[1].x), y = static_cast<int>(Screen::height() - c[1].y);
    const int w = static_cast<int>(std::fabs(c[3].x - c[1].x)),
              h = static_cast<int>(std::fabs(c[3].y - c[1].y));
    EXPECT_EQ(nativeCalls(),
              (std::vector<std::string>{fmt::format("showNative(NA_LevelSucc,{},{},{},{})", x, y, w, h)}));
    // Compares with the anchors directly, since the expected call above is computed from the same
    // corners and would share an error in them.
    EXPECT_EQ(w, Screen::width() * 6 / 10);
}

}  // namespace
