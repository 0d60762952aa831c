/*
 * Builds figures out of primitive meshes and turns an animator's states and times into joint
 * angles for them. LateUpdate reads the layers into a list of inputs, InputJoints evaluates and
 * blends that list into one set of joints, and ApplyTo writes it as rotations relative to the rest
 * pose that AddFigure recorded. When nothing is drawn the posing is put off, and CatchUpAll,
 * PoseOwedTo or OnDisable settles it later from the remembered input. While its animator is
 * disabled the rig leaves the parts to physics.
 */
#include "engine/anim/PrimitiveRig.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Presentation.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;

// A smooth step with zero slope at both ends: 0.25 gives about 0.156, 0.5 gives 0.5. Because of
// the clamp, callers may pass times before or after the movement and get 0 or 1.
float Ease(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

// 0 -> 1 over [a, b], back to 0 over [c, d].
float Pulse(float t, float a, float b, float c, float d) {
    // Needs a < b <= c < d, or a division by zero may result; b equal to c gives a peak without a
    // plateau. With 0.25, 0.4, 0.55, 0.9 the value is 0.5 at 0.325, 1 from 0.4 to 0.55, and 0.5
    // again at 0.725.
    if (t < b) return Ease((t - a) / (b - a));
    if (t < c) return 1;
    return 1 - Ease((t - c) / (d - c));
}

// The uneven scale sits on the mesh object, which has no children here. On a joint it would
// distort the parts below when they turn.
MeshRenderer* MakePart(const char* name, Transform* parent, PrimitiveType type, Vector3 pos, Vector3 scale,
                       Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->primitive = type;
    r->SetSharedMaterial(Material::Create(name, color));
    return r;
}

// An object without a mesh, placed where the joint is; turning it swings everything attached
// below.
Transform* Pivot(const char* name, Transform* parent, Vector3 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    return go->transform();
}

// Scales the colour channels and keeps alpha, so a darker part does not turn transparent.
Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Every rig, to catch up at once; a scene has a few dozen. Never freed: rigs may outlive statics.
std::vector<PrimitiveRig*>& Rigs() {
    static auto* rigs = new std::vector<PrimitiveRig*>;
    return *rigs;
}

// Differs from == in two cases: a NaN equals itself, so it does not force a new pose each time,
// and 0 differs from -0.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Not a pose: a state not looked up yet.
constexpr auto kUnknownPose = static_cast<PrimitiveRig::Pose>(-1);

}  // namespace

// The key with the controller's name goes first, so one controller can map a state differently
// from the rest: "Animator/MaleLv1:Run" is tried before "Run". A state found under neither key
// stands in Idle.
PrimitiveRig::Pose PrimitiveRig::PoseFor(const std::string& stateName, const std::string& controller) const {
    if (!poses) return Pose::Idle;
    if (!controller.empty())
        if (auto it = poses->find(controller + ":" + stateName); it != poses->end()) return it->second;
    auto it = poses->find(stateName);
    return it == poses->end() ? Pose::Idle : it->second;
}

// The table follows the order of the Pose enumerators, so a new pose needs its name at the same
// position. `p` is used as an index unchecked and must be a real pose.
const char* PrimitiveRig::PoseName(Pose p) {
    static const char* kNames[] = {"Idle", "Texting",  "Walk",    "SadWalk", "Run",    "Fly",   "Fall",
                                   "Sit",  "Happy",    "Angry",   "Propose", "Kiss",   "Dance", "Punch",
                                   "Hit",  "KnockOut", "Victory", "Guard",   "Refuse", "Clap",  "Through"};
    return kNames[static_cast<int>(p)];
}

