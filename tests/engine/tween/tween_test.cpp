/*
 * Follows single tweens from creation to completion or kill and checks values, callback counts and
 * handle states along the way. Step(n) runs n frames of 1/60 s, and most expected positions are
 * simply elapsed time over duration, with a linear ease set where that fraction must hold. A
 * handle can outlive its tween; it then reports itself inactive and ignores further calls. The
 * tween list, the default ease and the time scale are shared by all tests, so a test that changes
 * one of these settings puts it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Time.h"
#include "engine/tween/TweenFactories.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

TEST_F(TweenTest, RunsItsDurationFromTheFirstTickAndCompletesOnce) {
    Transform* t = NewTransform();
    int completes = 0;
    std::vector<float> xAtComplete;
    Tween tw = DOMoveX(t, 6, 1).SetEase(Ease::Linear).OnComplete([&] {
        ++completes;
        xAtComplete.push_back(t->position().x);
    });
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(tw.IsPlaying());
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 1);
    Step(1);
    // The very first tick already advances by a full frame: 6 units in 60 frames is 0.1 per frame.
    EXPECT_NEAR(t->position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(tw.Elapsed(), 1.0f / 60, 1e-6f);
    // 59 frames in total, one short of the end, so the completion callback must still be silent.
    Step(58);
    EXPECT_NEAR(t->position().x, 5.9f, 1e-4f);
    EXPECT_EQ(completes, 0);
    Step(1);
    EXPECT_EQ(t->position().x, 6.0f);
    EXPECT_EQ(completes, 1);
    // The final value is written before the callback runs.
    EXPECT_EQ(xAtComplete, std::vector<float>{6.0f});
    // More frames after the end must neither move the target nor fire the callback again.
    Step(30);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndConfigurable) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    DOMoveX(a, 1, 1);
    Ease saved = DOTween::defaultEase;
    // The ease is fixed when a tween is created: a keeps the earlier default, b gets Linear, and
    // restoring the setting before the first step changes neither.
    DOTween::defaultEase = Ease::Linear;
    DOMoveX(b, 1, 1);
    DOTween::defaultEase = saved;
    Step(30);
    // Halfway through, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, while Linear gives 0.5.
    EXPECT_NEAR(a->position().x, 0.75f, 1e-4f);
    EXPECT_NEAR(b->position().x, 0.5f, 1e-4f);
}

// Starts one tween from its first Update and does nothing afterwards; without the flag, every
// frame would add another tween. The target has to be set before the first frame runs.
struct Spawner : Component {
    Transform* target = nullptr;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        DOMoveX(target, 60, 1).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, TweenCreatedInUpdateAdvancesInTheSameFrame) {
    Transform* t = NewTransform();
    GameObject::Create("spawner")->AddComponent<Spawner>()->target = t;
    Step(1);
    // 60 units per second is 1 per frame, so x is 1 only if tweens tick after Update within the
    // same frame.
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, TweenCreatedInACallbackStartsWithTheNextTick) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    // Declared outside the callback so that the handle created there can be inspected after the
    // step.
    Tween second;
    DOMoveX(a, 1, 0.5f).OnComplete([&] { second = DOMoveX(b, 60, 1).SetEase(Ease::Linear); });
    // The first tween completes on the 30th frame. The tween created in its callback must not take
    // part in that same tick, so b still stands at 0.
    Step(30);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(b->position().x, 0.0f);
    Step(1);
    EXPECT_NEAR(b->position().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, DelayRunsFirstAndTheStartValueIsReadWhenItEnds) {
    Transform* t = NewTransform();
    int starts = 0;
    Tween tw = DOMoveX(t, 4, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    EXPECT_EQ(tw.Delay(), 0.5f);
    Step(15);
    EXPECT_EQ(t->position().x, 0.0f);
    // Moved by something else during the delay: the tween starts from here.
    t->SetPosition({2, 0, 0});
    // 29 frames are just under the 0.5 s delay, so OnStart has not run and the value set from
    // outside stays untouched.
    Step(14);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(t->position().x, 2.0f);
    Step(1);
    EXPECT_EQ(starts, 1);
    // The delay uses up all the elapsed time, so the tween has started but not moved. The
    // tolerance covers a rounding remainder; one whole frame would already move x by 2 / 60, about
    // 0.033.
    EXPECT_NEAR(t->position().x, 2.0f, 1e-3f);
    Step(30);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-3f);
    Step(30);
    EXPECT_EQ(t->position().x, 4.0f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, StartValueIsReadAtTheFirstTickNotAtCreation) {
    Transform* t = NewTransform();
    DOMoveX(t, 10, 1).SetEase(Ease::Linear);
    t->SetPosition({5, 0, 0});
    Step(30);
    // Half of the way from 5 to 10. A start value read at creation would give 5 instead.
    EXPECT_NEAR(t->position().x, 7.5f, 1e-4f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform* t = NewTransform();
    t->SetPosition({1, 2, 3});
    DOMove(t, {1, 1, 1}, 0.5f).SetRelative();
    // The scale starts at 1, so a relative 2 ends at 3, not at 2.
    DOScale(t, 2, 0.5f).SetRelative();
    StepSeconds(0.5f);
    ExpectNear(t->position(), {2, 3, 4});
    ExpectNear(t->localScale(), {3, 3, 3});
}

// One row of the loop table. Each row moves x from 0 to 1 in 0.5 s per loop, so seconds / 0.5 is
// the number of loops run.
struct LoopCase {
    const char* name;
    // A value of -1 means endless.
    int loops;
    LoopType type;
    float seconds;  // run time
    float expectedX;
    bool active;
    // The last loop counts too: three loops give three step callbacks, plus one OnComplete.
    int stepCompletes;
};

TEST_F(TweenTest, Loops) {
    // Two rows traced: incremental at 1.25 s has finished two loops and half of the third, so x is
    // 2 + 0.5 = 2.5. Endless yoyo at 10 s has run 20 loops, an even number, and is back at 0.
    const LoopCase cases[] = {
        {"restart, mid second loop", 3, LoopType::Restart, 0.75f, 0.5f, true, 1},
        {"restart, all three", 3, LoopType::Restart, 1.5f, 1.0f, false, 3},
        {"yoyo, top of the first", 2, LoopType::Yoyo, 0.5f, 1.0f, true, 1},
        {"yoyo, coming back", 2, LoopType::Yoyo, 0.75f, 0.5f, true, 1},
        {"yoyo, even loops end at the start", 2, LoopType::Yoyo, 1.0f, 0.0f, false, 2},
        {"yoyo, odd loops end at the end", 3, LoopType::Yoyo, 1.5f, 1.0f, false, 3},
        {"incremental adds each loop", 3, LoopType::Incremental, 1.5f, 3.0f, false, 3},
        {"incremental mid third", 3, LoopType::Incremental, 1.25f, 2.5f, true, 2},
        {"endless keeps going", -1, LoopType::Yoyo, 10.0f, 0.0f, true, 20},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = NewTransform(c.name);
        int steps = 0, completes = 0;
        Tween tw = DOMoveX(t, 1, 0.5f)
                       .SetEase(Ease::Linear)
                       .SetLoops(c.loops, c.type)
                       .OnStepComplete([&] { ++steps; })
                       .OnComplete([&] { ++completes; });
        StepSeconds(c.seconds);
        EXPECT_NEAR(t->position().x, c.expectedX, 1e-4f);
        EXPECT_EQ(tw.IsActive(), c.active);
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(completes, c.active ? 0 : 1);
        // The endless row and those stopped midway are still active here and would otherwise keep
        // running through the following rows.
        tw.Kill();
    }
}

TEST_F(TweenTest, EndlessLoopsReportTheirLength) {
    Transform* t = NewTransform();
    Tween tw = DOMoveX(t, 1, 0.5f).SetLoops(-1);
    // Without an argument the duration covers all loops, which is infinite here; passing false
    // asks for a single loop.
    EXPECT_TRUE(std::isinf(tw.Duration()));
    EXPECT_EQ(tw.Duration(false), 0.5f);
    StepSeconds(1.25f);
    EXPECT_EQ(tw.CompletedLoops(), 2);
    // 1.25 s is two whole loops of 0.5 s plus 0.25 s, and false leaves out the finished loops.
    EXPECT_NEAR(tw.Elapsed(false), 0.25f, 1e-4f);
    EXPECT_NEAR(tw.Elapsed(), 1.25f, 1e-4f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    int aDone = 0, bDone = 0;
    Tween ta = DOMoveX(a, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    Tween tb = DOMoveX(b, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++bDone; });
    Step(30);
    ta.Kill();
    // Both tweens are halfway. The plain kill leaves a at 0.5 without a callback, while the
    // completing kill writes the end value and fires OnComplete before it returns.
    tb.Kill(true);
    EXPECT_NEAR(a->position().x, 0.5f, 1e-4f);
    EXPECT_EQ(b->position().x, 1.0f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    Step(60);
    EXPECT_NEAR(a->position().x, 0.5f, 1e-4f);
    EXPECT_EQ(bDone, 1);
    // A second kill of a gone tween does nothing.
    tb.Kill(true);
    EXPECT_EQ(bDone, 1);
}

TEST_F(TweenTest, CompletingATweenThatNeverRanReadsItsStartFirst) {
    Transform* t = NewTransform();
    t->SetPosition({3, 0, 0});
    int starts = 0, done = 0;
    DOMove(t, {1, 1, 1}, 1)
        .SetRelative()
        .SetDelay(2)
        .OnStart([&] { ++starts; })
        .OnComplete([&] { ++done; })
        .Kill(true);
    ExpectNear(t->position(), {4, 1, 1});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CompleteOnEndlessLoopsEndsTheCurrentRound) {
    Transform* t = NewTransform();
    int done = 0;
    Tween tw =
        DOMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
    StepSeconds(0.75f);  // on the way back in the second round
    tw.Complete();
    // The second yoyo round runs from 1 back to 0, so completing it lands on 0 and not on the
    // tween's end value.
    EXPECT_EQ(t->position().x, 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ScaledTweensHoldAtTimeScaleZeroAndUnscaledOnesRun) {
    Transform* scaled = NewTransform("scaled");
    Transform* unscaled = NewTransform("unscaled");
    int calls = 0, scaledCalls = 0;
    DOMoveX(scaled, 1, 1).SetEase(Ease::Linear);
    DOMoveX(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    // A delayed call ignores the time scale unless its last argument is false, as in the next one.
    DOVirtual::DelayedCall(0.5f, [&] { ++calls; });
    DOVirtual::DelayedCall(
        0.5f, [&] { ++scaledCalls; }, false);
    Time::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(scaled->position().x, 0.0f);
    EXPECT_EQ(unscaled->position().x, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scaledCalls, 0);
    Time::SetTimeScale(0.5f);
    Step(60);
    // At half speed 60 frames add only 0.5 s of scaled time: half the move, and just enough for
    // the 0.5 s scaled call.
    EXPECT_NEAR(scaled->position().x, 0.5f, 1e-4f);
    EXPECT_EQ(scaledCalls, 1);
    // The time scale is global and would slow down later tests.
    Time::SetTimeScale(1);
}

// Has no behaviour of its own; it only gives a tween a component whose lifetime it can follow.
struct Holder : Component {};

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently) {
    Transform* t = NewTransform();
    int done = 0, updates = 0;
    Tween move = DOMove(t, {5, 5, 5}, 1).OnComplete([&] { ++done; });
    // A generic tween bound to a component writes only while the component lives.
    auto* holder = GameObject::Create("holder")->AddComponent<Holder>();
    float value = 0;
    Tween field = DOTween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1)
                      .SetTarget(holder)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++done; });
    Step(20);
    Destroy(t->gameObject);
    Destroy(holder->gameObject);
    Step(1);  // destruction lands at the end of this frame
    // Sampled after the frame in which the objects die, because the tweens may still advance
    // during that frame.
    float frozen = value;
    int updatesAtDeath = updates;
    Step(60);
    EXPECT_EQ(value, frozen);
    EXPECT_EQ(updates, updatesAtDeath);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(field.IsActive());
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    // Calls on the dead handles are harmless.
    move.SetEase(Ease::InBack).SetLoops(3).Kill(true);
    field.Complete();
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, KillingInsideItsOwnCallbacksIsSafe) {
    Transform* t = NewTransform();
    int updates = 0, done = 0;
    // Declared before the assignment so that the lambda can capture it. The lambda first runs on a
    // tick, when the handle has already been filled in.
    Tween self;
    self = DOMoveX(t, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
        if (++updates == 10) self.Kill();
    });
    self.OnComplete([&] { ++done; });
    Tween other = DOMoveY(t, 1, 1).OnComplete([&] { ++done; });
    Tween completing;
    completing = DOMoveZ(t, 1, 0.25f).OnComplete([&] {
        // This runs on frame 15, when the tween's duration of 0.25 s is over. Killing other here
        // as well keeps its OnComplete from counting, so done ends at 1.
        completing.Kill(true);  // already completing: no second callback
        other.Kill();
        ++done;
    });
    Step(60);
    EXPECT_EQ(updates, 10);
    // The tenth frame's value was written before its update callback killed the tween, so x stays
    // at 10 / 60.
    EXPECT_NEAR(t->position().x, 10.0f / 60, 1e-4f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, KillAllInsideACallbackIsSafe) {
    Transform* t = NewTransform();
    int later = 0;
    // Fires on about the sixth frame, while the tween list is being ticked, and removes both the
    // completing tween and the one on Y.
    DOMoveX(t, 1, 0.1f).OnComplete([&] { DOTween::KillAll(); });
    DOMoveY(t, 1, 1).OnUpdate([&] { ++later; });
    Step(10);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    // Taken after the kill, so the check does not depend on whether the Y tween was still updated
    // in the frame that killed it.
    int seen = later;
    Step(5);
    EXPECT_EQ(later, seen);
}

TEST_F(TweenTest, KillByTargetAndById) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    DOMoveX(a, 1, 1);
    DOScale(a, 2, 1);
    Tween bMove = DOMoveX(b, 1, 1).SetEase(Ease::Linear);
    Tween tagged = DOVirtual::Float(0, 1, 1, [](float) {}).SetId("fx");
    EXPECT_TRUE(DOTween::IsTweening(a));
    Step(30);
    // The result is the number of tweens killed: the move and the scale on a. The tween on b and
    // the tagged one stay alive.
    EXPECT_EQ(DOTween::Kill(a), 2);
    EXPECT_FALSE(DOTween::IsTweening(a));
    EXPECT_EQ(tagged.Id(), "fx");
    EXPECT_EQ(DOTween::Kill("fx"), 1);
    EXPECT_FALSE(tagged.IsActive());
    EXPECT_EQ(DOTween::Kill("nothing"), 0);
    // With true the kill also completes, so b jumps from halfway to 1.
    EXPECT_EQ(DOKill(b, true), 1);
    EXPECT_EQ(b->position().x, 1.0f);
    EXPECT_FALSE(bMove.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Transform* t = NewTransform();
    Tween tw = DOMoveX(t, 1, 1).SetEase(Ease::Linear);
    Step(30);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
    // A paused tween is still active; it only drops out of the playing count.
    EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
    Step(30);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    tw.Play();
    Step(30);
    // 30 frames before the pause and 30 after make up the full second, and the 30 paused frames do
    // not count.
    EXPECT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenStaysAndCanRestart) {
    Transform* t = NewTransform();
    int done = 0;
    Tween tw = DOMoveX(t, 2, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++done; });
    StepSeconds(1);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_EQ(done, 1);
    // Restart rewinds to the start value read the first time.
    t->SetPosition({9, 0, 0});
    tw.Restart();
    // No step has run since the restart, so the rewind itself writes the start value over the 9.
    EXPECT_EQ(t->position().x, 0.0f);
    StepSeconds(0.25f);
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
    StepSeconds(0.25f);
    EXPECT_EQ(done, 2);
    // With auto-kill off the tween would stay in the list after finishing, so it has to be killed
    // by hand.
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, GenericValueTweens) {
    float f = 1;
    Vector2 v2{0, 0};
    Vector3 v3{1, 1, 1};
    Color c = Color::black();
    std::vector<float> virtualValues;
    // The getters and setters refer to the locals above, which must live as long as the tweens do.
    DOTween::To([&] { return f; }, [&](float v) { f = v; }, 3.0f, 0.5f);
    DOTween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2, -2}, 0.5f);
    DOTween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{0, 2, 4}, 0.5f);
    DOTween::To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 0), 0.5f).SetEase(Ease::Linear);
    DOVirtual::Float(10, 20, 0.5f, [&](float v) { virtualValues.push_back(v); }).SetEase(Ease::Linear);
    Step(15);
    // Halfway with a linear ease, green has gone from 0 to half of 0.5.
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    Step(15);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(v2.x, 2.0f);
    EXPECT_EQ(v2.y, -2.0f);
    EXPECT_EQ(v3, (Vector3{0, 2, 4}));
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
    // One call for each of the 30 frames and none at creation; the first value is therefore
    // already one frame in, at 10 + 10 / 30.
    ASSERT_EQ(virtualValues.size(), 30u);
    EXPECT_NEAR(virtualValues.front(), 10 + 10.0f / 30, 1e-4f);
    EXPECT_EQ(virtualValues.back(), 20.0f);
}

TEST_F(TweenTest, ZeroAndBadDurationsFinishAtTheFirstTick) {
    Transform* t = NewTransform();
    int done = 0;
    DOMoveX(t, 3, 0).OnComplete([&] { ++done; });
    // A negative duration ends at once even with endless loops; otherwise this tween would never
    // complete.
    DOMoveY(t, 4, -1).SetLoops(-1).OnComplete([&] { ++done; });
    DOVirtual::DelayedCall(0, [&] { ++done; });
    Step(1);
    EXPECT_EQ(t->position().x, 3.0f);
    EXPECT_EQ(t->position().y, 4.0f);
    EXPECT_EQ(done, 3);
}

TEST_F(TweenTest, NullTargetsLogAndGiveInactiveHandles) {
    // The setters are chained onto an inactive handle and must do nothing; the steps at the end
    // would trip FAIL() if the callback had been kept.
    Tween tw = DOMove(nullptr, {1, 1, 1}, 1).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(log->Contains("DOMove on a null transform"));
    // A default-constructed handle refers to no tween, so killing it does nothing and its elapsed
    // time reads 0.
    Tween none;
    none.Kill(true);
    EXPECT_EQ(none.Elapsed(), 0.0f);
    Step(5);
}

TEST_F(TweenTest, KillAllCompletesOnRequest) {
    Transform* t = NewTransform();
    int done = 0;
    DOMoveX(t, 1, 1).OnComplete([&] { ++done; });
    DOMoveY(t, 1, 1).OnComplete([&] { ++done; });
    Step(1);
    // Returns how many tweens were killed. Both are one frame in, jump to their ends and fire
    // their callbacks before this returns.
    EXPECT_EQ(DOTween::KillAll(true), 2);
    EXPECT_EQ(done, 2);
    ExpectNear(t->position(), {1, 1, 0});
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

}  // namespace
