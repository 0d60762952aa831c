#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PrimitiveRig.h"
#include "engine/core/Application.h"
#include "engine/core/Presentation.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using Pose = PrimitiveRig::Pose;

const char* kController = R"({
  "parameters": [{"name": "IsRun", "type": "bool"}],
  "states": [{"name": "Idle_Texting", "length": 2, "loop": true}, {"name": "Run", "length": 0.8, "loop": true},
             {"name": "Sit", "length": 1, "loop": true}, {"name": "KnockOut", "length": 1.5}],
  "defaultState": "Idle_Texting",
  "transitions": [{"from": "Idle_Texting", "to": "Run", "conditions": [{"parameter": "IsRun"}], "duration": 0.1}]
})";

// What a character's builder hands over: the pose of each of its states.
const PrimitiveRig::PoseTable kPoses = {
    {"Idle_Texting", Pose::Texting}, {"Run", Pose::Run}, {"Sit", Pose::Sit}, {"KnockOut", Pose::KnockOut}};

class PrimitiveRigTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        character = GameObject::Create("Runner");
        RigLook look;
        look.hat = RigLook::Hat::TopHat;
        look.tie = true;
        {
            ConstructionScope scope;
            animator = character->AddComponent<Animator>();
            animator->runtimeAnimatorController = AnimatorController::Parse(kController, "test");
        }
        rig = PrimitiveRig::Build(character, look);
        rig->poses = &kPoses;
    }
    Vector3 World(const char* path) { return character->transform()->Find(path)->position(); }

    GameObject* character = nullptr;
    Animator* animator = nullptr;
    PrimitiveRig* rig = nullptr;
};

TEST_F(EngineTest, RigPosesComeFromItsTableAndNothingIsGuessed) {
    PrimitiveRig* rig = GameObject::Create("Rigged")->AddComponent<PrimitiveRig>();
    EXPECT_EQ(rig->PoseFor("Run"), Pose::Idle) << "no table: every state stands idle";
    rig->poses = &kPoses;
    EXPECT_EQ(rig->PoseFor("Run"), Pose::Run);
    EXPECT_EQ(rig->PoseFor("KnockOut"), Pose::KnockOut);
    EXPECT_EQ(rig->PoseFor("RunFast"), Pose::Idle) << "a state the table does not list";
    EXPECT_EQ(rig->PoseFor(""), Pose::Idle);
    EXPECT_STREQ(PrimitiveRig::PoseName(Pose::Texting), "Texting");
}

TEST_F(PrimitiveRigTest, BuildsAFigureOfPrimitivesWithTheLooksProps) {
    auto renderers = character->GetComponentsInChildren<MeshRenderer>();
    EXPECT_GE(renderers.size(), 18u);
    EXPECT_TRUE(character->transform()->Find("Model/Hips/Head/HatTop"));
    EXPECT_TRUE(character->transform()->Find("Model/Hips/Tie"));
    EXPECT_FALSE(character->transform()->Find("Model/Hips/Skirt"));
    Step();
    float top = World("Model/Hips/Head/Face").y, foot = World("Model/Hips/LegL/FootL").y;
    EXPECT_NEAR(foot, 0.04f, 0.05f) << "feet on the ground";
    EXPECT_NEAR(top, 1.75f, 0.12f);
}

TEST_F(PrimitiveRigTest, LimbsSwingForwardAndRaiseOutward) {
    Vector3 shoulder = World("Model/Hips/ArmR");
    PrimitiveRig::Joints j;
    j.armSwingR = 90;
    rig->Apply(j);
    Vector3 hand = World("Model/Hips/ArmR/HandR");
    EXPECT_NEAR(hand.z - shoulder.z, 0.6f, 0.02f);
    EXPECT_NEAR(hand.y, shoulder.y, 0.02f);
    j = {};
    j.armRaiseR = 90;
    j.armRaiseL = 90;
    rig->Apply(j);
    EXPECT_NEAR(World("Model/Hips/ArmR/HandR").x - shoulder.x, 0.6f, 0.02f);
    EXPECT_LT(World("Model/Hips/ArmL/HandL").x, World("Model/Hips/ArmL").x - 0.55f);
    j = {};
    j.legSwingL = 90;
    j.bodyHeight = -0.45f;
    rig->Apply(j);
    EXPECT_GT(World("Model/Hips/LegL/FootL").z, 0.8f) << "a sitting leg points forward";
}

