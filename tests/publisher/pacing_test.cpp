// Interstitial pacing on the engine side: first N reaches, every M-th reach, the shared minimum
// interval; the automatic interstitial and its timer.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/DesktopAdTarget.h"
#include "publisher/MRXUtils.h"
#include "publisher/MirraInterstitialTimer.h"
#include "publisher/TimerCounter.h"
#include "tests/support/EngineSdkFixture.h"

namespace {

struct Reach {
    IVADType type;
    float secondsSinceClose;
    bool shown;
};

class PacingTest : public EngineSdkTest {
protected:
    // Seconds of game time.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    MirraInterstitialTimer* timer() { return MirraInterstitialTimer::Instance(); }

    // Each row: a reach, how long after the last ad closed it comes, and whether it may show.
    void Play(const std::vector<Reach>& reaches) {
        int i = 0;
        for (const Reach& r : reaches) {
            ++i;
            timer()->StartTimer();
            Wait(r.secondsSinceClose);
            EXPECT_EQ(timer()->CanShow(r.type, false), r.shown) << "reach " << i;
        }
    }
};

TEST_F(PacingTest, TheThreeRulesOverASequenceOfReachesWithTheShippedDefaults) {
    Overlay("", "{}");
    StartEngine();
    // IV2: nothing on the first reach, the second shows (first show), then every second reach; a
    // reach too soon after an ad spends its count. IV1 shows at every reach after the first.
    Play({{IVADType::IV2, 4, false},
          {IVADType::IV2, 4, true},
          {IVADType::IV2, 4, false},
          {IVADType::IV2, 4, true},
          {IVADType::IV2, 4, false},
          {IVADType::IV2, 1, false},  // count reached, but too soon: spent all the same
          {IVADType::IV2, 4, false},
          {IVADType::IV2, 4, true},
          {IVADType::IV1, 4, false},
          {IVADType::IV1, 4, true},
          {IVADType::IV1, 2.9f, false},
          {IVADType::IV1, 3.1f, true},
          {IVADType::MAX, 100, false}});
    EXPECT_EQ(PlayerPrefs::GetInt("Mirra_IV2ReachTimes", 0), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("Mirra_IV1ReachTimes", 0), 4);
    EXPECT_TRUE(log->Contains("[MirraInterstitialTimer]插屏，IV2, 触达次数不够。当前已触达插屏点次数：0"));
    EXPECT_TRUE(log->Contains("[MirraInterstitialTimer] Check 「2次插屏间隔次数」 条件是否满足：False"));
}

TEST_F(PacingTest, RemoteThresholdsChangeTheRules) {
    // No reaches to wait for, every reach counts, a longer interval.
    Overlay("",
            R"({"IV1_PreTimesN": 0, "IV1_PerM": 0, "IV1_MinTimeL": 10, "IV2_PreTimesN": 2, "IV2_PerM": 3})");
    StartEngine();
    Play({{IVADType::IV1, 11, true},
          {IVADType::IV1, 11, true},
          {IVADType::IV1, 9, false},
          {IVADType::IV2, 11, false},
          {IVADType::IV2, 11, false},
          {IVADType::IV2, 4, true},
          {IVADType::IV2, 4, false},
          {IVADType::IV2, 4, false},
          {IVADType::IV2, 4, true}});
}

TEST_F(PacingTest, ExactlyTheMinimumIntervalIsNotEnough) {
    Overlay("", R"({"IV1_PreTimesN": 0, "IV1_MinTimeL": 0})");
    StartEngine();
    timer()->StartTimer();
    EXPECT_FALSE(timer()->CanShow(IVADType::IV1, false));  // 0 s after the close, minimum 0
    Step(1);
    EXPECT_TRUE(timer()->CanShow(IVADType::IV1, false));
}

TEST_F(PacingTest, ACheckOnlyLeavesTheCountersButSpendsTheReachAndTheFirstShow) {
    Overlay("", "{}");
    StartEngine();
    MirraInterstitialTimer* t = timer();
    Wait(4);
    EXPECT_FALSE(MRXUtils::WillPlayInterstitial(false));  // first reach
    Step(300);                                            // the interstitial has loaded by now
    EXPECT_TRUE(MRXUtils::WillPlayInterstitial(false));   // first show after rule 1
    EXPECT_EQ(PlayerPrefs::GetInt("Mirra_HasFirstShowIV2", 0), 1);
    EXPECT_FALSE(t->CanShow(IVADType::IV2, true));  // count 1 < 2, not kept
    EXPECT_EQ(t->IV2Times, 0);
    EXPECT_FALSE(t->CanShow(IVADType::IV2, false));
    EXPECT_EQ(t->IV2Times, 1);
    EXPECT_TRUE(MRXUtils::WillPlayInterstitial(false));
    EXPECT_EQ(t->IV2Times, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Mirra_IV2ReachTimes", 0), 5);
}

TEST_F(PacingTest, WithoutAReadyInterstitialNothingWillPlay) {
    Overlay("", R"({"IV1_PreTimesN": 0})");
    StartEngine({.adsFill = false});
    Wait(5);
    EXPECT_FALSE(MRXUtils::WillPlayInterstitial(true));
}

TEST_F(PacingTest, AClosedRewardedVideoRestartsTheInterstitialInterval) {
    Overlay(R"({"rewardedSeconds": 1})", R"({"IV1_PreTimesN": 0})");
    StartEngine();
    Wait(5);
    bool rewarded = false;
    sdk->PlayRewardAd(
        "End_Coin", [&](bool ok) { rewarded = ok; }, nullptr);
    StepUntil([&] { return rewarded; }, 600);
    ASSERT_TRUE(rewarded);
    Step(2);
    EXPECT_FALSE(timer()->CanShow(IVADType::IV1, false));
    Wait(3.1f);
    EXPECT_TRUE(timer()->CanShow(IVADType::IV1, false));
}

TEST_F(PacingTest, TheAutomaticInterstitialSwitchedOffStopsAfterTenTicks) {
    Overlay("", "{}");
    StartEngine();
    AutoIntersititialManager* a = AutoIntersititialManager::Instance();
    ASSERT_NE(a->t, nullptr);
    EXPECT_FALSE(a->t->IsRunning());
    MRXUtils::ActiveAutoIV(true);
    EXPECT_TRUE(a->t->IsRunning());
    Wait(29.9f);
    EXPECT_EQ(log->Count("Check auto iv :0"), 9u);
    Wait(10);
    EXPECT_EQ(log->Count("Check auto iv :0"), 10u);
    EXPECT_FALSE(a->t->IsRunning());
    EXPECT_EQ(CountEvent(AnalyticsService::Umeng, "Autoiv"), 1);
    for (const SinkRecord& r : ReadSink(AnalyticsService::Umeng))
        if (r.event == "Autoiv") EXPECT_EQ(r.params.at("AD"), "0_1_30");
    EXPECT_EQ(PlayerPrefs::GetInt("Mirra_hasUploadEvent", 0), 10000);
}

TEST_F(PacingTest, TheAutomaticInterstitialSwitchedOnShowsThroughThePacingRules) {
    Overlay(R"({"interstitialSeconds": 1})",
            R"({"Auto_Show_IVSwitch_OnlineParam": 1, "Auto_Show_IV_Counts_OnlineParam": 0,
                "Auto_Show_IV_MinTime_OnlineParam": 5})");
    StartEngine();
    AutoIntersititialManager* a = AutoIntersititialManager::Instance();
    MRXUtils::ActiveAutoIV(true);
    // The tick at 6 s is the first past the 5 s minimum: the first reach of the point shows nothing,
    // and the timer goes on.
    Wait(6.1f);
    EXPECT_TRUE(log->Contains("time too short, can't show iv"));
    EXPECT_EQ(GameObject::Find("DesktopAdOverlay"), nullptr);
    EXPECT_TRUE(a->t->IsRunning());
    Wait(3);  // the tick at 9 s
    EXPECT_EQ(DesktopAdTarget::Current()->counters().interstitialsShown, 1);
    ASSERT_NE(GameObject::Find("DesktopAdOverlay"), nullptr);
    Step(2);
    EXPECT_FALSE(a->t->IsRunning());  // held while the ad is up
    Wait(2);
    EXPECT_EQ(GameObject::Find("DesktopAdOverlay"), nullptr);
    EXPECT_EQ(a->InterstitialShowCount, 1);
    EXPECT_TRUE(a->t->IsRunning());
    EXPECT_EQ(log->Count("Check auto iv"), 0u);
}

TEST_F(PacingTest, TimerCounterCountsPausesAndStops) {
    Overlay("", "{}");
    StartEngine();
    GameObject* go = GameObject::Create("Timer");
    TimerCounter* t = go->AddComponent<TimerCounter>();
    int fired = 0;
    t->StartTimer([&] { ++fired; }, 1.0f, 3, false);
    Step(61);
    EXPECT_EQ(fired, 1);
    t->PauseTimer(true);
    Step(120);
    EXPECT_EQ(fired, 1);
    t->PauseTimer(false);
    Step(125);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(t->IsRunning());
    Time::SetTimeScale(0);
    t->StartTimer([&] { ++fired; }, 0.5f, 1, true);  // real time runs while the game is stopped
    Step(31);
    EXPECT_EQ(fired, 4);
    Time::SetTimeScale(1);
    t->StartTimer([&] { ++fired; }, 0, 5, false);  // a period of 0 expires at once, once
    EXPECT_EQ(fired, 5);
    Step(10);
    EXPECT_EQ(fired, 5);
    t->StartTimer([&] { ++fired; }, 1, 5, false);
    t->CancelTimer();
    Step(120);
    EXPECT_EQ(fired, 5);
}

}  // namespace
