/*
 * Checks when coroutines started on a component resume, and what stops them. Each routine counts
 * into an int it holds by reference, so a test can step some frames and read off exactly when it
 * ran. Those ints are locals of the tests, so a routine must not resume once its test body has
 * returned.
 */
#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

struct Owner : Component {};

Routine After(float seconds, int& hits) {
    co_await WaitForSeconds(seconds);
    ++hits;
}

Routine AfterRealtime(float seconds, int& hits) {
    co_await WaitForSecondsRealtime(seconds);
    ++hits;
}

Routine Counter(int& ticks) {
    // Never finishes by itself, so it ends only when the engine drops it.
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(EngineTest, ScaledWaitsHoldAtTimeScaleZeroAndRealtimeWaitsDoNot) {
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    int scaled = 0, real = 0;
    owner->StartCoroutine(After(1.0f, scaled));
    owner->StartCoroutine(AfterRealtime(1.0f, real));
    Time::SetTimeScale(0);
    // 120 frames are 2 s of real time, enough for the 1 s realtime wait, while scaled time stands
    // still.
    Step(120);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    // None of the scaled second was used up at scale 0, so it takes a full 60 frames from here.
    Step(59);
    EXPECT_EQ(scaled, 0);
    Step(1);
    EXPECT_EQ(scaled, 1);
}

TEST_F(EngineTest, HalfSpeedDoublesAScaledWait) {
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    int hits = 0;
    Time::SetTimeScale(0.5f);
    owner->StartCoroutine(After(0.5f, hits));
    // At half speed a frame adds 1/120 s, so 0.5 s takes 60 frames.
    Step(59);
    EXPECT_EQ(hits, 0);
    Step(1);
    EXPECT_EQ(hits, 1);
}

TEST_F(EngineTest, RoutinesStopWithTheirObject) {
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    int ticks = 0;
    owner->StartCoroutine(Counter(ticks));
    EXPECT_EQ(ticks, 1);  // runs to its first wait at once
    Step(3);
    // One tick from the start and one for each of the three frames.
    EXPECT_EQ(ticks, 4);
    owner->gameObject->SetActive(false);
    Step(3);
    EXPECT_EQ(ticks, 4);
    // Reactivation does not bring a stopped routine back.
    owner->gameObject->SetActive(true);
    Step(3);
    EXPECT_EQ(ticks, 4);

    int other = 0;
    owner->StartCoroutine(Counter(other));
    Destroy(owner->gameObject);
    Step(3);
    // Destruction lands at the end of the frame, after that frame's routine step.
    EXPECT_EQ(other, 2);
    // This covers the first counter too: neither deactivation nor destruction may leave a routine
    // registered.
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(EngineTest, NestedRoutineResumesItsCaller) {
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    int inner = 0, outer = 0;
    // The captures live in the lambda object, not in the coroutine, so it must be a named local
    // that outlasts the routine.
    auto Outer = [&]() -> Routine {
        co_await After(0.5f, inner);
        ++outer;
    };
    owner->StartCoroutine(Outer());
    // 30 frames are 0.5 s; the caller must resume in the same frame in which the inner routine
    // ends.
    Step(30);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
}

TEST_F(EngineTest, WaitUntilPolls) {
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    bool go = false;
    int hits = 0;
    auto Wait = [&]() -> Routine {
        co_await WaitUntil{[&] { return go; }};
        ++hits;
    };
    owner->StartCoroutine(Wait());
    Step(5);
    EXPECT_EQ(hits, 0);
    go = true;
    Step();
    EXPECT_EQ(hits, 1);
}

TEST_F(EngineTest, StartingOnAnInactiveObjectIsRefused) {
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    owner->gameObject->SetActive(false);
    int ticks = 0;
    // On an active object the first tick would come at once, so zero ticks show that the body was
    // never entered.
    EXPECT_EQ(owner->StartCoroutine(Counter(ticks)), nullptr);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log->Contains("inactive"));
}

}  // namespace
