/*
 * Plays rewarded and interstitial ads against the desktop SDK and checks who is called back, how
 * often and on which thread. Begin sets the SDK options, starts the game and the SDK and fills in
 * ads, so it has to come first in each test. An ad is then requested and frames are stepped until
 * its overlay has gone or its callback has come. Outcomes are read from the recorded states, the
 * overlay object, the log and the SDK's status counters.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "data/GameRes.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "publisher/DesktopAdOverlay.h"
#include "publisher/MRXSDKManager.h"
#include "services/AdsHelper.h"
#include "tests/support/ServiceLayerFixture.h"

namespace {

class RewardedAdsTest : public ServiceLayerTest {
protected:
    // The options are set before the game and the SDK start, and 60 frames then pass before the
    // first request. The function returns void because ASSERT_NE needs that; a failed assertion
    // leaves Begin, not the test that called it.
    void Begin(const DesktopSdkOptions& options = {}) {
        ConfigureSdk(options);
        StartGame();
        MRXSDKManager::Instance()->InitSDK(nullptr);
        Step(60);
        ads = AdsHelper::Instance();
        ASSERT_NE(ads, nullptr);
    }
    // The callback writes into the fixture's list through this, so calls that arrive in later
    // frames are kept in order.
    AdCallBack Recorder() {
        return [this](AD_State s) { states.push_back(s); };
    }
    AdsHelper* ads = nullptr;
    std::vector<AD_State> states;
};

TEST_F(RewardedAdsTest, ARewardWatchedToTheEndIsGranted) {
    Begin({.adSeconds = 2.0f});
    // The return value is false although the ad goes on to play and pay; the outcome arrives
    // through the callback.
    EXPECT_FALSE(ads->showGift(3, "End_Coin", Recorder()));
    Step(2);
    GameObject* overlay = GameObject::Find(DesktopAdOverlay::kObjectName);
    ASSERT_NE(overlay, nullptr);
    Text* countdown = GameObject::Find("DesktopAdOverlay/Countdown")->GetComponent<Text>();
    EXPECT_EQ(countdown->text, "2");
    EXPECT_TRUE(states.empty());
    int frames = StepUntil([&] { return !states.empty(); }, 600);
    // Two seconds are about 120 frames; 110 leaves room for the two frames already stepped and for
    // rounding.
    EXPECT_GE(frames, 110);  // about two seconds of frames
    EXPECT_EQ(states, (std::vector<AD_State>{AD_State::AD_REWARD_OK}));
    EXPECT_EQ(GameObject::Find(DesktopAdOverlay::kObjectName), nullptr);
    // Another second of frames would bring out a callback that is paid twice.
    Step(60);
    EXPECT_EQ(states.size(), 1u);
    DesktopSdkStatus status = GetDesktopSdkStatus();
    EXPECT_EQ(status.rewardedShown, 1);
    EXPECT_EQ(status.rewardsPaid, 1);
    EXPECT_EQ(status.showFailures, 0);
}

// The SDK reports from its own thread; the reward, and the events it raises, reach the game on the
// main thread (events are not locked).
TEST_F(RewardedAdsTest, AReportFromTheSdkThreadRaisesEventsOnTheMainThread) {
    Begin({.adSeconds = 1.0f});
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> raisedOn;
    GameRes::OnAddGold.AddListener([&](int, int, float) { raisedOn.push_back(std::this_thread::get_id()); });
    // The callback notes its thread and then adds gold, which makes the listener note its own.
    // That gives two entries, both expected to be the main thread.
    ads->showGift(3, "End_Coin", [&](AD_State s) {
        raisedOn.push_back(std::this_thread::get_id());
        if (s == AD_State::AD_REWARD_OK) GameRes::AddGold(30, "reward", false, 0);
    });
    StepUntil([&] { return raisedOn.size() >= 2; }, 600);
    EXPECT_EQ(raisedOn, (std::vector<std::thread::id>{main, main}));
}

TEST_F(RewardedAdsTest, ARefusedRewardCallsNobody) {
    Begin({.adReward = false, .adSeconds = 1.0f});
    ads->showGift(3, "End_Coin", Recorder());
    // 200 frames are over three seconds, well past the end of the one-second ad, so the empty list
    // means no call and not a late one.
    Step(200);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(log->Contains("isReward : False"));
    EXPECT_EQ(GetDesktopSdkStatus().rewardsPaid, 0);
    EXPECT_TRUE(log->Contains("AndroidRewardADMRXAdCallback onClosed"));
}

TEST_F(RewardedAdsTest, AnAdClosedBeforeItsEndDoesNotPay) {
    Begin({.adSeconds = 5.0f});
    // rewardValue starts as true, so finding false proves that the callback wrote it.
    bool rewardCalled = false, rewardValue = true;
    // Asks the manager directly, since its reward action receives the result as a bool and so can
    // report an unpaid ad.
    MRXSDKManager::Instance()->PlayRewardAd(
        "Skin_Coin",
        [&](bool ok) {
            rewardCalled = true;
            rewardValue = ok;
        },
        nullptr);
    // Half a second into a five-second ad, so the close button ends it early.
    Step(30);
    GameObject* close = GameObject::Find("DesktopAdOverlay/BtnClose");
    ASSERT_NE(close, nullptr);
    close->GetComponent<Button>()->onClick.Invoke();
    Step(5);
    EXPECT_TRUE(rewardCalled);
    EXPECT_FALSE(rewardValue);
    EXPECT_EQ(GameObject::Find(DesktopAdOverlay::kObjectName), nullptr);
}

TEST_F(RewardedAdsTest, WithoutFillTheAdFailsToShow) {
    Begin({.adsFill = false});
    int failed = 0;
    bool rewarded = false;
    MRXSDKManager::Instance()->PlayRewardAd(
        "End_Coin", [&](bool) { rewarded = true; }, [&] { ++failed; });
    Step(30);
    EXPECT_EQ(GameObject::Find(DesktopAdOverlay::kObjectName), nullptr);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(failed, 1);
    // The ad layer asks with no failure action: its caller hears nothing.
    ads->showGift(3, "End_Coin", Recorder());
    Step(30);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(log->Contains("AndroidRewardADMRXAdCallback onShowFail, code : 58"));
    EXPECT_FALSE(MRXSDKManager::Instance()->IsReadyRewardAd());
    // Two failures: the direct request above and the one through showGift, whose callback stayed
    // silent.
    EXPECT_EQ(GetDesktopSdkStatus().showFailures, 2);
    EXPECT_FALSE(GetDesktopSdkStatus().fill);
}

TEST_F(RewardedAdsTest, WithAllAdsOffTheRewardIsImmediate) {
    Begin();
    MRXSDKManager::Instance()->IsNoAllAD = true;
    ads->showGift(3, "End_Coin", Recorder());
    // No frame is stepped after the request, so the reward must come from within showGift itself.
    EXPECT_EQ(states, (std::vector<AD_State>{AD_State::AD_REWARD_OK}));
    EXPECT_EQ(GameObject::Find(DesktopAdOverlay::kObjectName), nullptr);
}

TEST_F(RewardedAdsTest, AnInterstitialPlaysAndThenCallsTheGameBack) {
    Begin({.adSeconds = 1.0f});
    int done = 0;
    MRXSDKManager::Instance()->PlayInterstitialAd(
        "IV_Level_Succ", [&] { ++done; }, IVADType::IV1);
    Step(2);
    EXPECT_NE(GameObject::Find(DesktopAdOverlay::kObjectName), nullptr);
    // The 300-frame limit is about five times the ad's length; if the callback never came, the
    // loop would end and the check below would fail.
    StepUntil([&] { return done > 0; }, 300);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log->Contains("onClosed"));
}

TEST_F(RewardedAdsTest, WithoutFillAnInterstitialFailsAndTheGameGoesOn) {
    Begin({.adsFill = false});
    int done = 0;
    MRXSDKManager::Instance()->PlayInterstitialAd(
        "IV_Level_Fail", [&] { ++done; }, IVADType::IV1);
    Step(30);
    // The same action runs after a failed show as after a finished one, so a game waiting for it
    // is not left hanging.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log->Contains("iv show failed - AdIsNotReady"));
}

}  // namespace
