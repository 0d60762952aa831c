/*
 * Keeps immediate actions in a list and delayed ones in a map sorted by due time, both behind one
 * mutex. The run methods move a batch out under the lock and call it after releasing it, so a
 * running action can queue more without deadlock. RunPending leaves newly queued work for a later
 * call, while RunUntilEmpty keeps going until no immediate work is left or a limit is hit.
 */
#include "common/MainThreadQueue.h"

#include <exception>
#include <utility>

#include "engine/log/Debug.h"

namespace {

// Runaway producers (an action that always queues another) must not freeze the frame.
constexpr int kMaxDrainRounds = 10000;

}  // namespace

MainThreadQueue::MainThreadQueue(Clock clock) : m_clock(std::move(clock)) {}

void MainThreadQueue::Enqueue(Action action) {
    if (!action) return;
    std::lock_guard lock(m_mutex);
    m_actions.push_back(std::move(action));
}

void MainThreadQueue::EnqueueDelayed(Action action, float delaySeconds) {
    if (!action) return;
    // Written as a negated test so that NaN, like zero and negative delays, becomes an immediate
    // action.
    if (!(delaySeconds > 0.0f)) {
        Enqueue(std::move(action));
        return;
    }
    // The clock is read outside the lock: it belongs to the caller and may take locks of its own.
    if (m_clock) {
        EnqueueAt(std::move(action), m_clock() + delaySeconds);
        return;
    }
    std::lock_guard lock(m_mutex);
    // Without a clock the delay counts from the time of the last run: after a run at 10.0, a delay
    // of 0.5 is due at 10.5. The sequence number keeps actions with equal due times apart in the
    // map.
    m_delayed.emplace(DueKey{m_lastRun + delaySeconds, m_sequence++}, std::move(action));
}

void MainThreadQueue::EnqueueAt(Action action, double dueSeconds) {
    if (!action) return;
    std::lock_guard lock(m_mutex);
    m_delayed.emplace(DueKey{dueSeconds, m_sequence++}, std::move(action));
}

std::vector<MainThreadQueue::Action> MainThreadQueue::TakeImmediate() {
    std::vector<Action> batch;
    std::lock_guard lock(m_mutex);
    batch.swap(m_actions);
    return batch;
}

std::vector<MainThreadQueue::Action> MainThreadQueue::TakeDue(double nowSeconds) {
    std::vector<Action> batch;
    std::lock_guard lock(m_mutex);
    m_lastRun = nowSeconds;
    auto it = m_delayed.begin();
    // The map is sorted, so the scan can stop at the first action still in the future. One due
    // exactly now is taken.
    while (it != m_delayed.end() && it->first.due <= nowSeconds) {
        batch.push_back(std::move(it->second));
        it = m_delayed.erase(it);
    }
    return batch;
}

void MainThreadQueue::RunBatch(std::vector<Action>& batch) {
    for (Action& action : batch) {
        // The try is inside the loop, so one failing action does not cost the rest of the batch
        // their turn.
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError(fmt::format("[MainThreadQueue] queued action failed: {}", e.what()));
        } catch (...) {
            Debug::LogError("[MainThreadQueue] queued action failed with an unknown exception");
        }
    }
}

void MainThreadQueue::RunPending(double nowSeconds) {
    // Both batches are taken before either runs, so nothing queued by them runs in this call.
    std::vector<Action> immediate = TakeImmediate();
    std::vector<Action> due = TakeDue(nowSeconds);
    RunBatch(immediate);
    RunBatch(due);
}

void MainThreadQueue::RunUntilEmpty(double nowSeconds) {
    // Taken once at the start, so a delayed action queued during this call waits for the next one,
    // even if already due.
    std::vector<Action> due = TakeDue(nowSeconds);
    int rounds = 0;
    auto drain = [&] {
        while (rounds < kMaxDrainRounds) {
            std::vector<Action> immediate = TakeImmediate();
            if (immediate.empty()) return;
            ++rounds;
            RunBatch(immediate);
        }
    };
    // Immediate work goes first, then the due batch, then whatever that batch queued. Both drains
    // share one round count; if the first uses it up, the due actions still run, and leftover
    // immediate ones stay queued.
    drain();
    RunBatch(due);
    drain();
    if (rounds >= kMaxDrainRounds) {
        Debug::LogWarning(fmt::format("[MainThreadQueue] still busy after {} rounds; the rest waits a frame",
                                      kMaxDrainRounds));
    }
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_actions.size() + m_delayed.size();
}

void MainThreadQueue::Clear() {
    std::vector<Action> actions;
    std::map<DueKey, Action> delayed;
    {
        std::lock_guard lock(m_mutex);
        actions.swap(m_actions);
        delayed.swap(m_delayed);
    }
    // Captured state is destroyed here, outside the lock, in case a destructor queues work.
}
