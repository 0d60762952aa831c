#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

constexpr float kSkin = 0.08f;

TEST_F(PhysicsTest, ControllerLandsOnAFloorAndWalksOnIt) {
    Floor();
    CharacterController* cc = Controller({0, 1, 0});
    Settle(cc);
    EXPECT_TRUE(cc->isGrounded);
    EXPECT_TRUE(HasFlag(cc->collisionFlags, CollisionFlags::Below));
    EXPECT_NEAR(cc->transform->position().y, kSkin, 0.01f);

    for (int i = 0; i < 100; ++i) cc->Move({0, -0.04f, 0.1f});
    Vector3 p = cc->transform->position();
    EXPECT_NEAR(p.y, kSkin, 0.01f);
    EXPECT_NEAR(p.z, 10.0f, 0.01f);
    EXPECT_TRUE(cc->isGrounded);

    // A long fall in one move does not tunnel through.
    cc->transform->SetPosition({0, 20, 0});
    cc->Move({0, -100, 0});
    EXPECT_NEAR(cc->transform->position().y, kSkin, 0.01f);
}

TEST_F(PhysicsTest, ControllerRunsAcrossTheSeamsOfARoadWithoutCatching) {
    // A road of 3 unit pieces, some turned a quarter turn, as a level builder lays them.
    for (int i = 0; i < 20; ++i) {
        GameObject* piece = Box("Road", {0, -0.5f, i * 3.0f}, i % 2 ? Vector3{3, 1, 4} : Vector3{4, 1, 3});
        if (i % 2) piece->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    }
    CharacterController* cc = Controller({0, 0, -1}, 1.72f, 0.3f);
    Settle(cc, 5);
    for (int i = 0; i < 500; ++i) {
        cc->Move({0, 0, 0.1f});
        cc->Move({0, -0.04f, 0});
        ASSERT_TRUE(cc->isGrounded) << "move " << i;
        ASSERT_NEAR(cc->transform->position().y, kSkin, 0.01f) << "move " << i;
    }
    EXPECT_NEAR(cc->transform->position().z, 49, 1e-3f);
}

TEST_F(PhysicsTest, ControllerStopsAtAWallAndSlidesAlongIt) {
    Floor();
    Box("Wall", {3.5f, 1, 0}, {1, 2, 40});
    struct Case {
        Vector3 perMove;
        float expectZ;
    };
    for (Case c : {Case{{0.1f, -0.04f, 0}, 0}, Case{{0.1f, -0.04f, 0.1f}, 5}}) {
        CharacterController* cc = Controller({0, 0, 0});
        Settle(cc, 5);
        for (int i = 0; i < 50; ++i) cc->Move(c.perMove);
        Vector3 p = cc->transform->position();
        // The face is at x = 3: the capsule keeps its radius and skin away.
        EXPECT_NEAR(p.x, 3 - 0.5f - kSkin, 0.01f);
        EXPECT_NEAR(p.z, c.expectZ, 0.01f);
        EXPECT_NEAR(p.y, kSkin, 0.01f);
        cc->Move({c.perMove.x, 0, c.perMove.z});
        EXPECT_TRUE(HasFlag(cc->collisionFlags, CollisionFlags::Sides));
        Destroy(cc->gameObject);
        Step();
    }
}

