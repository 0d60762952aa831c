#pragma once
// A multicast event for interface callbacks (onClick, onValueChanged, ...). Main thread only.
// A listener removed during Invoke is not called afterwards, even in that Invoke; one added
// during Invoke is first called by the next Invoke.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener; 0 (for an empty listener) is never a valid id.
    int AddListener(Listener fn) {
        if (!fn) return 0;
        auto slot = std::make_shared<Slot>();
        slot->id = ++m_nextId;
        slot->fn = std::move(fn);
        m_slots.push_back(std::move(slot));
        return m_nextId;
    }

    void RemoveListener(int id) {
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i]->id != id) continue;
            m_slots[i]->removed = true;
            m_slots.erase(m_slots.begin() + static_cast<long>(i));
            return;
        }
    }

    void RemoveAllListeners() {
        for (auto& s : m_slots) s->removed = true;
        m_slots.clear();
    }

    int listenerCount() const { return static_cast<int>(m_slots.size()); }

    void Invoke(Args... args) {
        // The snapshot keeps every slot (and its function) alive while it runs.
        std::vector<std::shared_ptr<Slot>> snapshot = m_slots;
        for (auto& s : snapshot)
            if (!s->removed) s->fn(args...);
    }

private:
    struct Slot {
        int id = 0;
        bool removed = false;
        Listener fn;
    };
    std::vector<std::shared_ptr<Slot>> m_slots;
    int m_nextId = 0;
};
