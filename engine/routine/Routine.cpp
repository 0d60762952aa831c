/*
 * Runs coroutines across frames. Start runs a routine up to its first wait; the awaiter notes in
 * the routine's promise what it waits for, and Tick has Step test that note and resume the routine
 * once it is met. A child hangs off its parent's promise and is stepped through it, not listed on
 * its own. Stopping only sets a flag; Tick frees the frames. The list has no lock, so all calls
 * must come from one thread.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

// A lost owner can read as null, so hasOwner is kept apart: without it, such a routine would pass
// for one started without an owner.
class Coroutine {
public:
    Routine::Handle handle;
    Handle<Component> owner;
    bool hasOwner = false;
    bool finished = false;
};

namespace {

// Held by pointer so that the Coroutine* from Start and the reference used in Tick survive growth
// of the vector.
std::vector<std::unique_ptr<Coroutine>> g_routines;

// Waits count from the frame after the one they began in, so a one-second wait started at
// frame N resumes at the first frame whose time is one second later.
constexpr double kSlack = 1e-5;

void DestroyChain(Routine::Handle h) {
    if (!h) return;
    DestroyChain(h.promise().child);
    h.promise().child = {};
    h.destroy();
}

// Returns true once the routine has run to its end. Waiting on a child recurses, so the innermost
// routine moves first and its parent can go on in the same call.
bool Step(Routine::Handle h, double scaled, double unscaled) {
    auto& p = h.promise();
    long long frame = Time::frameCount();
    using W = Routine::promise_type::Wait;
    switch (p.wait) {
        case W::Seconds:
            // A one-second wait begun in frame N with deltas of 0.25 skips N, then leaves 0.75,
            // 0.5, 0.25 and 0, resuming in N+4.
            if (p.frame == frame) return false;
            p.remaining -= scaled;
            if (p.remaining > kSlack) return false;
            break;
        case W::Realtime:
            if (p.frame == frame) return false;
            p.remaining -= unscaled;
            if (p.remaining > kSlack) return false;
            break;
        case W::Frame:
            if (p.frame == frame) return false;
            break;
        case W::Until:
            if (p.until && !p.until()) return false;
            break;
        case W::Child:
            if (p.child && !p.child.done() && !Step(p.child, scaled, unscaled)) return false;
            DestroyChain(p.child);
            p.child = {};
            break;
        case W::None: break;
    }
    // Cleared before resuming, because the routine writes its next wait into these fields before
    // resume() returns.
    p.wait = W::None;
    p.until = nullptr;
    h.resume();
    return h.done();
}

// An inactive game object counts as gone too, and Tick then ends the routine for good:
// reactivating the object does not bring it back.
bool OwnerGone(const Coroutine& c) {
    if (!c.hasOwner) return false;
    Component* o = c.owner.get();
    return !o || !o->gameObject || !o->gameObject->activeInHierarchy() || o->gameObject->isDestroyed();
}

}  // namespace

// Rethrows to learn the type, then swallows the exception, so the routine counts as finished and a
// waiting parent goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("A routine threw: {}", e.what()));
    } catch (...) {
        Debug::LogError("A routine threw");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) DestroyChain(m_handle);
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) DestroyChain(m_handle);
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    child.resume();
    if (child.done()) return false;  // finished without waiting: the caller goes straight on
    parent.promise().wait = promise_type::Wait::Child;
    parent.promise().child = child;
    // The parent's promise holds the child from here on; emptying this handle keeps await_resume
    // from destroying a frame that Step has already freed.
    child = {};
    return true;
}

void Routine::ChildAwaiter::await_resume() {
    if (child) {
        child.destroy();
        child = {};
    }
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::promise_type::Wait::Seconds;
    h.promise().remaining = seconds;
    h.promise().frame = Time::frameCount();
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::promise_type::Wait::Realtime;
    h.promise().remaining = seconds;
    h.promise().frame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::promise_type::Wait::Frame;
    h.promise().frame = Time::frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().wait = Routine::promise_type::Wait::Until;
    h.promise().until = std::move(predicate);
    h.promise().frame = Time::frameCount();
}

namespace Routines {

Coroutine* Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return nullptr;
    if (owner && (!owner->gameObject || !owner->gameObject->activeInHierarchy())) {
        Debug::LogWarning(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!",
                                      owner->gameObject ? owner->gameObject->name : std::string("?")));
        h.destroy();
        return nullptr;
    }
    auto c = std::make_unique<Coroutine>();
    c->handle = h;
    c->owner = owner;
    c->hasOwner = owner != nullptr;
    Coroutine* raw = c.get();
    // Listed before the first resume, so that a StopAll or StopAllOf call inside the body reaches
    // it.
    g_routines.push_back(std::move(c));
    h.resume();
    if (h.done()) raw->finished = true;
    return raw;
}

// Compares c without dereferencing it, so null matches nothing. The frame is left for Tick to
// free, since a routine may stop itself while it is running.
void Stop(Coroutine* c) {
    for (auto& r : g_routines)
        if (r.get() == c) r->finished = true;
}

void StopAllOf(const Component* owner) {
    for (auto& r : g_routines)
        if (r->hasOwner && r->owner.get() == owner) r->finished = true;
}

void StopAll() {
    for (auto& r : g_routines) r->finished = true;
}

bool IsRunning(const Coroutine* c) {
    for (auto& r : g_routines)
        if (r.get() == c) return !r->finished;
    return false;
}

size_t Count() {
    return std::count_if(g_routines.begin(), g_routines.end(), [](auto& r) { return !r->finished; });
}

void Tick(float scaledDelta, float unscaledDelta) {
    // Indexed, with the size read on each pass, because a resumed routine may call Start and
    // reallocate the vector; such newcomers are visited in this same Tick.
    for (size_t i = 0; i < g_routines.size(); ++i) {
        Coroutine& c = *g_routines[i];
        if (c.finished) continue;
        if (OwnerGone(c)) {
            c.finished = true;
            continue;
        }
        if (Step(c.handle, scaledDelta, unscaledDelta)) c.finished = true;
    }
    for (auto& r : g_routines)
        if (r->finished && r->handle) {
            DestroyChain(r->handle);
            r->handle = {};
        }
    g_routines.erase(std::remove_if(g_routines.begin(), g_routines.end(), [](auto& r) { return r->finished; }),
                     g_routines.end());
}

}  // namespace Routines

Coroutine* Component::StartCoroutine(Routine routine) { return Routines::Start(std::move(routine), this); }

void Component::StopCoroutine(Coroutine* routine) { Routines::Stop(routine); }

void Component::StopAllCoroutines() { Routines::StopAllOf(this); }
