// The engine side's ad manager, adapter and desktop ad target: loads and their retry budgets, no
// network, ad removal, ad analytics, focus, the automatic timer held during an ad, native ads.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/DesktopAdOverlay.h"
#include "publisher/DesktopAdTarget.h"
#include "publisher/MRUniversalFunc.h"
#include "publisher/MRXUtils.h"
#include "publisher/MRiOSAdManager.h"
#include "publisher/MirraAdManager.h"
#include "publisher/MirraSDKAdapter.h"
#include "publisher/NativeAd.h"
#include "publisher/TimerCounter.h"
#include "services/AdsHelper.h"
#include "tests/support/EngineSdkFixture.h"

namespace {

using S = AnalyticsService;

// Entries are compared whole, so a call logged with arguments is counted only under its full text:
// "ShowNative(10,20,300,200)" matches, a bare "ShowNative" would not. The current target is
// dereferenced, so a test that has set it to null must not call this.
int Calls(const std::string& name) {
    std::vector<std::string> calls = DesktopAdTarget::Current()->CallLog();
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

// The ad manager's own events, in order.
std::vector<std::string> AdEvents() {
    // Works as a filter over the Umeng records: level events and others fall out, the order stays.
    // The tests compare the result as an exact list, so a new ad event has to be added here before
    // they can see it.
    static const std::set<std::string> kAd = {"ad_button_click",    "isready_rv_success",
                                              "isready_rv_failure", "isready_iv_success",
                                              "isready_iv_failure", "Iv_Show",
                                              "iv_ad_show_failed",  "Rv_Show",
                                              "rv_ad_show_fail",    "ivrv_ad_show"};
    std::vector<std::string> out;
    for (const std::string& e : SinkEvents(S::Umeng))
        if (kAd.count(e)) out.push_back(e);
    return out;
}

class AdManagerTest : public EngineSdkTest {
protected:
    // Returns null when no overlay object exists, which the tests read as "no ad on screen".
    // Declaring this overload hides the base fixture's two-argument Overlay, which takes the
    // settings; the using declaration below makes both callable.
    DesktopAdOverlay* Overlay() {
        GameObject* go = GameObject::Find(DesktopAdOverlay::kObjectName);
        return go ? go->GetComponent<DesktopAdOverlay>() : nullptr;
    }
    using EngineSdkTest::Overlay;
};

// Without fill there are 4 load calls of each kind: the first attempt and three retries. Offline
// there are none, because the manager does not ask the target at all when the network is
// unreachable.
TEST_F(AdManagerTest, LoadsFollowFillAndNetworkWithABudgetOfThreeRetries) {
    struct Case {
        const char* name;
        bool fill, offline;
        int videoLoads, interstitialLoads;
        const char* line;
    };
    // The third column pair is the expected number of load calls; the text is a log line that
    // shows which branch was taken. The "no fill" line shows the retry counter having run down to
    // 0.
    const Case cases[] = {
        {"fill", true, false, 1, 1, "加载插屏广告成功"},
        {"no fill", false, false, 4, 4, "Mirra: ReLoadVideo, times : 0"},
        {"offline", true, true, 0, 0, "Mirra: Don't load interstitial for NetworkReachability.NotReachable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's engine has to stop before the new settings are written, and the
        // settings have to be in place before the engine starts and begins loading.
        StopGame();
        Overlay("", "{}");
        StartEngine({.adsFill = c.fill, .offline = c.offline});
        Step(300);  // the video at once, the interstitial 2 s later
        EXPECT_EQ(Calls("LoadVideo"), c.videoLoads);
        EXPECT_EQ(Calls("Loadinterstitial"), c.interstitialLoads);
        EXPECT_TRUE(log->Contains(c.line));
        MirraAdManager* ads = MirraAdManager::Instance();
        // The counter reads 3 after each row, also after "no fill" logged it at 0, so a spent
        // budget does not stay spent.
        EXPECT_EQ(ads->m_videoRetryTimes, 3);
        EXPECT_EQ(ads->m_intersRetryTimes, 3);
        EXPECT_EQ(sdk->IsReadyRewardAd(), c.fill && !c.offline);
        EXPECT_EQ(sdk->IsReadyInterstitialAd(), c.fill && !c.offline);
    }
}

TEST_F(AdManagerTest, ARewardedVideoPlaysPausesTheGameAndTheAutoTimerAndPays) {
    Overlay(R"({"rewardedSeconds": 1})", "{}");
    StartEngine();
    std::vector<bool> focus;
    sdk->SetGameFocusListener([&](bool f) { focus.push_back(f); });
    // The automatic timer has to be running before the ad, otherwise the check that the ad stops
    // it would hold without proving anything.
    MRXUtils::ActiveAutoIV(true);
    Step(30);
    int granted = 0;
    // The callback adds 1 for a reward and 100 for a refusal, so a total of 1 means exactly one
    // paid callback; a refusal would read 100 and a double payment in one frame 2.
    sdk->PlayRewardAd(
        "End_Coin", [&](bool ok) { granted += ok ? 1 : 100; }, nullptr);
    ASSERT_NE(Overlay(), nullptr);
    Step(2);
    // Showing the ad reports loss of focus once, and the close adds the matching true. The whole
    // list is compared, so a repeated notification fails as well.
    EXPECT_EQ(focus, std::vector<bool>{false});
    EXPECT_FALSE(AutoIntersititialManager::Instance()->t->IsRunning());
    StepUntil([&] { return granted != 0; }, 300);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(AutoIntersititialManager::Instance()->t->IsRunning());
    EXPECT_EQ(Calls("LoadVideo"), 2);  // the next one is loaded at the close
    // The click is recorded before readiness is checked, then come the show event and the event
    // shared by both ad kinds.
    EXPECT_EQ(AdEvents(),
              (std::vector<std::string>{"ad_button_click", "isready_rv_success", "Rv_Show", "ivrv_ad_show"}));
    for (const SinkRecord& r : ReadSink(S::Umeng))
        if (r.event == "Rv_Show") EXPECT_EQ(r.params.at("AD"), "End_Coin");
    EXPECT_EQ(PlayerPrefs::GetInt("Mirra_VideoShowCount", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Mirra_Has24UploadToConversionValue", 0), 1);
}

// Both ways of earning nothing must end the same: one call of the failure callback and no reward.
// A caller waiting for either answer can therefore rely on getting one.
TEST_F(AdManagerTest, ARewardedVideoClosedEarlyOrRefusedPaysNothing) {
    for (bool closeEarly : {true, false}) {
        SCOPED_TRACE(closeEarly ? "closed early" : "watched, no reward");
        StopGame();
        Overlay(R"({"rewardedSeconds": 1})", "{}");
        // A set adReward of false refuses the reward although the video runs to its end. In the
        // early-close round it stays unset, so the missing reward comes from the close itself.
        StartEngine({.adReward = !closeEarly ? std::optional<bool>(false) : std::nullopt});
        Step(30);
        bool rewarded = false;
        int failed = 0;
        sdk->PlayRewardAd(
            "End_Coin", [&](bool ok) { rewarded = ok; }, [&] { ++failed; });
        ASSERT_NE(Overlay(), nullptr);
        // Closed before a single Step, so none of the one second of video has been played.
        if (closeEarly) Overlay()->Close();
        StepUntil([&] { return failed > 0; }, 300);
        EXPECT_FALSE(rewarded);
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(log->Contains("[MirraSDKAdapter]: reward ad close, isReward : False"));
        EXPECT_TRUE(log->Contains("RV not get reward"));
    }
}

TEST_F(AdManagerTest, AnInterstitialShowsAfterItsFirstReachAndReportsItself) {
    Overlay(R"({"interstitialSeconds": 1})", "{}");
    StartEngine();
    // Five seconds at 60 steps a second, enough for the interstitial, whose load starts 2 s after
    // the video's. An unready ad would make the second call below fail.
    Step(300);
    int done = 0;
    sdk->PlayInterstitialAd(
        "IV_Level_Succ", [&] { ++done; }, IVADType::IV1);
    EXPECT_EQ(done, 1);  // the first reach shows nothing
    EXPECT_EQ(Overlay(), nullptr);
    // The second reach shows the ad, and its callback waits for the close: done stays at 1 until
    // the overlay has run its second.
    sdk->PlayInterstitialAd(
        "IV_Level_Succ", [&] { ++done; }, IVADType::IV1);
    ASSERT_NE(Overlay(), nullptr);
    StepUntil([&] { return done == 2; }, 300);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(log->Contains("close iv"));
    EXPECT_EQ(AutoIntersititialManager::Instance()->InterstitialShowCount, 1);
    // One readiness event for two calls: the skipped first reach leaves no trace in the analytics,
    // and neither does it raise the show count above.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"isready_iv_success", "Iv_Show", "ivrv_ad_show"}));
    for (const SinkRecord& r : ReadSink(S::Umeng))
        if (r.event == "Iv_Show") EXPECT_EQ(r.params.at("AD"), "IV_Level_Succ");
    EXPECT_EQ(PlayerPrefs::GetInt("Mirra_IntersitialShowCount", 0), 1);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AdManagerTest, WithoutAReadyInterstitialTheGameGoesOnAtOnce) {
    // With IV1_PreTimesN at 0 the first reach already tries to show. Under the default it would be
    // skipped, and the callback would run without readiness ever being looked at.
    Overlay("", R"({"IV1_PreTimesN": 0})");
    StartEngine({.adsFill = false});
    Step(300);
    int done = 0;
    sdk->PlayInterstitialAd(
        "IV_Level_Fail", [&] { ++done; }, IVADType::IV1);
    // No Step lies between the call and this check, so the callback must run inside
    // PlayInterstitialAd; the game never waits for an ad that is not there.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log->Contains("iv show fail"));
    EXPECT_EQ(AdEvents(), std::vector<std::string>{"isready_iv_failure"});
    EXPECT_EQ(Calls("Loadinterstitial"), 5);  // the four of the start, and one more
}

TEST_F(AdManagerTest, RemovedAdsStopInterstitialsAndNativeAdsButNotRewardedVideos) {
    Overlay(R"({"rewardedSeconds": 1, "nativeReady": true})", R"({"IV1_PreTimesN": 0})");
    StartEngine();
    // Ads are removed after the start but before the loading time, so the refusals below come from
    // the removal and not from a missing fill.
    AdsHelper::setStartTimeNoAds();
    Step(300);
    int done = 0;
    // Goes to the manager directly to see the status itself; the sum grows on FAIL alone, so 1
    // means one immediate FAIL.
    MirraAdManager::Instance()->ShowInterstitial(
        [&](MirraIntersitialStatus s) { done += s == MirraIntersitialStatus::FAIL; }, "IV_Level_Succ");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(MirraAdManager::Instance()->ShowNative(10, 20, 300, 200, "NA_LevelSucc"));
    // The refusal happens in the manager: the target never receives the call.
    EXPECT_EQ(Calls("ShowNative(10,20,300,200)"), 0);
    bool rewarded = false;
    sdk->PlayRewardAd(
        "End_Coin", [&](bool ok) { rewarded = ok; }, nullptr);
    StepUntil([&] { return rewarded; }, 300);
    EXPECT_TRUE(rewarded);
}

TEST_F(AdManagerTest, ANativeAdShowsWhenReadyAndItsSizeIsKeptOnce) {
    Overlay(R"({"nativeReady": true})", "{}");
    StartEngine();
    MirraAdManager* ads = MirraAdManager::Instance();
    EXPECT_TRUE(ads->ShowNative(10, 20, 300, 200, "NA_LevelSucc"));
    EXPECT_EQ(Calls("ShowNative(10,20,300,200)"), 1);
    // The first size wins. The second call with 1 x 1 changes neither the stored text "300" nor
    // the height of 200 in memory.
    ads->SetNativeBoundsFist(300, 200);
    ads->SetNativeBoundsFist(1, 1);
    EXPECT_EQ(PlayerPrefs::GetString("Mirra_NativeWidthSaved", ""), "300");
    EXPECT_FLOAT_EQ(ads->NativeHeight, 200);
    sdkOptions.engineSide = true;
    RestartGame();
    MRXSDKManager::Instance()->InitSDK(nullptr);
    // A new run has not been given any bounds, so 300 can come only from the stored text.
    EXPECT_FLOAT_EQ(MirraAdManager::Instance()->NativeWidth, 300);
    // A stored size that is none reads as 0, and is said once.
    PlayerPrefs::SetString("Mirra_NativeWidthSaved", "1e30");
    // Two kinds of bad value: "1e30" parses as a number but is no usable size, "tall" is no
    // number. Each dimension falls back to 0 by itself.
    PlayerPrefs::SetString("Mirra_NativeHeightSaved", "tall");
    RestartGame();
    MRXSDKManager::Instance()->InitSDK(nullptr);
    EXPECT_FLOAT_EQ(MirraAdManager::Instance()->NativeWidth, 0);
    EXPECT_FLOAT_EQ(MirraAdManager::Instance()->NativeHeight, 0);
    EXPECT_TRUE(log->Contains("[MirraAdManager] stored NativeHeightSaved \"tall\" is not a size; using 0"));
}

TEST_F(AdManagerTest, TheAdCountMilestoneIsSentOnceInsideTheWindow) {
    Overlay(R"({"rewardedSeconds": 0.2})", R"({"NewUserAdsCount": 2})");
    StartEngine();
    MirraAdManager* ads = MirraAdManager::Instance();
    // Calls with true and with false count towards the same threshold of 2. The result says that
    // the threshold is reached, so the third call still returns true although the event was sent
    // at the second.
    EXPECT_FALSE(ads->IncreateVideoAndIntersitialShowCount(true));
    EXPECT_TRUE(ads->IncreateVideoAndIntersitialShowCount(false));
    EXPECT_TRUE(ads->IncreateVideoAndIntersitialShowCount(true));
    EXPECT_EQ(CountEvent(S::Tenjin, "new_user_ads_count"), 1);
    EXPECT_TRUE(log->Contains("看视频广告达到2次，上报tenjin. "));
}

// The adapter's event handling, fed through the platform bridge's messages.
TEST_F(AdManagerTest, TheAdapterTurnsBridgeEventsIntoStatuses) {
    Overlay("", "{}");
    StartEngine();
    MirraSDKAdapter adapter;
    // A separate adapter, fed by hand; Init comes before the first message so that it is listening
    // when the bridge speaks.
    adapter.Init();
    MRiOSAdManager* bridge = MRiOSAdManager::Instance();
    struct Case {
        const char* text;
        std::vector<MirraVideoStatus> statuses;
    };
    // CLOSE comes before the verdict, and the text is compared with its case: "True" pays, "true"
    // counts as a cancel.
    for (const Case& c : {Case{"True", {MirraVideoStatus::CLOSE, MirraVideoStatus::SUCCESS}},
                          Case{"False", {MirraVideoStatus::CLOSE, MirraVideoStatus::CANCEL}},
                          Case{"true", {MirraVideoStatus::CLOSE, MirraVideoStatus::CANCEL}}}) {
        std::vector<MirraVideoStatus> got;
        adapter.m_videoShowCallback = [&](MirraVideoStatus s) { got.push_back(s); };
        bridge->ReceiveMessage("MRVideoAdPlayClosed", c.text);
        EXPECT_EQ(got, c.statuses) << c.text;
    }
    // A banner that reports loaded before anyone asked is only marked loaded.
    EXPECT_FALSE(adapter.IsReadyBanner());
    bridge->ReceiveMessage("MRBannerAdLoad", "");
    EXPECT_TRUE(adapter.IsReadyBanner());
    std::vector<bool> loads;
    adapter.LoadBanner([&](bool ok) { loads.push_back(ok); });
    bridge->ReceiveMessage("MRNativeBannerAdLoadFail", "");
    // The loaded message sent before the request does not answer it; the list holds just the
    // failure that followed.
    EXPECT_EQ(loads, std::vector<bool>{false});
}

TEST_F(AdManagerTest, WithoutTheDesktopTargetTheAndroidTargetNeverHasAnAd) {
    Overlay("", "{}");
    StartEngine();
    // The target is cleared before the new adapter's Init, which then has to settle for the
    // Android one.
    DesktopAdTarget::SetCurrent(nullptr);
    MirraSDKAdapter adapter;
    adapter.Init();
    EXPECT_FALSE(adapter.IsReadyVideo());
    EXPECT_FALSE(adapter.IsReadyIntersitial());
    EXPECT_FALSE(adapter.IsReadyNative());
    bool loaded = false;
    adapter.LoadVideo([&](bool) { loaded = true; });
    Step(60);
    // The load callback stays silent for a full second; it does not even report false.
    EXPECT_FALSE(loaded);
    EXPECT_NE(GameObject::Find("AdObject"), nullptr);
}

TEST_F(AdManagerTest, ANativePlaceholderIsMeasuredOnce) {
    Overlay(R"({"nativeReady": true})", "{}");
    StartEngine();
    RectTransform* canvas = RectTransform::CreateObject("Canvas");
    canvas->gameObject->AddComponent<Canvas>();
    auto slot = [&](const char* name, Vector2 min, Vector2 max, bool horizontal) {
        RectTransform* rt = RectTransform::CreateObject(name, canvas->transform);
        rt->SetAnchors(min, max);
        // A zero size delta makes the rectangle exactly its anchor fraction of the canvas, so the
        // expected pixels follow from the anchors.
        rt->SetSizeDelta({0, 0});
        NativeAd* ad = rt->gameObject->AddComponent<NativeAd>();
        ad->horizontal = horizontal;
        return ad;
    };
    // The measurement is shared by all NativeAd components, so one left by an earlier test would
    // be returned here; the reset at the end protects later tests in the same way.
    NativeAd::ResetMeasurement();
    NativeAd* wide = slot("Wide", {0.1f, 0.5f}, {0.9f, 0.6f}, true);
    EXPECT_EQ(NativeAd::Instance(), wide);
    // On the 540 x 960 screen: 432 x 96 px with its centre at y 528, so a horizontal ad 115.2 wide,
    // centred in the placeholder.
    ASSERT_EQ(Screen::height(), 960);
    EXPECT_FLOAT_EQ(wide->GetHeight(), 96);
    EXPECT_FLOAT_EQ(wide->GetWidth(), 115.2f);
    // The placeholder starts at 0.1 * 540 = 54, and half of the unused width is 158.4, which gives
    // 212.4.
    EXPECT_FLOAT_EQ(wide->GetX(), 54 + (432 - 115.2f) / 2);
    // Y counts from the top of the screen: the upper edge is 528 + 48 = 576 above the bottom, so
    // 960 - 576 = 384.
    EXPECT_FLOAT_EQ(wide->GetY(), 960 - (48 + 528));
    // A later placeholder reuses the first measurement.
    NativeAd* other = slot("Other", {0, 0}, {1, 1}, false);
    EXPECT_FLOAT_EQ(other->GetWidth(), 115.2f);
    NativeAd::ResetMeasurement();
    // After the reset the full-screen placeholder is measured itself; not being horizontal, it
    // keeps its whole width of 540.
    EXPECT_FLOAT_EQ(other->GetWidth(), 540);
    EXPECT_FLOAT_EQ(other->GetHeight(), 960);
    NativeAd::ResetMeasurement();
}

}  // namespace