TEST_F(PhysicsTest, ControllerStepsUpSmallLedgesAndFallsOffEdges) {
    // Ground at y = 0 up to z = 5; a 0.2 step from z = 5 to 10; a drop to y = -1 after that.
    Box("Near", {0, -0.5f, 2.5f}, {10, 1, 5});
    Box("Step", {0, -0.4f, 7.5f}, {10, 1.2f, 5});
    Box("Low", {0, -1.5f, 20}, {10, 1, 20});
    Box("Tall", {3, 0.25f, 2.5f}, {1, 1.5f, 1});
    CharacterController* cc = Controller({0, 0, 0});
    Settle(cc, 5);
    for (int i = 0; i < 70; ++i) cc->Move({0, -0.04f, 0.1f});
    // Rolling over the step's edge costs some of the forward motion.
    EXPECT_NEAR(cc->transform->position().z, 7, 0.15f);
    EXPECT_NEAR(cc->transform->position().y, 0.2f + kSkin, 0.01f);
    for (int i = 0; i < 60; ++i) {
        cc->Move({0, 0, 0.1f});
        cc->Move({0, -0.1f, 0});
    }
    EXPECT_NEAR(cc->transform->position().y, -1 + kSkin, 0.01f);
    EXPECT_TRUE(cc->isGrounded);

    // A 1 unit obstacle is a wall, not a step.
    CharacterController* other = Controller({0.6f, 0, 2.5f});
    other->gameObject->name = "Other";
    Settle(other, 5);
    for (int i = 0; i < 30; ++i) other->Move({0.1f, -0.04f, 0});
    EXPECT_NEAR(other->transform->position().x, 2.5f - 0.5f - kSkin, 0.01f);
    EXPECT_NEAR(other->transform->position().y, kSkin, 0.01f);
}

TEST_F(PhysicsTest, ControllerDoesNothingWhileDisabledOrInactive) {
    Floor();
    for (bool deactivate : {false, true}) {
        CharacterController* cc = Controller({0, 0, 0});
        Settle(cc, 5);
        Vector3 before = cc->transform->position();
        if (deactivate)
            cc->gameObject->SetActive(false);
        else
            cc->SetEnabled(false);
        EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
        EXPECT_EQ(cc->transform->position(), before);
        // Out of the world, it no longer blocks or shows up in queries.
        EXPECT_TRUE(
            Physics::OverlapSphere(before + Vector3{0, 1, 0}, 0.1f, LayerMask::GetMask({"Default"})).empty());
        Destroy(cc->gameObject);
        Step();
    }
}

TEST_F(PhysicsTest, TeleportAndHeightChangeTakeEffectOnTheNextMove) {
    Floor();
    CharacterController* cc = Controller({0, 0, 0}, 1.72f, 0.3f);
    Settle(cc, 5);
    cc->transform->SetPosition({10, 3, 10});
    cc->Move({0, -0.01f, 0});
    EXPECT_NEAR(cc->transform->position().x, 10, 1e-4f);
    EXPECT_NEAR(cc->transform->position().y, 2.99f, 1e-4f);
    Settle(cc);
    EXPECT_NEAR(cc->bounds().size().y, 1.72f, 1e-3f);

    cc->height = 1.15f;
    Settle(cc);
    // The centre stayed, so the shorter capsule dropped by the difference before landing again.
    EXPECT_NEAR(cc->bounds().size().y, 1.15f, 1e-3f);
    EXPECT_NEAR(cc->bounds().min().y, kSkin, 0.01f);
    EXPECT_TRUE(cc->isGrounded);
}

TEST_F(PhysicsTest, ControllerReportsWhatItTouchesWithTheirTags) {
    Floor();
    Box("Crate", {0, 0.5f, 3}, {1, 1, 1}, "Box");
    CharacterController* cc = Controller({0, 0, 0});
    auto* log = cc->gameObject->AddComponent<ContactLog>();
    log->hits = true;
    Settle(cc, 5);
    log->events.clear();
    cc->Move({0, -0.04f, 0.1f});
    EXPECT_EQ(log->events, (std::vector<std::string>{"Hit:Ground"}));
    log->events.clear();
    // One move that runs into the crate reports it once, with the floor.
    cc->Move({0, -0.04f, 5});
    EXPECT_EQ(log->Count("Hit:Box"), 1);
    EXPECT_EQ(log->Count("Hit:Ground"), 1);
    EXPECT_NEAR(cc->transform->position().z, 2.5f - 0.5f - kSkin, 0.01f);

    struct Checker : Component {
        Vector3 normal;
        Collider* collider = nullptr;
        void OnControllerColliderHit(const ControllerColliderHit& hit) override {
            if (hit.gameObject()->tag != "Box") return;
            normal = hit.normal;
            collider = hit.collider;
        }
    };
    auto* check = cc->gameObject->AddComponent<Checker>();
    cc->Move({0, 0, 1});
    EXPECT_EQ(check->collider, GameObject::Find("Crate")->GetComponent<BoxCollider>());
    EXPECT_NEAR(check->normal.z, -1, 1e-3f);
}

