/*
 * Drives the publisher facade from the game's side and compares its answers with what it leaves
 * behind: the desktop SDK's call log, the text log and the analytics file. The fixture starts the
 * game and fetches the facade but doesn't initialise it, because some tests look at the state
 * before InitSDK or call it themselves. The others call Init first, then act, then read the
 * records. Rewards from a real ad arrive frames later, so those tests step the game until the
 * callback has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "engine/core/GameObject.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/MRXNativeInterface.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MRXSDKNative.h"
#include "publisher/MRXTypes.h"
#include "tests/support/ServiceLayerFixture.h"

namespace {

// Compares whole entries, so a call must match with its exact arguments. Tests that don't care
// about the arguments search inside each entry instead.
bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

class FacadeTest : public ServiceLayerTest {
protected:
    // The base fixture is set up before the game starts, and the facade is fetched only after
    // that. A failed assertion here keeps the test body from running, so the tests may use sdk
    // without a null check.
    void SetUp() override {
        ServiceLayerTest::SetUp();
        StartGame();
        sdk = MRXSDKManager::Instance();
        ASSERT_NE(sdk, nullptr);
    }
    // InitSDK takes no completion callback here; the 60 frames after it give start-up work time to
    // finish before a test looks at the results.
    void Init() {
        sdk->InitSDK(nullptr);
        Step(60);
    }
    MRXSDKManager* sdk = nullptr;
};

TEST_F(FacadeTest, TheFacadeIsAKeptObjectNamedAfterItsTypeWithTheNativeImplementation) {
    GameObject* go = GameObject::Find("MRXSDKManager");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<MRXSDKManager>(), sdk);
    EXPECT_EQ(MRXSDKManager::Instance(), sdk);
    // The facade hands out its implementation as an interface. The cast proves that the native one
    // was chosen, which the default table test also relies on.
    EXPECT_NE(dynamic_cast<MRXSDKNative*>(sdk->sdkInterface()), nullptr);
}

TEST_F(FacadeTest, WithNoAdsARewardIsGrantedAtOnceWithoutAskingTheSdk) {
    Init();
    // The flag is set after Init, so it has to be honoured at the moment of the play call, not
    // just at start-up.
    sdk->IsNoAllAD = true;
    int granted = 0, interstitial = 0;
    // Adding ok counts only calls that grant, so a callback with false would leave granted at 0.
    sdk->PlayRewardAd(
        "End_Coin", [&](bool ok) { granted += ok; }, nullptr);
    // The second request has no callback at all and must pass quietly, which is why granted stays
    // at 1 after two requests.
    sdk->PlayRewardAd("End_Coin", nullptr, nullptr);
    sdk->PlayInterstitialAd(
        "IV_Level_Succ", [&] { ++interstitial; }, IVADType::IV1);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(interstitial, 1);
    // The search is by method name within each entry, so a show call with whatever arguments would
    // be found.
    for (const std::string& call : DesktopSdkCallLog()) {
        EXPECT_EQ(call.find("showRewardAd"), std::string::npos) << call;
        EXPECT_EQ(call.find("showInterstitialAd"), std::string::npos) << call;
    }
}

// This flag is narrower than IsNoAllAD: the interstitial is skipped, while the rewarded ad goes
// the full way through the SDK.
TEST_F(FacadeTest, WithoutInterstitialsRewardedAdsStillPlay) {
    Init();
    sdk->IsNoInterstitialAD = true;
    int interstitial = 0;
    sdk->PlayInterstitialAd(
        "IV_Spin_Succ", [&] { ++interstitial; }, IVADType::IV2);
    // The caller's continuation still runs, and before PlayInterstitialAd returns. A game flow
    // that waits for the ad to close would otherwise get stuck.
    EXPECT_EQ(interstitial, 1);
    bool rewarded = false;
    sdk->PlayRewardAd(
        "End_Coin", [&](bool ok) { rewarded = ok; }, nullptr);
    // Right after the call the request is in the SDK's log but no reward has been paid. This tells
    // a real ad from the immediate grant under IsNoAllAD.
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(Has(DesktopSdkCallLog(), "showRewardAd(End_Coin,-1)"));
    StepUntil([&] { return rewarded; }, 600);
    EXPECT_TRUE(rewarded);
}

// The caller's default never decides the answer: a passed 5 gives 0 before init and the table's 30
// after it, and an unknown key gives 0 although 7 is passed. The log lines show the default that
// was really sent.
TEST_F(FacadeTest, ConfigurationReadsSendTheShippedDefaultNotTheCallers) {
    // Before init the default table is empty.
    EXPECT_EQ(sdk->GetConfigInt("Auto_Show_IV_MinTime_OnlineParam", 5), 0);
    EXPECT_TRUE(log->Contains("int _key : Auto_Show_IV_MinTime_OnlineParam , _defaultValue : 0"));
    Init();
    EXPECT_EQ(sdk->GetConfigInt("Auto_Show_IV_MinTime_OnlineParam", 5), 30);
    EXPECT_TRUE(log->Contains("int _key : Auto_Show_IV_MinTime_OnlineParam , _defaultValue : 30"));
    EXPECT_TRUE(
        log->Contains("getConfigDefaultValue, _key : Auto_Show_IV_MinTime_OnlineParam , tDefault : 30"));
    EXPECT_EQ(sdk->GetConfigInt("NotAParam", 7), 0);
    EXPECT_TRUE(log->Contains("int _key : NotAParam , _defaultValue : 0"));
    // The table holds the text "1" for this key, which reads as true against the caller's false.
    EXPECT_TRUE(sdk->GetConfigBool("isHideLove", false));
    EXPECT_TRUE(log->Contains("bool _key : isHideLove , _defaultValue : True"));
    EXPECT_TRUE(sdk->GetConfigBool("LevelList", false));  // "123" reads as non-zero
    EXPECT_EQ(sdk->GetConfigStr("LevelList", "x"), "123");
    EXPECT_TRUE(log->Contains("[MRXSDKNative] tempOnline , _key : LevelList , tempOnline : 123"));
    EXPECT_EQ(sdk->GetConfigStr("Missing", "x"), "");
    // The remote file's value wins over the default sent.
    EXPECT_EQ(sdk->GetConfigInt("IV2_PerM", 0), 2);
}

// InitSDK is called twice on purpose. The table must still have 15 rows, not 30, and the game's
// two keys must come before the publisher's.
TEST_F(FacadeTest, TheDefaultTableHoldsBothTablesInOrderOnce) {
    auto* native = dynamic_cast<MRXSDKNative*>(sdk->sdkInterface());
    ASSERT_NE(native, nullptr);
    sdk->InitSDK(nullptr);
    sdk->InitSDK(nullptr);
    const auto& dic = native->defaultDic();
    ASSERT_EQ(dic.size(), 15u);
    EXPECT_EQ(dic[0], std::make_pair(std::string("LevelList"), std::string("123")));
    EXPECT_EQ(dic[1], std::make_pair(std::string("isHideLove"), std::string("1")));
    EXPECT_EQ(dic[2].first, "IV1_PreTimesN");
    EXPECT_EQ(dic[14], std::make_pair(std::string("Auto_Show_IV_Counts_OnlineParam"), std::string("1")));
}

TEST_F(FacadeTest, TheChannelTextIsReadAsAChannelName) {
    struct Case {
        const char* text;
        AppChannel channel;
    };
    // Names match by exact case, so "googleplay" gives None. A number in text form is accepted as
    // the value of a channel, as "7" shows, but "99" is not and falls back to None.
    for (Case c : {Case{"GooglePlay", AppChannel::GooglePlay}, Case{"PJ000", AppChannel::PJ000},
                   Case{"7", AppChannel::OP004}, Case{"googleplay", AppChannel::None},
                   Case{"", AppChannel::None}, Case{"99", AppChannel::None}}) {
        EXPECT_EQ(ParseAppChannel(c.text), c.channel) << c.text;
    }
    Init();
    EXPECT_EQ(sdk->GetChannel(), AppChannel::GooglePlay);
}

TEST_F(FacadeTest, ShakeAndNativeRectangleArithmetic) {
    EXPECT_EQ(MRXSDKNative::ShakeValue(0, 1.0f), 10);
    EXPECT_EQ(MRXSDKNative::ShakeValue(1, 1.0f), 40);
    EXPECT_EQ(MRXSDKNative::ShakeValue(2, 0.5f), 95);
    Init();
    sdk->Shake(1, 1.0f);
    // The facade passes on the computed value: type 1 at strength 1.0 is 40 in the arithmetic
    // above and 40 in the SDK's call.
    EXPECT_TRUE(Has(DesktopSdkCallLog(), "shake(40)"));

    // The corners are given as left, top, right, bottom with y growing upwards, and the result has
    // y growing downwards. So y is 1920 - 900 = 1020, the width is 500 - 100 = 400 and the height
    // is 900 - 700 = 200.
    MRXSDKManager::NativeRect r = MRXSDKManager::NativeRectFromCorners(100, 900, 500, 700, 1920);
    EXPECT_FLOAT_EQ(r.x, 100);
    EXPECT_FLOAT_EQ(r.y, 1020);
    EXPECT_FLOAT_EQ(r.width, 400);
    EXPECT_FLOAT_EQ(r.height, 200);
}

// One call of each overload is made, and their order matters: the expected list and the line
// indexes further down both follow it.
TEST_F(FacadeTest, EventsAndLevelsReachTheAnalyticsFileInOrder) {
    Init();
    sdk->LogEvent("Click_Luck");
    sdk->LogEvent("Cloth_Unlock", "Cloth_Level", "man_2");
    sdk->LogEvent("Two", "a", "1", "b", "2");
    sdk->LogEvent("Dict", std::map<std::string, std::string>{{"k", "v"}, {"n", "3"}});
    sdk->NotifyGameStart("normal_2");
    EXPECT_TRUE(sdk->NotifyGameEnd("normal_2", true));
    // The integer overload writes the level number as text, so level 3 ends up as
    // "level_end:3:lose".
    EXPECT_TRUE(sdk->NotifyGameEnd(3, false));
    sdk->LogRewardAdBtnShow("End_Coin");
    sdk->LogTrackingEvent(TrackingEventType::GuildEnd);

    // Login stands first although the test never logs it, because Init has already caused it. The
    // nine calls above make up the rest.
    EXPECT_EQ(AnalyticsEventLog(),
              (std::vector<std::string>{"Login", "Click_Luck", "Cloth_Unlock", "Two", "Dict",
                                        "level_start:normal_2", "level_end:normal_2:win", "level_end:3:lose",
                                        "ad_button_show", "tracking:GuildEnd"}));
    EXPECT_TRUE(log->Contains("[MRXSDKNative] NotifyGameEnd _level : normal_2 , _win : True"));
    EXPECT_TRUE(log->Contains("[MRXSDKNative] logEvent : Dict , _eventDic.count : 2"));
    EXPECT_TRUE(log->Contains("[MRXSDKNative] LogTrackingEvent _eventType : GuildEnd"));

    std::ifstream in(AnalyticsFilePath());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0]["source"], "fir");  // the service layer's login event
    EXPECT_EQ(lines[1]["source"], "sdk");
    EXPECT_EQ(lines[2]["params"]["Cloth_Level"], "man_2");
    EXPECT_EQ(lines[4]["params"]["n"], "3");
    EXPECT_EQ(lines[8]["params"]["ad_position"], "End_Coin");
}

TEST_F(FacadeTest, DevicePagesAndDialogsAreOnlyRecorded) {
    Init();
    sdk->Review();
    sdk->OpenPrivacyURL();
    sdk->OpenUserTermURL();
    sdk->OpenMoreGame();
    sdk->OpenUrlByBrowser("https://example.org/x");
    // The list is copied after all the calls, so it holds everything they recorded. The browser
    // address is looked for in the text log instead.
    std::vector<std::string> calls = DesktopSdkCallLog();
    for (const char* c : {"review", "openPrivacy", "openAgreement", "moreGames"})
        EXPECT_TRUE(Has(calls, c)) << c;
    EXPECT_TRUE(log->Contains("[MRXSDKNative] Review"));
    EXPECT_TRUE(log->Contains("[MRXUtils] OpenBrowserUrl : https://example.org/x"));
}

TEST_F(FacadeTest, AJavaCallTheSdkDoesNotKnowFailsLikeOnTheDevice) {
    Init();
    AndroidJavaObject jo =
        AndroidJavaClass("com.mirra.mrx.MRXProxyJava").CallStatic<AndroidJavaObject>("getInstance");
    ASSERT_FALSE(jo.IsNull());
    // A method name the SDK lacks doesn't throw into the caller: the error is logged and the
    // return type's zero value comes back.
    EXPECT_EQ(jo.Call<int>("getConfigLong", std::string("k")), 0);
    EXPECT_FALSE(jo.Call<bool>("isRewardAdReady", 1));  // wrong argument list
    EXPECT_TRUE(log->Contains("AndroidJavaException"));
}

TEST_F(FacadeTest, WithoutTheSdkClassEveryCallIsLoggedAndAnsweredWithTheDefault) {
    ShutdownDesktopSdk();
    // Lines from start-up are dropped, so that the errors counted below come from the three calls
    // alone.
    log->lines.clear();
    EXPECT_FALSE(MRXNativeInterface::Instance().isRewardAdReady());
    // The caller's 4 is lost here too; a failed call answers 0.
    EXPECT_EQ(MRXNativeInterface::Instance().GetConfigInt("IV1_PerM", 4), 0);
    EXPECT_EQ(MRXNativeInterface::Instance().GetChannel(), "");
    size_t errors = 0;
    for (const LogLine& l : log->lines) errors += l.type == LogType::Error;
    // Three calls must leave at least three errors, one for each; a call may log more than one.
    EXPECT_GE(errors, 3u);
}

}  // namespace