// Depends on its arguments alone, which lets PoseFigures keep a result as long as the input stays
// equal. `t` runs 0..1 over the clip; the sines close after one turn, so looping poses end where
// they began. Joints a case does not set keep their defaults. Swings, raises and body turns are
// degrees, bodyHeight is a distance.
PrimitiveRig::Joints PrimitiveRig::Evaluate(Pose pose, float t) {
    Joints j;
    const float s = std::sin(kTwoPi * t), c = std::cos(kTwoPi * t);
    const float s2 = std::sin(2 * kTwoPi * t);
    switch (pose) {
        case Pose::Idle:
            j.bodyHeight = 0.008f * s;
            j.armRaiseL = j.armRaiseR = 6 + 2 * s;
            // Follows the cosine, so the nod runs a quarter of a cycle apart from the breathing of
            // the body.
            j.headPitch = 2 * c;
            break;
        case Pose::Texting:
            j.bodyHeight = 0.006f * s;
            j.headPitch = 28;
            j.armSwingR = 65;
            j.armRaiseR = -12;
            j.armSwingL = 55 + 3 * s;
            j.armRaiseL = -8;
            break;
        case Pose::Walk:
        case Pose::SadWalk: {
            // Arms swing against the leg of the same side. At t = 0.25 the sine is 1: Walk has the
            // left leg at 28 and the left arm at -22, SadWalk at 14 and -11.
            float amp = pose == Pose::Walk ? 1.0f : 0.5f;
            j.legSwingL = 28 * amp * s;
            j.legSwingR = -28 * amp * s;
            j.armSwingL = -22 * amp * s;
            j.armSwingR = 22 * amp * s;
            j.armRaiseL = j.armRaiseR = 5;
            // The absolute cosine lifts the body twice per cycle, highest as the legs pass each
            // other.
            j.bodyHeight = 0.025f * std::fabs(c) * amp;
            if (pose == Pose::SadWalk) {
                j.headPitch = 32;
                j.bodyPitch = 10;
            }
            break;
        }
        case Pose::Run:
            j.legSwingL = 48 * s;
            j.legSwingR = -48 * s;
            j.armSwingL = -45 * s;
            j.armSwingR = 45 * s;
            j.armRaiseL = j.armRaiseR = 10;
            j.bodyPitch = 12;
            // Unlike in Walk, the body is highest with the legs furthest apart, as in a leap.
            j.bodyHeight = 0.06f * std::fabs(s);
            j.bodyYaw = 5 * s;
            break;
        case Pose::Fly:
            j.bodyPitch = 55;
            j.armSwingL = j.armSwingR = 165;
            j.armRaiseL = j.armRaiseR = 12 + 4 * s2;
            j.legSwingL = -12 + 6 * s;
            j.legSwingR = -12 - 6 * s;
            // Bends the head back against the body's 55 degrees, so the face still looks ahead, 20
            // degrees down in all.
            j.headPitch = -35;
            j.bodyHeight = 0.05f * s;
            break;
        case Pose::Fall:
            j.armRaiseL = j.armRaiseR = 125 + 20 * s2;
            j.armSwingL = 15 * s;
            j.armSwingR = -15 * s;
            j.legSwingL = 20 * s;
            j.legSwingR = -20 * s;
            j.bodyPitch = -12;
            j.headPitch = -10;
            break;
        case Pose::Sit:
            j.bodyHeight = -0.45f;
            j.bodyPitch = -8;
            j.legSwingL = j.legSwingR = 85;
            j.armSwingL = j.armSwingR = 25;
            j.armRaiseL = j.armRaiseR = 12;
            j.headPitch = 5 + 2 * s;
            break;
        case Pose::Happy:
            // The absolute sine gives two hops per cycle.
            j.bodyHeight = 0.14f * std::fabs(s);
            j.armRaiseL = j.armRaiseR = 150 + 15 * s2;
            j.legSwingL = 10 * std::fabs(s);
            j.legSwingR = -10 * std::fabs(s);
            j.headPitch = -15;
            break;
        case Pose::Angry:
            // Fists on the hips, stamping and shaking.
            j.armRaiseL = j.armRaiseR = 40;
            j.armSwingL = j.armSwingR = -25;
            j.bodyYaw = 6 * s2;
            j.headPitch = 12;
            // Cutting off the negative half makes the left foot stamp in the first half of the
            // cycle and rest in the second.
            j.legSwingL = 18 * std::max(0.0f, s);
            j.bodyPitch = 6;
            break;
        case Pose::Propose: {
            // Finished at a third of the clip. At t = 1/6 Ease gives 0.5, so the hips are 0.19
            // down; from t = 1/3 on they stay 0.38 down.
            float k = Ease(t * 3);  // goes down on one knee, then holds
            j.bodyHeight = -0.38f * k;
            j.legSwingL = 88 * k;
            j.legSwingR = -60 * k;
            j.armSwingR = 80 * k;
            j.armRaiseR = -10 * k;
            j.armSwingL = 10 * k;
            j.headPitch = -15 * k;
            break;
        }
        case Pose::Kiss:
            j.bodyPitch = 14;
            j.headPitch = -4 + 3 * s;
            j.armSwingL = j.armSwingR = 55;
            j.armRaiseL = j.armRaiseR = 25;
            j.bodyHeight = 0.03f;
            break;
        case Pose::Dance:
            j.bodyRoll = 9 * s;
            j.bodyYaw = 20 * s;
            j.bodyHeight = 0.05f * std::fabs(s2);
            j.armRaiseL = 100 + 45 * s;
            j.armRaiseR = 100 - 45 * s;
            j.armSwingL = 20 * c;
            j.armSwingR = -20 * c;
            j.legSwingL = 22 * s;
            j.legSwingR = -22 * s;
            j.headRoll = 10 * s2;
            break;
        case Pose::Punch: {
            float strike = Pulse(t, 0.25f, 0.4f, 0.55f, 0.9f);
            // Winding up and striking overlap a little, so the arm does not stop between them. The
            // right arm starts at 60, is drawn back to 20 at t = 0.22, and reaches 90 while the
            // strike holds from 0.4 to 0.55; the body yaw goes from 15 to -25 meanwhile.
            float wind = Pulse(t, 0.0f, 0.22f, 0.22f, 0.38f);
            j.armSwingR = 60 - 40 * wind + 30 * strike;
            j.armRaiseR = 10 - 10 * strike;
            j.armSwingL = 70;
            j.armRaiseL = 15;
            j.bodyYaw = 15 * wind - 25 * strike;
            j.bodyPitch = 5 + 10 * strike;
            j.legSwingL = 15;
            j.legSwingR = -15;
            break;
        }
        case Pose::Hit: {
            // Full recoil from 0.15 to 0.45 of the clip, then an ease back that reaches upright
            // exactly at the end.
            float k = Pulse(t, 0.0f, 0.15f, 0.45f, 1.0f);
            j.bodyPitch = -22 * k;
            j.headPitch = -25 * k;
            j.armRaiseL = j.armRaiseR = 10 + 35 * k;
            j.armSwingL = j.armSwingR = -20 * k;
            j.legSwingL = 12 * k;
            break;
        }
        case Pose::KnockOut: {
            // At t = 0.3 the body is halfway, tilted by 45 degrees and 0.375 lower; from t = 0.6
            // it lies flat.
            float k = Ease(t / 0.6f);  // falls on its back, then lies still
            j.bodyPitch = -90 * k;
            j.bodyHeight = -0.75f * k;
            j.armRaiseL = j.armRaiseR = 10 + 70 * k;
            j.legSwingL = 10 * k;
            j.legSwingR = 18 * k;
            j.headYaw = 25 * k;
            break;
        }
        case Pose::Victory:
            j.armRaiseL = j.armRaiseR = 160;
            j.armSwingL = j.armSwingR = 10 * s2;
            j.bodyHeight = 0.08f * std::fabs(s);
            j.headPitch = -18;
            break;
        case Pose::Guard:
            j.armSwingL = 75 + 5 * s;
            j.armSwingR = 65 - 5 * s;
            j.armRaiseL = j.armRaiseR = 12;
            j.legSwingL = 14;
            j.legSwingR = -14;
            j.bodyHeight = -0.03f + 0.02f * s2;
            j.bodyPitch = 6;
            break;
        case Pose::Refuse:
            j.headYaw = 30 * s2;
            j.armSwingL = j.armSwingR = 30;
            j.armRaiseL = j.armRaiseR = 35;
            j.bodyPitch = -5;
            break;
        // InputJoints replaces this pose by that of the layer below before it evaluates, so a
        // direct caller alone gets here and receives the default joints.
        case Pose::Through:
            break;
        case Pose::Clap: {
            // The absolute value of three sine turns gives six claps per cycle; the arms open from
            // 8 to 30 degrees and close again.
            float clap = std::fabs(std::sin(3 * kTwoPi * t));
            j.armSwingL = j.armSwingR = 72;
            j.armRaiseL = j.armRaiseR = 8 + 22 * clap;
            j.bodyHeight = 0.02f * clap;
            j.headPitch = -8;
            break;
        }
    }
    return j;
}

