/*
 * Keeps all tweens as records in one map and advances them once per Tick; a Tween handle is just
 * an id that Find looks up on each call. Tick moves new tweens into the active list, and Advance
 * takes each through its delay, Startup, the new position and the callbacks, up to Finish. Killing
 * only sets a flag, because callbacks may kill or create tweens while records are in use. Cleanup
 * frees the flagged records later, once g_busy is back to 0. Tweens inside a sequence leave the
 * top-level lists and live and die with their parent.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/log/Debug.h"
#include "engine/tween/detail/TweenCore.h"

namespace tween_detail {

namespace {

// Owns the records. The lists below and the items of a sequence hold raw pointers, which stay
// valid when the map grows because each record has its own allocation.
std::unordered_map<uint64_t, std::unique_ptr<Record>> g_records;
// Top-level tweens in creation order. New ones wait in g_pending so that the list a Tick walks
// never grows under it.
std::vector<Record*> g_active;
std::vector<Record*> g_pending;
// Starts at 1 because id 0 is the empty handle. Ids are not reused, so an old handle cannot reach
// a newer tween.
uint64_t g_nextId = 1;
// Records are freed only when no Tick or callback is running.
int g_busy = 0;

// A counter and not a flag, since scopes nest: a callback run by Tick may call Kill, which opens a
// Busy of its own. The destructor lowers the count on early returns too.
struct Busy {
    Busy() { ++g_busy; }
    ~Busy() { --g_busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

// Children go first, because the list that names them is freed with r.
void Erase(Record* r) {
    for (auto& item : r->items)
        if (item.tween) Erase(item.tween);
    g_records.erase(r->id);
}

// Frees killed records, or does nothing while a Busy is open; the flags stay set, so a later call
// picks the records up.
void Cleanup() {
    if (g_busy > 0) return;
    // Tweens taken into a sequence leave the top-level lists first, while every record still lives.
    auto nested = [](Record* r) { return r->parent != nullptr; };
    std::erase_if(g_active, nested);
    std::erase_if(g_pending, nested);
    auto sweep = [](std::vector<Record*>& list) {
        std::erase_if(list, [](Record* r) {
            if (!r->killed) return false;
            Erase(r);
            return true;
        });
    };
    sweep(g_active);
    sweep(g_pending);
}

// Top-level records, pending ones included, as a copy: callbacks may create or kill tweens.
std::vector<Record*> TopLevel() {
    std::vector<Record*> all;
    all.reserve(g_active.size() + g_pending.size());
    for (Record* r : g_active)
        if (!r->parent && !r->killed) all.push_back(r);
    for (Record* r : g_pending)
        if (!r->parent && !r->killed) all.push_back(r);
    return all;
}

void Finish(Record& r) {
    r.completed = true;
    if (!r.completeFired) {
        // Set before the call, so that OnComplete cannot be fired again from inside itself.
        r.completeFired = true;
        Call(r.onComplete);
    }
    // completed is tested again because OnComplete may have called Restart, which clears it; the
    // tween then plays on instead of being killed.
    if (r.completed && r.autoKill) MarkKilled(r);
}

// Moves one top-level tween on by dt. Any callback may kill it, so killed is checked after each
// step that can run one.
void Advance(Record& r, double dt) {
    if (r.duration <= 0) r.loops = 1;
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed + kSlack < r.delay) return;
        // Time left over from the delay goes into the first loop: with a delay of 0.5, 0.48
        // elapsed and dt 0.05, the tween starts 0.03 in.
        dt = std::max(0.0, r.delayElapsed - r.delay);
        r.delayElapsed = r.delay;
    }
    if (!r.started && !Startup(r)) return;
    // Read after Startup, which can lengthen a sequence.
    double total = TotalDuration(r);
    double to = r.position + dt;
    bool finish = r.loops > 0 && to >= total - kSlack;
    // Landing exactly on the total makes the last value written the end value, however far dt
    // overshot.
    if (finish) to = total;
    // Must be taken before GotoPosition, which overwrites r.position.
    int loopsBefore = CompletedLoopsAt(r, r.position);
    GotoPosition(r, to);
    if (r.killed) return;
    if (CompletedLoopsAt(r, to) > loopsBefore) {
        Call(r.onStepComplete);
        if (r.killed) return;
    }
    Call(r.onUpdate);
    if (r.killed) return;
    if (finish) Finish(r);
}

// Jumps to the end; an endless loop ends with its current round.
void CompleteRecord(Record& r) {
    if (r.killed || r.completed) return;
    if (r.duration <= 0) r.loops = 1;
    // With a duration of 2 and position 5, two loops are done, so loops becomes 3 and the tween
    // ends at 6.
    if (r.loops < 0) r.loops = CompletedLoopsAt(r, r.position) + 1;
    if (!r.started) {
        // Skips the rest of the delay but still runs Startup, so the start value is read and
        // OnStart fires before the jump.
        r.delayElapsed = r.delay;
        if (!Startup(r)) return;
    }
    GotoPosition(r, TotalDuration(r));
    if (r.killed) return;
    Finish(r);
}

void KillRecord(Record& r, bool complete) {
    if (r.killed) return;
    // A tween whose target is gone is dropped without callbacks, even when complete is set.
    if (!Alive(r)) {
        MarkKilled(r);
        return;
    }
    if (complete) CompleteRecord(r);
    // Needed even after CompleteRecord, which leaves a tween alive when autoKill is off.
    MarkKilled(r);
}

}  // namespace

// Killed records count as gone although they may stay in the map until Cleanup, so handle calls
// made in between do nothing.
Record* Find(uint64_t id) {
    if (id == 0) return nullptr;
    auto it = g_records.find(id);
    if (it == g_records.end() || it->second->killed) return nullptr;
    return it->second.get();
}

Record* Create(bool sequence) {
    auto r = std::make_unique<Record>();
    r->id = g_nextId++;
    r->isSequence = sequence;
    // A sequence runs linearly by default so that its timeline is not warped on top of the eases
    // of its children.
    r->ease = sequence ? Ease::Linear : DOTween::defaultEase;
    r->autoKill = DOTween::defaultAutoKill;
    Record* raw = r.get();
    g_records.emplace(raw->id, std::move(r));
    g_pending.push_back(raw);
    return raw;
}

Tween Register(std::unique_ptr<Plugin> plugin, float duration, Object* target) {
    Record* r = Create(false);
    r->plugin = std::move(plugin);
    r->duration = duration > 0 ? duration : 0;  // NaN and negatives finish at once
    if (target) {
        r->target = Handle<Object>(target);
        // Tells a tween that never had a target from one whose target has died; Alive treats the
        // first as alive.
        r->hasTarget = true;
    }
    return Access::MakeTween(r->id);
}

bool Alive(const Record& r) {
    return !r.hasTarget || r.target.alive();
}

void Call(const std::function<void()>& fn) {
    if (!fn) return;
    // A copy: the callback may replace itself through its own handle.
    auto copy = fn;
    copy();
}

// Runs once, when the delay is over. started is set first, so SetDelay and SetRelative are already
// ignored inside OnStart. Returns false if OnStart killed the tween.
bool Startup(Record& r) {
    r.started = true;
    if (r.isSequence) {
        r.seqLocal = -1;
        // Children may have been changed since they were added, so the length is checked again:
        // one that starts at 1 with a ChildTotal of 3 needs at least 4 seconds.
        for (auto& item : r.items)
            if (item.tween) r.duration = std::max(r.duration, item.start + ChildTotal(*item.tween));
    }
    // The start value is read before OnStart, so what that callback changes does not move the
    // starting point.
    if (r.plugin) r.plugin->Startup(r.relative);
    Call(r.onStart);
    return !r.killed;
}

double TotalDuration(const Record& r) {
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return r.duration * r.loops;
}

// Counts finished loops, while LoopAt gives the index of the loop being played. With a duration of
// 2 and 3 loops, position 5 gives 2 from both; at the end, position 6, this gives 3 and LoopAt
// still 2. kSlack absorbs rounding at loop boundaries.
int CompletedLoopsAt(const Record& r, double position) {
    if (r.loops > 0 && position >= TotalDuration(r) - kSlack) return r.loops;
    if (r.duration <= 0) return 0;
    return static_cast<int>(std::floor((position + kSlack) / r.duration));
}

int LoopAt(const Record& r, double position) {
    if (r.loops > 0 && position >= TotalDuration(r) - kSlack) return r.loops - 1;
    if (r.duration <= 0) return 0;
    return std::max(0, static_cast<int>(std::floor((position + kSlack) / r.duration)));
}

// Time within the loop: position 5 in loop 2 of 2 seconds gives 1. The very end gives the full
// duration and not 0, or the last value would jump back to the start. The clamp covers a position
// that kSlack has lifted into the next loop slightly early.
double LocalAt(const Record& r, double position, int loop) {
    if (r.loops > 0 && position >= TotalDuration(r) - kSlack) return r.duration;
    return std::clamp(position - loop * r.duration, 0.0, r.duration);
}

bool Backward(const Record& r, int loop) {
    return r.loopType == LoopType::Yoyo && (loop & 1);
}

void ApplyPlugin(Record& r, double position) {
    if (!r.plugin) return;
    int loop = LoopAt(r, position);
    double local = LocalAt(r, position, loop);
    // A tween without length goes straight to its end value.
    float t = r.duration > 0 ? static_cast<float>(local / r.duration) : 1.0f;
    // Flipped before easing, so the way back retraces the same curve in reverse.
    if (Backward(r, loop)) t = 1 - t;
    int incremental = r.loopType == LoopType::Incremental ? loop : 0;
    r.plugin->Apply(Easing::Evaluate(r.ease, t), incremental);
}

void GotoPosition(Record& r, double to) {
    // Set first, so that callbacks fired on the way read the new time.
    double from = r.position;
    r.position = to;
    if (r.isSequence)
        SequenceGoto(r, from, to);
    else
        ApplyPlugin(r, to);
}

// Flags the record and everything nested in it, with no callbacks and no freeing.
void MarkKilled(Record& r) {
    r.killed = true;
    for (auto& item : r.items)
        if (item.tween) MarkKilled(*item.tween);
}

}  // namespace tween_detail

using namespace tween_detail;

// Handle calls.

Tween Tween::SetEase(Ease ease) const {
    if (Record* r = Find(m_id)) r->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // The comparison also turns NaN into 0, and negative delays with it.
    if (Record* r = Find(m_id); r && !r->started) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween Tween::SetLoops(int n, LoopType type) const {
    if (Record* r = Find(m_id)) {
        r->loops = n < 0 ? -1 : std::max(1, n);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::OnStart(std::function<void()> fn) const {
    if (Record* r = Find(m_id)) r->onStart = std::move(fn);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (Record* r = Find(m_id)) r->onUpdate = std::move(fn);
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> fn) const {
    if (Record* r = Find(m_id)) r->onStepComplete = std::move(fn);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    if (Record* r = Find(m_id)) r->onComplete = std::move(fn);
    return *this;
}

Tween Tween::OnWaypointChange(std::function<void(int)> fn) const {
    if (Record* r = Find(m_id)) {
        // SetWaypointCallback reports whether the plugin takes such a callback; false leads to the
        // warning.
        if (!r->plugin || !r->plugin->SetWaypointCallback(std::move(fn)))
            Debug::LogWarning("OnWaypointChange ignored: the tween is not a path tween");
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (Record* r = Find(m_id)) r->unscaled = unscaledTime;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (Record* r = Find(m_id); r && !r->started) r->relative = relative;
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (Record* r = Find(m_id)) r->autoKill = autoKill;
    return *this;
}

Tween Tween::SetId(std::string id) const {
    if (Record* r = Find(m_id)) r->stringId = std::move(id);
    return *this;
}

Tween Tween::SetTarget(Object* target) const {
    if (Record* r = Find(m_id)) {
        r->target = Handle<Object>(target);
        // A null target unbinds the tween, which then no longer ends with any object.
        r->hasTarget = target != nullptr;
    }
    return *this;
}

void Tween::Kill(bool complete) const {
    Record* r = Find(m_id);
    if (!r) return;
    if (r->parent) {
        MarkKilled(*r);  // the sequence skips it from now on
        return;
    }
    // Keeps r allocated while OnComplete runs: that callback may call DOTween::KillAll, whose
    // Cleanup would otherwise free it.
    Busy busy;
    KillRecord(*r, complete);
}

void Tween::Complete() const {
    Record* r = Find(m_id);
    if (!r || r->parent) return;
    Busy busy;
    if (!Alive(*r)) {
        MarkKilled(*r);
        return;
    }
    CompleteRecord(*r);
}

void Tween::Pause() const {
    if (Record* r = Find(m_id); r && !r->parent) r->playing = false;
}

void Tween::Play() const {
    if (Record* r = Find(m_id); r && !r->parent) r->playing = true;
}

// Leaves started set, so the next run waits out the delay again but neither reads new start values
// nor fires OnStart a second time. A tween that has not started has nothing to rewind.
void Tween::Restart() const {
    Record* r = Find(m_id);
    if (!r || r->parent) return;
    Busy busy;
    if (r->started && Alive(*r)) Rewind(*r);
    r->position = 0;
    r->delayElapsed = 0;
    r->completed = false;
    r->completeFired = false;
    r->playing = true;
}

bool Tween::IsActive() const {
    return Find(m_id) != nullptr;
}

bool Tween::IsPlaying() const {
    Record* r = Find(m_id);
    return r && r->playing && !r->completed;
}

bool Tween::IsComplete() const {
    Record* r = Find(m_id);
    return r && r->completed;
}

float Tween::Elapsed(bool includeLoops) const {
    Record* r = Find(m_id);
    if (!r) return 0;
    if (includeLoops) return static_cast<float>(r->position);
    return static_cast<float>(LocalAt(*r, r->position, LoopAt(*r, r->position)));
}

float Tween::Duration(bool includeLoops) const {
    Record* r = Find(m_id);
    if (!r) return 0;
    return static_cast<float>(includeLoops ? TotalDuration(*r) : r->duration);
}

float Tween::Delay() const {
    Record* r = Find(m_id);
    return r ? static_cast<float>(r->delay) : 0;
}

int Tween::CompletedLoops() const {
    Record* r = Find(m_id);
    return r ? CompletedLoopsAt(*r, r->position) : 0;
}

std::string Tween::Id() const {
    Record* r = Find(m_id);
    return r ? r->stringId : std::string();
}

// Static control.

namespace {

template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return Register(std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), end), duration,
                    nullptr);
}

// Kills the top-level tweens that match and returns their number. The Busy keeps every pointer in
// the copied list valid while OnComplete callbacks run.
template <class Pred>
int KillWhere(Pred pred, bool complete) {
    Busy busy;
    int count = 0;
    for (Record* r : TopLevel()) {
        // An earlier callback in this loop may have killed this one already; it is not counted
        // then.
        if (r->killed || !pred(*r)) continue;
        KillRecord(*r, complete);
        ++count;
    }
    return count;
}

bool Targets(const Record& r, const Object* target) {
    // The null test comes first so that a null argument cannot match a tween whose target is gone.
    return target && r.hasTarget && r.target.get() == target;
}

}  // namespace

Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  float duration) {
    return MakeValueTween<float>(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                  float duration) {
    return MakeValueTween<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float duration) {
    return MakeValueTween<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                  float duration) {
    return MakeValueTween<Color>(std::move(getter), std::move(setter), endValue, duration);
}

::Sequence DOTween::Sequence() {
    return Access::MakeSequence(Create(true)->id);
}

int DOTween::Kill(const Object* target, bool complete) {
    return KillWhere([target](const Record& r) { return Targets(r, target); }, complete);
}

int DOTween::Kill(std::string_view id, bool complete) {
    // Tweens without an id never match, not even when the id passed in is empty.
    return KillWhere([id](const Record& r) { return !r.stringId.empty() && r.stringId == id; }, complete);
}

int DOTween::Complete(const Object* target) {
    Busy busy;
    int count = 0;
    for (Record* r : TopLevel()) {
        // Finished tweens kept alive are skipped and not counted.
        if (r->killed || r->completed || !Targets(*r, target)) continue;
        CompleteRecord(*r);
        ++count;
    }
    return count;
}

int DOTween::KillAll(bool complete) {
    int count = 0;
    {
        // This scope must close before Cleanup, which returns at once while a Busy is open. Called
        // from a tween callback, an outer Busy is still open and the freeing waits. Tweens created
        // by OnComplete here are not in the copied list and survive.
        Busy busy;
        for (Record* r : TopLevel()) {
            if (r->killed) continue;
            KillRecord(*r, complete);
            ++count;
        }
    }
    Cleanup();
    return count;
}

bool DOTween::IsTweening(const Object* target) {
    for (Record* r : TopLevel())
        if (Targets(*r, target) && r->playing && !r->completed) return true;
    return false;
}

int DOTween::TotalPlayingTweens() {
    int count = 0;
    for (Record* r : TopLevel())
        if (r->playing && !r->completed && Alive(*r)) ++count;
    return count;
}

int DOTween::TotalActiveTweens() {
    int count = 0;
    for (Record* r : TopLevel())
        if (Alive(*r)) ++count;
    return count;
}

namespace {

// Drives nothing; a delayed call is its completion.
class EmptyPlugin : public Plugin {
public:
    void Apply(float, int) override {}
};

// Both ends are fixed at creation, so there is no start value to read and no Startup.
class FloatPlugin : public Plugin {
public:
    FloatPlugin(float from, float to, std::function<void(float)> fn)
        : m_from(from), m_to(to), m_fn(std::move(fn)) {}
    void Apply(float eased, int incrementalLoops) override {
        if (!m_fn) return;
        // Hands over m_to itself, because the formula below can miss it by a rounding error.
        if (incrementalLoops == 0 && eased == 1.0f) return m_fn(m_to);
        // Incremental loops continue past the end: from 0 to 10, loop 2 at eased 0.5 gives 10 *
        // 2.5 = 25.
        m_fn(m_from + (m_to - m_from) * (eased + static_cast<float>(incrementalLoops)));
    }

private:
    float m_from, m_to;
    std::function<void(float)> m_fn;
};

}  // namespace

namespace DOVirtual {

Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return Register(std::make_unique<FloatPlugin>(from, to, std::move(onUpdate)), duration, nullptr);
}

// The wait is the tween's duration and not its delay, and fn is its OnComplete. Kill(true)
// therefore runs fn early, while a plain Kill cancels it.
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    return Register(std::make_unique<EmptyPlugin>(), delay, nullptr)
        .SetEase(Ease::Linear)
        .SetUpdate(ignoreTimeScale)
        .OnComplete(std::move(fn));
}

}  // namespace DOVirtual

namespace Tweens {

void Tick(float scaledDelta, float unscaledDelta) {
    {
        Busy busy;
        // Tweens already placed in a sequence are left out, since their parent drives them.
        for (Record* r : g_pending)
            if (!r->parent) g_active.push_back(r);
        g_pending.clear();
        // Tweens created by callbacks during the loop go to g_pending, so they first advance in
        // the next Tick.
        const size_t count = g_active.size();
        for (size_t i = 0; i < count; ++i) {
            Record* r = g_active[i];
            // Checked at each tween's turn, because an earlier callback in the same Tick may have
            // killed, paused or nested it.
            if (r->killed || r->parent || !r->playing || r->completed) continue;
            if (!Alive(*r)) {
                MarkKilled(*r);
                continue;
            }
            double dt = r->unscaled ? unscaledDelta : scaledDelta;
            // A held clock neither advances nor starts a tween.
            if (!(dt > 0)) continue;
            // dt is above 0 here; zero, negative and NaN deltas were turned away.
            Advance(*r, dt);
        }
    }
    Cleanup();
}

void KillAll(bool complete) {
    DOTween::KillAll(complete);
}

}  // namespace Tweens
