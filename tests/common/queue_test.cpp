/*
 * Drives a queue of deferred actions with made-up times, so no test waits on a real clock. Most
 * tests queue actions built by Mark, call RunPending or RunUntilEmpty, then compare `ran` and
 * PendingCount with what queueing order and due times demand. A log sink shared by the fixture
 * catches what the queue reports about failing or endless actions. The last test lets eight
 * threads enqueue while the test thread runs the queue.
 */
#include "common/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Debug.h"

namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture keeps the pointer so that TearDown can remove this same sink; left
        // registered, it would go on collecting in later tests.
        log = std::make_shared<MemoryLogSink>();
        Debug::AddSink(log);
    }
    void TearDown() override { Debug::RemoveSink(log); }

    // An action that records its tag in `ran`.
    MainThreadQueue::Action Mark(std::string tag) {
        // The tag is captured by value, since the parameter is gone by the time the queue runs the
        // action.
        return [this, tag] { ran.push_back(tag); };
    }

    std::shared_ptr<MemoryLogSink> log;
    MainThreadQueue queue;
    std::vector<std::string> ran;
};

TEST_F(MainThreadQueueTest, RunsQueuedActionsOnceInFifoOrder) {
    queue.Enqueue(Mark("a"));
    queue.Enqueue(Mark("b"));
    queue.Enqueue(Mark("c"));
    EXPECT_EQ(queue.PendingCount(), 3u);
    EXPECT_TRUE(ran.empty());

    queue.RunPending(0.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(queue.PendingCount(), 0u);

    // A second run with nothing new queued shows that actions leave the queue once they have run.
    queue.RunPending(0.1);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(MainThreadQueueTest, ActionsQueuedWhileRunningWaitForTheNextRun) {
    queue.Enqueue([this] {
        ran.push_back("first");
        queue.Enqueue(Mark("queued-by-first"));
        // Even a zero delay, due at once, waits for the next run; otherwise an action that
        // requeues itself could keep one RunPending call going forever.
        queue.EnqueueDelayed(Mark("delayed-by-first"), 0.0f);
    });
    queue.EnqueueAt([this] { queue.Enqueue(Mark("queued-by-delayed")); }, 0.0);

    queue.RunPending(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    // Two were queued by "first" and one by the action due at 0.0, which ran as well but leaves no
    // tag of its own.
    EXPECT_EQ(queue.PendingCount(), 3u);

    queue.RunPending(1.1);
    // The second run keeps the order in which the three were queued, although the middle one came
    // with a delay.
    EXPECT_EQ(
        ran, (std::vector<std::string>{"first", "queued-by-first", "delayed-by-first", "queued-by-delayed"}));
}

TEST_F(MainThreadQueueTest, RunUntilEmptyAlsoRunsWhatTheActionsQueue) {
    queue.Enqueue([this] {
        ran.push_back("a");
        queue.Enqueue([this] {
            ran.push_back("b");
            queue.Enqueue(Mark("c"));
        });
    });
    queue.EnqueueAt([this] { queue.Enqueue(Mark("after-delayed")); }, 0.0);

    queue.RunUntilEmpty(0.0);
    // "c" is queued two actions deep and still precedes "after-delayed": the chain of immediate
    // actions is finished before what the delayed action queues gets its turn.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "after-delayed"}));
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, RunUntilEmptyGivesUpOnAnActionThatAlwaysRequeues) {
    std::function<void()> again = [&] { queue.Enqueue(again); };
    queue.Enqueue(again);

    queue.RunUntilEmpty(0.0);
    // Each run takes one action off and puts one back, so exactly one is left when the queue gives
    // up.
    EXPECT_EQ(queue.PendingCount(), 1u);
    EXPECT_TRUE(log->Contains("[MainThreadQueue] still busy"));
    // The action left over refers to the local `again`, so it is dropped before that variable goes
    // out of scope.
    queue.Clear();
}

TEST_F(MainThreadQueueTest, DelayedActionsRunOnTheFirstRunAtOrAfterTheirDueTime) {
    queue.RunPending(10.0);  // delays count from the last run when the queue has no clock
    queue.EnqueueDelayed(Mark("1.5"), 1.5f);
    queue.EnqueueDelayed(Mark("0.5"), 0.5f);
    queue.EnqueueDelayed(Mark("0.5-second"), 0.5f);
    queue.Enqueue(Mark("now"));

    struct Step {
        double now;
        std::vector<std::string> ranSoFar;
    };
    // Counted from 10.0, the due times are 10.5, 10.5 and 11.5. The steps at 10.49 and 11.49 prove
    // that nothing runs early, and the two equal due times keep their queueing order. Halves are
    // exact in binary, so hitting 10.5 precisely does not depend on rounding. `ran` accumulates,
    // hence each row repeats the one before.
    const std::vector<Step> steps = {
        {10.0, {"now"}},
        {10.49, {"now"}},
        {10.5, {"now", "0.5", "0.5-second"}},
        {11.49, {"now", "0.5", "0.5-second"}},
        {11.5, {"now", "0.5", "0.5-second", "1.5"}},
    };
    for (const Step& step : steps) {
        queue.RunPending(step.now);
        EXPECT_EQ(ran, step.ranSoFar) << "at " << step.now;
    }
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, OverdueActionsRunInDueTimeOrder) {
    queue.EnqueueAt(Mark("due-3"), 3.0);
    queue.EnqueueAt(Mark("due-1"), 1.0);
    queue.EnqueueAt(Mark("due-2a"), 2.0);
    queue.EnqueueAt(Mark("due-2b"), 2.0);
    queue.EnqueueAt(Mark("due-9"), 9.0);

    // One late call runs the four that are due, sorted by due time and not by queueing order; the
    // two at 2.0 stay in the order they were queued.
    queue.RunPending(5.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"due-1", "due-2a", "due-2b", "due-3"}));
    EXPECT_EQ(queue.PendingCount(), 1u);
}

TEST_F(MainThreadQueueTest, DelaysCountFromTheClockWhenOneIsGiven) {
    // This queue has not run yet, so the base of 100 can come only from the clock: 100 + 1.5 =
    // 101.5, just after the first run at 101.49.
    double clockNow = 100.0;
    MainThreadQueue clocked([&] { return clockNow; });
    clocked.EnqueueDelayed(Mark("late"), 1.5f);

    clocked.RunPending(101.49);
    EXPECT_TRUE(ran.empty());
    clocked.RunPending(101.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
}

TEST_F(MainThreadQueueTest, BadDelaysRunOnTheNextRun) {
    queue.RunPending(5.0);
    queue.EnqueueDelayed(Mark("negative"), -3.0f);
    // NaN compares false with any time, so a plain "due by now" test would never let this action
    // run.
    queue.EnqueueDelayed(Mark("nan"), std::numeric_limits<float>::quiet_NaN());
    queue.RunPending(5.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"negative", "nan"}));
}

