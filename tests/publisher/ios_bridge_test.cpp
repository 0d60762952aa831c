// The platform ad bridge: every message name feeds its event slot; the small callbacks.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "publisher/MRUniversalFunc.h"
#include "publisher/MRiOSAdManager.h"
#include "tests/support/EngineSdkFixture.h"

namespace {

using IosBridgeTest = EngineSdkTest;

// message -> slot, as the platform SDK and the ad adapter agree.
const std::map<std::string, std::string> kRoutes = {
    {"MRGetUserSource", "onSetUserSourceListener_onSuccess"},
    {"MRInterstitialAdLoad", "onSetInterstitialListener_onAdLoaded"},
    {"MRInterstitialAdLoadFail", "onSetInterstitialListener_onAdFailedToLoad"},
    {"MRInterstitialAdShow", "onSetInterstitialListener_onShowSuccess"},
    {"MRInterstitialAdsShowFail", "onSetInterstitialListener_onShowFailed"},
    {"MRInterstitialAdClose", "onSetInterstitialListener_onAdClosed"},
    {"MRInterstitialAdClick", "onSetInterstitialListener_onClick"},
    {"MRInterstitialAdsEndPlaying", "onSetInterstitialListener_onEndPlaying"},
    {"MRInterstitialAdFailedToPlay", "onSetInterstitialListener_onFailedToPlay"},
    {"MRInterstitialAdsStartPlayVideo", "onSetInterstitialListener_onStartPlayVideo"},
    {"MRVideoAdLoaded", "onSetRewardListener_onRewardedVideoAdLoaded"},
    {"MRVideoAdLoadFail", "onSetRewardListener_onRewardedVideoAdFailedToLoad"},
    {"MRVideoAdPlayStart", "onSetRewardListener_onRewardedVideoStarted"},
    {"MRVideoAdPlayEnd", "onSetRewardListener_onRewardedVideoAdEnd"},
    {"MRVideoAdPlayFail", "onSetRewardListener_onRewardedVideoAdPlayFail"},
    {"MRVideoAdPlayClosed", "onSetRewardListener_onRewardedVideoAdClosed"},
    {"MRVideoAdPlayClicked", "onSetRewardListener_onRewardedVideoClickAd"},
    {"MRVideoAdDidRewardedSuccess", "onSetRewardListener_onRewarded"},
    {"MRBannerAdLoad", "onSetBannerListener_onAdLoaded"},
    {"MRBannerAdLoadFail", "onSetBannerListener_onAdFailedToLoad"},
    {"MRBannerAdDidShow", "onSetBannerListener_onShowSuccess"},
    {"MRBannerAdDidClick", "onSetBannerListener_onClick"},
    {"MRBannerAdDidClickCloseButton", "onSetBannerListener_onAdClosed"},
    {"MRNativeAdLoadFail", "onSetNativeListener_onAdFailedToLoad"},
    {"MRNativeAdLoaded", "onSetNativeListener_onAdLoaded"},
    {"MRNativeAdDidShow", "onSetNativeListener_onShowSuccess"},
    {"MRNativeAdDidClick", "onSetNativeListener_onClick"},
    {"MRNativeBannerAdLoad", "onSetNativeBannerListener_onAdLoaded"},
    {"MRNativeBannerAdLoadFail", "onSetNativeBannerListener_onAdLoadFail"},
};

// Names are gathered in a set, so a name used twice would bring the count below 35. The route
// table has 29 messages, each with a slot of its own, which leaves six slots that no message
// feeds.
TEST_F(IosBridgeTest, TheEventTableHasThirtyFiveSlots) {
    std::set<std::string> names;
    for (const MRUniversalFunc::Slot& s : MRUniversalFunc::Slots()) {
        names.insert(s.name);
        // Comparing the two null checks for inequality is an exclusive or: a slot takes either a
        // plain action or one with a text, never both and never neither.
        EXPECT_NE(s.action == nullptr, s.textAction == nullptr) << s.name;
    }
    EXPECT_EQ(names.size(), 35u);
}

// Every slot gets a recorder, then every message is sent once. A message must hit exactly one
// slot, so a wrong route and a double route both fail.
TEST_F(IosBridgeTest, EveryMessageFeedsItsSlotWithItsText) {
    StartEngine();
    MRiOSAdManager* bridge = MRiOSAdManager::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->gameObject->name, "AdObject");
    // Equal sizes catch a route that the bridge has no message for; the lookup with at() further
    // down catches a message that has no route.
    EXPECT_EQ(bridge->MessageNames().size(), kRoutes.size());

