/*
 * Keeps delayed tasks in a map ordered by due time and runs them on one thread it owns. Post files
 * a task and wakes Loop, which passes its held lock to RunDue. In stepped mode Step moves the
 * clock, takes a ticket and blocks until Loop has caught up with it. One mutex guards the queue,
 * the stepped clock, the counters and the stop flag.
 */
#include "publisher/DesktopSdkWorker.h"

#include <exception>

#include "engine/log/Debug.h"

DesktopSdkWorker::DesktopSdkWorker(bool freeRunning)
    : m_freeRunning(freeRunning), m_start(std::chrono::steady_clock::now()) {
    m_thread = std::thread([this] { Loop(); });
}

DesktopSdkWorker::~DesktopSdkWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

double DesktopSdkWorker::NowLocked() const {
    if (!m_freeRunning) return m_steppedNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

double DesktopSdkWorker::now() const {
    std::lock_guard lock(m_mutex);
    return NowLocked();
}

size_t DesktopSdkWorker::pending() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

void DesktopSdkWorker::Post(double delaySeconds, std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(m_mutex);
        double due = NowLocked() + (delaySeconds > 0 ? delaySeconds : 0.0);
        m_tasks.emplace(Key{due, m_seq++}, std::move(task));
    }
    m_wake.notify_all();
}

// Must not be called from a task: with something due, the worker would wait for itself.
void DesktopSdkWorker::Step(double seconds) {
    if (m_freeRunning) return;
    std::unique_lock lock(m_mutex);
    if (seconds > 0) m_steppedNow += seconds;
    // Most frames have nothing due: skip the round trip to the worker thread.
    if (m_tasks.empty() || m_tasks.begin()->first.due > m_steppedNow) return;
    uint64_t ticket = ++m_stepsRequested;
    m_wake.notify_all();
    m_stepDone.wait(lock, [&] { return m_stepsDone >= ticket || m_stop; });
}

void DesktopSdkWorker::RunDue(std::unique_lock<std::mutex>& lock) {
    while (!m_tasks.empty() && m_tasks.begin()->first.due <= NowLocked()) {
        // The task leaves the map before the lock is released, because it may call Post and change
        // the map.
        std::function<void()> task = std::move(m_tasks.begin()->second);
        m_tasks.erase(m_tasks.begin());
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("DesktopSdk: a report failed: ") + e.what());
        } catch (...) {
            Debug::LogError("DesktopSdk: a report failed");
        }
        lock.lock();
    }
}

void DesktopSdkWorker::Loop() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (!m_freeRunning) {
            m_wake.wait(lock, [&] { return m_stop || m_stepsRequested != m_stepsDone; });
            if (m_stop) break;
            // Read before RunDue releases the lock: a Step arriving meanwhile raises the request
            // count and so still gets a pass of its own.
            uint64_t target = m_stepsRequested;
            RunDue(lock);
            m_stepsDone = target;
            m_stepDone.notify_all();
            continue;
        }
        RunDue(lock);
        // A stop set while a task ran unlocked has already sent its wake-up, so waiting now would
        // miss it.
        if (m_stop) break;
        if (m_tasks.empty()) {
            m_wake.wait(lock);
        } else {
            auto wait = std::chrono::duration<double>(m_tasks.begin()->first.due - NowLocked());
            m_wake.wait_for(lock, wait);
        }
    }
    m_stepDone.notify_all();
}
