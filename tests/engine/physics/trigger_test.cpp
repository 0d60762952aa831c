#include <gtest/gtest.h>

#include "engine/physics/TriggerStay.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A runner on a floor, walking along +z at 5 units/s, with a trigger across its path at z = 5.
    void SetUp() override {
        PhysicsTest::SetUp();
        Floor();
        cc = Controller({0, 0, 0});
        cc->gameObject->AddComponent<Walker>()->perStep = {0, -0.04f, 0.1f};
        runnerLog = cc->gameObject->AddComponent<ContactLog>();
        gate = Trigger("Gate", {0, 1.1f, 5}, {4, 2, 1}, "Item");
        gateLog = gate->AddComponent<ContactLog>();
    }

    CharacterController* cc = nullptr;
    ContactLog* runnerLog = nullptr;
    GameObject* gate = nullptr;
    ContactLog* gateLog = nullptr;
};

TEST_F(TriggerTest, WalkingThroughGivesOneEnterAndOneExitOnBothSides) {
    Step(150);  // 2.5 s: 12.5 units, well past the gate
    EXPECT_EQ(runnerLog->events, (std::vector<std::string>{"Enter:Gate", "Exit:Gate"}));
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"Enter:Player", "Exit:Player"}));
    // 0.1 per 0.02 s step; the floor takes the downward part.
    EXPECT_NEAR(cc->velocity.z, 5, 1e-3f);
    EXPECT_NEAR(cc->velocity.y, 0, 1e-3f);
}

TEST_F(TriggerTest, EnterComesWhenTheCapsuleReachesTheTrigger) {
    // The capsule's front (z + 0.5) reaches the trigger's face at z = 4.5 after 4 units.
    Step(46);  // 38 steps: 3.8 units
    EXPECT_TRUE(runnerLog->events.empty());
    Step(6);  // 43 steps: 4.3 units
    EXPECT_EQ(runnerLog->events, (std::vector<std::string>{"Enter:Gate"}));
}

TEST_F(TriggerTest, DisabledOrInactiveTriggersGiveNothing) {
    for (int mode = 0; mode < 2; ++mode) {
        if (mode == 0)
            gate->GetComponent<BoxCollider>()->SetEnabled(false);
        else
            gate->SetActive(false);
        cc->transform->SetPosition({0, 0, 0});
        Step(150);
        EXPECT_TRUE(runnerLog->events.empty()) << "mode " << mode;
        EXPECT_TRUE(gateLog->events.empty()) << "mode " << mode;
        gate->SetActive(true);
        gate->GetComponent<BoxCollider>()->SetEnabled(true);
    }
}

TEST_F(TriggerTest, IgnoredLayersDoNotMeetAsTriggers) {
    cc->gameObject->layer = 9;
    gate->layer = 10;
    Physics::IgnoreLayerCollision(9, 10);
    Step(150);
    EXPECT_TRUE(runnerLog->events.empty());
    // Queries still see the gate through a mask.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 5}, 0.1f, 1 << 10, true)),
              (std::vector<std::string>{"Gate"}));
    // The engine's reset restores the matrix.
    engine.reset();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));
}

TEST_F(TriggerTest, LeavingTheWorldInsideGivesNoExitAndReturningEntersAgain) {
    Step(60);  // inside the gate
    ASSERT_EQ(runnerLog->events, (std::vector<std::string>{"Enter:Gate"}));
    cc->gameObject->GetComponent<Walker>()->SetEnabled(false);
    auto* box = gate->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    Step(5);
    box->SetEnabled(true);
    Step(5);
    EXPECT_EQ(runnerLog->events, (std::vector<std::string>{"Enter:Gate", "Enter:Gate"}));
    // Off and on within one frame still counts as leaving.
    box->SetEnabled(false);
    box->SetEnabled(true);
    Step(2);
    EXPECT_EQ(runnerLog->Count("Enter:Gate"), 3);
    EXPECT_EQ(runnerLog->Count("Exit:Gate"), 0);
}

