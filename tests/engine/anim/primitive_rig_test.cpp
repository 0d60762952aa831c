/*
 * Checks the rig that poses a figure made of simple parts from the state its animator plays. The
 * animator's state name is looked up in a pose table, the pose gives joint values, and the rig
 * writes those to the part transforms. Headless frames work out the pose but leave most parts
 * unwritten until Presentation::CatchUp or a switch-off of the animator puts it on them, while
 * drawn frames write it as they go. The later tests run one script both ways and demand identical
 * results, including a ragdoll's fall.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PrimitiveRig.h"
#include "engine/core/Application.h"
#include "engine/core/Presentation.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace {

using Pose = PrimitiveRig::Pose;

// IsRun leads from Idle_Texting to Run and nothing leads back, so tests reach the other states
// with Play or a cross-fade. Run lasts 0.8 s, which is 48 frames. KnockOut is the only state that
// does not loop.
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

// Gives each test a character with an animator and a built figure, wearing a top hat and a tie.
// The controller is parsed straight from text, so no resource files are needed.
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
        // The rig keeps a pointer to the table, so the table has to outlive its use by the rig.
        rig->poses = &kPoses;
    }
    // The path has to exist, because the result of Find is used unchecked.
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
    // Names must match exactly: RunFast is not taken for Run because it begins with it.
    EXPECT_EQ(rig->PoseFor("RunFast"), Pose::Idle) << "a state the table does not list";
    EXPECT_EQ(rig->PoseFor(""), Pose::Idle);
    EXPECT_STREQ(PrimitiveRig::PoseName(Pose::Texting), "Texting");
}

TEST_F(PrimitiveRigTest, BuildsAFigureOfPrimitivesWithTheLooksProps) {
    auto renderers = character->GetComponentsInChildren<MeshRenderer>();
    // A lower bound, since the props of a look add parts of their own.
    EXPECT_GE(renderers.size(), 18u);
    EXPECT_TRUE(character->transform()->Find("Model/Hips/Head/HatTop"));
    EXPECT_TRUE(character->transform()->Find("Model/Hips/Tie"));
    // The look did not ask for a skirt, so none may be built.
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
    // Apply writes the given joints to the parts at once, without a frame or an animator. Angles
    // are in degrees.
    rig->Apply(j);
    Vector3 hand = World("Model/Hips/ArmR/HandR");
    // The arm is about 0.6 long. Swung by 90 degrees it points along +z, which is forward, with
    // the hand level with the shoulder.
    EXPECT_NEAR(hand.z - shoulder.z, 0.6f, 0.02f);
    EXPECT_NEAR(hand.y, shoulder.y, 0.02f);
    // Starting from empty joints keeps the swing of the last case out of this one.
    j = {};
    j.armRaiseR = 90;
    j.armRaiseL = 90;
    rig->Apply(j);
    EXPECT_NEAR(World("Model/Hips/ArmR/HandR").x - shoulder.x, 0.6f, 0.02f);
    // A positive raise moves either arm away from the body, so the left hand goes towards -x while
    // the right one goes towards +x.
    EXPECT_LT(World("Model/Hips/ArmL/HandL").x, World("Model/Hips/ArmL").x - 0.55f);
    j = {};
    j.legSwingL = 90;
    // A negative height lowers the body, here by as much as the Sit pose does.
    j.bodyHeight = -0.45f;
    rig->Apply(j);
    EXPECT_GT(World("Model/Hips/LegL/FootL").z, 0.8f) << "a sitting leg points forward";
}

TEST_F(PrimitiveRigTest, PoseFollowsTheAnimatorState) {
    Step();
    EXPECT_EQ(rig->currentPose(), Pose::Texting);
    EXPECT_GT(rig->currentJoints().headPitch, 20) << "looking down at the phone";
    animator->SetBool("IsRun", true);
    // 12 frames are 0.2 s, twice the fade of 0.1 s, so the joints below come from Run alone.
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
        // Limbs on opposite sides of zero give a negative product. The small margin allows for the
        // moment when both pass through zero.
        EXPECT_LT(j.armSwingL * j.legSwingL, 1e-3f) << "arms swing against the legs";
    }
    EXPECT_GT(maxL, 40);
    EXPECT_LT(minL, -40);
}

TEST_F(PrimitiveRigTest, CrossFadesBlendThePoses) {
    Step();
    animator->CrossFadeInFixedTime("Sit", 0.5f);
    // 15 frames are 0.25 s of the 0.5 s fade. Sit lowers the body by 0.45, so about half of that
    // is expected, with wide bounds because the standing pose has a height of its own.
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
    // 200 frames are over 3 s, well past the 1.5 s of KnockOut, so this reads the pose held after
    // the end.
    Step(200);
    EXPECT_EQ(rig->currentPose(), Pose::KnockOut);
    EXPECT_NEAR(rig->currentJoints().bodyPitch, -90, 1e-3f) << "lies on its back";
}

// A ragdoll falls from the pose the figure last had, not from where the parts last were written.
TEST_F(PrimitiveRigTest, SwitchingTheAnimatorOffPutsTheLastPoseOnFirst) {
    animator->Play("KnockOut");
    Step(30);
    // A copy, so that it still holds the pose of the last frame after the animator is switched
    // off.
    const PrimitiveRig::Joints noted = rig->currentJoints();
    animator->SetEnabled(false);
    Transform* hips = character->transform()->Find("Model/Hips");
    EXPECT_LT(noted.bodyPitch, -10);
    // For a turn about x the quaternion's x is the sine of half the angle. A lean of -10 degrees
    // gives about -0.087, so staying below -0.05 proves that the lean reached the part.
    EXPECT_LT(hips->localRotation().x, -0.05f) << "leaning back as the pose had it";
}

TEST_F(PrimitiveRigTest, ADisabledAnimatorLeavesThePartsToPhysics) {
    Step();
    animator->SetEnabled(false);
    Transform* arm = character->transform()->Find("Model/Hips/ArmL");
    // Written after the switch-off, which itself puts the last pose on the parts. From here on the
    // rig must not touch them.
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
    // The table is set, but without an animator there is no state to look up, so the pose stays
    // Idle.
    EXPECT_EQ(rig->currentPose(), Pose::Idle);
    EXPECT_FALSE(log->Contains("Animator"));
    // The last argument of Build scales the Model object and not the character itself.
    EXPECT_NEAR(go->transform()->Find("Model")->localScale().x, 0.9f, 1e-6f);
}

// Figures built elsewhere and marked by their builder: the body pivot at the feet, the arms and head
// under a chest, and several looks of which one is shown.
TEST_F(EngineTest, RigPosesTheFiguresMarkedBelowIt) {
    auto* character = GameObject::Create("BaseMan_Skin0");
    // Makes a child object at a position relative to its parent and returns its transform.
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
        // The bones are handed over as transforms, so the names of these objects do not matter to
        // the rig.
        RigBones bones{.hips = hips};
        bones.legL = node("Left leg", hips, {-0.11f, 0.86f, 0});
        bones.legR = node("Right leg", hips, {0.11f, 0.86f, 0});
        // The chest is no bone itself. It lies between the hips and the arms and head, so the rig
        // cannot take bones to be direct children of the hips.
        Transform* chest = node("Chest", hips, {0, 0.88f, 0});
        bones.armL = node("Left arm", chest, {-0.29f, 0.48f, 0});
        bones.armR = node("Right arm", chest, {0.29f, 0.48f, 0});
        bones.head = node("Skull", chest, {0, 0.56f, 0});
        faces[i] = node("Face", bones.head, {0, 0.17f, 0});
        hipsOf[i] = hips;
        look->gameObject->AddComponent<RigFigure>()->bones = bones;
        // Only the first look is shown. The second stays hidden for the whole test.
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
    // Both marked figures are found, the hidden one included.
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
    // The parts are read directly below, and headless frames have not written the pose to them
    // yet.
    Presentation::CatchUp();
    EXPECT_LT(faces[0]->position().y, 0.5f) << "lying on the ground";
    EXPECT_GT(faces[0]->position().y, -0.2f) << "not under it";
    EXPECT_LT(faces[0]->position().z, -0.6f) << "fallen backwards";
    EXPECT_EQ(hipsOf[1]->localRotation(), Quaternion::identity()) << "the hidden look is left alone";

    // Leaning forward turns about the hip joint, which stays in place.
    PrimitiveRig::Joints lean;
    lean.bodyPitch = 30;
    rig->Apply(lean);
    // The pivot is at the feet, so the hip joint lies 0.86 above it, where the legs are attached.
    // Turning about the pivot alone would carry this point forward, so the rig has to shift the
    // pivot to make up for it.
    Vector3 joint = hipsOf[0]->TransformPoint({0, 0.86f, 0});
    EXPECT_NEAR(joint.y, 0.86f, 1e-4f);
    EXPECT_NEAR(joint.z, 0, 1e-4f);
    // The face is 0.88 + 0.56 + 0.17 = 1.61 above the pivot and so 0.75 above the joint. The sine
    // of 30 degrees is 0.5, which puts it 0.375 forward.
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
    // Pose::Through hands the choice to the layer below. A key with the controller's name and a
    // colon in front beats the plain state name for that controller only.
    const PrimitiveRig::PoseTable poses = {{"Run", Pose::Run},
                                           {"Empty", Pose::Through},
                                           {"Finish", Pose::Idle},
                                           {"layered:Finish", Pose::Punch}};
    rig->poses = &poses;
    animator->runtimeAnimatorController = AnimatorController::Parse(kLayered, "layered");
    Step();
    // The Light layer plays Finish all along, but at weight 0.3 it does not decide the pose.
    EXPECT_EQ(rig->currentPose(), Pose::Run) << "the overlay is empty: the base layer shows";
    animator->Play("Finish", 1);
    Step();
    EXPECT_EQ(rig->currentPose(), Pose::Punch) << "this controller's own Finish";
    // Without a controller name only the plain entry is found.
    EXPECT_EQ(rig->PoseFor("Finish"), Pose::Idle);
    EXPECT_EQ(rig->PoseFor("Finish", "layered"), Pose::Punch);
}

namespace {

// Every part of a character as it stands: local poses, bit for bit.
struct Snapshot {
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    // Compares every value exactly, with no tolerance, so a difference in the last bit counts.
    bool operator==(const Snapshot&) const = default;
};

// Walks the whole tree below root with a stack of its own. The order depends only on the
// hierarchy, so two snapshots of figures built alike match index by index.
Snapshot Take(Transform* root) {
    Snapshot s;
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        s.positions.push_back(t->localPosition());
        s.rotations.push_back(t->localRotation());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    return s;
}

// Switches drawn frames on or off for one block. It always leaves headless mode on and does not
// restore an earlier setting, so scopes should not be nested.
struct DrawnScope {
    explicit DrawnScope(bool drawn) { Application::SetHeadless(!drawn); }
    ~DrawnScope() { Application::SetHeadless(true); }
};

// Fixture for comparing drawn and headless runs. Nothing is built in SetUp: a test calls Build
// itself, after choosing the mode, and again after each Restart.
class RigPresentationTest : public EngineTest {
protected:
    // A character with a kinematic body on its hips, as the runner's skins have.
    void Build(bool withBody) {
        character = GameObject::Create("Runner");
        ConstructionScope scope;
        animator = character->AddComponent<Animator>();
        animator->runtimeAnimatorController = AnimatorController::Parse(kController, "test");
        rig = PrimitiveRig::Build(character, RigLook{});
        rig->poses = &kPoses;
        hips = character->transform()->Find("Model/Hips");
        arm = character->transform()->Find("Model/Hips/ArmL");
        if (withBody) {
            body = hips->gameObject->AddComponent<Rigidbody>();
            // Kinematic, so that the body follows the posed hips until a test lets it fall.
            body->isKinematic = true;
            hips->gameObject->AddComponent<BoxCollider>()->size = {0.4f, 0.8f, 0.3f};
            rig->AddFigure({.hips = hips, .armL = arm});  // the figure Build made, now over a body
        }
    }
    // A fresh engine: the same script plays from the same start.
    void Restart() {
        // Runs the fixture's own teardown and setup within one test. The pointers from the last
        // Build are stale afterwards, so Build has to come before any use of them.
        TearDown();
        SetUp();
    }

    GameObject* character = nullptr;
    Animator* animator = nullptr;
    PrimitiveRig* rig = nullptr;
    Transform* hips = nullptr;
    Transform* arm = nullptr;
    Rigidbody* body = nullptr;
};

}  // namespace

// Headless frames pose nothing; whoever reads the parts finds them where a window's frames put them,
// also when the animator changed since the frame (the pose is that frame's) and when it is switched off.
TEST_F(RigPresentationTest, HeadlessPartsCaughtUpOnReadAreThoseOfDrawnFrames) {
    // The script is the same for both modes and differs only in how the parts are brought up to
    // date. It returns a value, so the ASSERT macros cannot be used inside it.
    auto play = [this](bool drawn) {
        DrawnScope mode(drawn);
        Build(false);
        // Taken before any frame, to show that headless frames leave the parts as they were built.
        const Snapshot rest = Take(character->transform());
        std::vector<Snapshot> seen;
        auto look = [&] {
            if (!drawn) Presentation::CatchUp();
            seen.push_back(Take(character->transform()));
        };
        Step(7);
        if (!drawn) EXPECT_EQ(Take(character->transform()), rest) << "no frame posed it";
        look();
        animator->SetBool("IsRun", true);
        // 4 frames are about 0.07 s, inside the fade of 0.1 s, so a blend of two poses is compared
        // as well.
        Step(4);  // fading into the run
        look();
        // Play changes the state at once, but no frame follows. Catching up must give the pose of
        // the last frame and not that of Sit, or the two modes would differ here.
        animator->Play("Sit");
        look();  // still the frame's pose
        Step(3);
        look();
        animator->Play("KnockOut");
        Step(100);
        animator->SetEnabled(false);  // the ragdoll takes over from the pose of the last frame
        // No CatchUp here: switching the animator off has to write the pose by itself.
        seen.push_back(Take(character->transform()));
        return seen;
    };
    const std::vector<Snapshot> drawn = play(true);
    Restart();
    const std::vector<Snapshot> headless = play(false);
    ASSERT_EQ(drawn.size(), headless.size());
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(drawn[i] == headless[i]) << "look " << i;
    // Looks 3 and 4 are Sit and the end of KnockOut. Without this check, parts that never moved
    // would pass the comparison too.
    EXPECT_FALSE(drawn[3] == drawn[4]) << "the script changes the pose";
}

// In a window a rig poses again only for a change: of the pose, of a part moved by someone else,
// of a figure shown again.
TEST_F(RigPresentationTest, InAWindowOnlyAChangePosesAgain) {
    DrawnScope mode(true);
    Build(false);
    animator->Play("KnockOut");
    Step(120);  // lies still at the end of the one-shot
    // The stamp grows when the local transform is written, so an equal stamp means that no write
    // took place, even of the same values.
    const uint64_t lying = hips->localStamp();
    const Quaternion armLying = arm->localRotation();
    Step(5);
    EXPECT_EQ(hips->localStamp(), lying) << "nothing changed: not posed again";

    // Only this arm differs from the pose now, so it is put back while the hips keep their stamp.
    arm->SetLocalEulerAngles({40, 0, 0});
    Step();
    EXPECT_EQ(arm->localRotation(), armLying) << "a part moved by someone else is posed again";
    EXPECT_EQ(hips->localStamp(), lying) << "the rest still wears the pose";

    Transform* model = character->transform()->Find("Model");
    // The pose changes twice while the figure is hidden, so the rig cannot rely on what it last
    // wrote when the figure returns.
    model->gameObject->SetActive(false);
    animator->Play("Sit");
    Step(2);
    animator->Play("KnockOut");
    Step(120);
    model->gameObject->SetActive(true);
    Step();
    EXPECT_LT(hips->localRotation().x, -0.05f) << "shown again, the figure takes the pose it missed";

    // IsRun is not set, but this controller has no transition out of Run, so the cycle goes on.
    animator->Play("Run");
    Step();
    const uint64_t running = hips->localStamp();
    Step();
    EXPECT_GT(hips->localStamp(), running) << "a cycle changes every frame";
}

// Physics reads bodies every step: a shown figure's bones under bodies are posed every frame headless
// too, so that a ragdoll taking over falls the same; its limbs wait for a reader.
TEST_F(RigPresentationTest, BonesUnderBodiesArePosedEveryFrameAndTheFallIsTheSame) {
    auto play = [this](bool drawn) {
        DrawnScope mode(drawn);
        Build(true);
        GameObject* ground = GameObject::Create("Ground");
        // A box 1 high with its centre at -0.5 has its top at height 0, where the feet stand.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
        // With a dynamic body in the world, physics derives a kinematic body's speed from its moves.
        GameObject* crate = GameObject::Create("Crate");
        // Far enough from the figure that the two do not touch.
        crate->transform()->SetPosition({8, 0.5f, 8});
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
        animator->SetBool("IsRun", true);
        Step(20);
        // Noted after 20 frames, once the fade of 0.1 s is over and the run cycle moves the hips
        // each frame.
        const uint64_t hipsAt = hips->localStamp(), armAt = arm->localStamp();
        Step();
        EXPECT_GT(hips->localStamp(), hipsAt);
        if (!drawn) EXPECT_EQ(arm->localStamp(), armAt) << "the limbs wait headless";
        // Read while the body is still kinematic, so this is the speed that the posing gave it.
        // The fall starts from it, and a difference between the modes here would carry over into
        // the landing.
        const Vector3 speed = body->velocity();
        // The animator goes off first, so that the rig no longer writes the hips when physics
        // starts to move them.
        animator->SetEnabled(false);
        body->isKinematic = false;
        Step(40);
        return std::tuple(speed, hips->position(), hips->rotation());
    };
    const auto [speed, fell, turned] = play(true);
    Restart();
    const auto headless = play(false);
    // Compared exactly: both runs have to give physics the same input in each step for the results
    // to be equal.
    EXPECT_EQ(speed, std::get<0>(headless));
    EXPECT_NE(speed, Vector3::zero()) << "the running hips move under their body";
    EXPECT_EQ(fell, std::get<1>(headless));
    EXPECT_EQ(turned, std::get<2>(headless));
    EXPECT_LT(fell.y, 0.9f) << "it fell";

    Restart();
    Build(true);
    // A disabled body is not simulated, so nothing reads the hips every step, and they wait for a
    // reader like the limbs.
    body->SetEnabled(false);
    Step(2);
    const uint64_t resting = hips->localStamp();
    Step(2);
    EXPECT_EQ(hips->localStamp(), resting) << "without a body in the world the bones wait too";
}
