#pragma once
// The desktop SDK's own thread. Reports are posted with a delay and run on that thread, as a device
// SDK reports from its threads. Stepped, the worker's clock moves only when the frame loop calls
// Step, and Step returns once everything due has run, so a run is the same for the same frames.
// Free-running, the worker keeps real time.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class DesktopSdkWorker {
public:
    explicit DesktopSdkWorker(bool freeRunning);
    ~DesktopSdkWorker();
    DesktopSdkWorker(const DesktopSdkWorker&) = delete;
    DesktopSdkWorker& operator=(const DesktopSdkWorker&) = delete;

    // Any thread, also from a running task. Equal due times run in posting order.
    void Post(double delaySeconds, std::function<void()> task);
    // Stepped mode: advances the clock and waits until every task due by then has run. No-op when
    // free-running.
    void Step(double seconds);

    bool freeRunning() const { return m_freeRunning; }
    double now() const;
    size_t pending() const;

private:
    struct Key {
        double due;
        uint64_t seq;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };

    void Loop();
    double NowLocked() const;
    // Runs the due tasks one by one, without the lock while each runs.
    void RunDue(std::unique_lock<std::mutex>& lock);

    const bool m_freeRunning;
    const std::chrono::steady_clock::time_point m_start;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_stepDone;
    std::map<Key, std::function<void()>> m_tasks;
    uint64_t m_seq = 0;
    double m_steppedNow = 0.0;
    uint64_t m_stepsRequested = 0;
    uint64_t m_stepsDone = 0;
    bool m_stop = false;
    std::thread m_thread;
};
