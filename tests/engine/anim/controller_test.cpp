/*
 * Checks how controller files are loaded and what becomes of bad ones. LoadController turns a
 * resource path into a shared controller, kept for later loads of the same path. A file that
 * cannot be used as a whole gives null and an error, while a faulty piece inside a usable file is
 * dropped or given a fallback value with a warning. The last tests run animators on small
 * controllers to check that parsed conditions and exit times decide as written. Controllers are
 * cached by path, so each text here is written under a name of its own.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimatorTestSupport.h"

namespace {

TEST_F(AnimatorTest, ControllersAreParsedOnceAndShared) {
    auto first = Animator::LoadController("Animator/Runner");
    ASSERT_NE(first, nullptr);
    // The same pointer comes back, so animators on one controller share its definition and must
    // not change it for themselves.
    EXPECT_EQ(Animator::LoadController("Animator/Runner"), first);
    ASSERT_EQ(first->layers.size(), 2u);
    const AnimatorLayerDef& base = first->layers[0];
    EXPECT_EQ(base.states.size(), 4u);
    // "Any" transitions are tried first.
    EXPECT_EQ(base.transitions.front().from, AnimatorTransition::kAnyState);
    // FindParameter gives an index into parameters.
    EXPECT_EQ(first->parameters[first->FindParameter("Finish")].type, AnimatorParameterType::Trigger);
}

// Two files of one text (the characters' controllers come in such pairs) are two controllers, each of
// its own name; a text that warns warns for each of its files.
TEST_F(AnimatorTest, EqualFilesAreEqualControllersOfTheirOwnNames) {
    WriteController("RunnerToo", kRunnerController);
    auto first = Animator::LoadController("Animator/Runner");
    auto second = Animator::LoadController("Animator/RunnerToo");
    ASSERT_NE(second, nullptr);
    // Sharing goes by path and not by content. One object for both files would carry the wrong
    // name for one of them.
    EXPECT_NE(second, first);
    EXPECT_EQ(first->name, "Animator/Runner");
    EXPECT_EQ(second->name, "Animator/RunnerToo");
    ASSERT_EQ(second->layers.size(), first->layers.size());
    EXPECT_EQ(second->layers[0].states.size(), first->layers[0].states.size());
    EXPECT_EQ(second->layers[0].transitionsFrom, first->layers[0].transitionsFrom);
    EXPECT_EQ(second->FindParameter("Finish"), first->FindParameter("Finish"));
    Animator* a = MakeAnimator("Animator/RunnerToo");
    Step();
    // The second animator has run no frame yet, but both stand in the default state. MakeAnimator
    // also points events at the newest object's log.
    EXPECT_EQ(Current(a), Current(MakeAnimator()));

    // A negative length is a fault that only warns, so both loads succeed. The warning carries the
    // controller's name, which is why each file needs its own.
    const char* warns = R"({"states": [{"name": "Idle", "length": -1}]})";
    WriteController("WarnA", warns);
    WriteController("WarnB", warns);
    ASSERT_NE(Animator::LoadController("Animator/WarnA"), nullptr);
    ASSERT_NE(Animator::LoadController("Animator/WarnB"), nullptr);
    EXPECT_TRUE(log->Contains("Animator: Animator/WarnA: "));
    EXPECT_TRUE(log->Contains("Animator: Animator/WarnB: "));
}

TEST_F(AnimatorTest, AMissingControllerIsNullWithAnError) {
    EXPECT_EQ(Animator::LoadController("Animator/FemaleLv9"), nullptr);
    EXPECT_TRUE(log->Contains("Animator: controller 'Animator/FemaleLv9' was not found"));
}

TEST_F(AnimatorTest, MalformedControllersAreNullWithAnError) {
    struct Case {
        const char* name;
        const char* text;
        const char* expect;
    };
    // Each text breaks one rule, and expect is the part of the error that names it. States written
    // at the top level without layers form a single layer called Base Layer, as the NoName case
    // shows.
    const Case cases[] = {
        {"NotJson", "{\"states\": [", "is not a JSON object"},
        {"List", "[1, 2]", "is not a JSON object"},
        {"Nothing", "{}", "has no layers and no states"},
        {"EmptyLayer", R"({"layers": [{"name": "L", "states": []}]})", "layer 'L' has no states"},
        {"BadLength", R"({"states": [{"name": "A", "length": "long"}]})", "is malformed"},
        {"NoName", R"({"states": [{"length": 1}]})", "a state of layer 'Base Layer' needs"},
        {"BadType", R"({"parameters": [{"name": "P", "type": "vector"}], "states": [{"name": "A"}]})",
         "parameter 'P' has unknown type 'vector'"},
        {"BadEvent", R"({"states": [{"name": "A", "events": [{"time": 0.1}]}]})", "needs a non-empty string"},
    };
    for (const Case& c : cases) {
        // A fresh name for each case keeps the cache from answering with an earlier result.
        WriteController(c.name, c.text);
        std::string path = std::string("Animator/") + c.name;
        EXPECT_EQ(Animator::LoadController(path), nullptr) << c.name;
        EXPECT_TRUE(log->Contains(fmt::format("Animator: controller '{}'", path))) << c.name;
        EXPECT_TRUE(log->Contains(c.expect)) << c.name;
    }
}

TEST_F(AnimatorTest, FaultyPiecesAreDroppedAndTheRestStillPlays) {
    WriteController("Partial", R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "defaultState": "Ghost",
      "states": [{"name": "A", "length": -2}, {"name": "B"}],
      "transitions": [
        {"from": "A", "to": "Nowhere", "conditions": [{"parameter": "Go"}]},
        {"from": "A", "to": "B", "conditions": [{"parameter": "Missing"}]},
        {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "greater": 1}]},
        {"from": "A", "to": "B"},
        {"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}
      ],
      "events": [{"state": "Ghost", "function": "F"}]
    })");
    auto c = Animator::LoadController("Animator/Partial");
    ASSERT_NE(c, nullptr);
    // Of five transitions only the last survives. The others name a missing state, test a missing
    // parameter, use greater on a bool, or have neither a condition nor an exit time, which would
    // let them fire at any moment.
    EXPECT_EQ(c->layers[0].transitions.size(), 1u);
    // The length of -2 is replaced by 1, and the state itself stays.
    EXPECT_FLOAT_EQ(c->layers[0].states[0].length, 1.0f);
    EXPECT_TRUE(log->Contains("default state 'Ghost' of layer 'Base Layer' does not exist"));
    EXPECT_TRUE(log->Contains("names a state that layer 'Base Layer' does not have"));
    EXPECT_TRUE(log->Contains("tests parameter 'Missing', which does not exist"));
    EXPECT_TRUE(log->Contains("condition 'greater' does not apply to parameter 'Go'"));
    EXPECT_TRUE(log->Contains("has neither conditions nor an exit time"));
    // Events can also be listed outside the states and name theirs, so that name is checked too.
    EXPECT_TRUE(log->Contains("an event names state 'Ghost'"));

    Animator* a = MakeAnimator("Animator/Partial");
    // The default state does not exist, so the first state in the list takes its place.
    EXPECT_EQ(Current(a), "A");
    a->SetBool("Go", true);
    Step();
    EXPECT_EQ(Current(a), "B");
}

TEST_F(AnimatorTest, NumbersOutOfRangeFallBackToTheirDefaults) {
    // Values past float or int range were narrowed with undefined results (1e300 into an int) or
    // became infinities (a state of 1e39 s never ends).
    WriteController("Wild", R"({
      "parameters": [{"name": "N", "type": "int", "default": 1e300},
                     {"name": "F", "type": "float", "default": 1e39}],
      "layers": [{"weight": 7, "states": [
          {"name": "A", "length": 1e39, "speed": -1e39,
           "events": [{"function": "E", "int": 3e9, "float": 1e39, "normalizedTime": 0.5}]},
          {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "duration": 1e39, "exitTime": 1e39,
                         "conditions": [{"parameter": "N", "equals": 3000000000}]}]}]
    })");
    auto c = Animator::LoadController("Animator/Wild");
    ASSERT_NE(c, nullptr);
    // Falling back is not clamping: 1e300 gives 0 and not the largest int.
    EXPECT_EQ(c->parameters[0].defaultInt, 0);
    EXPECT_EQ(c->parameters[1].defaultFloat, 0);
    const AnimatorLayerDef& l = c->layers[0];
    EXPECT_EQ(l.defaultWeight, 1);
    // Infinite or negative lengths would break normalized time, so only 0 to 3600 s is accepted
    // and 1 is used otherwise.
    EXPECT_EQ(l.states[0].length, 1);
    EXPECT_EQ(l.states[0].speed, 1);
    EXPECT_EQ(l.states[0].events[0].intParameter, 0);
    EXPECT_EQ(l.states[0].events[0].floatParameter, 0);
    ASSERT_EQ(l.transitions.size(), 1u);
    EXPECT_EQ(l.transitions[0].duration, 0);
    // The exit time falls back to 1, the end of the state, while the duration falls back to 0, an
    // immediate switch.
    EXPECT_EQ(l.transitions[0].exitTime, 1);
    // 3000000000 is above 2147483647, the largest value of a 32-bit int.
    EXPECT_EQ(l.transitions[0].conditions[0].threshold, 0);
    // The message names the key, its owner, the value found, the range allowed and the value used,
    // so the line in the file can be found from the log.
    EXPECT_TRUE(log->Contains("\"length\" of state 'A' is 1e+39, outside 0..3600; 1 is used"));
    EXPECT_TRUE(log->Contains("\"equals\" of transition A -> B is 3e+09"));
    EXPECT_TRUE(log->Contains("\"default\" of parameter 'N' is 1e+300"));
}

TEST_F(AnimatorTest, IntAndFloatConditions) {
    WriteController("Numbers", R"({
      "parameters": [{"name": "Combo", "type": "int"}, {"name": "Speed", "type": "float"}],
      "states": [{"name": "Idle"}, {"name": "Two"}, {"name": "Fast"}, {"name": "Slow"}],
      "transitions": [
        {"from": "Idle", "to": "Two", "conditions": [{"parameter": "Combo", "equals": 2}]},
        {"from": "Two", "to": "Fast", "conditions": [{"parameter": "Combo", "notEquals": 2},
                                                     {"parameter": "Speed", "greater": 0.5}]},
        {"from": "Fast", "to": "Slow", "conditions": [{"parameter": "Speed", "less": 0.1}]}
      ]})");
    Animator* a = MakeAnimator("Animator/Numbers");
    // These transitions have no duration, so one frame is enough to complete each of them.
    a->SetInteger("Combo", 1);
    Step();
    EXPECT_EQ(Current(a), "Idle");
    a->SetInteger("Combo", 2);
    Step();
    EXPECT_EQ(Current(a), "Two");
    // The conditions of a transition must all hold. Speed passes with 0.6 above 0.5, but notEquals
    // 2 does not.
    a->SetFloat("Speed", 0.6f);
    Step();
    EXPECT_EQ(Current(a), "Two");  // Combo still 2
    // Now both hold. The chain stops at Fast because 0.6 is not below 0.1.
    a->SetInteger("Combo", 3);
    Step();
    EXPECT_EQ(Current(a), "Fast");
    a->SetFloat("Speed", 0.05f);
    Step();
    EXPECT_EQ(Current(a), "Slow");
}

TEST_F(AnimatorTest, ALoopingExitTimeBelowOneFiresOnEachPass) {
    WriteController("Exit", R"({
      "parameters": [{"name": "Leave", "type": "bool"}],
      "states": [{"name": "Loop", "length": 1, "loop": true}, {"name": "Out"}],
      "transitions": [{"from": "Loop", "to": "Out", "hasExitTime": true, "exitTime": 0.5,
                       "conditions": [{"parameter": "Leave"}]}]})");
    Animator* a = MakeAnimator("Animator/Exit");
    // The exit point lies at 0.5, 1.5, 2.5 and so on. It has to be passed in an update in which
    // the conditions hold, and an earlier pass is not remembered.
    a->Evaluate(0.75f);
    EXPECT_EQ(Current(a), "Loop");  // passed 0.5 while Leave was false
    a->SetBool("Leave", true);
    // Setting Leave does not open the exit at once, as 0.75 to 1.25 holds no exit point.
    a->Evaluate(0.5f);  // 1.25: no pass
    EXPECT_EQ(Current(a), "Loop");
    a->Evaluate(0.5f);  // 1.75: passes 1.5
    EXPECT_EQ(Current(a), "Out");
}

}  // namespace
