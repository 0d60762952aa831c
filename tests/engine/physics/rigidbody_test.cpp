/*
 * Drives rigid bodies through falling, forces, kinematic control, removal and a reset of the
 * world, and reads the results from their transforms. Expected numbers follow from a physics step
 * of 0.02 s, with 60 frames giving 50 steps. Rest heights are half the size of the shape above a
 * floor at y = 0. The last test runs one script on two fresh engines and compares the final poses
 * bit by bit.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

// Sets the world position before the collider and body are added, so a parent's own position does
// not shift the ball.
GameObject* Ball(const std::string& name, Vector3 position, float radius = 0.5f,
                 Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->AddComponent<SphereCollider>()->radius = radius;
    go->AddComponent<Rigidbody>();
    return go;
}

TEST_F(PhysicsTest, DynamicBodyFallsOntoTheFloorAndComesToRest) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 5, 0});
    Step(30);
    // 30 frames are 25 steps: the fall is 9.81 * 0.0004 * 25 * 26 / 2 = 1.28, which puts the ball
    // near 3.7, between the two bounds.
    float midFall = ball->transform()->position().y;
    EXPECT_LT(midFall, 4.0f);
    EXPECT_GT(midFall, 0.5f);
    Step(240);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());

    // A crate of two colliders lands on its lower one.
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({5, 3, 0});
    crate->AddComponent<BoxCollider>()->size = {1, 1, 1};
    auto* top = crate->AddComponent<BoxCollider>();
    // The upper box spans y = 0.5 to 1.5 relative to the crate and the lower one -0.5 to 0.5, so
    // the crate rests at 0.5.
    top->center = {0, 1, 0};
    top->size = {0.5f, 1, 0.5f};
    auto* rb = crate->AddComponent<Rigidbody>();
    // Without tipping, the height of the origin depends on the lower box alone.
    rb->freezeRotation = true;
    Step(180);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(top->attachedRigidbody(), rb);
}

TEST_F(PhysicsTest, ForcesVelocityAndGravitySwitch) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 2;
    // VelocityChange ignores the mass and gives 5 directly; the Impulse of 4 below is divided by
    // the mass of 2 and adds 2, making 7. Both show in velocity() before any step.
    rb->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().z, 5, 1e-5f);
    rb->AddForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 7, 1e-5f);
    Step(60);  // 50 steps of 0.02 s at 7 units/s
    EXPECT_NEAR(ball->transform()->position().z, 7, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().y, 0, 1e-5f);

    rb->SetVelocity({0, 0, 0});
    rb->useGravity = true;
    // 50 steps give -5.003, where the continuous formula gives -4.905; the tolerance of 1e-3 tells
    // the two apart.
    Step(60);
    // Bullet integrates velocity first: y = -g dt^2 n(n+1)/2 after n steps.
    EXPECT_NEAR(ball->transform()->position().y, -9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);

    rb->freezeRotation = true;
    rb->AddTorque({0, 10, 0}, ForceMode::Impulse);
    Step(10);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());

    // A frozen axis takes neither gravity nor pushes.
    rb->SetVelocity({0, 0, 0});
    rb->constraints = RigidbodyConstraints::FreezePositionY;
    float y = ball->transform()->position().y;
    rb->AddForce({1, 5, 0}, ForceMode::VelocityChange);
    Step(30);
    // Exact equality is meant: a locked axis must not drift at all, while x goes on at about 1
    // unit/s for 0.5 s.
    EXPECT_EQ(ball->transform()->position().y, y);
    EXPECT_GT(ball->transform()->position().x, 0.3f);
}

GameObject* Bone(const std::string& name, Vector3 position, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    go->AddComponent<Rigidbody>();
    return go;
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndRagdollsFallWhenReleased) {
    Floor();
    // A small ragdoll: hips with a spine above and a leg below, under a model root.
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetPosition({0, 1, 0});
    GameObject* hips = Bone("Hips", {0, 1, 0}, model->transform());
    GameObject* spine = Bone("Spine", {0, 1.5f, 0}, hips->transform());
    GameObject* leg = Bone("Leg", {0.5f, 0.5f, 0}, hips->transform());
    std::vector<Rigidbody*> bones = {hips->GetComponent<Rigidbody>(), spine->GetComponent<Rigidbody>(),
                                     leg->GetComponent<Rigidbody>()};
    // Bodies under one another in the hierarchy start out kinematic, so their transforms place
    // them and gravity does not.
    for (Rigidbody* rb : bones) {
        rb->isKinematic = true;
        rb->freezeRotation = true;
    }
    Step(30);
    // Kinematic: nothing fell; moving the model moves the bones' bodies with it.
    EXPECT_NEAR(spine->transform()->position().y, 1.5f, 1e-5f);
    // Only the root is moved. The spine's world position follows through its parents, and the
    // query at x = 10 shows that its body did too.
    model->transform()->SetPosition({10, 1, 0});
    Step();
    EXPECT_EQ(Names(Physics::OverlapSphere({10, 1.5f, 0}, 0.05f)), (std::vector<std::string>{"Spine"}));

    for (Rigidbody* rb : bones) {
        rb->isKinematic = false;
        rb->freezeRotation = false;
    }
    Step(180);
    for (GameObject* bone : {hips, spine, leg}) {
        // The bones are cubes of 0.4, so one lying on the floor has its centre at 0.2. The leg
        // began 0.5 to the side, hence 10.5.
        EXPECT_NEAR(bone->transform()->position().y, 0.2f, 0.05f) << bone->name;
        EXPECT_NEAR(bone->transform()->position().x, bone == leg ? 10.5f : 10.0f, 0.5f) << bone->name;
    }
    // The simulation moves a bone by its world pose without re-parenting it, and the root, which
    // has no body, stays where it was put.
    EXPECT_EQ(spine->transform()->parent(), hips->transform());
    EXPECT_NEAR(model->transform()->position().y, 1, 1e-5f);

    // Back to kinematic: the animation (here, code) places them again.
    for (Rigidbody* rb : bones) rb->isKinematic = true;
    hips->transform()->SetLocalPosition({0, 0, 0});
    spine->transform()->SetLocalPosition({0, 0.5f, 0});
    // 25 steps would be ample for a dynamic body to fall, so a spine still at 1.5 shows that the
    // placed transforms win again.
    Step(30);
    EXPECT_NEAR(spine->transform()->position().y, 1.5f, 1e-4f);
}

TEST_F(PhysicsTest, RemovingTheRigidbodyLeavesItsColliderStatic) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 3, 0});
    Step(10);
    auto* rb = ball->GetComponent<Rigidbody>();
    Destroy(rb);
    Step();
    // Read after the step that carries out the Destroy. The ball is still in mid-air here, so a
    // body left behind would change y in the steps that follow.
    float y = ball->transform()->position().y;
    Step(30);
    EXPECT_EQ(ball->transform()->position().y, y);
    EXPECT_EQ(Physics::OverlapSphere({0, y, 0}, 0.1f).size(), 1u);
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, BodiesBuiltInAConstructionScopeUseTheFieldsSetThere) {
    Floor();
    GameObject* crate = nullptr;
    {
        // Inside the scope the body is added before isKinematic, the collider and the position are
        // set. Building waits for the scope's end, so the order of these lines does not matter.
        ConstructionScope scope;
        crate = GameObject::Create("Crate");
        auto* rb = crate->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        crate->AddComponent<BoxCollider>()->size = {2, 2, 2};
        crate->transform()->SetPosition({0, 5, 0});
    }
    Step(30);
    EXPECT_NEAR(crate->transform()->position().y, 5, 1e-5f);
    // The box of size 2 at y = 5 reaches x = 1 and y = 6, so a probe near that corner shows that
    // the size set in the scope was used.
    EXPECT_EQ(Names(Physics::OverlapSphere({0.9f, 5.9f, 0}, 0.05f)), (std::vector<std::string>{"Crate"}));
    crate->GetComponent<Rigidbody>()->isKinematic = false;
    Step(120);
    EXPECT_NEAR(crate->transform()->position().y, 1, 0.02f);
}

TEST_F(PhysicsTest, ResetDropsLiveCollidersSafely) {
    GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    Step(5);
    // The components outlive the world's content here: both objects still exist, but queries no
    // longer find them, and stepping on must cope with that.
    Physics::Reset();
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
    Step(5);
    // Enabled again, a collider is back; destroying the rest after the reset is harmless.
    crate->GetComponent<BoxCollider>()->SetEnabled(false);
    crate->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.1f)), (std::vector<std::string>{"Crate"}));
    Destroy(ball);
    Destroy(crate->GetComponent<BoxCollider>());
    Step();
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
}

// The same script, run twice from scratch, lands every body and the runner on the same bits.
std::vector<uint32_t> RunScript(std::unique_ptr<Engine>& engine) {
    // The old engine is destroyed before the new one is built. Assigning the new one directly
    // would have both alive for a moment, and state could carry over into the second run.
    engine.reset();
    engine = std::make_unique<Engine>();
    SceneManager::RegisterScene(0, "Test", [](Scene&) {});
    SceneManager::LoadSceneNow(0);

    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 200};
    std::vector<GameObject*> tracked;
    // Uneven offsets, turns and heights make the boxes tumble into each other, so the outcome
    // depends on many contacts and on the order they are solved in.
    for (int i = 0; i < 8; ++i) {
        GameObject* box = GameObject::Create("Box");
        box->transform()->SetPositionAndRotation({(i % 3) * 0.4f, 2.0f + i * 0.7f, 6.0f + (i % 2) * 0.3f},
                                                 Quaternion::Euler(i * 13.0f, i * 7.0f, 0));
        box->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        box->AddComponent<Rigidbody>();
        tracked.push_back(box);
    }
    for (int i = 0; i < 5; ++i) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({(i % 2 ? 1.5f : -1.5f), 0.5f, 15.0f + i * 6});
        wall->AddComponent<BoxCollider>()->size = {2, 1, 1};
    }
    GameObject* runner = GameObject::Create("Runner");
    auto* cc = runner->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    runner->AddComponent<Walker>()->perStep = {0.013f, -0.05f, 0.1f};
    // Pushed last, because the test below finds the runner's numbers by counting back from the
    // end.
    tracked.push_back(runner);
    engine->RunFrames(600);

    std::vector<uint32_t> bits;
    for (GameObject* go : tracked) {
        Vector3 p = go->transform()->position();
        Quaternion q = go->transform()->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            // Comparing bits is stricter than comparing floats, for which 0 and -0 are equal.
            uint32_t u;
            std::memcpy(&u, &f, sizeof u);
            bits.push_back(u);
        }
    }
    return bits;
}

// The fixture's own engine is passed by reference and replaced, so the teardown finds the engine
// of the second run.
TEST_F(PhysicsTest, TheSameScriptGivesBitIdenticalResults) {
    std::vector<uint32_t> first = RunScript(engine);
    std::vector<uint32_t> second = RunScript(engine);
    EXPECT_EQ(first, second);
    // The runner really ran into things: it is not simply 60 units ahead.
    float z;
    // Each object adds seven words: position x, y, z, then rotation x, y, z, w. The last seven
    // belong to the runner, so its x is at size - 7 and its z at size - 5.
    std::memcpy(&z, &first[first.size() - 5], sizeof z);
    EXPECT_GT(z, 10.0f);
}

}  // namespace