// Mixes each joint as a plain number, so an arm going from 10 to 160 is at 85 halfway. A field
// added to Joints needs a line here, or it would fall back to its default during a fade.
PrimitiveRig::Joints PrimitiveRig::Blend(const Joints& a, const Joints& b, float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    auto mix = [k](float x, float y) { return x + (y - x) * k; };
    Joints j;
    j.bodyHeight = mix(a.bodyHeight, b.bodyHeight);
    j.bodyPitch = mix(a.bodyPitch, b.bodyPitch);
    j.bodyYaw = mix(a.bodyYaw, b.bodyYaw);
    j.bodyRoll = mix(a.bodyRoll, b.bodyRoll);
    j.headPitch = mix(a.headPitch, b.headPitch);
    j.headYaw = mix(a.headYaw, b.headYaw);
    j.headRoll = mix(a.headRoll, b.headRoll);
    j.armSwingL = mix(a.armSwingL, b.armSwingL);
    j.armSwingR = mix(a.armSwingR, b.armSwingR);
    j.armRaiseL = mix(a.armRaiseL, b.armRaiseL);
    j.armRaiseR = mix(a.armRaiseR, b.armRaiseR);
    j.legSwingL = mix(a.legSwingL, b.legSwingL);
    j.legSwingR = mix(a.legSwingR, b.legSwingR);
    return j;
}

