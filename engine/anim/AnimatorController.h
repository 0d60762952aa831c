#pragma once
// A parsed animator controller: parameters, and per layer its states, transitions and events.
// Controllers are shared, read-only data; every Animator keeps its own runtime state.
//
// File format (assets/Animator/<Name>.json):
// {
//   "parameters": [ {"name": "IsRun", "type": "bool", "default": false},
//                   {"name": "AnimSpeed", "type": "float", "default": 1},
//                   {"name": "Combo", "type": "int", "default": 0},
//                   {"name": "Finish", "type": "trigger"} ],
//   "layers": [ {
//     "name": "Base Layer", "weight": 1, "defaultState": "Idle",
//     "states": [ {"name": "Idle", "length": 2.0, "loop": true},
//                 {"name": "Run", "length": 0.8, "loop": true, "speed": 1, "speedParameter": "AnimSpeed",
//                  "events": [ {"normalizedTime": 0.25, "function": "PlayWalk_1"} ]} ],
//     "transitions": [
//       {"from": "Idle", "to": "Run", "duration": 0.1,
//        "conditions": [{"parameter": "IsRun", "equals": true}]},
//       {"from": "Any", "to": "Finish", "conditions": [ {"parameter": "Finish"} ], "duration": 0.2},
//       {"from": "Punch", "to": "Idle", "hasExitTime": true, "exitTime": 0.9, "duration": 0.1} ],
//     "events": [ {"state": "Punch", "time": 0.3, "function": "Hit", "int": 1, "float": 0.5, "string": "x"} ]
//   } ]
// }
// Without "layers", the top-level "states"/"transitions"/"events"/"defaultState" form one base layer.
// Conditions: {"parameter": P} alone means "bool is true" or "trigger is set"; otherwise one of
// "equals" (bool or int), "notEquals" (int), "greater" / "less" (float or int).
// Transition durations and offsets are seconds. "from": "Any" is evaluated before the current
// state's own transitions and skips a target that is already playing unless "canTransitionToSelf".
// Events take "normalizedTime" (0..1) or "time" (seconds into the state).
// States without "length" last 1 s. Numbers out of range (lengths, exit times and durations past
// 3600 s, speeds past ±100, weights outside 0..1, int thresholds past ±2^24, anything past float or
// int range) are warned about and take their default.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized
    float duration = 0;  // seconds
    float offset = 0;    // seconds into the target state
    bool canTransitionToSelf = false;
};

struct AnimatorEventDef {
    float normalizedTime = 0;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

struct AnimatorStateDef {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;  // of "<layer>.<state>"
    float length = 1;
    bool loop = false;
    float speed = 1;
    int speedParameter = -1;               // float parameter multiplying the speed, or -1
    std::vector<AnimatorEventDef> events;  // sorted by time
};

struct AnimatorLayerDef {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;  // "Any" ones first, each group in file order
    // Per state, the indices of the transitions that may leave it, in the order above.
    std::vector<std::vector<int>> transitionsFrom;

    int FindState(std::string_view stateName) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDef> layers;

    int FindParameter(const std::string& parameterName) const;

    // Null, with an error line naming `source`, when the text is not a usable controller.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& text,
                                                           const std::string& source);
    // Through Resources ("Animator/MaleLv1"), cached by path. Failures are not cached.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    static void ClearCache();

    // Stable 32-bit FNV-1a hash used for state names.
    static int StringToHash(std::string_view text);

private:
    friend struct ControllerParser;
    std::unordered_map<std::string, int> m_parameterIndex;
};