    std::vector<std::pair<std::string, std::string>> hits;  // slot, text
    for (const MRUniversalFunc::Slot& s : MRUniversalFunc::Slots()) {
        std::string name = s.name;
        // The slot table holds pointers to the function objects, so assigning through them
        // replaces the live handlers that start-up may have set. The name is captured by value
        // because the local string ends with each pass of the loop.
        if (s.action) *s.action = [&hits, name] { hits.emplace_back(name, ""); };
        if (s.textAction) *s.textAction = [&hits, name](const std::string& t) { hits.emplace_back(name, t); };
    }
    for (const std::string& message : bridge->MessageNames()) {
        // The list is emptied for each message, so that the single hit expected below belongs to
        // this message.
        hits.clear();
        EXPECT_TRUE(bridge->ReceiveMessage(message, "True"));
        ASSERT_EQ(hits.size(), 1u) << message;
        EXPECT_EQ(hits[0].first, kRoutes.at(message)) << message;
        // Only these two messages hand their text on. For the others the "True" that was sent is
        // dropped, and the recorder notes an empty text.
        const bool takesText = message == "MRGetUserSource" || message == "MRVideoAdPlayClosed";
        EXPECT_EQ(hits[0].second, takesText ? "True" : "") << message;
    }
    // Clearing also drops the recorders, which hold a reference to the local hits list and must
    // not outlive it. The messages sent afterwards still return true: the result says that the
    // name is known, not that somebody listened.
    MRUniversalFunc::Clear();
    // Empty slots: nothing happens.
    for (const std::string& message : bridge->MessageNames())
        EXPECT_TRUE(bridge->ReceiveMessage(message, ""));
}

TEST_F(IosBridgeTest, AnUnknownMessageIsLoggedAndDropped) {
    StartEngine();
    int hits = 0;
    MRUniversalFunc::onSetInterstitialListener_onAdLoaded = [&] { ++hits; };
    // The name is a known one, "MRInterstitialAdLoad", with "ed" added. Matching by prefix would
    // wrongly feed the slot counted here, so names must match in full.
    EXPECT_FALSE(MRiOSAdManager::Instance()->ReceiveMessage("MRInterstitialAdLoaded", ""));
    EXPECT_FALSE(MRiOSAdManager::Instance()->ReceiveMessage(std::string(5000, 'x'), ""));
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(log->Contains("[MRiOSAdManager] unknown message \"MRInterstitialAdLoaded\" dropped"));
    // The quotes on both sides of the 64 letters prove that the 5000-letter name was cut to 64
    // before it was logged, so a huge name can't flood the log.
    EXPECT_TRUE(log->Contains("\"" + std::string(64, 'x') + "\" dropped"));
}

// The callbacks are called directly here, without going through ReceiveMessage, and each is tried
// with and without a listener.
TEST_F(IosBridgeTest, TheSmallCallbacks) {
    StartEngine();
    MRiOSAdManager* bridge = MRiOSAdManager::Instance();
    bridge->onUserSource("0");  // nobody asked: nothing
    std::vector<bool> sources;
    bridge->GetUserSource([&](bool organic) { sources.push_back(organic); });
    // Only the exact text "0" means organic. "00" gives false, so the text is compared and not
    // read as a number. The callback stays registered after its first answer, which is why four
    // calls give four results.
    for (const char* text : {"0", "1", "", "00"}) bridge->onUserSource(text);
    EXPECT_EQ(sources, (std::vector<bool>{true, false, false, false}));
    int anti = 0;
    // Raising the event with no listener must do nothing.
    MRiOSAdManager::antiSuccessHandle();
    // The returned id is the only handle for taking this listener off again, so it has to be kept.
    int id = bridge->onAntiSuccessHander.AddListener([&] { ++anti; });
    MRiOSAdManager::antiSuccessHandle();
    bridge->AntiSuccessCallback();
    bridge->onAntiSuccessHander.RemoveListener(id);
    MRiOSAdManager::antiSuccessHandle();
    // Of the four calls, the first comes before the listener is added and the last after it is
    // removed. The two between them count, one by each route to the event.
    EXPECT_EQ(anti, 2);
    EXPECT_FALSE(bridge->IsReadyinterstitial(""));
    EXPECT_FALSE(bridge->IsReadyVideo(""));
    EXPECT_FALSE(bridge->IsReadNative(""));
    EXPECT_FALSE(bridge->IsReadyBannerWithUnitId(""));
    EXPECT_FALSE(bridge->IsReadyNativeBannerWithUnitId(""));
}

}  // namespace