// Makes the tree Model, Hips, and below the hips the head, arms and legs, with meshes hung on
// these joints. `scale` is set on Model alone, so the offsets and poses further down hold for a
// figure of any size. Left is negative x, the face looks along positive z.
PrimitiveRig* PrimitiveRig::Build(GameObject* root, const RigLook& look, float scale) {
    ConstructionScope scope;  // the rig takes its figure before its Awake
    Transform* body = Pivot("Model", root->transform(), {0, 0, 0});
    body->SetLocalScale({scale, scale, scale});
    // The height puts the soles on the ground: 0.95 less 0.05 to the leg joint, 0.86 to the middle
    // of the foot and 0.04 for half its thickness leaves 0. Changing a leg's measures means
    // changing this too.
    Transform* hipsT = Pivot("Hips", body, {0, 0.95f, 0});
    MakePart("Torso", hipsT, PrimitiveType::Cube, {0, 0.31f, 0}, {0.5f, 0.6f, 0.28f}, look.shirt);
    MakePart("Pelvis", hipsT, PrimitiveType::Cube, {0, -0.01f, 0}, {0.46f, 0.16f, 0.26f}, look.pants);
    if (look.skirt)
        MakePart("Skirt", hipsT, PrimitiveType::Cylinder, {0, -0.12f, 0}, {0.56f, 0.14f, 0.38f}, look.pants);
    if (look.tie)
        MakePart("Tie", hipsT, PrimitiveType::Cube, {0, 0.36f, 0.145f}, {0.07f, 0.4f, 0.02f}, look.accent);
    // The quarter turn about x stands the flat cylinder on edge, so its round side faces forward
    // on the chest.
    if (look.goldChain)
        MakePart("Chain", hipsT, PrimitiveType::Cylinder, {0, 0.5f, 0.14f}, {0.14f, 0.012f, 0.14f},
                 {1, 0.82f, 0.2f, 1})
            ->transform->SetLocalEulerAngles({90, 0, 0});
    if (look.patches) {
        MakePart("Patch", hipsT, PrimitiveType::Cube, {0.12f, 0.2f, 0.142f}, {0.12f, 0.12f, 0.01f},
                 Darker(look.shirt, 0.6f));
        MakePart("PatchKnee", hipsT, PrimitiveType::Cube, {-0.13f, -0.45f, 0.09f}, {0.1f, 0.1f, 0.01f},
                 Darker(look.pants, 0.6f));
    }

    Transform* headT = Pivot("Head", hipsT, {0, 0.62f, 0});
    MakePart("Neck", headT, PrimitiveType::Cylinder, {0, 0.02f, 0}, {0.12f, 0.05f, 0.12f}, look.skin);
    MakePart("Face", headT, PrimitiveType::Sphere, {0, 0.18f, 0}, {0.32f, 0.36f, 0.32f}, look.skin);
    MakePart("Hair", headT, PrimitiveType::Sphere, {0, 0.24f, -0.02f}, {0.34f, 0.28f, 0.34f}, look.hair);
    if (look.longHair)
        MakePart("HairBack", headT, PrimitiveType::Cube, {0, 0.1f, -0.12f}, {0.32f, 0.38f, 0.1f}, look.hair);
    MakePart("EyeL", headT, PrimitiveType::Sphere, {-0.06f, 0.2f, 0.145f}, {0.04f, 0.05f, 0.03f},
             {0.1f, 0.1f, 0.1f, 1});
    MakePart("EyeR", headT, PrimitiveType::Sphere, {0.06f, 0.2f, 0.145f}, {0.04f, 0.05f, 0.03f},
             {0.1f, 0.1f, 0.1f, 1});
    if (look.glasses)
        MakePart("Glasses", headT, PrimitiveType::Cube, {0, 0.2f, 0.16f}, {0.26f, 0.06f, 0.02f},
                 {0.05f, 0.05f, 0.05f, 1});
    switch (look.hat) {
        case RigLook::Hat::None:
            break;
        case RigLook::Hat::Cap:
            MakePart("Cap", headT, PrimitiveType::Sphere, {0, 0.3f, 0}, {0.35f, 0.2f, 0.35f}, look.accent);
            MakePart("CapBrim", headT, PrimitiveType::Cube, {0, 0.3f, 0.17f}, {0.26f, 0.02f, 0.14f},
                     look.accent);
            break;
        case RigLook::Hat::Beanie:
            MakePart("Beanie", headT, PrimitiveType::Sphere, {0, 0.31f, -0.01f}, {0.36f, 0.24f, 0.36f},
                     look.accent);
            break;
        case RigLook::Hat::TopHat:
            MakePart("HatBrim", headT, PrimitiveType::Cylinder, {0, 0.34f, 0}, {0.44f, 0.01f, 0.44f},
                     {0.06f, 0.06f, 0.06f, 1});
            MakePart("HatTop", headT, PrimitiveType::Cylinder, {0, 0.46f, 0}, {0.27f, 0.12f, 0.27f},
                     {0.06f, 0.06f, 0.06f, 1});
            MakePart("HatBand", headT, PrimitiveType::Cylinder, {0, 0.37f, 0}, {0.28f, 0.02f, 0.28f},
                     look.accent);
            break;
        case RigLook::Hat::Crown:
            MakePart("Crown", headT, PrimitiveType::Cylinder, {0, 0.38f, 0}, {0.24f, 0.06f, 0.24f},
                     {1, 0.8f, 0.15f, 1});
            break;
    }

    // Index 0 is left and 1 is right for the arrays, the names and the bones passed on below; the
    // sign mirrors the joint's x.
    const float side[2] = {-1, 1};
    const char* armNames[2] = {"ArmL", "ArmR"};
    const char* legNames[2] = {"LegL", "LegR"};
    Transform* arms[2];
    Transform* legs[2];
    for (int i = 0; i < 2; ++i) {
        // The joint sits at the shoulder and the meshes hang below it at negative y, so a rotation
        // of the joint swings the arm from its upper end. The legs are made the same way.
        arms[i] = Pivot(armNames[i], hipsT, {0.32f * side[i], 0.55f, 0});
        MakePart(i == 0 ? "SleeveL" : "SleeveR", arms[i], PrimitiveType::Capsule, {0, -0.29f, 0},
                 {0.13f, 0.29f, 0.13f}, look.shirt);
        MakePart(i == 0 ? "HandL" : "HandR", arms[i], PrimitiveType::Sphere, {0, -0.6f, 0},
                 {0.12f, 0.12f, 0.12f}, look.skin);
        legs[i] = Pivot(legNames[i], hipsT, {0.12f * side[i], -0.05f, 0});
        MakePart(i == 0 ? "ThighL" : "ThighR", legs[i], PrimitiveType::Capsule, {0, -0.41f, 0},
                 {0.17f, 0.41f, 0.17f}, look.pants);
        MakePart(i == 0 ? "FootL" : "FootR", legs[i], PrimitiveType::Cube, {0, -0.86f, 0.05f},
                 {0.16f, 0.08f, 0.28f}, look.shoes);
    }

    // Added after all the joints stand in their rest position, since AddFigure records that
    // position as the base for later poses.
    auto* rig = root->AddComponent<PrimitiveRig>();
    rig->AddFigure(
        {.hips = hipsT, .head = headT, .armL = arms[0], .armR = arms[1], .legL = legs[0], .legR = legs[1]});
    return rig;
}

