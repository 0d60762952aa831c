/*
 * Builds tween sequences, advances them in frames of 1/60 s and checks where the targets are,
 * which callbacks ran and which handles are still active. A sequence owns the tweens put into it,
 * so their timing, loops, completion and kills are driven through the outer handle. Append and its
 * variants extend the timeline at its end, while Join and Insert place items beside what is
 * already there. Nothing advances between calls to Step and StepSeconds, so the expected values
 * follow from the number of frames run so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenFactories.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

TEST_F(TweenTest, SequencePlaysAppendedTweensOneAfterAnother) {
    Transform* t = NewTransform();
    std::vector<std::string> events;
    Sequence s = DOTween::Sequence();
    s.Append(DOMoveX(t, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("first"); }))
        .Append(DOMoveX(t, 3, 0.5f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("second"); }))
        .OnComplete([&] { events.push_back("sequence"); });
    EXPECT_EQ(s.Duration(), 1.0f);
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 1);  // the nested ones are the sequence's
    // 15 frames are 0.25 s, half of the first tween, so x is halfway from 0 to 1.
    Step(15);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    // The second tween reads its start value when its turn comes.
    Step(30);
    // At 45 frames the second tween is half done: from 1 to 3 that gives 2. Had it kept the 0 that
    // x held at creation, this would be 1.5.
    EXPECT_NEAR(t->position().x, 2.0f, 1e-4f);
    Step(15);
    EXPECT_EQ(t->position().x, 3.0f);
    // The second tween and the sequence both end at 1.0 s; the nested callback must come first.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "sequence"}));
    Step(10);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceJoinInsertIntervalAndCallbacks) {
    Transform* t = NewTransform();
    std::vector<std::pair<std::string, float>> calls;
    Sequence s = DOTween::Sequence();
    // Timeline: X and scale run from 0 to 0.5, the interval fills 0.5 to 0.75, the appended
    // callback sits at 0.75 and Z runs from 0.75 to 1.0. The two inserts use absolute times, so Y
    // runs from 0.25 to 0.5 and neither insert moves the point where the next Append lands.
    s.Append(DOMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
        .Join(DOScale(t, 2, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] {
            calls.push_back({"after interval", s.Elapsed()});
        })
        .Insert(0.25f, DOMoveY(t, 1, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.1f,
                        [&] {
                            calls.push_back({"early", s.Elapsed()});
                        })
        .Append(DOMoveZ(t, 1, 0.25f).SetEase(Ease::Linear));
    EXPECT_EQ(s.Duration(), 1.0f);
    Step(15);
    // At 0.25 s X and scale are half done, and the inserted Y tween is only about to begin.
    ExpectNear(t->position(), {0.5f, 0, 0});
    ExpectNear(t->localScale(), {1.5f, 1.5f, 1.5f});
    Step(15);
    ExpectNear(t->position(), {1, 1, 0});
    Step(15);  // in the interval
    ExpectNear(t->position(), {1, 1, 0});
    Step(15);
    ExpectNear(t->position(), {1, 1, 1});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "early");
    // One frame of tolerance allows Elapsed() to be either the callback's own position or the time
    // of the frame that reached it.
    EXPECT_NEAR(calls[0].second, 0.1f, 1.0f / 60);
    EXPECT_EQ(calls[1].first, "after interval");
    EXPECT_NEAR(calls[1].second, 0.75f, 1.0f / 60);
}

TEST_F(TweenTest, SequenceOfScalesEndsOnTheLastOne) {
    // Show a button: 0 -> 1.1 -> 0.95 -> 1.
    Transform* t = NewTransform();
    // The first tween takes its start from the current scale, so the zero must be set before the
    // first step.
    t->SetLocalScale(Vector3::zero());
    Sequence s = DOTween::Sequence();
    s.Append(DOScale(t, 1.1f, 0.4f)).Append(DOScale(t, 0.95f, 0.05f)).Append(DOScale(t, 1, 0.05f));
    float peak = 0;
    // The three durations add up to 0.5 s, exactly these 30 frames. The first tween ends on frame
    // 24, so one sample falls on the 1.1 peak.
    for (int i = 0; i < 30; ++i) {
        Step(1);
        peak = std::fmax(peak, t->localScale().x);
    }
    EXPECT_NEAR(peak, 1.1f, 1e-4f);
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
    Transform* r = NewTransform("restart");
    Transform* y = NewTransform("yoyo");
    int restartCalls = 0, yoyoCalls = 0;
    Sequence rs = DOTween::Sequence();
    rs.Append(DOMoveX(r, 1, 0.25f).SetEase(Ease::Linear))
        .Append(DOMoveX(r, 2, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++restartCalls; })
        .SetLoops(2, LoopType::Restart);
    Sequence ys = DOTween::Sequence();
    ys.Append(DOMoveX(y, 1, 0.25f).SetEase(Ease::Linear))
        .Append(DOMoveX(y, 2, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++yoyoCalls; })
        .SetLoops(2, LoopType::Yoyo);
    // 27 frames are 0.45 s, which is 0.2 s into the second tween: 1 + 0.2 / 0.25 = 1.8. Both loop
    // types agree in the first round.
    Step(27);
    EXPECT_NEAR(r->position().x, 1.8f, 1e-4f);
    EXPECT_NEAR(y->position().x, 1.8f, 1e-4f);
    Step(9);  // 0.1 s into the second round
    EXPECT_EQ(restartCalls, 1);
    // Restart is 0.1 s into the first tween again, 0.1 / 0.25 = 0.4. Yoyo has gone back 0.1 s from
    // the end to 0.4 s on the timeline, 1 + 0.15 / 0.25 = 1.6.
    EXPECT_NEAR(r->position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(y->position().x, 1.6f, 1e-4f);
    Step(24);
    EXPECT_EQ(r->position().x, 2.0f);
    EXPECT_EQ(y->position().x, 0.0f);
    EXPECT_EQ(restartCalls, 2);
    // The callback sits at the turning point, and the backward round does not fire it a second
    // time.
    EXPECT_EQ(yoyoCalls, 1);
    EXPECT_FALSE(rs.IsActive());
    EXPECT_FALSE(ys.IsActive());
}

TEST_F(TweenTest, SequencesNest) {
    Transform* t = NewTransform();
    int innerDone = 0;
    Sequence inner = DOTween::Sequence();
    inner.Append(DOMoveX(t, 1, 0.25f).SetEase(Ease::Linear))
        .Append(DOMoveY(t, 1, 0.25f).SetEase(Ease::Linear))
        .OnComplete([&] { ++innerDone; });
    Sequence outer = DOTween::Sequence();
    // The inner sequence counts with its full 0.5 s, so the outer one lasts 0.25 + 0.5 + 0.25 = 1.
    outer.AppendInterval(0.25f).Append(inner).Append(DOMoveZ(t, 1, 0.25f).SetEase(Ease::Linear));
    EXPECT_EQ(outer.Duration(), 1.0f);
    Step(30);
    ExpectNear(t->position(), {1, 0, 0});
    Step(15);
    ExpectNear(t->position(), {1, 1, 0});
    // The inner OnComplete fires when its share of the outer timeline ends, 0.25 s before the
    // outer sequence finishes.
    EXPECT_EQ(innerDone, 1);
    Step(15);
    ExpectNear(t->position(), {1, 1, 1});
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, SequenceKillAndComplete) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    int aDone = 0, callbacks = 0, seqDone = 0;
    Sequence first = DOTween::Sequence();
    first.Append(DOMoveX(a, 1, 0.5f).OnComplete([&] { ++aDone; }))
        .AppendCallback([&] { ++callbacks; })
        .Append(DOMoveY(a, 1, 0.5f))
        .OnComplete([&] { ++seqDone; });
    Sequence second = DOTween::Sequence();
    Tween nested = DOMoveX(b, 1, 1).SetEase(Ease::Linear);
    second.Append(nested);
    Step(15);
    // Only 0.25 s have run, so completing must carry out the rest at once: X to its end, the
    // callback in between, then Y, with each callback fired exactly once.
    first.Kill(true);
    ExpectNear(a->position(), {1, 1, 0});
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(seqDone, 1);
    // A plain kill takes the nested tween along and leaves b where it was.
    second.Kill();
    EXPECT_FALSE(nested.IsActive());
    float x = b->position().x;
    Step(30);
    EXPECT_EQ(b->position().x, x);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, SequenceRefusesLateOrTakenTweens) {
    Transform* t = NewTransform();
    Sequence s = DOTween::Sequence();
    Tween inner = DOMoveX(t, 1, 1);
    s.Append(inner);
    Sequence other = DOTween::Sequence();
    // The refused tween adds nothing, which is why the duration of this sequence is still 0 at the
    // end.
    other.Append(inner);  // already taken
    EXPECT_TRUE(log->Contains("already in a sequence"));
    Step(1);
    Tween late = DOMoveY(t, 1, 0.5f).SetEase(Ease::Linear);
    s.Append(late);  // started: refused, the tween plays on its own
    EXPECT_TRUE(log->Contains("has started"));
    StepSeconds(0.5f);
    EXPECT_EQ(t->position().y, 1.0f);
    EXPECT_EQ(other.Duration(), 0.0f);
}

TEST_F(TweenTest, SequenceOutlivesADeadChildTarget) {
    Transform* doomed = NewTransform("doomed");
    Transform* kept = NewTransform("kept");
    int done = 0;
    Sequence s = DOTween::Sequence();
    s.Append(DOMoveX(doomed, 1, 0.5f)).Join(DOMoveX(kept, 1, 0.5f)).Append(DOMoveY(kept, 1, 0.5f));
    s.OnComplete([&] { ++done; });
    Step(10);
    Destroy(doomed->gameObject);
    // Together with the 10 frames before, this passes the 1.0 s total. The sequence must finish
    // even though one of its joined tweens lost its target.
    StepSeconds(1);
    ExpectNear(kept->position(), {1, 1, 0});
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DelayedCallsAndDelaysInsideSequences) {
    Transform* t = NewTransform();
    Sequence s = DOTween::Sequence();
    s.Append(DOMoveX(t, 1, 0.25f).SetDelay(0.25f).SetEase(Ease::Linear));
    // The nested tween's delay is part of its length: 0.25 + 0.25.
    EXPECT_EQ(s.Duration(), 0.5f);
    // One frame short of the 0.25 s delay, so x must not have moved yet.
    Step(14);
    EXPECT_EQ(t->position().x, 0.0f);
    Step(9);
    EXPECT_GT(t->position().x, 0.0f);
    Step(7);
    EXPECT_EQ(t->position().x, 1.0f);
}

}  // namespace