TEST_F(TriggerTest, DestroyingEitherSideInsideIsSafeAndSilent) {
    Step(60);
    ASSERT_EQ(gateLog->events.size(), 1u);
    // The runner goes first; the gate keeps running and hears nothing more.
    Handle<ContactLog> gl(gateLog);
    Destroy(cc->gameObject);
    Step(30);
    ASSERT_TRUE(gl.alive());
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"Enter:Player"}));

    CharacterController* second = Controller({0, 0, 4});
    second->gameObject->AddComponent<Walker>()->perStep = {0, -0.04f, 0.1f};
    auto* secondLog = second->gameObject->AddComponent<ContactLog>();
    Step(10);
    ASSERT_EQ(secondLog->events, (std::vector<std::string>{"Enter:Gate"}));
    Destroy(gate);
    Step(60);
    EXPECT_EQ(secondLog->events, (std::vector<std::string>{"Enter:Gate"}));
}

TEST_F(TriggerTest, CallbacksMayTurnOffOrDestroyWhatTheyMeet) {
    // Like a one-shot trigger: it switches itself off and destroys the runner on contact.
    struct OneShot : Component {
        void OnTriggerEnter(Collider* other) override {
            GetComponent<BoxCollider>()->SetEnabled(false);
            Destroy(other->gameObject);
        }
    };
    gate->AddComponent<OneShot>();
    Handle<GameObject> runner(cc->gameObject);
    Step(150);
    EXPECT_FALSE(runner.alive());
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"Enter:Player"}));
}

TEST_F(TriggerTest, StaticCollidersMeetTriggersOnlyWhenOneMoves) {
    cc->SetEnabled(false);
    GameObject* crate = Box("Crate", {0, 1, 5}, {1, 1, 1});
    auto* crateLog = crate->AddComponent<ContactLog>();
    Step(10);
    // Both were placed this frame: a new collider counts as moved, so the pair is seen once.
    EXPECT_EQ(crateLog->events, (std::vector<std::string>{"Enter:Gate"}));
    Step(10);
    EXPECT_EQ(crateLog->events.size(), 1u);
    // Moved away by code (a tween would do the same): the pair ends.
    crate->transform()->SetPosition({0, 1, 20});
    Step(2);
    EXPECT_EQ(crateLog->events, (std::vector<std::string>{"Enter:Gate", "Exit:Gate"}));
}

TEST_F(TriggerTest, AMovingSolidMeetsATriggerWhereTheTriggerIsNow) {
    cc->SetEnabled(false);
    gate->transform()->SetPosition({0, 1.1f, 30});
    GameObject* crate = Box("Crate", {0, 1, 40}, {1, 1, 1});
    auto* crateLog = crate->AddComponent<ContactLog>();
    Step(4);
    // Where the gate was, nothing; where it went, the gate.
    crate->transform()->SetPosition({0, 1, 5});
    Step(2);
    EXPECT_TRUE(crateLog->events.empty());
    crate->transform()->SetPosition({0, 1, 30});
    Step(2);
    EXPECT_EQ(crateLog->events, (std::vector<std::string>{"Enter:Gate"}));
    // A gate that grew reaches the crate moved beside it.
    gate->GetComponent<BoxCollider>()->size = {12, 2, 1};
    Physics::SyncTransforms();
    crate->transform()->SetPosition({5, 1, 30});
    Step(2);
    EXPECT_EQ(crateLog->events, (std::vector<std::string>{"Enter:Gate"}));
    crate->transform()->SetPosition({9, 1, 30});
    Step(2);
    EXPECT_EQ(crateLog->events, (std::vector<std::string>{"Enter:Gate", "Exit:Gate"}));
}

// A kinematic body carried along (a ragdoll bone under a runner) meets triggers on the layers its
// colliders meet, and its own object's trigger never.
TEST_F(TriggerTest, ACarriedKinematicBodyMeetsOnlyTriggersOfLayersItMeets) {
    cc->SetEnabled(false);
    gate->layer = 11;
    GameObject* open = Trigger("Open", {0, 1.1f, 8}, {4, 2, 1});
    open->layer = 13;
    Physics::IgnoreLayerCollision(12, 11);
    GameObject* bone = GameObject::Create("Bone");
    bone->layer = 12;
    bone->transform()->SetPosition({0, 1, 0});
    bone->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    bone->AddComponent<Rigidbody>()->isKinematic = true;
    auto* own = bone->AddComponent<BoxCollider>();
    own->isTrigger = true;
    own->size = {1, 1, 1};
    auto* boneLog = bone->AddComponent<ContactLog>();
    for (int i = 0; i < 120; ++i) {
        bone->transform()->SetPosition({0, 1, i * 0.1f});
        Step();
    }
    // Both its colliders pass through Open; neither meets the other.
    EXPECT_EQ(boneLog->events,
              (std::vector<std::string>{"Enter:Open", "Enter:Open", "Exit:Open", "Exit:Open"}));
    EXPECT_TRUE(gateLog->events.empty());
    LayerMask::ResetLayerNames();
}