// Hits arrive inside Move, on every component of the controller's object, disabled ones too; one
// that throws is logged like any component callback and the others still hear.
TEST_F(PhysicsTest, ControllerHitsReachEveryComponentOfItsObjectInsideMove) {
    struct Thrower : Component {
        void OnControllerColliderHit(const ControllerColliderHit&) override {
            throw std::runtime_error("boom");
        }
    };
    Floor();
    CharacterController* cc = Controller({0, 0, 0});
    cc->gameObject->AddComponent<Thrower>();
    auto* contacts = cc->gameObject->AddComponent<ContactLog>();
    contacts->hits = true;
    contacts->SetEnabled(false);
    Settle(cc, 5);
    contacts->events.clear();
    cc->Move({0, -0.04f, 0.1f});
    EXPECT_EQ(contacts->events, (std::vector<std::string>{"Hit:Ground"}));
    EXPECT_TRUE(log->Contains("OnControllerColliderHit on 'Player' threw: boom"));
}

TEST_F(PhysicsTest, ControllerIgnoresItsOwnChildrenAndIgnoredLayers) {
    Floor();
    CharacterController* cc = Controller({0, 0, 0});
    cc->gameObject->layer = 9;
    // A ragdoll bone inside the capsule.
    GameObject* bone = GameObject::Create("Bone", cc->transform);
    bone->transform()->SetLocalPosition({0, 1, 0.3f});
    bone->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    Settle(cc, 5);
    for (int i = 0; i < 10; ++i) cc->Move({0, -0.04f, 0.1f});
    EXPECT_NEAR(cc->transform->position().z, 1, 0.01f);

    Box("Glass", {0, 1, 3}, {4, 2, 0.5f}, "Untagged", 10);
    Physics::IgnoreLayerCollision(9, 10);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    for (int i = 0; i < 40; ++i) cc->Move({0, -0.04f, 0.1f});
    EXPECT_NEAR(cc->transform->position().z, 5, 0.01f);
}

TEST_F(PhysicsTest, ControllerIsPushedOutOfOverlapsWhenAMoveTouchesSomething) {
    Floor();
    CharacterController* cc = Controller({0, 0, 0});
    Settle(cc, 5);
    float feet = cc->transform->position().y;
    // A crate appears a quarter of the way into the capsule's side.
    Box("Crate", {0.8f, 1, 0}, {1, 1, 1}, "Untagged", 7);
    // A move that sweeps nothing looks for no overlap.
    cc->Move(Vector3::zero());
    EXPECT_EQ(cc->transform->position().x, 0);
    // Pressing on the floor touches it: the crate pushes the capsule out then.
    cc->Move({0, -0.1f, 0});
    EXPECT_TRUE(cc->isGrounded);
    EXPECT_LT(cc->transform->position().x, -0.15f);
    EXPECT_NEAR(cc->transform->position().y, feet, 1e-4f);
    EXPECT_TRUE(Physics::OverlapSphere(cc->transform->position() + Vector3{0, 1, 0}, 0.5f, 1 << 7).empty());
}

