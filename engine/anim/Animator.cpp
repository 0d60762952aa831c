/*
 * Plays an AnimatorController's states layer by layer, with fades, conditional transitions and
 * timed events. Binding copies the parameter defaults and creates one runtime state per layer, so
 * m_values and m_layers are indexed like the controller's own lists. Evaluate advances the current
 * state and the one being faded into, queues the events passed, and looks for a transition only
 * when no fade is running. Explicit fades and transitions both go through StartFade. Events are
 * delivered after all layers have advanced, because receivers may call back into the animator.
 * State times are normalized: 1 is one full length, and loops keep counting upward.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace {

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Float and Int are not interchangeable: SetFloat on an Int parameter is refused.
bool Compatible(AnimatorParameterType have, AnimatorParameterType wanted) {
    auto flag = [](AnimatorParameterType t) {
        return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    };
    // Bools and triggers read and write each other, as the platform allows.
    return have == wanted || (flag(have) && flag(wanted));
}

}  // namespace

// A zero short hash matches no name, whatever the full path hash holds.
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    int h = AnimatorController::StringToHash(stateName);
    return shortNameHash != 0 && (h == shortNameHash || h == fullPathHash);
}

namespace {
// A looping time keeps its fraction, so 2.25 gives 0.25 and -0.25 gives 0.75. A state that doesn't
// loop holds its first or last pose outside 0 to 1.
float PoseTimeOf(float normalizedTime, bool loop) {
    if (loop) return normalizedTime - std::floor(normalizedTime);
    return std::clamp(normalizedTime, 0.0f, 1.0f);
}
}  // namespace

float AnimatorStateInfo::PoseTime() const {
    return PoseTimeOf(normalizedTime, loop);
}

std::shared_ptr<const AnimatorController> Animator::LoadController(const std::string& path) {
    return AnimatorController::Load(path);
}

// insert reports true only for a key not seen before, so calls made each frame log once. Bind
// leaves m_warned alone, so swapping controllers doesn't repeat old warnings.
void Animator::WarnOnce(const std::string& key, const std::string& text) {
    if (m_warned.insert(key).second) Debug::LogWarning(fmt::format("{} (Animator on '{}')", text, name()));
}

// Assigning runtimeAnimatorController does nothing by itself; the pointer difference found here
// triggers the bind. Callers must stop on false, as there are no layers or parameters to index.
bool Animator::BindOrWarn() {
    if (runtimeAnimatorController != m_bound) Bind();
    if (!m_bound) {
        WarnOnce("#nocontroller", "Animator is not playing an AnimatorController");
        return false;
    }
    return true;
}

// Discards all playback: parameters return to their defaults and each layer to its default state.
// The pending events must go too, since they hold pointers into the previous controller's
// definitions.
void Animator::Bind() {
    m_bound = runtimeAnimatorController;
    m_pending.clear();
    m_values.clear();
    m_layers.clear();
    if (!m_bound) return;
    for (const AnimatorParameter& p : m_bound->parameters) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        m_values.push_back(v);
    }
    for (const AnimatorLayerDef& l : m_bound->layers) {
        LayerState s;
        s.state = l.defaultState;
        s.weight = l.defaultWeight;
        m_layers.push_back(s);
    }
}

// Clearing m_bound makes an assigned controller look new, so it is bound again from its defaults
// even though it hasn't changed.
void Animator::Rebind() {
    m_bound = nullptr;
    EnsureBound();
}

// Returns an index valid for both m_bound->parameters and m_values, or -1 after a warning, which
// setters ignore and getters turn into zero or false. The key prefixes keep a missing parameter
// and a wrong type as separate warnings.
int Animator::Param(const std::string& paramName, AnimatorParameterType wanted, const char* what) {
    if (!EnsureBound()) return -1;
    int index = m_bound->FindParameter(paramName);
    if (index < 0) {
        WarnOnce("p:" + paramName, fmt::format("Parameter '{}' does not exist.", paramName));
        return -1;
    }
    AnimatorParameterType have = m_bound->parameters[index].type;
    if (!Compatible(have, wanted)) {
        WarnOnce("t:" + paramName,
                 fmt::format("Parameter '{}' is a {}; {} does not apply.", paramName, TypeName(have), what));
        return -1;
    }
    return index;
}

void Animator::SetFloat(const std::string& n, float value) {
    if (int i = Param(n, AnimatorParameterType::Float, "SetFloat"); i >= 0) m_values[i].f = value;
}

float Animator::GetFloat(const std::string& n) {
    int i = Param(n, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? m_values[i].f : 0.0f;
}

void Animator::SetInteger(const std::string& n, int value) {
    if (int i = Param(n, AnimatorParameterType::Int, "SetInteger"); i >= 0) m_values[i].i = value;
}

int Animator::GetInteger(const std::string& n) {
    int i = Param(n, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? m_values[i].i : 0;
}

void Animator::SetBool(const std::string& n, bool value) {
    if (int i = Param(n, AnimatorParameterType::Bool, "SetBool"); i >= 0) m_values[i].b = value;
}

bool Animator::GetBool(const std::string& n) {
    int i = Param(n, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && m_values[i].b;
}

// A trigger is a stored bool: it stays set over any number of updates until a transition uses it
// or ResetTrigger clears it.
void Animator::SetTrigger(const std::string& n) {
    if (int i = Param(n, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) m_values[i].b = true;
}

void Animator::ResetTrigger(const std::string& n) {
    if (int i = Param(n, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) m_values[i].b = false;
}

// The result is always false, so a failed range check can return it directly.
bool Animator::LayerOutOfRange(int layer) {
    WarnOnce(fmt::format("#layer{}", layer), fmt::format("Animator layer index {} is out of range", layer));
    return false;
}

// On success layer and state are both valid indices. A negative layer means the first layer, in
// order, that has the state, and the index found is written back to the caller's variable.
bool Animator::Resolve(const std::string& stateName, int& layer, int& state, const char* caller) {
    if (!EnsureBound()) return false;
    if (layer < 0) {
        for (size_t l = 0; l < m_layers.size(); ++l) {
            state = m_bound->layers[l].FindState(stateName);
            if (state >= 0) {
                layer = static_cast<int>(l);
                return true;
            }
        }
    } else if (CheckLayer(layer)) {
        state = m_bound->layers[layer].FindState(stateName);
        if (state >= 0) return true;
    } else {
        // A bad layer ends here, so no misleading warning about the state follows.
        return false;
    }
    WarnOnce("s:" + stateName, fmt::format("Animator.{}: state '{}' could not be found", caller, stateName));
    return false;
}

// Cuts straight to the state and abandons any fade. Playing the state that is already current
// moves it to normalizedTime, so it restarts when that is 0.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    int state = -1;
    if (!Resolve(stateName, layer, state, "Play")) return;
    LayerState& L = m_layers[layer];
    L.state = state;
    L.time = normalizedTime;
    L.next = -1;
}

// Expects valid indices, a duration in seconds and an offset as a fraction of the target state. A
// repeated request for the state already being faded into changes nothing, so calling it each
// frame doesn't restart the fade.
void Animator::StartFade(int layer, int state, float duration, float offsetNormalized) {
    LayerState& L = m_layers[layer];
    if (L.next >= 0) {
        if (L.next == state) return;  // already heading there
        // An interrupted fade continues from the state it was fading into.
        L.state = L.next;
        L.time = L.nextTime;
        L.next = -1;
    }
    // Switches at once when there is nothing to blend. This also keeps zero out of fadeDuration,
    // which the fade progress is later divided by.
    if (duration <= 0) {
        L.state = state;
        L.time = offsetNormalized;
        return;
    }
    L.next = state;
    L.nextTime = offsetNormalized;
    L.fadeElapsed = 0;
    L.fadeDuration = duration;
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int state = -1;
    if (!Resolve(stateName, layer, state, "CrossFade")) return;
    const LayerState& L = m_layers[layer];
    // During a fade the source is the state being entered, because StartFade makes that one
    // current before starting the new fade.
    int source = L.next >= 0 ? L.next : L.state;
    float seconds = normalizedTransitionDuration * m_bound->layers[layer].states[source].length;
    StartFade(layer, state, seconds, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    int state = -1;
    if (!Resolve(stateName, layer, state, "CrossFadeInFixedTime")) return;
    float length = m_bound->layers[layer].states[state].length;
    StartFade(layer, state, fixedTransitionDuration, fixedTimeOffset / length);
}

// A negative speedParameter means no multiplier. Otherwise the float parameter is read on each
// call, so a change takes effect at the next update.
inline float Animator::StateSpeed(int layer, int state) const {
    const AnimatorStateDef& s = m_bound->layers[layer].states[state];
    float v = s.speed;
    if (s.speedParameter >= 0) v *= m_values[s.speedParameter].f;
    return v;
}

void Animator::OnDisable() {
    if (onSwitchOff) onSwitchOff(this);
}

void Animator::Update() {
    Evaluate(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Also usable with a caller's own time step. A state reached by a transition in this call starts
// moving in the next one.
void Animator::Evaluate(float deltaTime) {
    if (!EnsureBound()) return;
    const float dt = deltaTime * speed;
    for (int l = 0; l < static_cast<int>(m_layers.size()); ++l) {
        LayerState& L = m_layers[l];
        const auto& states = m_bound->layers[l].states;

        float prev = L.time;
        // Seconds become a share of the state's length: 0.1 seconds at speed 1 in a 2 second state
        // adds 0.05.
        L.time += dt * StateSpeed(l, L.state) / states[L.state].length;
        if (!states[L.state].events.empty()) CollectEvents(l, L.state, prev, L.time);

        if (L.next >= 0) {
            float nextPrev = L.nextTime;
            L.nextTime += dt * StateSpeed(l, L.next) / states[L.next].length;
            if (!states[L.next].events.empty()) CollectEvents(l, L.next, nextPrev, L.nextTime);
            // Fade progress follows the animator's speed but not the speed of either state.
            L.fadeElapsed += dt;
            if (L.fadeElapsed >= L.fadeDuration) {
                L.state = L.next;
                L.time = L.nextTime;
                L.next = -1;
                // The state that was fading in is now current, so the exit time test below must
                // use that state's previous time, not the old state's.
                prev = nextPrev;
            }
        }
        if (L.next < 0 && !m_bound->layers[l].transitions.empty()) EvaluateTransitions(l, prev);
    }
    // Waits until the layer loop is over: a receiver that calls Play or swaps the controller would
    // otherwise change m_layers while it is being walked.
    if (!m_pending.empty()) DeliverEvents();
}

// Tests the exit time first, then requires every condition to hold. Without conditions the exit
// time alone decides, and with neither the transition passes at once.
bool Animator::Passes(const AnimatorTransition& t, int layer, float prevTime) const {
    const LayerState& L = m_layers[layer];
    if (t.hasExitTime) {
        const AnimatorStateDef& s = m_bound->layers[layer].states[L.state];
        if (s.loop && t.exitTime < 1) {
            // Once per loop, on the update that passes the exit point.
            float pass = std::floor(L.time - t.exitTime) + t.exitTime;
            // With exitTime 0.75, moving from 1.5 to 1.8 gives a pass point of 1.75, which is
            // after 1.5, so it passes. Moving on to 1.9 gives 1.75 again, now behind 1.8, so it
            // waits for the next loop.
            if (!(pass >= 0 && pass > prevTime)) return false;
        } else if (L.time < t.exitTime) {
            return false;
        }
    }
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = m_values[c.parameter];
        bool isInt = m_bound->parameters[c.parameter].type == AnimatorParameterType::Int;
        float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Equality uses the integer value and cuts the threshold's fraction, so a
                // threshold of 2.9 matches 2.
                ok = v.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEquals:
                ok = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Candidates are tried in the order of transitionsFrom for the current state, and the first that
// passes wins. At most one transition starts per call.
void Animator::EvaluateTransitions(int layer, float prevTime) {
    LayerState& L = m_layers[layer];
    const AnimatorLayerDef& def = m_bound->layers[layer];
    for (int index : def.transitionsFrom[L.state]) {
        const AnimatorTransition& t = def.transitions[index];
        bool any = t.from == AnimatorTransition::kAnyState;
        // Without this, an any-state transition whose conditions stay true would keep restarting
        // its own target.
        if (any && t.to == L.state && !t.canTransitionToSelf) continue;
        if (!Passes(t, layer, prevTime)) continue;
        // A trigger is used up by the transition it fires.
        for (const AnimatorCondition& c : t.conditions)
            if (m_bound->parameters[c.parameter].type == AnimatorParameterType::Trigger)
                m_values[c.parameter].b = false;
        // The offset is in seconds and StartFade wants a fraction: 0.3 in a 1.5 second state gives
        // 0.2.
        StartFade(layer, t.to, t.duration, t.offset / def.states[t.to].length);
        return;
    }
}

void Animator::CollectEvents(int layer, int state, float from, float to) {
    // Time that stands still or runs backward fires no events.
    if (!(to > from)) return;
    // Layers above the first are silent at zero weight; layer 0 fires whatever its weight.
    if (layer > 0 && m_layers[layer].weight <= 0) return;
    const AnimatorStateDef& s = m_bound->layers[layer].states[state];
    size_t first = m_pending.size();
    for (const AnimatorEventDef& e : s.events) {
        // An event fires on the update whose span (from, to] reaches it; one at 0 also fires on the
        // first update of a state that starts at 0. Looping states pass every event once per loop;
        // a span of several loops still fires each event only once.
        float at = e.normalizedTime;
        // Moves the event to its first occurrence after from. An event at 0.25 with a span from
        // 1.1 to 1.3 moves by floor(0.85) + 1 = 1 to 1.25 and fires.
        if (s.loop) at += std::max(0.0f, std::floor(from - at) + 1);
        bool atStart = e.normalizedTime == 0 && from == 0;
        // The loop shift has moved an event at 0 on to 1, so it is put back for the state's very
        // first span.
        if (atStart) at = 0;
        if ((at > from || atStart) && at <= to) m_pending.push_back({at, layer, state, &e});
    }
    // Sorts only the events added by this call, leaving those of earlier layers and states in
    // front. Events at the same time keep their order of definition.
    std::stable_sort(m_pending.begin() + static_cast<std::ptrdiff_t>(first), m_pending.end(),
                     [](const PendingEvent& a, const PendingEvent& b) { return a.at < b.at; });
}

void Animator::DeliverEvents() {
    if (m_pending.empty()) return;
    std::vector<PendingEvent> events;
    // Taking the list first leaves m_pending free for a receiver that evaluates or rebinds the
    // animator during delivery.
    events.swap(m_pending);
    // Keep the controller alive even if a receiver swaps it while events are in flight.
    std::shared_ptr<const AnimatorController> controller = m_bound;
    Handle<Animator> self(this);
    // Receivers are gathered before any callback, so one that adds or removes components can't
    // disturb the walk over the component list.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : gameObject->components())
        if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());

    for (const PendingEvent& p : events) {
        // Uses the retained controller, not m_bound, because the event's indices and definition
        // pointer belong to the controller that queued it.
        const AnimatorStateDef& s = controller->layers[p.layer].states[p.state];
        if (receivers.empty()) {
            WarnOnce("e:" + p.def->functionName,
                     fmt::format("AnimationEvent '{}' of state '{}' has no receiver", p.def->functionName,
                                 s.name));
            continue;
        }
        AnimationEvent e;
        e.functionName = p.def->functionName;
        e.intParameter = p.def->intParameter;
        e.floatParameter = p.def->floatParameter;
        e.stringParameter = p.def->stringParameter;
        e.stateName = s.name;
        e.layer = p.layer;
        // Seconds into a single pass of the state, without completed loops: 0.5 of a 2 second
        // state gives 1.
        e.time = p.def->normalizedTime * s.length;
        for (const Handle<Component>& h : receivers) {
            // A receiver may switch the object off or destroy it; the rest of the events are dropped.
            if (!self || !self->isActiveAndEnabled()) return;
            // A receiver destroyed by an earlier callback gives null here and is skipped, while
            // the others still get the event.
            if (Component* c = h.get()) dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(e);
        }
    }
}

// normalizedTime is passed on unwrapped, so 2.25 in a looping state means two full loops and a
// quarter. The speed reported leaves out the animator's own speed.
AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    const AnimatorStateDef& s = m_bound->layers[layer].states[state];
    AnimatorStateInfo info;
    info.name = s.name;
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.normalizedTime = time;
    info.length = s.length;
    info.speed = StateSpeed(layer, state);
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    if (!CheckLayer(layer)) return {};
    return Info(layer, m_layers[layer].state, m_layers[layer].time);
}

// Without a fade, or with a bad layer, the result is a default-constructed info, so callers can
// ask at any time.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    if (!CheckLayer(layer) || m_layers[layer].next < 0) return {};
    return Info(layer, m_layers[layer].next, m_layers[layer].nextTime);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) {
    if (!CheckLayer(layer) || m_layers[layer].next < 0) return {};
    const LayerState& L = m_layers[layer];
    return {std::clamp(L.fadeElapsed / L.fadeDuration, 0.0f, 1.0f), L.fadeDuration};
}

// Returns the names as pointers into the bound controller, which avoids copying strings but means
// a sample must not outlive that controller.
AnimatorPoseSample Animator::SamplePose(int layer) {
    static const std::string kNone;
    AnimatorPoseSample out;
    // Both names start at a static empty string, so they can be dereferenced even when the layer
    // is bad or nothing is fading.
    out.stateName = out.nextName = &kNone;
    if (!CheckLayer(layer)) return out;
    const LayerState& L = m_layers[layer];
    const AnimatorStateDef& cur = m_bound->layers[layer].states[L.state];
    out.state = L.state;
    out.stateHash = cur.nameHash;
    out.stateName = &cur.name;
    out.poseTime = PoseTimeOf(L.time, cur.loop);
    if (L.next >= 0) {
        const AnimatorStateDef& next = m_bound->layers[layer].states[L.next];
        out.fading = true;
        out.next = L.next;
        out.nextHash = next.nameHash;
        out.nextName = &next.name;
        out.nextPoseTime = PoseTimeOf(L.nextTime, next.loop);
        out.fade = std::clamp(L.fadeElapsed / L.fadeDuration, 0.0f, 1.0f);
    }
    return out;
}

bool Animator::IsInTransition(int layer) {
    return CheckLayer(layer) && m_layers[layer].next >= 0;
}

// Looks only in the given layer, and a missing state gives false without a warning, unlike Play.
bool Animator::HasState(int layer, const std::string& stateName) {
    return CheckLayer(layer) && m_bound->layers[layer].FindState(stateName) >= 0;
}

// Binds first, so a controller assigned just before is already counted.
int Animator::layerCount() {
    EnsureBound();
    return static_cast<int>(m_layers.size());
}

int Animator::GetLayerIndex(const std::string& layerName) {
    if (!EnsureBound()) return -1;
    for (size_t i = 0; i < m_bound->layers.size(); ++i)
        if (m_bound->layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

std::string Animator::GetLayerName(int layer) {
    return CheckLayer(layer) ? m_bound->layers[layer].name : std::string();
}

float Animator::GetLayerWeight(int layer) {
    return CheckLayer(layer) ? m_layers[layer].weight : 0.0f;
}

// Besides limiting the range, the clamp means a negative weight becomes 0, which silences the
// events of any layer but the first.
void Animator::SetLayerWeight(int layer, float weight) {
    if (CheckLayer(layer)) m_layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Counts the bound copies, one per controller parameter.
int Animator::parameterCount() {
    EnsureBound();
    return static_cast<int>(m_values.size());
}
