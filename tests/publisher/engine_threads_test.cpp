// The engine side's cross-thread paths: the desktop ad target reports from its own thread, and
// platform messages from any thread reach the game only on the main thread, through Loom.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "publisher/DesktopAdOverlay.h"
#include "publisher/DesktopAdTarget.h"
#include "publisher/MRUniversalFunc.h"
#include "publisher/MRiOSAdManager.h"
#include "tests/support/EngineSdkFixture.h"

namespace {

using EngineThreadsTest = EngineSdkTest;

// The target runs on its own thread here, so its reports have to be queued and picked up by a
// frame. The test records which thread the loaded slot is called on, through one first load and
// three full reward rounds.
TEST_F(EngineThreadsTest, AFreeRunningTargetsReportsArriveOnTheMainThread) {
    Overlay(R"({"rewardedSeconds": 0.3, "reportDelaySeconds": 0.01})", "{}");
    StartEngine({.freeRunning = true});
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    // The slot's current action is taken after StartEngine, so that whatever start-up put there is
    // kept.
    MRUniversalFunc::Action loaded = MRUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded;
    MRUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded = [&seen, loaded] {
        seen.push_back(std::this_thread::get_id());
        // The recorder calls on to the earlier action; without that, putting the recorder in the
        // slot would cut off whoever listened before.
        if (loaded) loaded();
    };
    // Real time passes for the target's thread; frames run the queue.
    StepUntil([&] { return sdk->IsReadyRewardAd(); }, 100000);
    ASSERT_TRUE(sdk->IsReadyRewardAd());
    for (int round = 0; round < 3; ++round) {
        bool rewarded = false;
        sdk->PlayRewardAd(
            "End_Coin", [&](bool ok) { rewarded = ok; }, nullptr);
        // Each pass runs one frame for the main-thread queue and sleeps a millisecond of real time
        // for the target's thread. Stepping alone would spin through frames faster than the 0.3 s
        // video can play.
        while (!rewarded) {
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        StepUntil([&] { return sdk->IsReadyRewardAd(); }, 100000);
    }
    // One load comes before the first round and one after each of the three rounds, so four is the
    // least; further loads are allowed.
    ASSERT_GE(seen.size(), 4u);
    for (std::thread::id id : seen) EXPECT_EQ(id, main);
    EXPECT_EQ(DesktopAdTarget::Current()->counters().rewardsPaid, 3);
}

// Order is promised per sender only. How the four senders' messages interleave is left open.
TEST_F(EngineThreadsTest, MessagesFromManyThreadsRunOnTheMainThreadInTheirOrder) {
    StartEngine();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> texts;  // main thread only
    bool offMain = false;
    MRUniversalFunc::onSetUserSourceListener_onSuccess = [&](const std::string& t) {
        offMain = offMain || std::this_thread::get_id() != main;
        texts.push_back(t);
    };
    constexpr int kThreads = 4, kEach = 200;
    // The senders spin on this flag, so that they all start sending together and really compete.
    // They hold it by reference, which is why they are joined before the test ends.
    std::atomic<bool> go{false};
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([t, &go] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
                MRiOSAdManager::SendFromPlatform("MRGetUserSource",
                                                 std::to_string(t) + ":" + std::to_string(i));
        });
    go = true;
    // The loop ends only when all 4 * 200 = 800 texts have arrived, so a lost message shows as a
    // hang, not as a failed check.
    while (static_cast<int>(texts.size()) < kThreads * kEach) {
        Step(1);
        if (texts.size() == 0) std::this_thread::yield();
    }
    for (std::thread& s : senders) s.join();
    // Two more frames after the join let a message delivered twice arrive before the count is
    // compared.
    Step(2);
    EXPECT_FALSE(offMain);
    ASSERT_EQ(texts.size(), static_cast<size_t>(kThreads * kEach));
    // next holds the index due from each sender. The text "2:17" must arrive when next[2] is 17,
    // which then becomes 18.
    std::vector<int> next(kThreads, 0);
    for (const std::string& t : texts) {
        int thread = std::stoi(t.substr(0, t.find(':')));
        int i = std::stoi(t.substr(t.find(':') + 1));
        EXPECT_EQ(i, next[thread]++) << t;
    }
}

}  // namespace