// Must be called while the bones are at rest: whatever rotation they have now becomes the zero of
// all poses. A figure without hips is ignored; other bones may be null.
void PrimitiveRig::AddFigure(const RigBones& bones) {
    Transform* hipsT = bones.hips;
    if (!hipsT) return;
    Figure f;
    f.hips = hipsT;
    f.hipsRest = hipsT->localPosition();
    f.hipsRestRotation = hipsT->localRotation();
    auto part = [](Transform* t) {
        Part p;
        // For an absent bone the part stays empty, and both ApplyTo and Stamps pass over it.
        if (t) {
            p.t = t;
            p.rest = t->localRotation();
        }
        return p;
    };
    f.head = part(bones.head);
    f.armL = part(bones.armL);
    f.armR = part(bones.armR);
    f.legL = part(bones.legL);
    f.legR = part(bones.legR);
    // A pivot at the feet has the legs hanging from well above it: the body turns at that joint.
    if (Transform* leg = f.legL.t.get(); leg && leg->parent() == hipsT)
        f.centre = std::max(0.0f, leg->localPosition().y);
    // Inactive bodies are included because the list is made once; ShowsBodies checks later which
    // of them are enabled.
    for (Rigidbody* rb : hipsT->gameObject->GetComponentsInChildren<Rigidbody>(true))
        f.bodies.emplace_back(rb);
    m_figures.push_back(std::move(f));
}

