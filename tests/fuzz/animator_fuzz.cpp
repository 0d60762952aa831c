// Animator controllers (assets/Animator/*.json), parsed and then played for a while with every
// parameter stirred. What must hold: no crash, no undefined arithmetic; an accepted controller has
// only usable numbers and indexes.
#include <cmath>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Walks the parsed controller and aborts at the first broken rule. The rules cover the indexes and
// numbers playback relies on: states, transition targets and condition parameters must exist, and
// times and weights must be finite.
void Check(const AnimatorController& c) {
    FUZZ_CHECK(!c.layers.empty(), "a controller without layers");
    for (const AnimatorLayerDef& l : c.layers) {
        int states = static_cast<int>(l.states.size());
        FUZZ_CHECK(states > 0 && l.defaultState >= 0 && l.defaultState < states, "bad default state");
        FUZZ_CHECK(std::isfinite(l.defaultWeight), "weight not finite");
        for (const AnimatorStateDef& s : l.states) {
            FUZZ_CHECK(std::isfinite(s.length) && s.length > 0, "state length");
            FUZZ_CHECK(std::isfinite(s.speed), "state speed");
            // A NaN fails both comparisons, so this range check needs no separate isfinite.
            for (const AnimatorEventDef& e : s.events)
                FUZZ_CHECK(e.normalizedTime >= 0 && e.normalizedTime <= 1, "event time");
        }
        for (const AnimatorTransition& t : l.transitions) {
            FUZZ_CHECK(t.to >= 0 && t.to < states, "transition target");
            // A transition may start from any state, marked by kAnyState instead of an index. Its
            // target has no such exception.
            FUZZ_CHECK(t.from == AnimatorTransition::kAnyState || (t.from >= 0 && t.from < states), "source");
            FUZZ_CHECK(std::isfinite(t.duration) && std::isfinite(t.offset) && std::isfinite(t.exitTime),
                       "transition numbers");
            for (const AnimatorCondition& cond : t.conditions) {
                FUZZ_CHECK(cond.parameter >= 0 && cond.parameter < static_cast<int>(c.parameters.size()),
                           "condition parameter");
                FUZZ_CHECK(std::isfinite(cond.threshold), "threshold");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // Built on the first input and reused for all later ones. The empty scene is loaded so that
    // objects have a scene to live in, and the exit hook deletes whichever engine is current.
    static Engine* engine = [] {
        auto* e = new Engine();
        SceneManager::RegisterScene(0, "Fuzz", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
        std::atexit([] { delete Engine::Current(); });
        return e;
    }();
    auto controller = AnimatorController::Parse(fuzz::Text(data, size), "fuzz");
    // Refusing the input is a valid outcome; only an accepted controller has promises to keep.
    if (!controller) return 0;
    Check(*controller);

    GameObject* go = GameObject::Create("Animated");
    auto* animator = go->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller;
    // The 24 steps go through these six values four times. One billion still fits a 32-bit int, so
    // the cast for Int parameters below stays defined; 0.5 becomes 0 there.
    const float values[] = {0, 1, -1, 1e9f, -1e9f, 0.5f};
    for (int step = 0; step < 24; ++step) {
        float v = values[step % 6];
        for (const AnimatorParameter& p : controller->parameters) {
            switch (p.type) {
                case AnimatorParameterType::Float:
                    animator->SetFloat(p.name, v);
                    break;
                case AnimatorParameterType::Int:
                    animator->SetInteger(p.name, static_cast<int>(v));
                    break;
                case AnimatorParameterType::Bool:
                    // Bools flip on every step, while triggers are set again on each one.
                    animator->SetBool(p.name, step % 2 == 0);
                    break;
                case AnimatorParameterType::Trigger:
                    animator->SetTrigger(p.name);
                    break;
            }
        }
        // Every third step is a short 0.02 s and the others are 0.5 s, so both fine and coarse
        // time steps are tried: 8 × 0.02 + 16 × 0.5 = 8.16 s in all.
        animator->Evaluate(step % 3 == 0 ? 0.02f : 0.5f);
    }
    Destroy(go);
    // One frame runs after Destroy, so the engine has moved past this input's object before the
    // next input arrives.
    engine->Frame();
    return 0;
}