TEST_F(TriggerTest, ARagdollRidingTheControllerMeetsTriggersOnlyOnceItFalls) {
    // A kinematic bone inside the runner's capsule, on a layer that meets the gate.
    GameObject* bone = GameObject::Create("Bone", cc->transform);
    bone->layer = 13;
    bone->transform()->SetLocalPosition({0, 1, 0});
    bone->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    auto* rb = bone->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* boneLog = bone->AddComponent<ContactLog>();
    Step(120);
    ASSERT_GT(cc->transform->position().z, 9);
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"Enter:Player", "Exit:Player"}));
    EXPECT_TRUE(boneLog->events.empty());
    // Queries still see it where the runner carried it.
    RaycastHit hit;
    Vector3 top = cc->transform->position() + Vector3{0, 3, 0};
    ASSERT_TRUE(Physics::Raycast(top, Vector3::down(), hit, 5, 1 << 13));
    EXPECT_EQ(hit.collider->gameObject, bone);

    // The fall: dynamic from the next step, it lands in the puddle on the floor.
    Trigger("Puddle", cc->transform->position() + Vector3{0, 0.25f, 0}, {3, 0.5f, 3});
    cc->SetEnabled(false);
    rb->isKinematic = false;
    Step(120);
    EXPECT_NEAR(bone->transform()->position().y, 0.2f, 0.05f);
    EXPECT_EQ(boneLog->events, (std::vector<std::string>{"Enter:Puddle"}));
}

TEST_F(TriggerTest, TriggersMoveThroughEachOtherAndRigidbodiesFallThroughThem) {
    cc->SetEnabled(false);
    GameObject* drifting = Trigger("Drifting", {-5, 1, 5}, {1, 1, 1});
    auto* driftLog = drifting->AddComponent<ContactLog>();
    GameObject* coin = GameObject::Create("Coin");
    coin->transform()->SetPosition({-1.5f, 5, 5});
    coin->AddComponent<SphereCollider>()->radius = 0.2f;
    coin->AddComponent<Rigidbody>();
    auto* coinLog = coin->AddComponent<ContactLog>();
    for (int i = 0; i < 120; ++i) {
        drifting->transform()->SetPosition({-5 + i * 0.1f, 1, 5});
        Step();
    }
    EXPECT_EQ(driftLog->events, (std::vector<std::string>{"Enter:Gate", "Exit:Gate"}));
    // The coin fell into the gate and came to rest on the floor inside it.
    EXPECT_EQ(coinLog->events, (std::vector<std::string>{"Enter:Gate"}));
    EXPECT_NEAR(coin->transform()->position().y, 0.2f, 0.02f);
}

TEST_F(TriggerTest, APileOfTriggersIsBoundedAndTheRunnerStillMeetsThem) {
    // 150 copies of one item at one spot (a broken map): every copy against every other cost the
    // square of the pile in the first step after the build.
    cc->SetEnabled(false);
    std::vector<ContactLog*> pile;
    for (int i = 0; i < 150; ++i)
        pile.push_back(Trigger("Copy", {0, 1.1f, 9}, {1, 1, 1})->AddComponent<ContactLog>());
    Step(2);
    size_t enters = 0;
    for (ContactLog* l : pile) enters += l->events.size();
    // Each copy tested at most 64 others; the pairs found are reported to both sides.
    EXPECT_LE(enters, 150u * 64u * 2u);
    EXPECT_GT(enters, 0u);
    EXPECT_EQ(log->Count("150 colliders each touch more than 64 others"), 1u);
    // A mover is tested on its own: the runner walking in still meets the gate and the pile.
    cc->SetEnabled(true);
    Step(150);
    EXPECT_GE(runnerLog->Count("Enter:Copy"), 1);
    EXPECT_EQ(runnerLog->Count("Enter:Gate"), 1);
}

TEST_F(TriggerTest, StayListenersHearEveryStepInside) {
    struct Stay : Component, TriggerStayListener {
        int stays = 0;
        void OnTriggerStay(Collider*) override { ++stays; }
    };
    auto* stay = gate->AddComponent<Stay>();
    Step(150);
    // The capsule (1 unit) crosses the 1 unit gate in 2 units: 20 steps, the first one an enter.
    EXPECT_NEAR(stay->stays, 19, 1);
}

}  // namespace
