/*
 * Checks rotations, world and local poses through a hierarchy, and the bookkeeping that tells
 * which transforms moved. Poses are compared with a tolerance, while links, stamps and lists are
 * compared exactly. The list of moved transforms is shared by all of them and emptied by taking
 * it, so its test drains it before each part it wants to observe.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineFixture.h"

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerRoundTripsAndYawTurnsForwardToX) {
    // Angles are compared as plain numbers, so the inputs are chosen in the form they must come
    // back in: 350 has to return as 350, not as the equal turn -10.
    for (Vector3 e : {Vector3{0, 0, 0}, Vector3{0, 90, 0}, Vector3{30, 45, 10}, Vector3{10, 270, 350},
                      Vector3{0, 180, 0}}) {
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 2e-3f);
    }
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
    ExpectNear(Quaternion::Euler(0, -90, 0) * Vector3::forward(), {-1, 0, 0});
    // A positive pitch looks down.
    EXPECT_LT((Quaternion::Euler(30, 0, 0) * Vector3::forward()).y, 0);
    ExpectNear(Quaternion::LookRotation({1, 0, 0}).eulerAngles(), {0, 90, 0}, 2e-3f);
}

TEST_F(EngineTest, WorldAndLocalPosesThroughTheHierarchy) {
    auto* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the 90 degree yaw turns
    // it to (2, 0, 0), and the parent's (10, 0, 0) makes it (12, 0, 0).
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->forward(), {1, 0, 0});

    // Keeping the world pose when re-parented.
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->position(), {12, 0, 0});
    // With no parent left to supply the factor of 2, the child's own scale has to take it over.
    ExpectNear(child->transform()->localScale(), {2, 2, 2});
    child->transform()->SetParent(parent->transform(), false);
    // Passing false keeps the local numbers instead, so the child jumps in the world when it gets
    // its parent back.
    ExpectNear(child->transform()->localPosition(), {12, 0, 0});
    ExpectNear(parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

TEST_F(EngineTest, ChangeStampMovesWithParents) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    uint64_t before = child->transform()->changeStamp();
    parent->transform()->SetPosition({1, 0, 0});
    EXPECT_NE(child->transform()->changeStamp(), before);
}

// What physics relies on to look only at what moved: a change at or above a watched transform lists
// the transform changed, once until taken; changes elsewhere list nothing.
TEST_F(EngineTest, ChangesAboveWatchedTransformsAreListedOnce) {
    auto* root = GameObject::Create("root");
    auto* arm = GameObject::Create("arm", root->transform());
    auto* hand = GameObject::Create("hand", arm->transform());
    auto* other = GameObject::Create("other", root->transform());
    std::vector<Transform*> moved;
    Transform::TakeMoved(moved);
    hand->transform()->Watch();
    // The count reaches through every level: the hand is two steps below the root.
    EXPECT_EQ(root->transform()->watchedBelow(), 1);

    // Nothing watched lies below this one, so it must not be listed; the root, changed twice after
    // it, must appear once.
    other->transform()->SetLocalPosition({1, 0, 0});
    root->transform()->SetLocalPosition({0, 1, 0});
    root->transform()->SetLocalPosition({0, 2, 0});
    Transform::TakeMoved(moved);
    EXPECT_EQ(moved, std::vector<Transform*>{root->transform()});
    ExpectNear(hand->transform()->position(), {0, 2, 0});

    // Moved elsewhere, the watch goes with it.
    hand->transform()->SetParent(other->transform(), true);
    EXPECT_EQ(arm->transform()->watchedBelow(), 0);
    EXPECT_EQ(other->transform()->watchedBelow(), 1);
    // Drains anything the re-parenting itself may have listed, so that the next take shows the
    // arm's move alone.
    Transform::TakeMoved(moved);
    arm->transform()->SetLocalPosition({5, 0, 0});
    Transform::TakeMoved(moved);
    // The vector held the root after an earlier take, so being empty here also shows that taking
    // replaces its contents.
    EXPECT_TRUE(moved.empty());
    hand->transform()->Unwatch();
    EXPECT_EQ(root->transform()->watchedBelow(), 0);
}

TEST_F(EngineTest, ParentingIntoOwnSubtreeIsRefused) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    // b is already a child of a, so accepting this would close a loop, and a walk up the parents
    // would never end.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
}

}  // namespace
