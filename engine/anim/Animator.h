#pragma once
// Plays an AnimatorController: per layer a current state whose normalized time advances, an
// optional cross-fade to a next state, transitions on parameters and exit times, and events.
// There is no pose data: the renderer poses its rig from the states and their times.
//
// Each Update advances by Time::deltaTime() (or the unscaled delta) × speed × the state's speed
// (× its speed parameter). Transitions are evaluated after the advance, one per layer per update,
// never while a layer is cross-fading. Events of both the current and the fading-in state fire;
// each event fires once per pass of its time (every loop of a looping state), also when a large
// delta skips over it. Layers other than the first fire events only while their weight is above 0.
// A disabled animator is frozen and keeps its state.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;
    // Grows past 1: the integer part counts the loops (or how far a one-shot state has overrun).
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;  // the state's speed × its speed parameter
    bool loop = false;

    // Accepts "State" or "Layer.State".
    bool IsName(std::string_view stateName) const;
    // 0..1 point of the clip to pose: wraps for looping states, holds the last frame otherwise.
    float PoseTime() const;
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0;  // progress of the cross-fade, 0..1
    float duration = 0;        // seconds
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// What a rig poses from, read without copying names: a layer's state at a point of its cycle and
// the state it fades into.
struct AnimatorPoseSample {
    int state = -1;  // indices into the layer's states
    int next = -1;
    int stateHash = 0;
    const std::string* stateName = nullptr;
    float poseTime = 0;  // AnimatorStateInfo::PoseTime
    bool fading = false;
    int nextHash = 0;
    const std::string* nextName = nullptr;
    float nextPoseTime = 0;
    float fade = 0;  // AnimatorTransitionInfo::normalizedTime
};

class Animator : public Component {
public:
    // Assigning a different controller rebinds: parameters and states go back to its defaults.
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Cached by path; null (after an error line) for a missing or malformed file.
    static std::shared_ptr<const AnimatorController> LoadController(const std::string& path);
    static int StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

    // Heard as any animator is switched off, before anything else can move what it posed (a rig
    // puts on the pose it still owes).
    static inline void (*onSwitchOff)(Animator*) = nullptr;

    void Update() override;
    void OnDisable() override;
    // Advances by `deltaTime` seconds as one Update would (before `speed` is applied).
    void Evaluate(float deltaTime);

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // layer -1: the first layer that has the state.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    // Duration as a fraction of the current state's length; offset as a fraction of the target's.
    void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    // Duration and offset in seconds.
    void CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0);
    // Parameters, layer weights and states back to the controller's defaults.
    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    // Empty (hash 0) when the layer is not cross-fading.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer);
    bool IsInTransition(int layer);
    // The layer's current state and cross-fade, as the three calls above give them; an empty
    // name for a layer out of range.
    AnimatorPoseSample SamplePose(int layer);
    bool HasState(int layer, const std::string& stateName);

    int layerCount();
    int GetLayerIndex(const std::string& layerName);
    std::string GetLayerName(int layer);
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);
    int parameterCount();

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = 0;
        float time = 0;  // normalized, unwrapped
        int next = -1;
        float nextTime = 0;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
    };
    struct PendingEvent {
        float at;  // normalized time of the pass, for ordering within a state
        int layer;
        int state;
        const AnimatorEventDef* def;
    };

    // Both are called by nearly every method: the common case stays inline.
    bool EnsureBound() {
        if (runtimeAnimatorController == m_bound && m_bound) return true;
        return BindOrWarn();
    }
    bool CheckLayer(int layer) {
        if (!EnsureBound()) return false;
        if (layer >= 0 && layer < static_cast<int>(m_layers.size())) return true;
        return LayerOutOfRange(layer);
    }
    bool BindOrWarn();
    bool LayerOutOfRange(int layer);
    void Bind();
    int Param(const std::string& name, AnimatorParameterType wanted, const char* what);
    bool Resolve(const std::string& stateName, int& layer, int& state, const char* caller);
    void StartFade(int layer, int state, float duration, float offsetNormalized);
    float StateSpeed(int layer, int state) const;
    bool Passes(const AnimatorTransition& t, int layer, float prevTime) const;
    void EvaluateTransitions(int layer, float prevTime);
    void CollectEvents(int layer, int state, float from, float to);
    void DeliverEvents();
    AnimatorStateInfo Info(int layer, int state, float time) const;
    void WarnOnce(const std::string& key, const std::string& text);

    std::shared_ptr<const AnimatorController> m_bound;
    std::vector<Value> m_values;
    std::vector<LayerState> m_layers;
    std::vector<PendingEvent> m_pending;
    std::unordered_set<std::string> m_warned;
};
