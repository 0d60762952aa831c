/*
 * Turns the JSON text of a controller into an AnimatorController whose names are already resolved
 * to indices, and keeps the results in two process-wide caches. Load looks a controller up by
 * path, then by its text, and then parses; Parse goes straight to the parser. Parameters are read
 * before layers, and a layer's states before its events and transitions, because the later items
 * refer to the earlier ones by index. Faults have two strengths: a warning replaces or drops one
 * item, while a Malformed or JSON exception is caught in ParseText and gives null for the whole
 * controller.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

using json = nlohmann::json;

namespace {

// A fault that makes the whole controller unusable.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Built on first use, so a call during static initialization works too. There is no lock around
// either cache: Load and ClearCache have to run on one thread at a time.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

// Controllers parsed without a warning, by their text: the characters' files come in equal pairs.
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& CacheByText() {
    // The key is the whole text, so two different files cannot be mixed up. A hit skips the parser
    // and with it any warning, which is why a text that caused one stays out: each path then logs
    // its own.
    static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

// A key that is absent, of another type or empty throws alike, so callers go on with a non-empty
// name. `what` is used for the message alone.
std::string RequiredString(const json& j, const char* key, const std::string& what) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
        throw Malformed(fmt::format("{} needs a non-empty string \"{}\"", what, key));
    return it->get<std::string>();
}

// Returns a reference into `j` or to one shared empty array, so `j` has to outlive the loop over
// it. An absent key counts as an empty list; a key holding null is not a list and throws.
const json& ArrayOrEmpty(const json& j, const char* key, const std::string& what) {
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end()) return empty;
    if (!it->is_array()) throw Malformed(fmt::format("\"{}\" of {} is not a list", key, what));
    return *it;
}

// Numbers are read as doubles and checked before they narrow: a value past float or int range
// would otherwise become an infinity or an undefined conversion.
constexpr double kFloatMax = 3.0e38;
// Int thresholds are kept as floats, which hold integers exactly only up to 2^24.
constexpr double kExactIntInFloat = 16777216;
// Far past any clip of the game (the longest lasts a few seconds), yet short enough that the
// arithmetic of a frame stays exact.
constexpr double kMaxStateSeconds = 3600;
// Bounds a state's own speed in both directions. The value of a speed parameter is multiplied in
// elsewhere and is not held to this limit here.
constexpr double kMaxSpeed = 100;

// The match is exact: "Float" with a capital is refused, and the whole controller with it, since
// without a type neither the default nor the conditions could be read.
AnimatorParameterType ParseType(const std::string& text, const std::string& param) {
    if (text == "float") return AnimatorParameterType::Float;
    if (text == "int") return AnimatorParameterType::Int;
    if (text == "bool") return AnimatorParameterType::Bool;
    if (text == "trigger") return AnimatorParameterType::Trigger;
    throw Malformed(fmt::format("parameter '{}' has unknown type '{}'", param, text));
}

}  // namespace

// Fills `c` in place through a reference, so the controller must outlive the parser. An exception
// leaves `c` half filled; ParseText then drops it, so callers never receive one in that condition.
struct ControllerParser {
    AnimatorController& c;
    std::string source;

    // Mutable because the const readers report through Warn. ParseText compares it with zero to
    // decide whether the text may be shared between paths.
    mutable int warnings = 0;

    void Warn(const std::string& text) const {
        ++warnings;
        Debug::LogWarning(fmt::format("Animator: {}: {}", source, text));
    }

    // The number under `key`, or `def` when absent; a number outside min..max gives `def` and a
    // warning; anything but a number makes the controller unusable.
    double Number(const json& j, const char* key, double def, double min, double max,
                  const std::string& what) const {
        // A value out of range is not clamped to the nearer bound: a layer weight of 1.5 gives the
        // default 1, and so does -0.5. `def` itself is returned unchecked, so callers must pass
        // one that fits.
        auto it = j.find(key);
        if (it == j.end()) return def;
        if (!it->is_number()) throw Malformed(fmt::format("\"{}\" of {} is not a number", key, what));
        double v = it->get<double>();
        if (std::isfinite(v) && v >= min && v <= max) return v;
        Warn(
            fmt::format("\"{}\" of {} is {:g}, outside {:g}..{:g}; {} is used", key, what, v, min, max, def));
        return def;
    }
    float Float(const json& j, const char* key, float def, double min, double max,
                const std::string& what) const {
        // The narrowing cannot overflow as long as the caller's range lies within float; kFloatMax
        // is chosen below the largest float for that.
        return static_cast<float>(Number(j, key, def, min, max, what));
    }
    int Int(const json& j, const char* key, int def, double min, double max, const std::string& what) const {
        double v = Number(j, key, def, min, max, what);
        // The range was checked as a double first, so the cast is defined. 2.0 passes as 2; 2.5
        // warns and gives `def`.
        if (v == std::floor(v)) return static_cast<int>(v);
        Warn(fmt::format("\"{}\" of {} is not a whole number; {} is used", key, what, def));
        return def;
    }

    void Parameters(const json& doc) {
        for (const json& p : ArrayOrEmpty(doc, "parameters", "the controller")) {
            if (!p.is_object()) throw Malformed("a parameter is not an object");
            AnimatorParameter param;
            param.name = RequiredString(p, "name", "a parameter");
            param.type =
                ParseType(RequiredString(p, "type", fmt::format("parameter '{}'", param.name)), param.name);
            if (p.contains("default")) {
                std::string what = fmt::format("parameter '{}'", param.name);
                switch (param.type) {
                    case AnimatorParameterType::Float:
                        param.defaultFloat = Float(p, "default", 0, -kFloatMax, kFloatMax, what);
                        break;
                    case AnimatorParameterType::Int:
                        param.defaultInt = Int(p, "default", 0, INT_MIN, INT_MAX, what);
                        break;
                    // Covers both bool and trigger. A default that is not a JSON boolean, such as
                    // 1, makes get throw, and ParseText then rejects the controller.
                    default:
                        param.defaultBool = p["default"].get<bool>();
                        break;
                }
            }
            // Checked after the entry is read in full, so a duplicate with a fault still makes the
            // controller unusable. A skipped duplicate takes no index.
            if (c.m_parameterIndex.count(param.name)) {
                Warn(fmt::format("parameter '{}' is declared twice; the first one is kept", param.name));
                continue;
            }
            // The size before push_back is the index the parameter is about to get, and the name
            // must be copied before the move empties it. Swapping these two lines would break
            // both.
            c.m_parameterIndex[param.name] = static_cast<int>(c.parameters.size());
            c.parameters.push_back(std::move(param));
        }
    }

    // Needs the final length of `state`, since times in seconds are divided by it; State and Layer
    // call it after the length is settled.
    AnimatorEventDef Event(const json& e, const AnimatorStateDef& state) const {
        if (!e.is_object())
            throw Malformed(fmt::format("an event of state '{}' is not an object", state.name));
        AnimatorEventDef ev;
        ev.functionName = RequiredString(e, "function", fmt::format("an event of state '{}'", state.name));
        std::string what = fmt::format("event '{}' of state '{}'", ev.functionName, state.name);
        if (e.contains("normalizedTime")) {
            // When both keys are given, "normalizedTime" wins and "time" is not read.
            ev.normalizedTime = Float(e, "normalizedTime", 0, -kFloatMax, kFloatMax, what);
        } else if (e.contains("time")) {
            // Seconds become a fraction of the state: 0.3 s in a state of 1.2 s gives 0.25. State
            // has made sure that the length is above 0.
            ev.normalizedTime = Float(e, "time", 0, -kFloatMax, kFloatMax, what) / state.length;
        } else {
            Warn(fmt::format("event '{}' of state '{}' has no time; it fires at the start", ev.functionName,
                             state.name));
        }
        // An event at 1.5 s in a state of 1 s comes out as 1.5 and is moved to the very end, 1.
        // Even an infinite quotient from a tiny length ends there.
        if (ev.normalizedTime < 0 || ev.normalizedTime > 1) {
            Warn(fmt::format("event '{}' of state '{}' lies outside the state; clamped", ev.functionName,
                             state.name));
            ev.normalizedTime = std::clamp(ev.normalizedTime, 0.0f, 1.0f);
        }
        ev.intParameter = Int(e, "int", 0, INT_MIN, INT_MAX, what);
        ev.floatParameter = Float(e, "float", 0, -kFloatMax, kFloatMax, what);
        ev.stringParameter = e.value("string", std::string());
        return ev;
    }

    AnimatorStateDef State(const json& s, const std::string& layerName) const {
        if (!s.is_object()) throw Malformed(fmt::format("a state of layer '{}' is not an object", layerName));
        AnimatorStateDef st;
        st.name = RequiredString(s, "name", fmt::format("a state of layer '{}'", layerName));
        // Both hashes are taken from the final layer name, so a layer without a name in the file
        // hashes under its generated one, for instance "Base Layer.Idle".
        st.nameHash = AnimatorController::StringToHash(st.name);
        st.fullPathHash = AnimatorController::StringToHash(layerName + "." + st.name);
        std::string what = fmt::format("state '{}'", st.name);
        st.length = Float(s, "length", 1, 0, kMaxStateSeconds, what);
        // Zero passes the range check above, and a tiny positive double can narrow to zero, so the
        // float is tested again. Event divides by this length.
        if (!(st.length > 0)) {
            Warn(fmt::format("state '{}' has length {}; 1 s is used", st.name, st.length));
            st.length = 1;
        }
        st.loop = s.value("loop", false);
        st.speed = Float(s, "speed", 1, -kMaxSpeed, kMaxSpeed, what);
        if (s.contains("speedParameter")) {
            std::string p = s["speedParameter"].get<std::string>();
            // Works because Parameters has run already. If the name is unknown or not a float,
            // speedParameter stays -1 and the state runs at its own speed.
            int index = c.FindParameter(p);
            if (index >= 0 && c.parameters[index].type == AnimatorParameterType::Float) {
                st.speedParameter = index;
            } else {
                Warn(fmt::format("state '{}' names speed parameter '{}', which is not a float parameter",
                                 st.name, p));
            }
        }
        for (const json& e : ArrayOrEmpty(s, "events", fmt::format("state '{}'", st.name)))
            st.events.push_back(Event(e, st));
        return st;
    }

    // False (after a warning) when the condition cannot be evaluated.
    bool Condition(const json& j, AnimatorCondition& out, const std::string& where) const {
        if (!j.is_object()) throw Malformed(fmt::format("a condition of {} is not an object", where));
        std::string name = RequiredString(j, "parameter", fmt::format("a condition of {}", where));
        // The name is resolved to an index once here, so the condition carries no string.
        out.parameter = c.FindParameter(name);
        if (out.parameter < 0) {
            Warn(fmt::format("{} tests parameter '{}', which does not exist; the transition is dropped",
                             where, name));
            return false;
        }
        AnimatorParameterType type = c.parameters[out.parameter].type;
        bool isFlag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        bool isNumber = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        // Returns false itself, so that each branch can warn and leave in a single statement.
        auto bad = [&](const char* mode) {
            Warn(fmt::format("{}: condition '{}' does not apply to parameter '{}'; the transition is dropped",
                             where, mode, name));
            return false;
        };
        // Of several operators in one condition the first in this order counts: equals, notEquals,
        // greater, less. The others are ignored without a warning.
        if (j.contains("equals")) {
            if (type == AnimatorParameterType::Bool) {
                // A bool needs no threshold: "equals": false becomes IfNot. A trigger is refused
                // here, as it can only be tested by naming it alone.
                out.mode = j["equals"].get<bool>() ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
            } else if (type == AnimatorParameterType::Int) {
                out.mode = AnimatorConditionMode::Equals;
                // A number past 2^24 gives a warning and the threshold 0; the condition itself is
                // kept and then compares with 0.
                out.threshold =
                    static_cast<float>(Int(j, "equals", 0, -kExactIntInFloat, kExactIntInFloat, where));
            } else {
                return bad("equals");
            }
        } else if (j.contains("notEquals")) {
            if (type != AnimatorParameterType::Int) return bad("notEquals");
            out.mode = AnimatorConditionMode::NotEquals;
            out.threshold =
                static_cast<float>(Int(j, "notEquals", 0, -kExactIntInFloat, kExactIntInFloat, where));
        } else if (j.contains("greater")) {
            if (!isNumber) return bad("greater");
            out.mode = AnimatorConditionMode::Greater;
            out.threshold = Float(j, "greater", 0, -kFloatMax, kFloatMax, where);
        } else if (j.contains("less")) {
            if (!isNumber) return bad("less");
            out.mode = AnimatorConditionMode::Less;
            out.threshold = Float(j, "less", 0, -kFloatMax, kFloatMax, where);
        } else {
            if (!isFlag) return bad("is set");
            out.mode = AnimatorConditionMode::If;
        }
        return true;
    }

    void Transitions(const json& j, AnimatorLayerDef& layer) const {
        std::vector<AnimatorTransition> any, own;
        for (const json& t : ArrayOrEmpty(j, "transitions", fmt::format("layer '{}'", layer.name))) {
            if (!t.is_object())
                throw Malformed(fmt::format("a transition of layer '{}' is not an object", layer.name));
            std::string from = RequiredString(t, "from", "a transition");
            std::string to = RequiredString(t, "to", "a transition");
            std::string where = fmt::format("transition {} -> {}", from, to);
            AnimatorTransition tr;
            // kAnyState has the same value, -1, that FindState gives for an unknown name, so the
            // test below has to look at the text as well. "Any" means the wildcard even if a state
            // bears that name.
            tr.from = from == "Any" ? AnimatorTransition::kAnyState : layer.FindState(from);
            tr.to = layer.FindState(to);
            if ((from != "Any" && tr.from < 0) || tr.to < 0) {
                Warn(fmt::format("{} names a state that layer '{}' does not have; dropped", where,
                                 layer.name));
                continue;
            }
            tr.hasExitTime = t.value("hasExitTime", false);
            tr.exitTime = Float(t, "exitTime", 1, 0, kMaxStateSeconds, where);
            // Negative values down to -3600 are raised to 0 without a warning; the same holds for
            // the offset.
            tr.duration = std::max(0.0f, Float(t, "duration", 0, -kMaxStateSeconds, kMaxStateSeconds, where));
            tr.offset = std::max(0.0f, Float(t, "offset", 0, -kMaxStateSeconds, kMaxStateSeconds, where));
            tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
            bool usable = true;
            for (const json& cj : ArrayOrEmpty(t, "conditions", where)) {
                AnimatorCondition cond;
                // One unusable condition drops the whole transition. Leaving out just the
                // condition would let the transition fire more easily than its file says.
                if (!Condition(cj, cond, where)) {
                    usable = false;
                    break;
                }
                tr.conditions.push_back(cond);
            }
            if (!usable) continue;
            if (tr.conditions.empty() && !tr.hasExitTime) {
                Warn(fmt::format("{} has neither conditions nor an exit time and would never end; dropped",
                                 where));
                continue;
            }
            (tr.from == AnimatorTransition::kAnyState ? any : own).push_back(std::move(tr));
        }
        // The order of this list is the order of precedence, and the indices gathered below point
        // into it, so it must be final before they are taken.
        layer.transitions = std::move(any);
        layer.transitions.insert(layer.transitions.end(), own.begin(), own.end());
        // With the transitions [Any -> Finish, Idle -> Run, Run -> Idle] and the states Idle, Run,
        // Finish, the lists become {0, 1}, {0, 2} and {0}. A state that nothing leaves keeps an
        // empty list.
        layer.transitionsFrom.assign(layer.states.size(), {});
        for (size_t state = 0; state < layer.states.size(); ++state)
            for (size_t i = 0; i < layer.transitions.size(); ++i) {
                int from = layer.transitions[i].from;
                if (from == AnimatorTransition::kAnyState || from == static_cast<int>(state))
                    layer.transitionsFrom[state].push_back(static_cast<int>(i));
            }
    }

    AnimatorLayerDef Layer(const json& j, int index) const {
        if (!j.is_object()) throw Malformed("a layer is not an object");
        AnimatorLayerDef layer;
        // The second layer without a name becomes "Layer 1". In the form without "layers", `j` is
        // the whole document, so a top-level "name" would name the base layer.
        layer.name = j.value("name", index == 0 ? std::string("Base Layer") : fmt::format("Layer {}", index));
        layer.defaultWeight = Float(j, "weight", 1, 0, 1, fmt::format("layer '{}'", layer.name));
        for (const json& s : ArrayOrEmpty(j, "states", fmt::format("layer '{}'", layer.name))) {
            AnimatorStateDef st = State(s, layer.name);
            if (layer.FindState(st.name) >= 0) {
                Warn(fmt::format("layer '{}' declares state '{}' twice; the first one is kept", layer.name,
                                 st.name));
                continue;
            }
            layer.states.push_back(std::move(st));
        }
        // From here on index 0 is valid, which the fallback for the default state relies on.
        if (layer.states.empty()) throw Malformed(fmt::format("layer '{}' has no states", layer.name));
        if (j.contains("defaultState")) {
            std::string name = j["defaultState"].get<std::string>();
            layer.defaultState = layer.FindState(name);
            if (layer.defaultState < 0) {
                Warn(fmt::format("default state '{}' of layer '{}' does not exist; '{}' is used", name,
                                 layer.name, layer.states[0].name));
                layer.defaultState = 0;
            }
        }
        for (const json& e : ArrayOrEmpty(j, "events", fmt::format("layer '{}'", layer.name))) {
            if (!e.is_object())
                throw Malformed(fmt::format("an event of layer '{}' is not an object", layer.name));
            std::string stateName = RequiredString(e, "state", "a layer event");
            // Layer events are appended to the state they name, behind those from the state's own
            // list, and are indistinguishable from them afterwards.
            int s = layer.FindState(stateName);
            if (s < 0) {
                Warn(fmt::format("an event names state '{}', which layer '{}' does not have; dropped",
                                 stateName, layer.name));
                continue;
            }
            layer.states[s].events.push_back(Event(e, layer.states[s]));
        }
        // Sorted once both sources are in. The sort is stable, so events at the same time keep
        // their order: the state's own first, then the layer's, each as in the file.
        for (AnimatorStateDef& st : layer.states) {
            std::stable_sort(st.events.begin(), st.events.end(), [](const auto& a, const auto& b) {
                return a.normalizedTime < b.normalizedTime;
            });
        }
        Transitions(j, layer);
        return layer;
    }

    // "layers" takes precedence: if it is present, top-level states are ignored, and an empty list
    // is malformed even when such states exist.
    void Document(const json& doc) {
        Parameters(doc);
        if (doc.contains("layers")) {
            const json& layers = ArrayOrEmpty(doc, "layers", "the controller");
            for (size_t i = 0; i < layers.size(); ++i)
                c.layers.push_back(Layer(layers[i], static_cast<int>(i)));
        } else if (doc.contains("states")) {
            c.layers.push_back(Layer(doc, 0));
        }
        if (c.layers.empty()) throw Malformed("it has no layers and no states");
    }
};

// An exact, case-sensitive search from the front, -1 for no match. The parser calls it while
// `states` is still growing, to detect duplicates.
int AnimatorLayerDef::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
    auto it = m_parameterIndex.find(parameterName);
    return it == m_parameterIndex.end() ? -1 : it->second;
}

int AnimatorController::StringToHash(std::string_view text) {
    // The bytes are read as unsigned, so names outside ASCII hash alike whether char is signed or
    // not. The multiplication wraps at 32 bits by design, and the result may be negative as an
    // int.
    uint32_t h = 2166136261u;
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

namespace {

// `clean`: parsed without a warning.
std::shared_ptr<const AnimatorController> ParseText(const std::string& text, const std::string& source,
                                                    bool& clean) {
    // Set first so that the early returns leave a defined value; both callers pass an
    // uninitialized bool.
    clean = false;
    // With exceptions off, a syntax error yields a discarded value instead of a throw, and is
    // reported together with a root that is not an object.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError(fmt::format("Animator: controller '{}' is not a JSON object; it is ignored", source));
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = source;
    ControllerParser parser{*c, source};
    try {
        parser.Document(doc);
    } catch (const Malformed& e) {
        Debug::LogError(fmt::format("Animator: controller '{}' is malformed: {}", source, e.what()));
        return nullptr;
    } catch (const json::exception& e) {
        // Raised by get and value on a wrong type, for example "loop": "yes", where the parser has
        // no check of its own.
        Debug::LogError(fmt::format("Animator: controller '{}' is malformed: {}", source, e.what()));
        return nullptr;
    }
    clean = parser.warnings == 0;
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                    const std::string& source) {
    // Neither reads nor fills a cache: each successful call makes a new controller.
    bool clean;
    return ParseText(text, source, clean);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Debug::LogError(fmt::format("Animator: controller '{}' was not found", path));
        return nullptr;
    }
    auto& byText = CacheByText();
    if (auto it = byText.find(*text); it != byText.end()) {
        // The same text parses to the same controller: only its name differs.
        auto copy = std::make_shared<AnimatorController>(*it->second);
        // Renames a copy, so the controller stored for the first path keeps its own name. The name
        // matters beyond messages: PrimitiveRig puts it into its pose keys.
        copy->name = path;
        return cache[path] = copy;
    }
    bool clean;
    auto c = ParseText(*text, path, clean);
    // A controller with warnings is cached by path as well, so its warnings appear once until
    // ClearCache.
    if (c) cache[path] = c;
    // Has to come last, since it moves the text away.
    if (c && clean) byText.emplace(std::move(*text), c);
    return c;
}

// Drops just the caches' shares: whoever still holds a controller keeps it. The next Load reads
// the file again and returns a different object.
void AnimatorController::ClearCache() {
    Cache().clear();
    CacheByText().clear();
}