void PrimitiveRig::Awake() {
    // Figures handed over by AddFigure before this point, as Build does, take the place of the
    // search.
    if (m_figures.empty())
        for (RigFigure* figure : gameObject->GetComponentsInChildren<RigFigure>(true))
            AddFigure(figure->bones);
    // An animator assigned beforehand is kept. If none is found yet, LateUpdate tries again.
    if (!animator) animator = gameObject->GetComponentInParent<Animator>();
}

PrimitiveRig::PrimitiveRig() {
    // A static local runs its initializer once, with the first rig, so the catch-up is not
    // registered again by later ones. onSwitchOff holds a single function: assigning another one
    // would cut off PoseOwedTo.
    static const bool hooked = [] {
        Presentation::AddCatchUp(&PrimitiveRig::CatchUpAll);
        Animator::onSwitchOff = &PoseOwedTo;
        return true;
    }();
    (void)hooked;
    Rigs().push_back(this);
}

// The list holds plain pointers that CatchUpAll and PoseOwedTo follow, so a rig has to leave it
// before it is gone.
PrimitiveRig::~PrimitiveRig() {
    auto& rigs = Rigs();
    rigs.erase(std::remove(rigs.begin(), rigs.end(), this), rigs.end());
}

bool PrimitiveRig::LayerInput::operator==(const LayerInput& o) const {
    // Bit for bit: equal inputs give equal parts.
    return pose == o.pose && SameBits(time, o.time) && fading == o.fading && next == o.next &&
           SameBits(nextTime, o.nextTime) && SameBits(fade, o.fade);
}

// Walks the live list, so posing must not create or destroy a rig.
void PrimitiveRig::CatchUpAll() {
    for (PrimitiveRig* rig : Rigs()) rig->CatchUp();
}

// Calls PoseFigures directly, because PoseOwed would turn back if the animator already reads as
// disabled. The parts thus get their last animated pose before physics takes them over.
void PrimitiveRig::PoseOwedTo(Animator* anim) {
    for (PrimitiveRig* rig : Rigs())
        if (rig->enabled() && rig->animator.get() == anim) rig->PoseFigures(kWhole);
}

// A disabled rig has nothing to make up for: OnDisable settled it.
void PrimitiveRig::CatchUp() {
    if (enabled()) PoseOwed();
}

// The last chance to put on a postponed pose, as CatchUp passes over disabled rigs.
void PrimitiveRig::OnDisable() {
    PoseOwed();
}

// Costs little when nothing is owed, since PoseFigures skips parts that already show the input.
// Without figures LateUpdate returns before reading, so the input is fetched here, though not
// before a first LateUpdate has run.
void PrimitiveRig::PoseOwed() {
    if (Animator* anim = animator.get(); anim && !anim->enabled()) return;  // physics owns the parts
    // A rig without figures reads its animator only for whoever asks.
    if (m_figures.empty() && m_lateUpdated) ReadInput(m_input);
    PoseFigures(kWhole);
}

void PrimitiveRig::LateUpdate() {
    // Covers an animator added above the rig after its Awake.
    if (!animator) animator = gameObject->GetComponentInParent<Animator>();
    Animator* anim = animator.get();
    if (anim && !anim->enabled()) return;  // a ragdoll: physics owns the parts
    m_lateUpdated = true;
    // The condition mirrors the case without layers in ReadInput: the clock runs just while it is
    // what drives the figure.
    if (!(anim && anim->runtimeAnimatorController && anim->layerCount() > 0)) m_ownClock += Time::deltaTime();
    if (m_figures.empty()) return;
    // Read every frame even if no pose follows, so that a later catch-up shows this frame and not
    // the moment it is asked for.
    ReadInput(m_input);
    // Headless, the pose waits for whoever reads the parts; the bones under bodies go on at once.
    if (Presentation::Drawn())
        PoseFigures(kWhole);
    else if (ShowsBodies())
        PoseFigures(kTrunk);
}

