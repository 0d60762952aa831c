#pragma once
// A multicast event: handlers are added and removed from any thread; Invoke calls a snapshot of them,
// so a handler may add or remove handlers (the change applies from the next Invoke).
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove; 0 is never an id.
    int Add(Handler handler) {
        if (!handler) return 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        auto next = std::make_shared<List>(m_handlers ? *m_handlers : List{});
        next->push_back({++m_nextId, std::move(handler)});
        m_handlers = std::move(next);
        return m_nextId;
    }
    void Remove(int id) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_handlers) return;
        auto next = std::make_shared<List>();
        for (const Entry& e : *m_handlers)
            if (e.id != id) next->push_back(e);
        m_handlers = std::move(next);
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_handlers.reset();
    }
    size_t Count() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_handlers ? m_handlers->size() : 0;
    }
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            snapshot = m_handlers;
        }
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    using List = std::vector<Entry>;

    mutable std::mutex m_mutex;
    std::shared_ptr<const List> m_handlers;
    int m_nextId = 0;
};