TEST_F(PhysicsTest, ControllerKnowsWhatItStandsOnUntilEitherSideMoves) {
    GameObject* floor = Floor();
    Collider* ground = floor->GetComponent<Collider>();
    CharacterController* cc = Controller({0, 3, 0});
    cc->Move({0, -0.1f, 0});
    EXPECT_EQ(cc->standingOn(), nullptr);  // still in the air
    Settle(cc, 30);
    EXPECT_EQ(cc->standingOn(), ground);
    // A move with no fall in it tells nothing of the ground.
    cc->Move({0.1f, 0, 0});
    EXPECT_EQ(cc->standingOn(), nullptr);
    cc->Move({0, -0.05f, 0});
    ASSERT_EQ(cc->standingOn(), ground);

    // Either side moved, or the floor left the world or turned trigger: no longer known.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    Vector3 feet = cc->transform->position();
    std::vector<Case> cases = {
        {"runner moved",
         [&] {
             cc->transform->SetPosition(feet + Vector3{0, 0.2f, 0});
         },
         [&] { cc->transform->SetPosition(feet); }},
        {"floor moved",
         [&] {
             floor->transform()->SetPosition({0, -0.6f, 0});
         },
         [&] {
             floor->transform()->SetPosition({0, -0.5f, 0});
         }},
        {"floor disabled", [&] { ground->SetEnabled(false); }, [&] { ground->SetEnabled(true); }},
        {"floor a trigger", [&] { ground->isTrigger = true; }, [&] { ground->isTrigger = false; }},
        {"controller disabled", [&] { cc->SetEnabled(false); }, [&] { cc->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(cc->standingOn(), nullptr) << c.what;
        c.undo();
        Settle(cc, 5);
        EXPECT_EQ(cc->standingOn(), ground) << c.what;
    }
}

TEST_F(PhysicsTest, ControllerIsBlockedByScaledAndRotatedColliders) {
    Floor();
    // A unit box scaled 4 along x by its parent and turned 90 degrees: 4 units deep along z.
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale({4, 1, 1});
    GameObject* wall = GameObject::Create("Wall", parent->transform());
    wall->AddComponent<BoxCollider>();
    parent->transform()->SetPositionAndRotation({0, 0.5f, 5}, Quaternion::Euler(0, 90, 0));
    CharacterController* cc = Controller({0, 0, 0});
    Settle(cc, 5);
    for (int i = 0; i < 60; ++i) cc->Move({0, -0.04f, 0.1f});
    EXPECT_NEAR(cc->transform->position().z, 3 - 0.5f - kSkin, 0.01f);
}

}  // namespace

// The bones riding a runner are seen where they are by every query that could see them, between
// steps too: overlaps, rays and other controllers' sweeps.
TEST_F(PhysicsTest, QueriesSeeTheBonesRidingAControllerWhereTheyAreNow) {
    Floor();
    CharacterController* cc = Controller({0, 0, 0});
    // Held out in front of the capsule, so that only the bone is met there.
    GameObject* bone = GameObject::Create("Bone", cc->transform);
    bone->layer = 9;
    bone->transform()->SetLocalPosition({0, 1, 1.2f});
    bone->AddComponent<BoxCollider>();  // a unit cube
    bone->AddComponent<Rigidbody>()->isKinematic = true;
    CharacterController* other = Controller({-3, 0, 8.2f});
    Settle(cc, 5);
    Settle(other, 5);
    Step();
    for (int i = 0; i < 20; ++i) cc->Move({0, -0.04f, 0.25f});  // to z = 5, no step between
    Vector3 at = bone->transform()->position();
    ASSERT_NEAR(at.z, 6.2f, 0.01f);
    EXPECT_TRUE(Physics::OverlapSphere(at, 0.05f, 1 << 8).empty());
    EXPECT_EQ(Names(Physics::OverlapSphere(at, 0.05f, 1 << 9)), (std::vector<std::string>{"Bone"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 1.2f}, 0.05f, 1 << 9).empty());

    // Moved on, then met by the other controller's sweep, and after that by a ray.
    for (int i = 0; i < 8; ++i) cc->Move({0, -0.04f, 0.25f});  // to z = 7
    for (int i = 0; i < 10; ++i) other->Move({0.5f, -0.04f, 0});
    EXPECT_NEAR(other->transform->position().x, -1, 0.1f);
    for (int i = 0; i < 4; ++i) cc->Move({0, -0.04f, 0.25f});  // to z = 8
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 12}, {0, 0, -1}, hit, 20, 1 << 9));
    EXPECT_EQ(hit.collider->gameObject, bone);
    EXPECT_NEAR(hit.point.z, 9.7f, 0.01f);
}