TEST_F(MainThreadQueueTest, AThrowingActionIsLoggedAndTheOthersStillRun) {
    queue.Enqueue(Mark("before"));
    queue.Enqueue([] { throw std::runtime_error("bad reply"); });
    // An int is no std::exception, so it needs a catch-all and is logged without a message.
    queue.Enqueue([] { throw 42; });
    queue.Enqueue(Mark("after"));
    queue.EnqueueAt([] { throw std::runtime_error("bad delayed"); }, 0.0);
    queue.EnqueueAt(Mark("delayed-after"), 0.0);

    queue.RunPending(0.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "after", "delayed-after"}));
    EXPECT_TRUE(log->Contains("[MainThreadQueue] queued action failed: bad reply"));
    EXPECT_TRUE(log->Contains("[MainThreadQueue] queued action failed: bad delayed"));
    EXPECT_TRUE(log->Contains("[MainThreadQueue] queued action failed with an unknown exception"));
}

TEST_F(MainThreadQueueTest, ClearDropsImmediateAndDelayedActions) {
    queue.Enqueue(Mark("a"));
    queue.EnqueueDelayed(Mark("b"), 1.0f);
    queue.Enqueue(nullptr);  // an empty action is not queued
    EXPECT_EQ(queue.PendingCount(), 2u);

    queue.Clear();
    EXPECT_EQ(queue.PendingCount(), 0u);
    // Time 100 is far past the delay of "b", so an empty `ran` means it was dropped and not merely
    // still waiting.
    queue.RunPending(100.0);
    EXPECT_TRUE(ran.empty());
}

TEST_F(MainThreadQueueTest, ManyProducersEachRunOnceOnTheMainThreadInProducerOrder) {
    constexpr int kProducers = 8;
    constexpr int kPerProducer = 1000;
    const std::thread::id mainThread = std::this_thread::get_id();

    // Written only by actions, which must all run on this thread.
    std::vector<std::vector<int>> seen(kProducers);
    int offMainThread = 0;
    std::atomic<int> producersDone{0};

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i) {
                queue.Enqueue([&, p, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    seen[p].push_back(i);
                });
            }
            // Counted after the producer's last Enqueue: once the main thread reads eight, all
            // actions are in the queue and the final run cannot miss one.
            producersDone.fetch_add(1);
        });
    }
    // The main thread keeps running frames while the producers are still busy.
    double now = 0.0;
    while (producersDone.load() < kProducers) {
        queue.RunPending(now += 1.0 / 60.0);
        std::this_thread::yield();
    }
    for (auto& t : producers) t.join();
    // Picks up what arrived after the loop's last run.
    queue.RunPending(now + 1.0);

    EXPECT_EQ(offMainThread, 0);
    EXPECT_EQ(queue.PendingCount(), 0u);
    for (int p = 0; p < kProducers; ++p) {
        // The size is asserted first because the loop below indexes up to kPerProducer. Order is
        // checked within a producer; how the producers interleave is left open.
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(kPerProducer)) << "producer " << p;
        for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
}

}  // namespace
