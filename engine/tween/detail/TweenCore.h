#pragma once
// Internals of the tween module: the records the manager keeps, and the plugin interface the
// factories implement. Not for use outside engine/tween.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace tween_detail {

// Float slack when comparing accumulated time with a duration (frames of 1/60 s sum to just
// under or over a whole second).
constexpr double kSlack = 1e-5;

// What a tween drives. Startup reads the start value (when the delay is over); Apply writes
// the value at an eased progress of the current loop.
class Plugin {
public:
    virtual ~Plugin() = default;
    virtual void Startup(bool relative) { (void)relative; }
    // `eased` may leave [0, 1] for overshooting curves; `incrementalLoops` is the number of
    // loops already played for LoopType::Incremental, else 0.
    virtual void Apply(float eased, int incrementalLoops) = 0;
    // Only path plugins report waypoints.
    virtual bool SetWaypointCallback(std::function<void(int)>) { return false; }
};

struct Record;

struct SeqItem {
    double start = 0;
    Record* tween = nullptr;  // owned by the manager, driven by the sequence
    std::function<void()> callback;
    bool fired = false;
};

struct Record {
    uint64_t id = 0;
    std::unique_ptr<Plugin> plugin;  // none for sequences and delayed calls
    bool isSequence = false;
    Handle<Object> target;
    bool hasTarget = false;
    std::string stringId;

    double duration = 0;
    double delay = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;

    bool playing = true;
    bool started = false;
    bool completed = false;
    bool completeFired = false;
    bool killed = false;
    double delayElapsed = 0;
    double position = 0;  // delay excluded, all loops
    Record* parent = nullptr;

    // Sequences.
    std::vector<SeqItem> items;
    double lastInsert = 0;
    double seqLocal = -1;  // timeline time last reached; -1 before the first move

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
};

class Access {
public:
    static Tween MakeTween(uint64_t id) { return Tween(id); }
    static Sequence MakeSequence(uint64_t id) { return Sequence(id); }
};

// Manager (Tween.cpp).
Record* Find(uint64_t id);  // null when gone or killed
Record* Create(bool sequence);
Tween Register(std::unique_ptr<Plugin> plugin, float duration, Object* target);
bool Alive(const Record& r);
bool Startup(Record& r);  // false when a callback killed it
void GotoPosition(Record& r, double to);
void ApplyPlugin(Record& r, double position);
void MarkKilled(Record& r);
void Call(const std::function<void()>& fn);
int LoopAt(const Record& r, double position);
double LocalAt(const Record& r, double position, int loop);
bool Backward(const Record& r, int loop);
int CompletedLoopsAt(const Record& r, double position);
double TotalDuration(const Record& r);

// Sequences (Sequence.cpp).
void SequenceGoto(Record& s, double from, double to);
void Rewind(Record& r);
double ChildTotal(const Record& c);

// Interpolation of the value types generic tweens drive.
inline float Add(float a, float b) {
    return a + b;
}
inline float Sub(float a, float b) {
    return a - b;
}
inline float Scale(float a, float s) {
    return a * s;
}
inline Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector2 Sub(Vector2 a, Vector2 b) {
    return a - b;
}
inline Vector2 Scale(Vector2 a, float s) {
    return a * s;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline Vector3 Sub(Vector3 a, Vector3 b) {
    return a - b;
}
inline Vector3 Scale(Vector3 a, float s) {
    return a * s;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color Scale(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// From the getter's value at start to the end value, written through the setter.
template <class T>
class ValuePlugin : public Plugin {
public:
    ValuePlugin(std::function<T()> getter, std::function<void(T)> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_endArg(end) {}

    void Startup(bool relative) override {
        m_from = m_getter ? m_getter() : T{};
        m_end = relative ? Add(m_from, m_endArg) : m_endArg;
        m_change = Sub(m_end, m_from);
    }

    void Apply(float eased, int incrementalLoops) override {
        if (!m_setter) return;
        // The exact end points, so a finished or rewound tween lands on its values.
        if (incrementalLoops == 0 && eased == 1.0f) return m_setter(m_end);
        if (incrementalLoops == 0 && eased == 0.0f) return m_setter(m_from);
        m_setter(Add(m_from, Scale(m_change, eased + static_cast<float>(incrementalLoops))));
    }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_endArg{};
    T m_from{}, m_end{}, m_change{};
};

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

}  // namespace tween_detail
