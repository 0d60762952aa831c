#pragma once
// Base of everything that lives in a scene, and the handle that outlives it safely.
#include <cstdint>
#include <memory>

class Object {
public:
    // Shared with handles; cleared when the object dies so a handle reads null afterwards.
    struct Life {
        Object* ptr = nullptr;
    };

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return m_id; }
    const std::shared_ptr<Life>& life() const { return m_life; }

private:
    std::shared_ptr<Life> m_life;
    uint64_t m_id;
};

// A weak reference to a scene object or component: tweens, routines, callbacks and pending
// requests hold one of these and check it before touching their target.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* p) {
        if (p) m_life = static_cast<const Object*>(p)->life();
    }
    T* get() const { return m_life && m_life->ptr ? static_cast<T*>(m_life->ptr) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }

private:
    std::shared_ptr<Object::Life> m_life;
};
