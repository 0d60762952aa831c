/*
 * Drives SDK reports through JavaRuntime::InvokeProxy and checks that they reach the static slots
 * of MRXSDKCallback on the main thread. A report waits in Loom's queue until Step advances a
 * frame, so a test fills the slots, invokes the proxies, steps, and only then looks at the
 * results. The slot lambdas write to locals of the test without a lock, which works because they
 * run inside Step. The later tests cover replaced ad callbacks, delayed actions on the game clock
 * and the limit on background threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/android/JavaRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "publisher/AndroidCallbackProxies.h"
#include "publisher/Loom.h"
#include "publisher/MRXSDKCallback.h"
#include "publisher/MRXSDKManager.h"
#include "tests/support/ServiceLayerFixture.h"

namespace {

class CallbacksTest : public ServiceLayerTest {
protected:
    // The game has to be up before Loom is initialised. The thread that runs SetUp also calls
    // Step, so its id is the one callbacks are compared with.
    void SetUp() override {
        ServiceLayerTest::SetUp();
        StartGame();
        Loom::Initialize();
        mainThread = std::this_thread::get_id();
    }

    std::thread::id mainThread;
};

TEST_F(CallbacksTest, ReportsFromAnotherThreadRunOnTheMainThreadInOrderAtTheNextFrame) {
    auto reward = std::make_shared<AndroidRewardADMRXAdCallback>();
    auto inter = std::make_shared<AndroidInterADMRXAdCallback>();
    std::vector<std::string> seen;
    // Atomic, unlike seen, so that callbacks wrongly run on the SDK thread are still counted
    // correctly.
    std::atomic<int> offMain{0};
    MRXSDKCallback::mRewardCallback = [&](bool isReward) {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        seen.push_back(isReward ? "reward:yes" : "reward:no");
    };
    MRXSDKCallback::mInterAdCallback = [&] {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        seen.push_back("inter");
    };

    constexpr int kRounds = 200;
    std::thread sdkThread([&] {
        for (int i = 0; i < kRounds; ++i) {
            // Even rounds report a reward and odd rounds do not. Round 1 therefore produces the
            // "code : 1 , isReward : False" log line checked at the end.
            JavaRuntime::InvokeProxy(reward, "onReward", {std::string("m"), i, i % 2 == 0});
            JavaRuntime::InvokeProxy(inter, "onClosed", {});
        }
    });
    // Joining first means all 400 reports are queued before the frame, so a single Step has to
    // drain the whole queue.
    sdkThread.join();
    EXPECT_TRUE(seen.empty());  // nothing runs before the frame
    Step(1);

    ASSERT_EQ(seen.size(), 2u * kRounds);
    for (int i = 0; i < kRounds; ++i) {
        // Each round adds two entries, the reward at 2i and the interstitial at 2i + 1. Round 3
        // fills seen[6] with "reward:no" and seen[7] with "inter".
        EXPECT_EQ(seen[2 * i], i % 2 == 0 ? "reward:yes" : "reward:no") << i;
        EXPECT_EQ(seen[2 * i + 1], "inter") << i;
    }
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_TRUE(log->Contains("onReward, msg : m , code : 1 , isReward : False"));
}

TEST_F(CallbacksTest, ReportsRacingTheFrameLoopAreAllDeliveredOnce) {
    auto proxy = std::make_shared<AndroidProxyCallback>();
    int calls = 0;
    MRXSDKCallback::mInitCallback = [&] { ++calls; };
    std::atomic<bool> done{false};
    std::thread sdkThread([&] {
        for (int i = 0; i < 500; ++i) {
            // Success and failure both end in mInitCallback, so the alternating reports still add
            // up to one count of 500.
            JavaRuntime::InvokeProxy(proxy, i % 2 ? "onInitFail" : "onInitSuccess", {});
            // The short pauses spread the reports over several frames, so that queuing overlaps
            // with draining.
            if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        done = true;
    });
    while (!done) Step(1);
    sdkThread.join();
    // The loop's last frame may have drained the queue just before the final reports were added.
    // This extra frame delivers them; without it the count could fall short of 500.
    Step(1);
    EXPECT_EQ(calls, 500);
}

TEST_F(CallbacksTest, EachProxyMethodLogsAndCallsItsSlot) {
    auto app = std::make_shared<AndroidProxyCallback>();
    auto inter = std::make_shared<AndroidInterADMRXAdCallback>();
    auto reward = std::make_shared<AndroidRewardADMRXAdCallback>();
    auto banner = std::make_shared<AndroidBannerADMRXAdCallback>();
    std::vector<std::string> seen;
    MRXSDKCallback::mInitCallback = [&] { seen.push_back("init"); };
    MRXSDKCallback::mGameFocusCallback = [&](bool f) { seen.push_back(f ? "focus" : "blur"); };
    MRXSDKCallback::mInterAdCallback = [&] { seen.push_back("inter"); };
    MRXSDKCallback::mRewardShowFailedCallback = [&] { seen.push_back("reward-failed"); };
    MRXSDKCallback::mRewardCallback = [&](bool) { seen.push_back("reward"); };

    JavaRuntime::InvokeProxy(app, "onInitSuccess", {});
    JavaRuntime::InvokeProxy(app, "onInitFail", {});
    JavaRuntime::InvokeProxy(app, "onPause", {});
    JavaRuntime::InvokeProxy(app, "resumeGame", {});
    // The three codes give the three "iv show failed" texts between them, but each report calls
    // the interstitial slot just the same, so a failed show still lets the game continue.
    JavaRuntime::InvokeProxy(inter, "onShowFail", {58, std::string("x")});
    JavaRuntime::InvokeProxy(inter, "onShowFail", {59, std::string("x")});
    JavaRuntime::InvokeProxy(inter, "onShowFail", {3, std::string("x")});
    JavaRuntime::InvokeProxy(inter, "onShow", {});
    JavaRuntime::InvokeProxy(reward, "onShowFail", {7, std::string("busy")});
    // From here on the reports are only logged. None of them adds to seen, which is why
    // "reward-failed" stays its last entry.
    JavaRuntime::InvokeProxy(reward, "onClosed", {});
    JavaRuntime::InvokeProxy(reward, "onLoadFail", {3, std::string("no fill")});
    JavaRuntime::InvokeProxy(banner, "onLoadFail", {3, std::string("no fill")});
    Step(1);

    EXPECT_EQ(seen, (std::vector<std::string>{"init", "init", "blur", "focus", "inter", "inter", "inter",
                                              "reward-failed"}));
    EXPECT_TRUE(log->Contains("iv show failed - AdIsNotReady"));
    EXPECT_TRUE(log->Contains("iv show failed - AdIsReadyCannotShow"));
    EXPECT_TRUE(log->Contains("iv show failed - AdShowFailReal"));
    EXPECT_TRUE(log->Contains("AndroidRewardADMRXAdCallback onShowFail, code : 7 , msg : busy"));
    EXPECT_TRUE(log->Contains("AndroidRewardADMRXAdCallback onClosed"));
    EXPECT_TRUE(log->Contains("AndroidRewardADMRXAdCallback onLoadFail, code : 3 , msg : no fill"));
    EXPECT_TRUE(log->Contains("onLoadFail, code : 3 , msg : no fill"));
}

TEST_F(CallbacksTest, AReportForAnEmptySlotIsDropped) {
    auto inter = std::make_shared<AndroidInterADMRXAdCallback>();
    // No slot is filled in this test. The report must still be logged, and nothing may stay
    // pending after the frame.
    JavaRuntime::InvokeProxy(inter, "onClosed", {});
    Step(1);
    EXPECT_TRUE(log->Contains("onClosed"));
    EXPECT_EQ(Loom::PendingCount(), 0u);
}

TEST_F(CallbacksTest, ANewRequestReplacesThePendingCallback) {
    MRXSDKManager* sdk = MRXSDKManager::Instance();
    sdk->InitSDK(nullptr);
    int firstReward = 0, firstFailed = 0, secondReward = 0, secondFailed = 0;
    sdk->PlayRewardAd(
        "End_Coin", [&](bool) { ++firstReward; }, [&] { ++firstFailed; });
    // Asked again while the first ad plays: the SDK refuses it, and the first ad's result arrives too.
    sdk->PlayRewardAd(
        "Luck_Chance", [&](bool) { ++secondReward; }, [&] { ++secondFailed; });
    // 480 frames are eight seconds of game time, which leaves room for the default five-second
    // rewarded ad. The second request has replaced both callbacks by then, so the refusal and the
    // first ad's reward each land on the second pair.
    Step(60 * 8);
    EXPECT_EQ(firstReward + firstFailed, 0);
    EXPECT_EQ(secondFailed, 1);
    EXPECT_EQ(secondReward, 1);
}

TEST_F(CallbacksTest, DelayedActionsWaitForTheGameClock) {
    std::vector<float> ranAt;
    const float queuedAt = Time::time();
    Loom::QueueOnMainThread([&] { ranAt.push_back(Time::time()); }, 1.5f);
    // This overload takes a parameter and no delay, so it runs in the next frame although it was
    // queued second. The -1 cannot be a clock reading and so shows which action ran.
    Loom::QueueOnMainThread([&](std::any p) { ranAt.push_back(static_cast<float>(std::any_cast<int>(p))); },
                            std::any(-1));
    Step(1);
    ASSERT_EQ(ranAt.size(), 1u);
    EXPECT_EQ(ranAt[0], -1.0f);
    StepUntil([&] { return ranAt.size() == 2; }, 200);
    ASSERT_EQ(ranAt.size(), 2u);
    // The action must run in the first frame at or after 1.5 s, hence an upper bound of one 1/60 s
    // frame. The small allowance below covers float rounding.
    EXPECT_GE(ranAt[1] - queuedAt, 1.5f - 1e-4f);
    EXPECT_LT(ranAt[1] - queuedAt, 1.5f + 1.0f / 60.0f);
}

TEST_F(CallbacksTest, BackgroundTasksStayWithinTheThreadBudget) {
    std::atomic<int> running{0}, peak{0}, finished{0};
    std::atomic<bool> release{false};
    // Launching from a separate thread keeps a RunAsync call that waits for a free thread from
    // blocking the test thread, which has to set release. The ten tasks must be no fewer than
    // maxThreads, or the budget never fills.
    std::thread launcher([&] {
        for (int i = 0; i < 10; ++i) {
            Loom::RunAsync([&] {
                int now = ++running;
                int old = peak.load();
                // A failed exchange reloads old, so the loop ends once a higher peak is stored.
                // With now = 3 and old = 2, another task storing 4 makes old 4 and this task
                // stops.
                while (now > old && !peak.compare_exchange_weak(old, now)) {
                }
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                --running;
                ++finished;
            });
        }
    });
    // One deadline serves all the polling loops, so a stuck task shows up as a failed expectation.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Loom::numThreads.load() < Loom::maxThreads && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Loom::numThreads.load(), Loom::maxThreads);
    // Must come before the join: the launcher may be waiting for a thread that is held until
    // release is set.
    release = true;
    launcher.join();
    while (finished.load() < 10 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A task counts itself finished while still on its thread, so numThreads can reach zero a
    // little later and needs its own wait.
    while (Loom::numThreads.load() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(finished.load(), 10);
    EXPECT_LE(peak.load(), Loom::maxThreads);
    EXPECT_EQ(Loom::numThreads.load(), 0);
}

}  // namespace