TEST_F(PrimitiveRigTest, PoseFollowsTheAnimatorState) {
    Step();
    EXPECT_EQ(rig->currentPose(), Pose::Texting);
    EXPECT_GT(rig->currentJoints().headPitch, 20) << "looking down at the phone";
    animator->SetBool("IsRun", true);
    Step(12);
    EXPECT_EQ(rig->currentPose(), Pose::Run);
    // Over one run cycle (0.8 s) the legs swing both ways, in opposition.
    float minL = 1e9f, maxL = -1e9f;
    for (int i = 0; i < 48; ++i) {
        Step();
        const auto& j = rig->currentJoints();
        minL = std::min(minL, j.legSwingL);
        maxL = std::max(maxL, j.legSwingL);
        EXPECT_NEAR(j.legSwingL, -j.legSwingR, 1e-3f);
        EXPECT_LT(j.armSwingL * j.legSwingL, 1e-3f) << "arms swing against the legs";
    }
    EXPECT_GT(maxL, 40);
    EXPECT_LT(minL, -40);
}

TEST_F(PrimitiveRigTest, CrossFadesBlendThePoses) {
    Step();
    animator->CrossFadeInFixedTime("Sit", 0.5f);
    Step(15);  // half way through the fade
    float h = rig->currentJoints().bodyHeight;
    EXPECT_LT(h, -0.1f);
    EXPECT_GT(h, -0.35f);
    Step(30);
    EXPECT_EQ(rig->currentPose(), Pose::Sit);
    EXPECT_NEAR(rig->currentJoints().bodyHeight, -0.45f, 1e-3f);
}

TEST_F(PrimitiveRigTest, OneShotsHoldTheirLastPose) {
    animator->Play("KnockOut");
    Step(200);
    EXPECT_EQ(rig->currentPose(), Pose::KnockOut);
    EXPECT_NEAR(rig->currentJoints().bodyPitch, -90, 1e-3f) << "lies on its back";
}

// A ragdoll falls from the pose the figure last had, not from where the parts last were written.
TEST_F(PrimitiveRigTest, SwitchingTheAnimatorOffPutsTheLastPoseOnFirst) {
    animator->Play("KnockOut");
    Step(30);
    const PrimitiveRig::Joints noted = rig->currentJoints();
    animator->SetEnabled(false);
    Transform* hips = character->transform()->Find("Model/Hips");
    EXPECT_LT(noted.bodyPitch, -10);
    EXPECT_LT(hips->localRotation().x, -0.05f) << "leaning back as the pose had it";
}

TEST_F(PrimitiveRigTest, ADisabledAnimatorLeavesThePartsToPhysics) {
    Step();
    animator->SetEnabled(false);
    Transform* arm = character->transform()->Find("Model/Hips/ArmL");
    arm->SetLocalEulerAngles({10, 20, 30});
    Quaternion before = arm->localRotation();
    Step(5);
    EXPECT_EQ(arm->localRotation(), before);
}

TEST_F(EngineTest, RigWithoutAControllerBreathesQuietly) {
    auto* go = GameObject::Create("Crowd");
    PrimitiveRig* rig = PrimitiveRig::Build(go, RigLook{}, 0.9f);
    rig->poses = &kPoses;
    Step(30);
    EXPECT_EQ(rig->currentPose(), Pose::Idle);
    EXPECT_FALSE(log->Contains("Animator"));
    EXPECT_NEAR(go->transform()->Find("Model")->localScale().x, 0.9f, 1e-6f);
}

