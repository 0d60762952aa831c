#pragma once
// Tweens: values driven over time by the frame loop (step 4, after routines), returned as
// handles and configured by chaining:
//   DOMove(transform, end, 1).SetEase(Ease::OutQuad).OnComplete([] { ... });
//
// Timing rules:
// - A tween is first advanced by the first Tick after its creation: the same frame's when it is
//   created in Update, the next frame's when it is created inside a tween callback.
// - The delay runs before the first loop only; the start value is read when the delay is over
//   (not at creation), and OnStart fires then.
// - Scaled tweens take the scaled frame delta (held at time scale 0); SetUpdate(true) tweens
//   take the unscaled one.
// - OnComplete fires once, after the final value is written; then the tween is killed unless
//   SetAutoKill(false).
// - A tween bound to a target (transform factories, SetTarget) is killed silently, without
//   callbacks, once the target is destroyed. Deactivating the target does not stop it.
// - Every call on a handle whose tween is gone does nothing; killing or creating tweens inside
//   any tween callback is safe.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

class Object;
namespace tween_detail {
class Access;
}

class Tween {
public:
    Tween() = default;

    // Setters return a copy of the handle, so calls chain on temporaries.
    Tween SetEase(Ease ease) const;
    // Ignored once the tween has started.
    Tween SetDelay(float seconds) const;
    // n < 0 loops for ever; 0 counts as 1.
    Tween SetLoops(int n, LoopType type = LoopType::Restart) const;
    Tween OnStart(std::function<void()> fn) const;
    Tween OnUpdate(std::function<void()> fn) const;
    // After every finished loop, the last one included.
    Tween OnStepComplete(std::function<void()> fn) const;
    Tween OnComplete(std::function<void()> fn) const;
    // Path tweens: index 0 is the start position, k the k-th given point; fires when it changes.
    Tween OnWaypointChange(std::function<void(int)> fn) const;
    // true: runs on unscaled time (ignores the time scale).
    Tween SetUpdate(bool unscaledTime) const;
    // The end value becomes an offset from the start value. Ignored once started.
    Tween SetRelative(bool relative = true) const;
    // false keeps a finished tween alive (paused at its end) until it is killed or restarted.
    Tween SetAutoKill(bool autoKill = true) const;
    Tween SetId(std::string id) const;
    // Binds the tween to `target`: DOTween::Kill(target) finds it, and it dies with it.
    Tween SetTarget(Object* target) const;

    // complete = true first jumps to the end value and fires OnComplete.
    void Kill(bool complete = false) const;
    // Jumps to the end (an endless loop ends its current round) and fires OnComplete.
    void Complete() const;
    void Pause() const;
    void Play() const;
    // Back to the start values (read the first time) and playing, delay included.
    void Restart() const;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, delay excluded; with includeLoops false only the current loop's.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;
    std::string Id() const;

    uint64_t handleId() const { return m_id; }
    bool operator==(const Tween& o) const { return m_id == o.m_id; }

protected:
    explicit Tween(uint64_t id) : m_id(id) {}
    uint64_t m_id = 0;
    friend class tween_detail::Access;
};

// Tweens and callbacks placed on one timeline. Add items before the sequence starts (the
// first Tick after creation); a tween added to a sequence is driven by it alone, and its own
// SetUpdate / Pause / Kill(complete) are ignored.
class Sequence : public Tween {
public:
    Sequence() = default;
    // At the current end of the timeline.
    Sequence& Append(Tween t);
    // At the start time of the last tween appended, joined or inserted.
    Sequence& Join(Tween t);
    Sequence& Insert(float atSeconds, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    explicit Sequence(uint64_t id) : Tween(id) {}
    friend class tween_detail::Access;
};

class DOTween {
public:
    static inline Ease defaultEase = Ease::OutQuad;
    static inline bool defaultAutoKill = true;

    // Generic value tweens: the getter gives the start value when the tween starts.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration);

    static ::Sequence Sequence();

    // Tweens bound to `target` (by its pointer), or with the id; returns how many were killed.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Complete(const Object* target);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    // Top-level tweens alive and not paused or finished.
    static int TotalPlayingTweens();
    // Top-level tweens alive, playing or not.
    static int TotalActiveTweens();
};

namespace DOVirtual {
// Calls onUpdate with the eased value from `from` to `to` every Tick.
Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
// Calls fn after `delay` seconds; unscaled by default, as the usual tween library does, so it
// also runs at time scale 0. Pass false to wait on game time.
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
}  // namespace DOVirtual

// Frame loop only.
namespace Tweens {
void Tick(float scaledDelta, float unscaledDelta);
void KillAll(bool complete = false);
}  // namespace Tweens
