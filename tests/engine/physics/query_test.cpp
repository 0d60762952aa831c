/*
 * Checks what overlap and ray queries find in a world of simple boxes and spheres, and how soon
 * they notice changes. Moves, scaling and switching off show at once, while a field edited on a
 * settled collider waits for a physics step or SyncTransforms. Step counts frames and not physics
 * steps: 12 frames make ten steps of 0.02 s. Probe points are placed just inside or just outside a
 * shape, so sizes and radii must be changed together with them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

class QueryTest : public PhysicsTest {
protected:
    // Layer names outlive a single test, so they are reset here; LayerNamesAndMasks counts on
    // "Ground" being unknown when it starts.
    void TearDown() override {
        LayerMask::ResetLayerNames();
        PhysicsTest::TearDown();
    }
};

TEST_F(QueryTest, OverlapSphereHonoursLayerMasksAndTriggers) {
    LayerMask::SetLayerName(8, "Ground");
    Box("Road", {0, -0.5f, 0}, {10, 1, 10}, "Untagged", 8);
    Box("Prop", {1, 0.5f, 0}, {1, 1, 1});
    Trigger("Coin", {-1, 0.5f, 0}, {1, 1, 1});
    struct Case {
        int mask;
        bool triggers;
        std::vector<std::string> expect;
    };
    int ground = LayerMask::GetMask({"Ground"});
    // The vectors compare in order, so the expected names follow the order in which the objects
    // were made. A mask of ~0 lets any layer through and 0 lets none.
    for (const Case& c : {Case{~0, false, {"Road", "Prop"}}, Case{~0, true, {"Road", "Prop", "Coin"}},
                          Case{ground, true, {"Road"}},
                          Case{LayerMask::GetMask({"Default"}), true, {"Prop", "Coin"}}, Case{0, true, {}}}) {
        EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f, c.mask, c.triggers)), c.expect)
            << "mask " << c.mask << " triggers " << c.triggers;
    }
    // The road's top is at y = 0. A sphere of radius 0.5 reaches down to -0.4 from y = 0.1, but
    // only to 0.1 from y = 0.6.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.1f, 0}, 0.5f, ground));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.6f, 0}, 0.5f, ground));
}

TEST_F(QueryTest, OverlapTestsTheShapeNotItsBox) {
    // Turned 45 degrees, the box's corners reach x = z = 1.41 on its box, but (1, 0, 1) lies outside.
    GameObject* diamond = Box("Diamond", {0, 0, 0}, {2, 2, 2});
    diamond->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    // The turned faces lie 1 from the centre along the diagonal. The point (1, 0, 1) is 1.41 out,
    // a gap of 0.41 that a radius of 0.1 cannot close; (0.6, 0, 0.6) is 0.85 out and so inside.
    EXPECT_TRUE(Physics::OverlapSphere({1, 0, 1}, 0.1f).empty());
    EXPECT_EQ(Names(Physics::OverlapSphere({0.6f, 0, 0.6f}, 0.1f)), (std::vector<std::string>{"Diamond"}));
    // A sphere collider: near its box's corner, but not touching the ball.
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({10, 0, 0});
    ball->AddComponent<SphereCollider>()->radius = 1;
    // The probe's centre is 1.27 from the ball's, more than the radii's sum of 1.2. The next probe
    // is 0.99 away, less than 1.1.
    EXPECT_TRUE(Physics::OverlapSphere({10.9f, 0.9f, 0}, 0.2f).empty());
    EXPECT_EQ(Names(Physics::OverlapSphere({10.7f, 0.7f, 0}, 0.1f)), (std::vector<std::string>{"Ball"}));
    // The second argument holds half extents: the box reaches down to 1.5 - 0.6 = 0.9, below the
    // ball's top at 1. Read as a full size it would end at 1.2 and miss.
    EXPECT_EQ(Names(Physics::OverlapBox({10, 1.5f, 0}, {0.5f, 0.6f, 0.5f})),
              (std::vector<std::string>{"Ball"}));
}

TEST_F(QueryTest, QueriesSeeMovesScaleAndEnabledStateAtOnce) {
    GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    Step(2);  // one physics step
    crate->transform()->SetPosition({5, 0, 0});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.1f).size(), 1u);
    // Scaled by 4, the crate spans x = 3 to 7, which takes in the probe at 6.8.
    crate->transform()->SetLocalScale({4, 1, 1});
    EXPECT_EQ(Physics::OverlapSphere({6.8f, 0, 0}, 0.1f).size(), 1u);
    // A field edit on a collider that has been in the world for a step waits for the next step
    // (or an explicit sync); on a new one it shows at once.
    crate->GetComponent<BoxCollider>()->size = {0.5f, 1, 1};
    // The new width is 0.5 * 4 = 2, so x = 4 to 6, yet the query still answers with the old shape
    // until the sync below.
    EXPECT_EQ(Physics::OverlapSphere({6.8f, 0, 0}, 0.1f).size(), 1u);
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::OverlapSphere({6.8f, 0, 0}, 0.1f).empty());
    EXPECT_NEAR(crate->GetComponent<BoxCollider>()->bounds().size().x, 2, 1e-4f);
    crate->GetComponent<BoxCollider>()->size = {1, 1, 1};
    Step(12);  // ten physics steps: every collider at rest has been read again
    EXPECT_EQ(Physics::OverlapSphere({6.8f, 0, 0}, 0.1f).size(), 1u);
    crate->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 0.1f).empty());
    crate->GetComponent<BoxCollider>()->SetEnabled(true);
    crate->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 0.1f).empty());
    crate->SetActive(true);
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.1f).size(), 1u);
}

// On a long road the resting colliders are read a slice a step: any edit shows within eight.
TEST_F(QueryTest, FieldEditsAnywhereOnALongRoadShowWithinEightSteps) {
    std::vector<BoxCollider*> road;
    for (int i = 0; i < 200; ++i)
        road.push_back(Box("Piece", {0, 0, 2.0f * i}, {1, 1, 1})->GetComponent<BoxCollider>());
    // The pieces must have been through a step first, because an edit on a new collider would show
    // at once and prove nothing about the slices.
    Step(2);
    struct Case {
        const char* what;
        void (*edit)(BoxCollider*);
        Vector3 probe;  // relative to the piece
        bool found;     // by a sphere there, solids of layer 0 only
    };
    const Case cases[] = {
        {"grown",
         [](BoxCollider* b) {
             b->size = {3, 1, 1};
         },
         {1.3f, 0, 0},
         true},
        {"made a trigger", [](BoxCollider* b) { b->isTrigger = true; }, {0, 0, 0}, false},
        {"moved to layer 5", [](BoxCollider* b) { b->gameObject->layer = 5; }, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        for (BoxCollider* box : road) c.edit(box);
        Step(10);  // eight physics steps
        int seen = 0;
        // The comparison is true when the piece answers as the case expects, so seen counts the
        // correct pieces and has to reach 200. Mask 1 is the bit of layer 0. For the grown case, x
        // = 1.3 lies outside the old half width of 0.5 and inside the new 1.5.
        for (BoxCollider* box : road)
            seen += Physics::OverlapSphere(box->transform->position() + c.probe, 0.1f, 1).empty() != c.found;
        EXPECT_EQ(seen, static_cast<int>(road.size())) << c.what;
    }
}

// A move touches only the transform moved; colliders below it are found where it took them.
TEST_F(QueryTest, QueriesSeeCollidersMovedByTransformsAboveThem) {
    GameObject* cart = GameObject::Create("Cart");
    GameObject* rack = GameObject::Create("Rack", cart->transform());
    GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    // With true the crate keeps its world position; the later SetParent with false keeps the local
    // one, so the rack goes to wherever its new parent is.
    crate->transform()->SetParent(rack->transform(), true);
    GameObject* spare = GameObject::Create("Spare");
    Step(2);
    cart->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(Names(Physics::OverlapSphere({5, 0, 0}, 0.1f)), std::vector<std::string>{"Crate"});
    // The quarter turn about z lays the rack's y axis along world x, so the scale of 4 on y
    // stretches the crate to x = 3 to 7.
    rack->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    rack->transform()->SetLocalScale({1, 4, 1});
    EXPECT_EQ(Physics::OverlapSphere({6.8f, 0, 0}, 0.1f).size(), 1u) << "scaled along the turned axis";
    Step(2);
    // Re-parented under something that moves later.
    rack->transform()->SetParent(spare->transform(), false);
    spare->transform()->SetPosition({0, 0, -9});
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, -9}, 0.1f).size(), 1u);
    // The rack and crate now hang under spare, so destroying it has to take the crate's collider
    // out of the world too.
    Destroy(spare);
    Step(1);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, -9}, 0.1f).empty());
    // The cart lost its rack before the rack was destroyed; moving it now must not reach for the
    // old children.
    cart->transform()->SetPosition({0, 0, 0});
    Step(2);
}

TEST_F(QueryTest, RaycastFindsTheNearestHitThroughMasksAndTriggers) {
    Trigger("Mist", {0, 0, 2}, {2, 2, 1});
    Box("Near", {0, 0, 5}, {2, 2, 1});
    Box("Far", {0, 0, 10}, {2, 2, 1}, "Deco", 8);
    struct Case {
        int mask;
        bool triggers;
        std::string expect;
        float distance;
    };
    for (const Case& c :
         {Case{~0, false, "Near", 4.5f}, Case{~0, true, "Mist", 1.5f}, Case{1 << 8, true, "Far", 9.5f}}) {
        RaycastHit hit;
        // The direction has length 2 on purpose: distances come back in world units, 4.5 for Near,
        // and not in multiples of the direction.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100, c.mask, c.triggers)) << c.expect;
        EXPECT_EQ(hit.collider->gameObject->name, c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }
    // Near's face is at 4.5, just beyond this limit of 4. A zero direction, tried below, hits
    // nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));

    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, ~0, true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject->name, "Mist");
    EXPECT_EQ(all[2].collider->gameObject->name, "Far");
    EXPECT_EQ(all[2].collider->gameObject->tag, "Deco");

    // A ray that starts inside a collider does not hit it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject->name, "Far");
}

TEST_F(QueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    LayerMask::SetLayerName(8, "Ground");
    LayerMask::SetLayerName(9, "Player");
    EXPECT_EQ(LayerMask::LayerToName(9), "Player");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Player"}), (1 << 8) | (1 << 9));
    // An unknown name is logged and left out, while the known names still form the mask.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Nope"}), 1 << 8);
    EXPECT_TRUE(log->Contains("Nope"));
    LayerMask::SetLayerName(31, "Top");
    // Layer 31 is the sign bit of an int, so the comparison is made unsigned.
    EXPECT_EQ(static_cast<unsigned>(LayerMask::GetMask({"Top"})), 1u << 31);
    LayerMask::SetLayerName(32, "Bad");
    EXPECT_TRUE(log->Contains("outside 0..31"));
    LayerMask mask = LayerMask::GetMask({"Player"});
    EXPECT_EQ(static_cast<int>(mask), 1 << 9);
}

TEST_F(QueryTest, BadQueriesLogAndFindNothing) {
    // The crate lies where the bad queries look, so an empty answer comes from the refused
    // argument and not from an empty world.
    Box("Crate", {0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
    EXPECT_TRUE(Physics::OverlapSphere({NAN, 0, 0}, 1).empty());
    EXPECT_TRUE(log->Contains("OverlapSphere"));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, -1.0f));
}

}  // namespace