// True as soon as one active figure has an enabled body. LateUpdate then keeps the hips and head
// current even when nothing is drawn, and leaves the limbs for later.
bool PrimitiveRig::ShowsBodies() const {
    for (const Figure& f : m_figures) {
        if (f.bodies.empty()) continue;
        if (Transform* h = f.hips.get(); !h || !h->gameObject->activeInHierarchy()) continue;
        for (const Handle<Rigidbody>& rb : f.bodies)
            if (Rigidbody* b = rb.get(); b && b->enabled()) return true;
    }
    return false;
}

// Fills `in` from the topmost deciding layer downwards and stops at the first layer that needs
// nothing from below, so there is at least one entry.
void PrimitiveRig::ReadInput(PoseInput& in) {
    m_haveInput = true;
    in.clear();
    Animator* anim = animator.get();
    const int layers = anim && anim->runtimeAnimatorController ? anim->layerCount() : 0;
    if (layers == 0) {
        // Without a controller the figure just breathes on its own clock.
        LayerInput idle;
        // One breath takes 2.5 s: a clock at 4 s gives 1.6, of which 0.6 remains as the point in
        // the cycle.
        idle.time = std::fmod(m_ownClock / 2.5f, 1.0f);
        in.push_back(idle);
        return;
    }
    // The table of poses holds for one controller and one pose map, recognized by identity. A map
    // edited in place would not be noticed for states already looked up; assign another map
    // instead.
    if (anim->runtimeAnimatorController != m_cachedFor || poses != m_cachedPoses) {
        m_cachedFor = anim->runtimeAnimatorController;
        m_cachedPoses = poses;
        m_poseOf.assign(m_cachedFor->layers.size(), {});
        for (size_t l = 0; l < m_poseOf.size(); ++l)
            m_poseOf[l].assign(m_cachedFor->layers[l].states.size(), kUnknownPose);
    }
    // The topmost layer that is mostly on decides the pose; below an empty state, the next one.
    auto onBelow = [anim](int layer) {
        // Layer 0 is the fallback whatever its weight. With the weights 1, 0.2 and 0.7 the search
        // from the top gives layer 2, and the search below that passes layer 1 and gives 0.
        for (int i = layer - 1; i > 0; --i)
            if (anim->GetLayerWeight(i) >= 0.5f) return i;
        return 0;
    };
    int layer = onBelow(layers);
    for (;;) {
        const AnimatorPoseSample s = anim->SamplePose(layer);
        LayerInput li;
        li.pose = PoseOf(layer, s.state, *s.stateName);
        li.time = s.poseTime;
        if (s.fading) {
            li.fading = true;
            li.next = PoseOf(layer, s.next, *s.nextName);
            li.nextTime = s.nextPoseTime;
            li.fade = s.fade;
        }
        in.push_back(li);
        // The layer below is needed if either side of a fade is Through, as InputJoints fills in
        // that side from the next entry.
        const bool through = li.pose == Pose::Through || (li.fading && li.next == Pose::Through);
        if (!through || layer == 0) return;
        layer = onBelow(layer);
    }
}

PrimitiveRig::Pose PrimitiveRig::PoseOf(int layer, int state, const std::string& name) {
    // ReadInput has sized the table for the current controller, so the indices fit. After the
    // first look at a state neither a key is built nor a map searched.
    Pose& p = m_poseOf[static_cast<size_t>(layer)][static_cast<size_t>(state)];
    if (p == kUnknownPose) p = PoseFor(name, m_cachedFor->name);
    return p;
}

// Evaluates entry `i` and, where it is Through, recurses into the entries after it. `shown`
// receives the pose that dominates, which PoseFigures publishes in m_pose.
PrimitiveRig::Joints PrimitiveRig::InputJoints(size_t i, Pose& shown) const {
    const LayerInput& li = m_posedInput[i];
    // Past the last entry, that is when the base layer itself is Through, the figure stands in the
    // first moment of Idle.
    auto below = [&](Pose& p) {
        if (i + 1 < m_posedInput.size()) return InputJoints(i + 1, p);
        p = Pose::Idle;
        return Evaluate(Pose::Idle, 0);
    };
    Joints j;
    if (li.pose == Pose::Through) {
        j = below(shown);
    } else {
        j = Evaluate(li.pose, li.time);
        shown = li.pose;
    }
    // If a Through state fades to Punch with fade 0.25, the joints are three quarters the lower
    // layer's and one quarter Punch's. `shown` stays with the lower layer's pose until the fade
    // reaches 0.5.
    if (li.fading) {
        Pose nextShown = li.next;
        Joints n = li.next == Pose::Through ? below(nextShown) : Evaluate(li.next, li.nextTime);
        j = Blend(j, n, li.fade);
        if (li.fade >= 0.5f) shown = nextShown;
    }
    return j;
}

