#pragma once
// A multicast event: interface callbacks (onClick, onValueChanged) and the game's own events
// (CBFinishloadDing, OnAddGold) alike.
//
// Main thread only, and not locked: the layers that hear from other threads (the SDK's worker,
// web requests) hand their results to the main-thread queues, which raise events from there.
//
// The removal rule: a listener that is removed (RemoveListener, RemoveAllListeners, or the end of
// its EventConnection) is never called again, not even by an Invoke already running; one that is
// removing itself finishes its call. A listener added during an Invoke is first called by the
// next one. Listeners run in the order they were added.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace event_detail {
// What a connection needs to reach its event, whatever the event's arguments.
struct ListenerList {
    virtual ~ListenerList() = default;
    virtual void Remove(int id) = 0;
    virtual bool Contains(int id) const = 0;
};
}  // namespace event_detail

// Ends its listener when destroyed, so a handler held by a component ends with the component.
// Outliving the event is fine: it then does nothing.
class EventConnection {
public:
    EventConnection() = default;
    EventConnection(std::weak_ptr<event_detail::ListenerList> list, int id)
        : m_list(std::move(list)), m_id(id) {}
    ~EventConnection() { Disconnect(); }
    EventConnection(EventConnection&& other) noexcept : m_list(std::move(other.m_list)), m_id(other.m_id) {
        other.m_id = 0;
    }
    EventConnection& operator=(EventConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_list = std::move(other.m_list);
            m_id = other.m_id;
            other.m_id = 0;
        }
        return *this;
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;

    void Disconnect() {
        if (auto list = m_list.lock()) list->Remove(m_id);
        m_list.reset();
        m_id = 0;
    }
    bool connected() const {
        auto list = m_list.lock();
        return list && list->Contains(m_id);
    }

private:
    std::weak_ptr<event_detail::ListenerList> m_list;
    int m_id = 0;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns an id for RemoveListener; an empty listener is not added and gets 0, never an id.
    int AddListener(Listener fn) {
        if (!fn) return 0;
        if (!m_list) m_list = std::make_shared<List>();
        return m_list->Add(std::move(fn));
    }
    // The listener ends with the returned connection (or an explicit Disconnect).
    [[nodiscard]] EventConnection Connect(Listener fn) {
        int id = AddListener(std::move(fn));
        if (id == 0) return {};
        return EventConnection(m_list, id);
    }
    void RemoveListener(int id) {
        if (m_list) m_list->Remove(id);
    }
    void RemoveAllListeners() {
        if (m_list) m_list->RemoveAll();
    }
    int listenerCount() const { return m_list ? static_cast<int>(m_list->slots.size()) : 0; }

    void Invoke(Args... args) const {
        if (!m_list || m_list->slots.empty()) return;
        // The copy keeps every slot, and the function running in it, alive through the calls.
        std::vector<std::shared_ptr<Slot>> snapshot = m_list->slots;
        for (const auto& s : snapshot)
            if (!s->removed) s->fn(args...);
    }

private:
    struct Slot {
        int id = 0;
        bool removed = false;
        Listener fn;
    };
    struct List final : event_detail::ListenerList {
        std::vector<std::shared_ptr<Slot>> slots;
        int nextId = 0;

        int Add(Listener fn) {
            auto slot = std::make_shared<Slot>();
            slot->id = ++nextId;
            slot->fn = std::move(fn);
            slots.push_back(std::move(slot));
            return nextId;
        }
        void Remove(int id) override {
            for (size_t i = 0; i < slots.size(); ++i) {
                if (slots[i]->id != id) continue;
                slots[i]->removed = true;
                slots.erase(slots.begin() + static_cast<long>(i));
                return;
            }
        }
        void RemoveAll() {
            for (auto& s : slots) s->removed = true;
            slots.clear();
        }
        bool Contains(int id) const override {
            for (const auto& s : slots)
                if (s->id == id) return true;
            return false;
        }
    };
    // Shared with the connections, which see it gone once the event is.
    std::shared_ptr<List> m_list;
};
