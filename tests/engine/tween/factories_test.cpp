/*
 * Runs the tween factories against real transforms and fields in a headless engine and checks
 * where the values are at chosen frames. A test creates an object, starts a tween, steps a number
 * of 1/60 s frames and compares, so 60 steps finish a one-second tween. Tests that sample midway
 * usually set linear easing, which makes the expected value a simple fraction of the way. The
 * shakes draw on the global random generator, which must be reseeded before a run that is to be
 * repeated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/FieldTweens.h"
#include "engine/tween/TweenFactories.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

// Same orientation, whatever Euler angles describe it.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    // q and -q are the same orientation, so the sign of the dot product is dropped. The dot is the
    // cosine of half the angle between them, so 1e-5 allows about half a degree.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a.normalized(), b.normalized())), 1.0f, 1e-5f);
}

// One table row: make starts a tween that must last one second, because the loop steps exactly 60
// frames, and check runs once it has completed.
struct EndCase {
    const char* name;
    std::function<Tween(Transform*)> make;
    std::function<void(Transform*)> check;
};

TEST_F(TweenTest, EveryFactoryEndsOnItsEndValue) {
    // Set as the local position; with the parent at y = 10 the world position is {1, 12, 3}.
    const Vector3 start{1, 2, 3};
    const EndCase cases[] = {
        {"DOMove",
         [](Transform* t) {
             return DOMove(t, {4, 5, 6}, 1);
         },
         [](Transform* t) {
             ExpectNear(t->position(), {4, 5, 6});
         }},
        {"DOMoveX", [](Transform* t) { return DOMoveX(t, 7, 1); },
         [](Transform* t) {
             // Besides reaching x = 7, the other axes must stay put; world y is 2 + 10 = 12.
             ExpectNear(t->position(), {7, 12, 3});
         }},
        {"DOMoveY", [](Transform* t) { return DOMoveY(t, 7, 1); },
         [](Transform* t) {
             ExpectNear(t->position(), {1, 7, 3});
         }},
        {"DOMoveZ", [](Transform* t) { return DOMoveZ(t, 7, 1); },
         [](Transform* t) {
             ExpectNear(t->position(), {1, 12, 7});
         }},
        {"DOLocalMove",
         [](Transform* t) {
             return DOLocalMove(t, {1, 1, 1}, 1);
         },
         [](Transform* t) {
             ExpectNear(t->localPosition(), {1, 1, 1});
             // The same point in world space is 10 higher, which shows the target was taken as
             // local.
             ExpectNear(t->position(), {1, 11, 1});
         }},
        {"DOLocalMoveX", [](Transform* t) { return DOLocalMoveX(t, -1, 1); },
         [](Transform* t) {
             ExpectNear(t->localPosition(), {-1, 2, 3});
         }},
        {"DOLocalMoveY", [](Transform* t) { return DOLocalMoveY(t, -1, 1); },
         [](Transform* t) {
             ExpectNear(t->localPosition(), {1, -1, 3});
         }},
        {"DOLocalMoveZ", [](Transform* t) { return DOLocalMoveZ(t, -1, 1); },
         [](Transform* t) {
             ExpectNear(t->localPosition(), {1, 2, -1});
         }},
        {"DORotate",
         [](Transform* t) {
             return DORotate(t, {10, 200, 30}, 1);
         },
         [](Transform* t) { ExpectSameRotation(t->rotation(), Quaternion::Euler(10, 200, 30)); }},
        {"DOLocalRotate",
         [](Transform* t) {
             return DOLocalRotate(t, {0, -90, 0}, 1);
         },
         [](Transform* t) { ExpectSameRotation(t->localRotation(), Quaternion::Euler(0, -90, 0)); }},
        {"DORotateQuaternion",
         [](Transform* t) { return DORotateQuaternion(t, Quaternion::Euler(0, 0, 45), 1); },
         [](Transform* t) { ExpectSameRotation(t->rotation(), Quaternion::Euler(0, 0, 45)); }},
        {"DOLocalRotateQuaternion",
         [](Transform* t) { return DOLocalRotateQuaternion(t, Quaternion::Euler(45, 0, 0), 1); },
         [](Transform* t) { ExpectSameRotation(t->localRotation(), Quaternion::Euler(45, 0, 0)); }},
        {"DOScale vector",
         [](Transform* t) {
             return DOScale(t, {2, 3, 4}, 1);
         },
         [](Transform* t) {
             ExpectNear(t->localScale(), {2, 3, 4});
         }},
        {"DOScale float", [](Transform* t) { return DOScale(t, 0.0f, 1); },
         [](Transform* t) {
             ExpectNear(t->localScale(), {0, 0, 0});
         }},
        {"DOLookAt",
         [](Transform* t) {
             return DOLookAt(t, {11, 12, 3}, 1);
         },
         [](Transform* t) {
             // The target differs from the world start {1, 12, 3} by 10 along x only, so forward
             // ends on +x.
             ExpectNear(t->forward(), {1, 0, 0});
         }},
        {"DOLookAt yaw only",
         [](Transform* t) {
             return DOLookAt(t, {1, 50, -7}, 1, AxisConstraint::Y);
         },
         [](Transform* t) {
             // The offset to the target is {0, 38, -10}. Turning about Y alone ignores the 38,
             // which leaves -z.
             ExpectNear(t->forward(), {0, 0, -1});
         }},
        {"DOPath",
         [](Transform* t) {
             return DOPath(t, {{1, 12, 4}, {0, 0, 0}}, 1);
         },
         [](Transform* t) {
             ExpectNear(t->position(), {0, 0, 0});
         }},
        {"DOLocalPath",
         [](Transform* t) {
             return DOLocalPath(t, {{5, 5, 5}}, 1);
         },
         [](Transform* t) {
             ExpectNear(t->localPosition(), {5, 5, 5});
         }},
        {"DOJump",
         [](Transform* t) {
             return DOJump(t, {0, 0, 9}, 2, 2, 1);
         },
         [](Transform* t) {
             ExpectNear(t->position(), {0, 0, 9});
         }},
        {"DOLocalJump",
         [](Transform* t) {
             return DOLocalJump(t, {3, 0, 0}, 1, 1, 1);
         },
         [](Transform* t) {
             ExpectNear(t->localPosition(), {3, 0, 0});
         }},
        {"DOShakePosition", [](Transform* t) { return DOShakePosition(t, 1, 0.5f); },
         [](Transform* t) {
             // A shake has no end value of its own: it must come back to where it began, here the
             // local start.
             EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 3}));
         }},
        {"DOShakeRotation", [](Transform* t) { return DOShakeRotation(t, 1, 30); },
         [](Transform* t) { ExpectSameRotation(t->localRotation(), Quaternion::identity()); }},
        {"DOShakeScale", [](Transform* t) { return DOShakeScale(t, 1, 0.2f); },
         [](Transform* t) { EXPECT_EQ(t->localScale(), Vector3::one()); }},
        {"DOPunchPosition",
         [](Transform* t) {
             return DOPunchPosition(t, {0, 1, 0}, 1);
         },
         [](Transform* t) {
             // Punches return to the start as well, so the vector passed in is an offset and not a
             // destination.
             EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 3}));
         }},
        {"DOPunchScale",
         [](Transform* t) {
             return DOPunchScale(t, {0.5f, 0.5f, 0.5f}, 1);
         },
         [](Transform* t) { EXPECT_EQ(t->localScale(), Vector3::one()); }},
        {"DOPunchRotation",
         [](Transform* t) {
             return DOPunchRotation(t, {0, 0, 20}, 1);
         },
         [](Transform* t) { ExpectSameRotation(t->localRotation(), Quaternion::identity()); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Under a parent raised by 10, so world and local values differ.
        Transform* parent = NewTransform("parent");
        parent->SetPosition({0, 10, 0});
        Transform* t = NewTransform(c.name, parent);
        t->SetLocalPosition(start);
        int done = 0;
        // The counter shows that completion is reported once, neither by half time nor twice by
        // the end.
        Tween tw = c.make(t).OnComplete([&] { ++done; });
        ASSERT_TRUE(tw.IsActive());
        Step(30);
        EXPECT_EQ(done, 0);
        Step(30);
        EXPECT_EQ(done, 1);
        c.check(t);
        Destroy(parent->gameObject);
    }
}

TEST_F(TweenTest, FastRotationTakesTheShortWayAndBeyond360GoesAllTheWay) {
    Transform* wheel = NewTransform("wheel");
    // -3400 is 200, that is -160 from 0: half way is -80.
    DORotate(wheel, {0, 0, -3400}, 1).SetEase(Ease::Linear);
    Transform* spinner = NewTransform("spinner");
    // An ordinary rotation to -360 would have nowhere to go; this mode keeps the full turn.
    DOLocalRotate(spinner, {0, 0, -360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(wheel->eulerAngles().z, 280, 1e-2f);
    // Half a turn reads 180 in either direction, so this alone does not show which way it spins.
    EXPECT_NEAR(spinner->localEulerAngles().z, 180, 1e-2f);
    Step(15);
    // Three quarters of -360 is -270, read as 90. Turning the other way would read 270.
    EXPECT_NEAR(spinner->localEulerAngles().z, 90, 1e-2f);
    Step(15);
    // -160 is read as 200.
    EXPECT_NEAR(wheel->eulerAngles().z, 200, 1e-2f);
    ExpectSameRotation(spinner->localRotation(), Quaternion::identity());
}

TEST_F(TweenTest, AxisAddRotationsStackOnTheStart) {
    Transform* t = NewTransform();
    t->SetLocalEulerAngles({0, 90, 0});
    // The angle is added to the start: 90 + 90 = 180. As an absolute target it would leave t where
    // it is.
    DOLocalRotate(t, {0, 90, 0}, 1, RotateMode::LocalAxisAdd);
    Transform* u = NewTransform("u");
    u->SetEulerAngles({0, 0, 10});
    // SetRelative gets the same effect from an ordinary rotation: 10 + 30 = 40.
    DORotate(u, {0, 0, 30}, 1).SetRelative();
    Step(60);
    EXPECT_NEAR(t->localEulerAngles().y, 180, 1e-2f);
    EXPECT_NEAR(u->eulerAngles().z, 40, 1e-2f);
}

TEST_F(TweenTest, EndlessSpinKeepsTurning) {
    Transform* t = NewTransform();
    DOLocalRotate(t, {0, 0, -360}, 2.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
    StepSeconds(2.5f * 3 + 1.25f);  // three and a half rounds
    // 8.75 s is three rounds of 2.5 s plus 1.25 s, half a round, so z is at -180, read as 180.
    // Lost or doubled time at a loop's end would show up here.
    EXPECT_NEAR(t->localEulerAngles().z, 180, 1e-2f);
}

TEST_F(TweenTest, PathRunsAtConstantSpeedAndReportsWaypoints) {
    Transform* t = NewTransform();
    std::vector<int> waypoints;
    // Lengths 1 then 3: a quarter of the time for the first segment. Full 3D.
    DOPath(t, {{0, 1, 0}, {0, 1, 3}}, 1).SetEase(Ease::Linear).OnWaypointChange([&](int i) {
        waypoints.push_back(i);
    });
    Step(15);
    // The whole path is 4 long, so a quarter of the second covers 1 unit and ends on the first
    // point.
    ExpectNear(t->position(), {0, 1, 0});
    Step(15);
    // Half time is 2 units: 1 up the first segment and 1 of the 3 along z.
    ExpectNear(t->position(), {0, 1, 1});
    Step(30);
    ExpectNear(t->position(), {0, 1, 3});
    // Two points give three indices, because the start counts as waypoint 0.
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweenTest, RelativePathAndPathWithoutPoints) {
    Transform* t = NewTransform();
    t->SetPosition({1, 1, 1});
    // Both points are offsets from the start, not from each other: the end is {1, 1, 1} + {1, 0,
    // 1} = {2, 1, 2}. Chained offsets would end at x = 3.
    DOPath(t, {{1, 0, 0}, {1, 0, 1}}, 0.5f).SetRelative();
    Transform* still = NewTransform("still");
    still->SetPosition({2, 2, 2});
    DOPath(still, {}, 0.5f);
    // An empty path is reported in the log and leaves the transform where it was.
    EXPECT_TRUE(log->Contains("DOPath with no points"));
    StepSeconds(0.5f);
    ExpectNear(t->position(), {2, 1, 2});
    ExpectNear(still->position(), {2, 2, 2});
    // Waypoints only exist on paths.
    DOMoveX(t, 0, 1).OnWaypointChange([](int) {});
    // The tween is not stepped: adding the callback is enough to log the complaint.
    EXPECT_TRUE(log->Contains("not a path tween"));
}

TEST_F(TweenTest, JumpPeaksAtItsPowerAboveTheLine) {
    Transform* t = NewTransform();
    t->SetPosition({0, 1, 0});
    DOJump(t, {4, 1, 0}, 2, 1, 1).SetEase(Ease::Linear);
    float apex = -1;
    for (int i = 0; i < 60; ++i) {
        Step(1);
        apex = std::fmax(apex, t->position().y);
        // i is 29 after the 30th frame, so this is half time: x is half of 4, and y is the line's
        // 1 plus the power 2.
        if (i == 29) ExpectNear(t->position(), {2, 3, 0});
    }
    // The maximum over the whole flight equals the half-time height, so the jump goes no higher
    // elsewhere.
    EXPECT_NEAR(apex, 3.0f, 1e-4f);
    ExpectNear(t->position(), {4, 1, 0});

    // Two hops: back on the line half way, each hop as high.
    Transform* u = NewTransform("u");
    DOJump(u, {0, 2, 0}, 1, 2, 1).SetEase(Ease::Linear);
    Step(15);
    // The line climbs from 0 to 2, so at a quarter it is at 0.5; the first hop's peak adds 1,
    // giving 1.5.
    EXPECT_NEAR(u->position().y, 0.25f * 2 + 1, 1e-4f);
    Step(15);
    EXPECT_NEAR(u->position().y, 1.0f, 1e-4f);
    Step(15);
    // The second hop peaks over a higher part of the line: 1.5 + 1 = 2.5.
    EXPECT_NEAR(u->position().y, 0.75f * 2 + 1, 1e-4f);
}

// Records a one-second shake frame by frame. Seeding first makes the trace repeatable for a given
// seed, provided nothing else draws random numbers during the run. It drives the current engine
// directly, so it needs a test whose fixture has one running.
std::vector<Vector3> ShakeTrace(uint64_t seed) {
    Random::InitState(seed);
    Transform* t = GameObject::Create("shaken")->transform();
    t->SetLocalPosition({5, 5, 5});
    DOShakePosition(t, 1, Vector3{1, 0.5f, 0}, 10, 90);
    std::vector<Vector3> trace;
    for (int i = 0; i < 60; ++i) {
        Engine::Current()->Frame();
        trace.push_back(t->localPosition());
    }
    Destroy(t->gameObject);
    return trace;
}

TEST_F(TweenTest, ShakeStaysInsideItsStrengthIsDeterministicAndReturns) {
    std::vector<Vector3> a = ShakeTrace(42), b = ShakeTrace(42), c = ShakeTrace(43);
    EXPECT_EQ(a, b);
    // Without this, a shake that ignored the seed would pass the equality above.
    EXPECT_NE(a, c);
    float maxX = 0, maxY = 0;
    for (Vector3 p : a) {
        maxX = std::fmax(maxX, std::fabs(p.x - 5));
        maxY = std::fmax(maxY, std::fabs(p.y - 5));
        EXPECT_EQ(p.z, 5.0f);  // no strength on z
    }
    // Proves there was movement at all, since a still object would satisfy the upper bounds.
    EXPECT_GT(maxX, 0.1f);
    EXPECT_LE(maxX, 1.0f + 1e-5f);
    EXPECT_LE(maxY, 0.5f + 1e-5f);
    // Frame 60 is the end of the tween, so the last sample is back at the start.
    EXPECT_EQ(a.back(), (Vector3{5, 5, 5}));
}

TEST_F(TweenTest, ShakeFadesOut) {
    Transform* t = NewTransform();
    DOShakeScale(t, 1, 0.2f, 10, 90);
    float firstThird = 0, lastThird = 0;
    for (int i = 0; i < 60; ++i) {
        Step(1);
        float d = (t->localScale() - Vector3::one()).magnitude();
        // Comparing the largest offset in the first and last 20 frames tolerates single frames
        // that happen to be near rest.
        if (i < 20) firstThird = std::fmax(firstThird, d);
        if (i >= 40) lastThird = std::fmax(lastThird, d);
    }
    EXPECT_GT(firstThird, lastThird);
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(TweenTest, PunchGoesOutFirstThenSwingsBack) {
    Transform* t = NewTransform();
    DOPunchScale(t, {0.5f, 0.5f, 0.5f}, 1, 10, 1);
    // Ten swings in a second: the first peak is the full punch at 0.1 s.
    Step(6);
    // Six frames are 0.1 s, and the full punch adds 0.5 to the starting scale of 1.
    ExpectNear(t->localScale(), {1.5f, 1.5f, 1.5f});
    Step(6);
    // At 0.2 s the swing has crossed over, so a punch that merely decayed towards 1 from above
    // would fail.
    EXPECT_LT(t->localScale().x, 1.0f);  // past the start on the far side
    Step(48);
    EXPECT_EQ(t->localScale(), Vector3::one());
}

// A minimal component whose plain fields serve as targets for the field tweens.
struct Painted : Component {
    Color color = Color::white();
    float fill = 0;
};

TEST_F(TweenTest, FieldTweensWriteWhileTheirOwnerLives) {
    auto* p = GameObject::Create("painted")->AddComponent<Painted>();
    p->color = Color(1, 1, 1, 1);
    // The field can be named by a member pointer, as here, or by its address, as in the next call.
    DOColor(p, &Painted::color, Color(0, 0.5f, 1, 1), 0.5f);
    DOFillAmount(p, &p->fill, 1.5f, 0.5f);
    StepSeconds(0.5f);
    EXPECT_EQ(p->color, Color(0, 0.5f, 1, 1));
    EXPECT_EQ(p->fill, 1.0f);  // fill amounts stay in [0, 1]

    // A fade changes alpha only, so a colour tween can run beside it.
    DOFade(p, &Painted::color, 0, 0.5f);
    // Red starts at 0 after the first colour tween. If the fade wrote the whole colour back, red
    // could not reach 1 beside it.
    DOTween::To([p] { return p->color.r; }, [p](float r) { p->color.r = r; }, 1.0f, 0.5f).SetTarget(p);
    StepSeconds(0.5f);
    EXPECT_EQ(p->color, Color(1, 0.5f, 1, 0));

    // Colour / yoyo / endless, as a pulsing glow.
    Color outside = Color::black();
    DOFieldColor(p, &outside, Color::white(), 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    StepSeconds(0.75f);
    // 0.5 s goes up to white and the next 0.25 s comes half way back, hence 0.5.
    EXPECT_NEAR(outside.r, 0.5f, 1e-4f);
    Destroy(p->gameObject);
    Step(1);
    // Sampled one frame after the destroy; from here on the value may not change.
    Color frozen = outside;
    Step(30);
    EXPECT_EQ(outside, frozen);
    // Even the endless tween must be gone once its owner is, or it would go on writing through the
    // pointer.
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);

    // Without an owner there is no lifetime to follow, so the call logs and returns an inactive
    // tween.
    EXPECT_FALSE(DOFieldFloat(nullptr, &outside.r, 1, 1).IsActive());
    EXPECT_TRUE(log->Contains("DOFieldFloat without an owner"));
}

}  // namespace
