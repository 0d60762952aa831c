/*
 * Sends a small physics world through the text form of a PhysicsDump and back, then feeds the
 * reader broken texts. The first test builds colliders of known size, fills a dump from Physics
 * and checks the values after WritePhysicsDump and ReadPhysicsDump. The second needs no world: it
 * passes hand-written lines to the reader and checks which line the error names.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsDump.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

class DumpTest : public PhysicsTest {};

// What the world holds reads back as it went out: a turned box trigger on its layer, a sphere and a
// lying capsule, at their world poses, and the controller left out.
TEST_F(DumpTest, TheWorldsCollidersGoOutAndReadBackAsBulletHasThem) {
    GameObject* gate = Trigger("Gate", {1, 2, 3}, {2, 4, 6});
    gate->layer = 9;
    gate->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({-4, 1, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.75f;
    GameObject* log = GameObject::Create("Log");
    auto* capsule = log->AddComponent<CapsuleCollider>();
    capsule->radius = 0.25f;
    capsule->height = 3;
    capsule->direction = 2;
    CharacterController* cc = Controller({0, 0, -5}, 2, 0.5f);
    Step(3);
    Physics::SyncTransforms();

    PhysicsDump dump;
    dump.colliders = Physics::DumpColliders();
    // emplace_back returns the new step by reference, so the capsule's centre is written straight
    // into dump.steps[0]. It lies half the height of 2 above the controller's position, hence y =
    // 1 below.
    ASSERT_TRUE(Physics::ControllerCapsule(cc, dump.steps.emplace_back(), dump.capsuleRadius,
                                           dump.capsuleHalfHeight));
    EXPECT_NEAR(dump.steps[0].y, 1, 1e-4f);
    EXPECT_NEAR(dump.steps[0].z, -5, 1e-4f);
    ASSERT_EQ(dump.colliders.size(), 3u);

    PhysicsDump back;
    std::string error;
    ASSERT_TRUE(ReadPhysicsDump(WritePhysicsDump(dump), back, error)) << error;
    ASSERT_EQ(back.colliders.size(), 3u);
    // In Bullet's order, which is not the order of making.
    auto of = [&](DumpedCollider::Shape shape) {
        for (const DumpedCollider& c : back.colliders)
            if (c.shape == shape) return c;
        // An ASSERT cannot be used in a lambda that returns a value, so a missing shape is
        // recorded as a failure and a default collider goes back.
        ADD_FAILURE() << "no shape " << static_cast<int>(shape);
        return DumpedCollider{};
    };
    const DumpedCollider box = of(DumpedCollider::Shape::Box);
    EXPECT_TRUE(box.trigger);
    EXPECT_EQ(box.layer, 9);
    EXPECT_NEAR(box.position.z, 3, 1e-5f);
    // A turn of 90 degrees about y is the quaternion with y = sin(45 degrees) = sqrt(0.5).
    EXPECT_NEAR(box.rotation.y, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(box.dims.x + box.margin, 1, 1e-5f);  // half extents as Bullet keeps them, margin aside
    EXPECT_FLOAT_EQ(of(DumpedCollider::Shape::Sphere).dims.x, 0.75f);
    const DumpedCollider lying = of(DumpedCollider::Shape::Capsule);
    EXPECT_EQ(lying.axis, 2);
    EXPECT_FLOAT_EQ(lying.dims.x, 0.25f);
    // From height 3 and radius 0.25: (3 - 2 * 0.25) / 2 = 1.25.
    EXPECT_FLOAT_EQ(lying.dims.y, 1.25f);  // half the cylinder between the caps
    EXPECT_FLOAT_EQ(back.capsuleRadius, dump.capsuleRadius);
    ASSERT_EQ(back.steps.size(), 1u);
    EXPECT_FLOAT_EQ(back.steps[0].z, dump.steps[0].z);
}

TEST(PhysicsDumpText, AMalformedDumpNamesItsLine) {
    const std::string head = "notedash-physics 1\nrunner 0.4 0.5\n";
    const std::string box = "box 0 0 0 0 0 0 0 0 1 1 1 1 0.04 1\n";
    struct Case {
        std::string text;
        std::string error;
    };
    for (const Case& c : {Case{"", "line 0: empty dump"}, Case{"notedash-physics 2\n", "line 1:"},
                          Case{"notedash-physics 1\n" + box, "line 2: no runner"},
                          Case{head + "runner 0 0.5\n", "line 3:"}, Case{head + "step 1 nan 0\n", "line 3:"},
                          Case{head + "step 1e9 0 0\n", "line 3:"}, Case{head + "box 0 0 0 0\n", "line 3:"},
                          Case{head + "box 0 32 0 0 0 0 0 0 1 1 1 1 0.04 1\n", "line 3:"},
                          Case{head + "box 0 0 0 0 0 0 0 0 2 1 1 1 0.04 1\n", "line 3:"},
                          Case{head + "capsule 0 0 0 0 0 0 0 0 1 1 1 0 0.04 3\n", "line 3:"},
                          Case{head + "sphere 0 0 0 0 0 0 0 0 1 -1 0 0 0.04 1\n", "line 3:"},
                          Case{head + box + "mesh 1\n", "line 4: unknown line 'mesh'"}}) {
        PhysicsDump d;
        std::string error;
        EXPECT_FALSE(ReadPhysicsDump(c.text, d, error)) << c.text;
        // rfind from position 0 matches a prefix only: the line number is pinned while the wording
        // after it may change.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
    PhysicsDump d;
    std::string error;
    // The counterpart of the cases above: the same head and box are accepted, and the blank line
    // between box and step is skipped rather than refused.
    EXPECT_TRUE(ReadPhysicsDump(head + box + "\nstep 0 1 2\n", d, error)) << error;
    EXPECT_EQ(d.colliders.size(), 1u);
    EXPECT_EQ(d.steps.size(), 1u);
}

}  // namespace