// `groups` is a set of bits that must match the loop below: bit 0 is kTrunk, bit 1 is kLimbs.
// Before the first ReadInput there is nothing to show and the figures stay at rest.
void PrimitiveRig::PoseFigures(int groups) {
    if (!m_haveInput) return;
    // The joints are computed again only for a changed input. Then both groups of each figure are
    // marked as owed, also those not asked for now and those of inactive figures, so they follow
    // when their turn comes.
    if (!m_posedValid || m_posedInput != m_input) {
        m_posedInput = m_input;
        m_posedValid = true;
        Pose shown = Pose::Idle;
        m_joints = InputJoints(0, shown);
        m_pose = shown;
        for (Figure& f : m_figures) f.posed[0] = f.posed[1] = false;
    }
    for (Figure& f : m_figures) {
        Transform* h = f.hips.get();
        if (!h || !h->gameObject->activeInHierarchy()) continue;
        for (int g = 0; g < 2; ++g) {
            if (!(groups & (1 << g))) continue;
            // The flag alone is not enough: if something else has moved a part since, its stamp
            // differs and the pose is put on again.
            if (f.posed[g] && Stamps(f, g) == f.stamps[g]) continue;
            ApplyTo(f, m_joints, 1 << g);
            f.posed[g] = true;
            // Taken after ApplyTo, so that the rig's own writes are not mistaken for a foreign
            // change next time.
            f.stamps[g] = Stamps(f, g);
        }
    }
}

// Sets joints from outside, past the animator. Clearing m_posedValid makes the next PoseFigures
// compute from the input again, so these joints last until then; m_pose is left as it was.
void PrimitiveRig::Apply(const Joints& j) {
    m_joints = j;
    m_posedValid = false;
    for (Figure& f : m_figures)
        if (Transform* h = f.hips.get(); h && h->gameObject->activeInHierarchy()) ApplyTo(f, j, kWhole);
}

uint64_t PrimitiveRig::Stamps(const Figure& f, int group) {
    const Handle<Transform>* trunk[] = {&f.hips, &f.head.t};
    const Handle<Transform>* limbs[] = {&f.armL.t, &f.armR.t, &f.legL.t, &f.legR.t};
    // One number for the whole group, compared for equality alone. It relies on stamps that grow
    // with each change, so that two changes cannot cancel out.
    uint64_t sum = 0;
    using Parts = std::span<const Handle<Transform>* const>;
    for (const Handle<Transform>* part : group == 0 ? Parts(trunk) : Parts(limbs))
        if (Transform* t = part->get()) sum += t->localStamp();
    return sum;
}

// Sets each rotation anew from the rest pose, so repeated calls do not add up. The callers have
// checked that the hips exist and are active.
void PrimitiveRig::ApplyTo(Figure& f, const Joints& j, int groups) {
    auto turn = [](Part& p, Vector3 euler) {
        if (Transform* t = p.t.get()) t->SetLocalRotation(p.rest * Quaternion::Euler(euler));
    };
    if (groups & kTrunk) {
        Transform* h = f.hips.get();
        // Turn about the hip joint: keep that point where it rests, lifted by the body height.
        Quaternion q = f.hipsRestRotation * Quaternion::Euler(j.bodyPitch, j.bodyYaw, j.bodyRoll);
        // For a rig from Build this is 0, and the hips turn in place. With a pivot at the feet and
        // legs 0.9 above it, an unrotated rest and a pitch of -90, the pivot moves by 0.9 up and
        // 0.9 along z while the hip joint stays where it was.
        Vector3 centre{0, f.centre, 0};
        Vector3 joint = f.hipsRest + f.hipsRestRotation * centre;
        // The height is added along the parent's y, so a tilted body still rises and sinks
        // vertically.
        h->SetLocalPosition(joint - q * centre + Vector3{0, j.bodyHeight, 0});
        h->SetLocalRotation(q);
        turn(f.head, {j.headPitch, j.headYaw, j.headRoll});
    }
    if (groups & kLimbs) {
        // A limb hangs along -y: a negative x rotation swings it forward, z lifts it to a side.
        turn(f.armL, {-j.armSwingL, 0, -j.armRaiseL});
        // The raise has the opposite sign of the left arm's, so equal positive values lift both
        // arms outwards.
        turn(f.armR, {-j.armSwingR, 0, j.armRaiseR});
        turn(f.legL, {-j.legSwingL, 0, 0});
        turn(f.legR, {-j.legSwingR, 0, 0});
    }
}
