#pragma once
// Actions handed over from any thread and run on the main thread once per frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

class MainThreadQueue {
public:
    using Action = std::function<void()>;
    // Tells EnqueueDelayed what "now" is. It may be called from any thread that queues delayed work.
    using Clock = std::function<double()>;

    // Without a clock, delays count from the time of the last run.
    MainThreadQueue() = default;
    explicit MainThreadQueue(Clock clock);
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Any thread.
    void Enqueue(Action action);
    void EnqueueDelayed(Action action, float delaySeconds);
    void EnqueueAt(Action action, double dueSeconds);

    // Main thread. Runs what was queued before the call, in FIFO order, then the delayed actions due
    // at nowSeconds (by due time, FIFO among equal times). Work queued meanwhile waits for the next run.
    void RunPending(double nowSeconds);
    // Like RunPending, but also runs immediate actions queued by the running ones, until none is left.
    void RunUntilEmpty(double nowSeconds);

    size_t PendingCount() const;
    // Drops what is queued; a batch already running finishes.
    void Clear();

private:
    struct DueKey {
        double due;
        uint64_t sequence;
        bool operator<(const DueKey& o) const { return due != o.due ? due < o.due : sequence < o.sequence; }
    };

    std::vector<Action> TakeImmediate();
    std::vector<Action> TakeDue(double nowSeconds);
    static void RunBatch(std::vector<Action>& batch);

    Clock m_clock;
    mutable std::mutex m_mutex;
    std::vector<Action> m_actions;
    std::map<DueKey, Action> m_delayed;
    uint64_t m_sequence = 0;
    double m_lastRun = 0.0;
};
