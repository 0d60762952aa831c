/*
 * Works out drawing offsets that smooth objects moved in fixed steps over the frames between
 * steps. BeforeStep and AfterStep record each tracked transform's pose around a step, SetAlpha
 * stores how far the frame is towards the next one, and DrawOffsets turns both into corrections
 * relative to the current pose. The transforms themselves are not changed, and nothing is recorded
 * or returned while disabled.
 */
#include "engine/core/FixedStepPoses.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace {

struct Entry {
    Handle<Transform> transform;
    Vector3 before, after;
    Quaternion turnBefore, turnAfter;
    bool stepped = false;  // both poses are from the last step
};

struct State {
    bool enabled = false;
    float alpha = 1;
    std::vector<Entry> entries;
};

State& S() {
    static State s;
    return s;
}

// Also hands the transform back through t. An object inactive in the hierarchy fails the test but
// stays tracked.
bool Live(Entry& e, Transform*& t) {
    t = e.transform.get();
    return t && t->gameObject->activeInHierarchy();
}

}  // namespace

namespace FixedStepPoses {

void SetEnabled(bool on) {
    S().enabled = on;
}
bool enabled() {
    return S().enabled;
}

void Track(Transform* t) {
    if (!t) return;
    auto& entries = S().entries;
    // Dropping dead entries here keeps the list from growing while disabled, when BeforeStep does
    // not prune it.
    std::erase_if(entries, [](const Entry& e) { return !e.transform.alive(); });
    for (const Entry& e : entries)
        if (e.transform.get() == t) return;
    entries.push_back({Handle<Transform>(t), {}, {}, {}, {}, false});
}

size_t trackedCount() {
    size_t n = 0;
    for (const Entry& e : S().entries) n += e.transform.alive() ? 1 : 0;
    return n;
}

void BeforeStep() {
    if (!S().enabled) return;
    std::erase_if(S().entries, [](const Entry& e) { return !e.transform.alive(); });
    for (Entry& e : S().entries) {
        Transform* t;
        // Cleared before the live check, so an object that stays inactive through the step offers
        // no poses from an older one.
        e.stepped = false;
        if (!Live(e, t)) continue;
        e.before = t->position();
        e.turnBefore = t->rotation();
    }
}

void AfterStep() {
    if (!S().enabled) return;
    for (Entry& e : S().entries) {
        Transform* t;
        if (!Live(e, t)) continue;
        e.after = t->position();
        e.turnAfter = t->rotation();
        e.stepped = true;
    }
}

void SetAlpha(float a) {
    S().alpha = Mathf::Clamp01(a);
}
float alpha() {
    return S().alpha;
}

void DrawOffsets(std::vector<DrawOffset>& out) {
    out.clear();
    if (!S().enabled) return;
    const float a = S().alpha;
    for (Entry& e : S().entries) {
        Transform* t;
        if (!e.stepped || !Live(e, t)) continue;
        Vector3 step = e.after - e.before;
        // A longer move gets no offset, so the object appears at its new place instead of sliding
        // there. Comparing squares avoids a square root.
        if (step.sqrMagnitude() > kMaxStepDistance * kMaxStepDistance) continue;
        bool turned = !(e.turnBefore == e.turnAfter);
        if (step == Vector3::zero() && !turned) continue;
        // Back along the step by the part of it not yet due.
        Vector3 shift = step * (a - 1);
        // Only the correction from the final rotation: a turn from 0 to 10 degrees about one axis
        // at alpha 0.25 gives -7.5 degrees. At alpha 1 both corrections vanish.
        Quaternion turn =
            turned ? Quaternion::Slerp(e.turnBefore, e.turnAfter, a) * Quaternion::Inverse(e.turnAfter)
                   : Quaternion::identity();
        out.push_back({t, t->position(), shift, turn});
    }
    // Ordered by transform address, which allows a binary search by transform but says nothing
    // about drawing order.
    std::sort(out.begin(), out.end(),
              [](const DrawOffset& x, const DrawOffset& y) { return x.transform < y.transform; });
}

void Reset() {
    S().entries.clear();
    S().enabled = false;
    S().alpha = 1;
}

}  // namespace FixedStepPoses