// Figures built elsewhere and marked by their builder: the body pivot at the feet, the arms and head
// under a chest, and several looks of which one is shown.
TEST_F(EngineTest, RigPosesTheFiguresMarkedBelowIt) {
    auto* character = GameObject::Create("BaseMan_Skin0");
    auto node = [](const char* name, Transform* parent, Vector3 pos) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(pos);
        return go->transform();
    };
    Transform* faces[2];
    Transform* hipsOf[2];
    for (int i = 0; i < 2; ++i) {
        Transform* look = node(i == 0 ? "Look0" : "Look1", character->transform(), {});
        Transform* hips = node("Pivot", look, {});
        RigBones bones{.hips = hips};
        bones.legL = node("Left leg", hips, {-0.11f, 0.86f, 0});
        bones.legR = node("Right leg", hips, {0.11f, 0.86f, 0});
        Transform* chest = node("Chest", hips, {0, 0.88f, 0});
        bones.armL = node("Left arm", chest, {-0.29f, 0.48f, 0});
        bones.armR = node("Right arm", chest, {0.29f, 0.48f, 0});
        bones.head = node("Skull", chest, {0, 0.56f, 0});
        faces[i] = node("Face", bones.head, {0, 0.17f, 0});
        hipsOf[i] = hips;
        look->gameObject->AddComponent<RigFigure>()->bones = bones;
        look->gameObject->SetActive(i == 0);
    }
    PrimitiveRig* rig;
    Animator* animator;
    {
        ConstructionScope scope;
        animator = character->AddComponent<Animator>();
        animator->runtimeAnimatorController = AnimatorController::Parse(kController, "test");
        rig = character->AddComponent<PrimitiveRig>();
        rig->poses = &kPoses;
    }
    EXPECT_EQ(rig->figureCount(), 2);
    // An unmarked figure named as the builder's figures are is not guessed at.
    PrimitiveRig* stray;
    {
        ConstructionScope scope;
        GameObject* go = GameObject::Create("Stray");
        GameObject::Create("Hips", go->transform());
        stray = go->AddComponent<PrimitiveRig>();
    }
    EXPECT_EQ(stray->figureCount(), 0);
    animator->Play("KnockOut");
    Step(120);
    Presentation::CatchUp();
    EXPECT_LT(faces[0]->position().y, 0.5f) << "lying on the ground";
    EXPECT_GT(faces[0]->position().y, -0.2f) << "not under it";
    EXPECT_LT(faces[0]->position().z, -0.6f) << "fallen backwards";
    EXPECT_EQ(hipsOf[1]->localRotation(), Quaternion::identity()) << "the hidden look is left alone";

    // Leaning forward turns about the hip joint, which stays in place.
    PrimitiveRig::Joints lean;
    lean.bodyPitch = 30;
    rig->Apply(lean);
    Vector3 joint = hipsOf[0]->TransformPoint({0, 0.86f, 0});
    EXPECT_NEAR(joint.y, 0.86f, 1e-4f);
    EXPECT_NEAR(joint.z, 0, 1e-4f);
    EXPECT_NEAR(faces[0]->position().z, 0.75f * 0.5f, 1e-3f);
}

}  // namespace

namespace {
// Two overlay layers over the base: one fully on, one too light to decide.
const char* kLayered = R"({
  "parameters": [],
  "layers": [
    {"name": "Base", "defaultState": "Run", "states": [{"name": "Run", "length": 0.8, "loop": true}]},
    {"name": "Over", "weight": 1, "defaultState": "Empty",
     "states": [{"name": "Empty", "loop": true}, {"name": "Finish", "length": 0.6}]},
    {"name": "Light", "weight": 0.3, "defaultState": "Finish", "states": [{"name": "Finish"}]}]
})";
}  // namespace

TEST_F(PrimitiveRigTest, AnEmptyOverlayShowsTheLayerBelowAndAControllerCanOwnAName) {
    const PrimitiveRig::PoseTable poses = {{"Run", Pose::Run},
                                           {"Empty", Pose::Through},
                                           {"Finish", Pose::Idle},
                                           {"layered:Finish", Pose::Punch}};
    rig->poses = &poses;
    animator->runtimeAnimatorController = AnimatorController::Parse(kLayered, "layered");
    Step();
    EXPECT_EQ(rig->currentPose(), Pose::Run) << "the overlay is empty: the base layer shows";
    animator->Play("Finish", 1);
    Step();
    EXPECT_EQ(rig->currentPose(), Pose::Punch) << "this controller's own Finish";
    EXPECT_EQ(rig->PoseFor("Finish"), Pose::Idle);
    EXPECT_EQ(rig->PoseFor("Finish", "layered"), Pose::Punch);
}
