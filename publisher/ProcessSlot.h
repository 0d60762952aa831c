#pragma once
// The one instance of T a process runs with, read from any thread. A replaced instance is let go
// outside the lock: its destructor may stop a thread that is reading the slot.
#include <memory>
#include <mutex>

template <class T>
class ProcessSlot {
public:
    std::shared_ptr<T> Get() const {
        std::lock_guard lock(m_mutex);
        return m_value;
    }
    void Set(std::shared_ptr<T> value) {
        std::shared_ptr<T> old;
        {
            std::lock_guard lock(m_mutex);
            old = std::move(m_value);
            m_value = std::move(value);
        }
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<T> m_value;
};
