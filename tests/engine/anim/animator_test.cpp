/*
 * Checks the animator's playback: parameters, states, cross-fades, transitions, triggers, layers
 * and rebinding. Most tests use the shared Runner controller, change a parameter or request a
 * state, let time pass and then query the current state, the next one and the fade between them.
 * Evaluate gives exact times, while Step runs real frames at about 60 a second. Play and CrossFade
 * act at once, but transitions driven by parameters need an update before they start.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimatorTestSupport.h"

namespace {

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
    Animator* a = MakeAnimator();
    EXPECT_FLOAT_EQ(a->GetFloat("AnimSpeed"), 1.0f);
    EXPECT_FALSE(a->GetBool("IsRun"));
    EXPECT_EQ(a->GetInteger("Combo"), 2);

    a->SetFloat("AnimSpeed", 0.5f);
    a->SetBool("IsRun", true);
    a->SetInteger("Combo", 3);
    EXPECT_FLOAT_EQ(a->GetFloat("AnimSpeed"), 0.5f);
    EXPECT_TRUE(a->GetBool("IsRun"));
    EXPECT_EQ(a->GetInteger("Combo"), 3);
    // Setting values adds no parameters: the count is still that of the controller.
    EXPECT_EQ(a->parameterCount(), 4);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    Animator* a = MakeAnimator();
    a->SetFloat("Nope", 1);
    a->SetBool("Nope", true);
    EXPECT_FALSE(a->GetBool("Nope"));
    // Three calls used the unknown name, two setters and a getter, and they share one warning.
    EXPECT_EQ(log->Count("Parameter 'Nope' does not exist."), 1u);

    // The value is not converted: a float of 1 does not turn the bool on. The second call is
    // refused without a further warning.
    a->SetFloat("IsRun", 1);  // a bool
    a->SetFloat("IsRun", 2);
    EXPECT_FALSE(a->GetBool("IsRun"));
    EXPECT_EQ(log->Count("Parameter 'IsRun' is a bool"), 1u);
}

TEST_F(AnimatorTest, StartsInDefaultStatesAndAdvancesWithStateAndAnimatorSpeed) {
    Animator* a = MakeAnimator();
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_EQ(Current(a, 1), "Empty");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // A state answers to its short name and to its layer's name joined to it by a dot.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));

    // IsRun holds the animator in Run, whose way back to Idle opens when it is false.
    a->SetBool("IsRun", true);
    a->Play("Run");
    a->Evaluate(0.125f);  // Run is 0.5 s long
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // AnimSpeed is the speed parameter of Run: 0.125 s at speed 2 is 0.25 s, half of the 0.5 s
    // state, so 0.25 becomes 0.75.
    a->SetFloat("AnimSpeed", 2);
    a->Evaluate(0.125f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    // The two speeds multiply: 0.5 times 2 is 1, so 0.125 s adds a quarter and 0.75 becomes 1.0.
    a->speed = 0.5f;
    a->Evaluate(0.125f);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.0f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_TRUE(info.loop);
    // normalizedTime keeps counting over loops, while PoseTime wraps within one, so the end of the
    // first loop reads as its start.
    EXPECT_FLOAT_EQ(info.PoseTime(), 0.0f);
}

TEST_F(AnimatorTest, FramesAdvanceItAndADisabledAnimatorIsFrozen) {
    Animator* a = MakeAnimator();
    Step(30);  // half a second of Idle (1 s long)
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    a->SetEnabled(false);
    // Parameters can be set while the animator is disabled. The value is kept, and the transition
    // starts on the first frame after it is enabled again.
    a->SetBool("IsRun", true);
    Step(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_FALSE(a->IsInTransition(0));
    a->SetEnabled(true);
    Step();
    EXPECT_TRUE(a->IsInTransition(0));
}

TEST_F(AnimatorTest, CrossFadeBlendsIntoTheTargetAndEndsThere) {
    Animator* a = MakeAnimator();
    a->SetBool("IsRun", true);  // so that Run stays once reached
    a->CrossFadeInFixedTime("Run", 0.2f);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Run");
    a->Evaluate(0.1f);
    EXPECT_NEAR(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-5f);
    a->Evaluate(0.1f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Run");
    // The target plays from the start of the fade, not from its end, so it has already run for the
    // whole 0.2 s.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5f);  // 0.2 s of 0.5
    // A hash of 0 means that there is no such state, here because no fade is running.
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).shortNameHash, 0);

    // The plain form measures the fade in lengths of the state it leaves (Run: 0.5 s).
    a->CrossFade("Punch", 0.5f);
    EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).duration, 0.25f);
    // 20 frames are about 0.33 s: past the fade of 0.25 s, but before Punch ends at 0.5 s and goes
    // to Idle.
    Step(20);
    EXPECT_EQ(Current(a), "Punch");
}

TEST_F(AnimatorTest, CrossFadeWithNoDurationSwitchesAtOnce) {
    Animator* a = MakeAnimator();
    // No update follows, so the switch has to happen inside the call.
    a->CrossFade("Finish", 0);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Finish");
}

TEST_F(AnimatorTest, PlayFindsTheLayerAndUnknownStatesAreRefused) {
    Animator* a = MakeAnimator();
    // Without a layer argument the layers are searched for the state, and only the one that has it
    // changes.
    a->Play("Wave");
    EXPECT_EQ(Current(a, 1), "Wave");
    EXPECT_EQ(Current(a, 0), "Idle");
    // The third argument is the normalized time to start at.
    a->Play("Run", 0, 0.5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // With a layer named, the other layers are not searched. A refused request leaves the playing
    // state as it was.
    a->Play("Wave", 0);  // not on the base layer
    a->CrossFade("Nowhere", 0.1f);
    EXPECT_EQ(Current(a), "Run");
    EXPECT_TRUE(log->Contains("state 'Wave' could not be found"));
    EXPECT_TRUE(log->Contains("state 'Nowhere' could not be found"));
}

TEST_F(AnimatorTest, BoolConditionsDriveTransitionsBothWays) {
    Animator* a = MakeAnimator();
    a->SetBool("IsRun", true);
    Step();
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Run");
    // The fade lasts 0.1 s, about 6 frames, so 10 frames see it through.
    Step(10);
    EXPECT_EQ(Current(a), "Run");
    EXPECT_FALSE(a->IsInTransition(0));
    a->SetBool("IsRun", false);
    Step(10);
    EXPECT_EQ(Current(a), "Idle");
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsUsedUp) {
    Animator* a = MakeAnimator();
    a->SetTrigger("Finish");
    // GetBool on a trigger tells whether it is still waiting to be used.
    EXPECT_TRUE(a->GetBool("Finish"));
    Step();
    EXPECT_EQ(Current(a), "Finish");
    EXPECT_FALSE(a->GetBool("Finish"));

    // Back in Idle the Any transition could fire again at once, so staying there shows that the
    // trigger was consumed.
    a->Play("Idle");
    Step(5);
    EXPECT_EQ(Current(a), "Idle");

    a->SetTrigger("Finish");
    a->ResetTrigger("Finish");
    Step(5);
    EXPECT_EQ(Current(a), "Idle");
}

TEST_F(AnimatorTest, TriggersWaitWhileALayerIsFading) {
    Animator* a = MakeAnimator();
    a->CrossFadeInFixedTime("Run", 0.5f);
    a->SetTrigger("Finish");
    Step(10);
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Run");
    EXPECT_TRUE(a->GetBool("Finish"));
    // In all 40 frames have passed, more than the 30 of the fade. IsRun is false, so Run could
    // also go to Idle now, but transitions from Any are tried first and Finish wins.
    Step(30);
    EXPECT_EQ(Current(a), "Finish");
    EXPECT_FALSE(a->GetBool("Finish"));
}

TEST_F(AnimatorTest, ExitTimeEndsAOneShotState) {
    Animator* a = MakeAnimator();
    a->Play("Punch");
    a->Evaluate(0.4f);
    EXPECT_EQ(Current(a), "Punch");
    // 0.6 s is past the exit time of 1, which is 0.5 s for Punch. The transition has no duration,
    // so the same update lands in Idle.
    a->Evaluate(0.2f);
    EXPECT_EQ(Current(a), "Idle");
}

TEST_F(AnimatorTest, RebindRestoresDefaults) {
    Animator* a = MakeAnimator();
    a->SetBool("IsRun", true);
    a->SetInteger("Combo", 9);
    a->SetTrigger("Finish");
    a->SetLayerWeight(1, 1);
    a->Play("Wave");
    // The long fade is still running after 3 frames, so Rebind also has to drop a fade and a
    // waiting trigger.
    a->CrossFadeInFixedTime("Punch", 1);
    Step(3);

    a->Rebind();
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_EQ(Current(a, 1), "Empty");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_FALSE(a->GetBool("IsRun"));
    EXPECT_FALSE(a->GetBool("Finish"));
    EXPECT_EQ(a->GetInteger("Combo"), 2);
    // The weight returns to what the controller gives the layer, not to 0 or 1.
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.5f);
}

TEST_F(AnimatorTest, LayersByNameAndWeight) {
    Animator* a = MakeAnimator();
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(a->GetLayerIndex("Missing"), -1);
    EXPECT_EQ(a->GetLayerName(0), "Base Layer");
    a->SetLayerWeight(1, 0.25f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.25f);
    // A bad layer index gives a false answer and a warning instead of a failure.
    EXPECT_FALSE(a->IsInTransition(7));
    EXPECT_TRUE(log->Contains("layer index 7 is out of range"));
}

TEST_F(AnimatorTest, AssigningAnotherControllerRebindsToIt) {
    WriteController("Other", R"({"parameters": [{"name": "Go", "type": "trigger"}],
                                 "states": [{"name": "Sit"}, {"name": "Stand"}], "defaultState": "Sit"})");
    Animator* a = MakeAnimator();
    a->SetBool("IsRun", true);
    Step(20);
    a->runtimeAnimatorController = Animator::LoadController("Animator/Other");
    // No frame has run since the assignment: the query itself already sees the new controller in
    // its default state.
    EXPECT_EQ(Current(a), "Sit");
    EXPECT_EQ(a->layerCount(), 1);
    a->SetTrigger("Go");
    EXPECT_TRUE(a->GetBool("Go"));
    EXPECT_EQ(log->Count("Parameter 'Go' does not exist."), 0u);
}

TEST_F(AnimatorTest, WithoutAControllerEverythingIsANoOpWithOneWarning) {
    Animator* a = GameObject::Create("Empty")->AddComponent<Animator>();
    a->SetBool("IsRun", true);
    a->Play("Idle");
    Step(2);
    EXPECT_FALSE(a->GetBool("IsRun"));
    // Queries without a controller return an empty info, with hash 0, and all these calls and
    // frames together log a single warning.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    EXPECT_EQ(log->Count("Animator is not playing an AnimatorController"), 1u);
}

}  // namespace
