/*
 * Checks when animation events are delivered, how often and to whom. Each test loads a controller
 * written as JSON, puts an animator in a state and moves time on, by an exact delta with Evaluate
 * or by whole frames of about 1/60 s with Step. The animator calls the receivers on its own
 * object, and the tests read what those recorded. A controller has to be written before it is
 * loaded.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimatorTestSupport.h"

namespace {

TEST_F(AnimatorTest, AnEventFiresOnTheUpdateThatReachesItsTime) {
    Animator* a = MakeAnimator();
    a->Play("Run");
    a->Evaluate(0.125f);  // 0.25 of Run
    EXPECT_TRUE(events->events.empty());
    a->Evaluate(0.125f);  // reaches 0.5, the step
    ASSERT_EQ(events->events.size(), 1u);
    const AnimationEvent& e = events->events[0];
    EXPECT_EQ(e.functionName, "Step");
    EXPECT_EQ(e.intParameter, 7);
    EXPECT_FLOAT_EQ(e.floatParameter, 0.25f);
    EXPECT_EQ(e.stringParameter, "left");
    EXPECT_EQ(e.stateName, "Run");
    // The time is in seconds: normalizedTime 0.5 of a 0.5 s state is 0.25. It only happens to
    // equal the float parameter.
    EXPECT_FLOAT_EQ(e.time, 0.25f);
    a->Evaluate(0.125f);
    EXPECT_EQ(events->events.size(), 1u);
}

TEST_F(AnimatorTest, LoopingStatesFireTheirEventsEveryLoop) {
    Animator* a = MakeAnimator();
    // With IsRun false the Run to Idle transition would end the looping.
    a->SetBool("IsRun", true);
    a->Play("Run");
    Step(61);  // a little over 1 s: steps at 0.25 s and 0.75 s
    EXPECT_EQ(events->Count("Step"), 2);
    ASSERT_EQ(events->frames.size(), 2u);
    EXPECT_NEAR(events->frames[1] - events->frames[0], 30, 1);  // one loop of 0.5 s apart
    Step(60);
    EXPECT_EQ(events->Count("Step"), 4);
}

TEST_F(AnimatorTest, ALargeDeltaStillFiresSkippedEventsOnceEach) {
    WriteController("Many", R"({"states": [
        {"name": "Combo", "length": 1, "loop": true, "events": [
            {"normalizedTime": 0.2, "function": "A"}, {"normalizedTime": 0.1, "function": "B"},
            {"normalizedTime": 0.9, "function": "C"}]},
        {"name": "Once", "length": 1, "events": [{"normalizedTime": 0.5, "function": "D"}]}]})");
    Animator* a = MakeAnimator("Animator/Many");
    // Replaying all three and a half loops would give 11 calls (three times three, then B and A).
    // Each event comes once instead, ordered by time and not by place in the file.
    a->Evaluate(3.5f);
    ASSERT_EQ(events->events.size(), 3u);
    EXPECT_EQ(events->events[0].functionName, "B");
    EXPECT_EQ(events->events[1].functionName, "A");
    EXPECT_EQ(events->events[2].functionName, "C");

    events->events.clear();
    a->Play("Once");
    // The state ends at 1 s and does not loop, so the second update has no event left to pass.
    a->Evaluate(5);
    a->Evaluate(5);
    EXPECT_EQ(events->Count("D"), 1);
}

TEST_F(AnimatorTest, EventsAtTheStartFireOnTheFirstUpdate) {
    WriteController("Start", R"({"states": [
        {"name": "Loop", "length": 1, "loop": true, "events": [{"normalizedTime": 0, "function": "Begin"}]}]})");
    Animator* a = MakeAnimator("Animator/Start");
    // The event at 0 counts as reached although time starts on it. After that an update includes
    // its end but not its start, so the one from 1.0 to 1.25 stays silent.
    a->Evaluate(0.5f);
    EXPECT_EQ(events->Count("Begin"), 1);
    a->Evaluate(0.5f);  // reaches 1.0, the start of the second loop
    EXPECT_EQ(events->Count("Begin"), 2);
    a->Evaluate(0.25f);
    EXPECT_EQ(events->Count("Begin"), 2);
}

TEST_F(AnimatorTest, TheOneShotEventFiresOnceBeforeTheStateEnds) {
    Animator* a = MakeAnimator();
    a->Play("Punch");
    Step(60);
    EXPECT_EQ(events->Count("Hit"), 1);
    EXPECT_EQ(Current(a), "Idle");
}

TEST_F(AnimatorTest, EveryReceiverOnTheObjectHearsTheEvent) {
    Animator* a = MakeAnimator();
    EventLog* second = a->gameObject->AddComponent<EventLog>();
    EventLog* child = GameObject::Create("Child", a->transform)->AddComponent<EventLog>();
    a->Play("Punch");
    a->Evaluate(0.3f);
    EXPECT_EQ(events->Count("Hit"), 1);
    EXPECT_EQ(second->Count("Hit"), 1);
    EXPECT_TRUE(child->events.empty());
}

TEST_F(AnimatorTest, AnEventWithNoReceiverWarnsOnce) {
    // Built by hand because MakeAnimator would add an EventLog, which is a receiver.
    GameObject* go = GameObject::Create("Bare");
    Animator* a = go->AddComponent<Animator>();
    a->runtimeAnimatorController = Animator::LoadController("Animator/Runner");
    a->Play("Run");
    a->SetBool("IsRun", true);
    // Each update covers more than two loops of Run and so passes the step, yet one warning is
    // logged in all.
    a->Evaluate(1.2f);
    a->Evaluate(1.2f);
    EXPECT_EQ(log->Count("AnimationEvent 'Step' of state 'Run' has no receiver"), 1u);
}

TEST_F(AnimatorTest, EventsOfAFadingPairBothFire) {
    Animator* a = MakeAnimator();
    a->SetBool("IsRun", true);
    a->Play("Punch");
    a->Evaluate(0.2f);
    // The fade outlasts the 0.26 s update, so both states still play: Punch goes from 0.2 to 0.46
    // s, short of its end at 0.5 s, and Run from 0 to 0.26 s.
    a->CrossFadeInFixedTime("Run", 0.3f);
    a->Evaluate(0.26f);  // Punch passes its hit at 0.25 s, Run its step at 0.25 s
    EXPECT_EQ(events->Count("Hit"), 1);
    EXPECT_EQ(events->Count("Step"), 1);
}

// A receiver that switches its object off stops the rest of the frame's events.
struct Stopper : Component, AnimationEventReceiver {
    int heard = 0;
    void OnAnimationEvent(const AnimationEvent&) override {
        ++heard;
        gameObject->SetActive(false);
    }
};

TEST_F(AnimatorTest, DeactivatingInAnEventDropsTheRest) {
    WriteController("Two", R"({"states": [{"name": "S", "length": 1, "events": [
        {"normalizedTime": 0.1, "function": "A"}, {"normalizedTime": 0.2, "function": "B"}]}]})");
    GameObject* go = GameObject::Create("M");
    Animator* a = go->AddComponent<Animator>();
    a->runtimeAnimatorController = Animator::LoadController("Animator/Two");
    Stopper* s = go->AddComponent<Stopper>();
    // Both events, at 0.1 s and 0.2 s, fall within this update, so only the switch-off during A
    // can keep B away.
    a->Evaluate(0.5f);
    EXPECT_EQ(s->heard, 1);
}

TEST_F(AnimatorTest, EventsOfAWeightlessUpperLayerDoNotFire) {
    WriteController("Layers", R"({"layers": [
        {"name": "Base", "states": [{"name": "Idle"}]},
        {"name": "Top", "weight": 0, "states": [
            {"name": "Wave", "length": 1, "loop": true, "events": [{"normalizedTime": 0.5, "function": "W"}]}]}]})");
    Animator* a = MakeAnimator("Animator/Layers");
    a->Evaluate(0.75f);
    EXPECT_EQ(events->Count("W"), 0);
    a->SetLayerWeight(1, 1);
    // One full loop holds the event once wherever it begins, so a count of 1 also shows that the
    // event missed at weight 0 is not made up for.
    a->Evaluate(1.0f);
    EXPECT_EQ(events->Count("W"), 1);
}

}  // namespace
