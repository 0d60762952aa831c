#pragma once
// Controllers written to a temp assets root, and an animated object that records its events.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

// Idle <-> Run on "IsRun"; Any -> Finish on the trigger; Punch returns to Idle at its end.
// Run lasts 0.5 s and steps at its middle; Punch hits 0.3 s in. A second layer waves.
inline const char* kRunnerController = R"({
  "parameters": [
    {"name": "AnimSpeed", "type": "float", "default": 1},
    {"name": "IsRun", "type": "bool"},
    {"name": "Combo", "type": "int", "default": 2},
    {"name": "Finish", "type": "trigger"}
  ],
  "layers": [
    {
      "name": "Base Layer", "defaultState": "Idle",
      "states": [
        {"name": "Idle", "length": 1.0, "loop": true},
        {"name": "Run", "length": 0.5, "loop": true, "speedParameter": "AnimSpeed",
         "events": [{"normalizedTime": 0.5, "function": "Step", "int": 7, "float": 0.25, "string": "left"}]},
        {"name": "Finish", "length": 1.0},
        {"name": "Punch", "length": 0.5, "events": [{"time": 0.25, "function": "Hit"}]}
      ],
      "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "IsRun"}], "duration": 0.1},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "IsRun", "equals": false}], "duration": 0.1},
        {"from": "Any", "to": "Finish", "conditions": [{"parameter": "Finish"}]},
        {"from": "Punch", "to": "Idle", "hasExitTime": true, "exitTime": 1}
      ]
    },
    {
      "name": "Upper", "weight": 0.5, "defaultState": "Empty",
      "states": [{"name": "Empty"}, {"name": "Wave", "length": 2, "loop": true}]
    }
  ]
})";

struct EventLog : Component, AnimationEventReceiver {
    std::vector<AnimationEvent> events;
    std::vector<int64_t> frames;
    void OnAnimationEvent(const AnimationEvent& e) override {
        events.push_back(e);
        frames.push_back(Time::frameCount());
    }
    int Count(const std::string& fn) const {
        int n = 0;
        for (const auto& e : events) n += e.functionName == fn;
        return n;
    }
};

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoots({dir.path()});
        AnimatorController::ClearCache();
        WriteController("Runner", kRunnerController);
    }
    void TearDown() override {
        AnimatorController::ClearCache();
        Resources::SetRoots({});
        EngineTest::TearDown();
    }

    void WriteController(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir / "Animator");
        std::ofstream(dir / ("Animator/" + name + ".json"), std::ios::binary) << text;
    }

    // An active object with an animator playing the runner controller, and an event log on it.
    Animator* MakeAnimator(const std::string& controller = "Animator/Runner") {
        GameObject* go = GameObject::Create("Model");
        Animator* a = go->AddComponent<Animator>();
        a->runtimeAnimatorController = Animator::LoadController(controller);
        events = go->AddComponent<EventLog>();
        return a;
    }

    std::string Current(Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).name; }

    TempDir dir;
    EventLog* events = nullptr;
};
