/*
 * Builds the game's people from primitive shapes: jointed figures, cheap bystanders, flat shop
 * portraits and the full skin models. A FigureStyle carries the colours and accessories; SkinStyle
 * makes one from a skin row and a status, and both the portrait and the model use it, so the shop
 * shows what the runner wears. BuildFigure records its joints in a RigFigure, and AddAnimator adds
 * the PrimitiveRig that moves them, looking up the animator's state in StandInPoses. A figure
 * therefore needs an animator on itself or above it to move.
 */
#include "content/Figures.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/Accessories.h"
#include "content/Layers.h"
#include "content/Parts.h"
#include "content/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PrimitiveRig.h"
#include "engine/core/FixedStepPoses.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/ListModel.h"
#include "game/scenery/Footsteps.h"

namespace Content {

namespace {

// Turns a joint node into a ragdoll bone: box, body and layer. The centre and size are in the
// bone's own space.
Rigidbody* MakeBone(GameObject* bone, Vector3 center, Vector3 size, std::vector<Rigidbody*>& bones) {
    bone->layer = Layers::Ragdoll;
    AddBox(bone, center, size, false);
    auto* rb = bone->AddComponent<Rigidbody>();
    // While kinematic, the body follows the pose and gravity does not move it. This must be
    // cleared before the figure can fall.
    rb->isKinematic = true;
    rb->freezeRotation = true;
    rb->mass = 2;
    FixedStepPoses::Track(bone->transform());  // a ragdoll falls in fixed steps
    bones.push_back(rb);
    return rb;
}

// A limb hangs from its joint (returned); its far end takes the colour of the hand or shoe.
Transform* Limb(Transform* parent, const char* name, Vector3 pivot, float length, float thickness,
                Color color, Color end) {
    // The node sits at the joint and the shapes hang below it, so turning the node swings the limb
    // about shoulder or hip. For a leg of 0.86 the shoe's centre is 0.88 × 0.86 = 0.757 down and
    // the shoe is 0.18 high, so it ends just above the ground.
    GameObject* p = Node(parent, name, pivot);
    Part(p->transform(), "Mesh", PrimitiveType::Capsule, {0, -length * 0.4f, 0},
         {thickness, length * 0.4f, thickness}, color);
    Part(p->transform(), "End", PrimitiveType::Sphere, {0, -length * 0.88f, 0.02f},
         {thickness * 1.05f, thickness * 0.9f, thickness * 1.3f}, end);
    return p->transform();
}

void Extra(const std::string& extra, Transform* chest, Transform* head, const FigureStyle& s) {
    const Color a = s.look.accent;
    if (extra == "tie") {
        Part(chest, "Tie", PrimitiveType::Cube, {0, 0.2f, 0.145f}, {0.07f, 0.32f, 0.02f}, a);
    } else if (extra == "patch") {
        Part(chest, "Patch", PrimitiveType::Cube, {0.1f, 0.12f, 0.142f}, {0.12f, 0.12f, 0.02f}, a);
    } else if (extra == "crown") {
        Part(head, "Crown", PrimitiveType::Cylinder, {0, 0.36f, 0}, {0.22f, 0.06f, 0.22f},
             {1, 0.84f, 0.2f, 1});
        Part(chest, "Chain", PrimitiveType::Cube, {0, 0.36f, 0.142f}, {0.26f, 0.04f, 0.02f}, a);
    } else if (extra == "cap") {
        Part(head, "Cap", PrimitiveType::Cylinder, {0, 0.3f, 0.02f}, {0.32f, 0.05f, 0.34f}, a);
    } else if (extra == "bag") {
        Part(chest, "Bag", PrimitiveType::Cube, {0.3f, -0.05f, 0}, {0.08f, 0.2f, 0.24f}, a);
    } else if (extra == "robe") {
        // Deeper than the torso (0.3 against 0.26) so that it covers it, and the belt is a little
        // larger still. It hangs to 0.6 below the chest joint and hides the upper legs.
        Part(chest, "Robe", PrimitiveType::Cube, {0, -0.25f, 0}, {0.52f, 0.7f, 0.3f}, s.look.top);
        Part(chest, "Belt", PrimitiveType::Cube, {0, 0.02f, 0.01f}, {0.53f, 0.05f, 0.31f}, a);
    } else if (extra == "party") {
        Part(head, "Hat", PrimitiveType::Cylinder, {0, 0.42f, 0}, {0.12f, 0.14f, 0.12f}, a);
    }
}

}  // namespace

GameObject* BuildFigure(Transform* parent, const std::string& name, const FigureStyle& s, bool ragdoll) {
    GameObject* root = Node(parent, name);
    std::vector<Rigidbody*> bones;

    // The hips node stands at floor level, so heights below it count from the feet. The chest is
    // at 0.88 and the head joint at 0.88 + 0.56 = 1.44. Chest and head form a chain, so a bent
    // chest carries arms and head along.
    GameObject* hips = Node(root->transform(), "Hips");
    GameObject* chest = Node(hips->transform(), "Chest", {0, 0.88f, 0});
    GameObject* head = Node(chest->transform(), "Head", {0, 0.56f, 0});
    if (ragdoll) {
        // The three boxes stack without overlapping: hips 0.02 to 0.88, chest 0.89 to 1.39, head
        // 1.45 to 1.77 above the feet. Overlapping boxes could push one another apart as the
        // ragdoll falls.
        MakeBone(hips, {0, 0.45f, 0}, {0.4f, 0.86f, 0.26f}, bones);
        MakeBone(chest, {0, 0.26f, 0}, {0.5f, 0.5f, 0.28f}, bones);
        MakeBone(head, {0, 0.17f, 0}, {0.3f, 0.32f, 0.3f}, bones);
    }

    Transform* h = hips->transform();
    // The remaining joints are filled in as the limbs are made.
    RigBones rig{.hips = h, .head = head->transform()};
    rig.legL = Limb(h, "LegL", {-0.11f, 0.86f, 0}, 0.86f, 0.2f, s.look.bottom, s.look.shoes);
    rig.legR = Limb(h, "LegR", {0.11f, 0.86f, 0}, 0.86f, 0.2f, s.look.bottom, s.look.shoes);
    if (s.female)
        Part(h, "Skirt", PrimitiveType::Cylinder, {0, 0.78f, 0}, {0.5f, 0.16f, 0.38f}, s.look.bottom);

    Transform* c = chest->transform();
    Part(c, "Torso", PrimitiveType::Cube, {0, 0.25f, 0}, {s.female ? 0.4f : 0.46f, 0.52f, 0.26f}, s.look.top);
    rig.armL = Limb(c, "ArmL", {-0.29f, 0.48f, 0}, 0.62f, 0.14f, s.look.top, s.skin);
    rig.armR = Limb(c, "ArmR", {0.29f, 0.48f, 0}, 0.62f, 0.14f, s.look.top, s.skin);

    Transform* hd = head->transform();
    Part(hd, "Face", PrimitiveType::Sphere, {0, 0.17f, 0}, {0.3f, 0.32f, 0.3f}, s.skin);
    Part(hd, "Hair", PrimitiveType::Sphere, {0, 0.24f, -0.03f}, {0.32f, 0.22f, 0.32f}, s.hair);
    if (s.female) Part(hd, "HairLong", PrimitiveType::Cube, {0, 0.06f, -0.12f}, {0.3f, 0.36f, 0.1f}, s.hair);
    Part(hd, "EyeL", PrimitiveType::Sphere, {-0.055f, 0.195f, 0.138f}, {0.045f, 0.055f, 0.03f},
         Color::black());
    Part(hd, "EyeR", PrimitiveType::Sphere, {0.055f, 0.195f, 0.138f}, {0.045f, 0.055f, 0.03f},
         Color::black());
    Part(hd, "Mouth", PrimitiveType::Cube, {0, 0.1f, 0.142f}, {0.06f, 0.012f, 0.02f},
         {0.55f, 0.25f, 0.25f, 1});
    Extra(s.look.extra, c, hd, s);
    // Accessories attach to the joints, not to the root, so they follow the pose; the right arm is
    // the one offered for them.
    const FigureAnchors anchors{hd, c, rig.armR};
    const AccessoryColours colours{s.gear, s.look.accent};
    for (const std::string* kind : {&s.hat, &s.glasses, &s.prop}) AddAccessory(anchors, *kind, colours);
    // Last, because this copies the joints and every limb must be in by then.
    root->AddComponent<RigFigure>()->bones = rig;
    return root;
}

// No joints, no RigFigure and no bodies, so the limbs cannot be posed one by one. Its height
// matches the jointed figure: the head's top is at 1.76.
GameObject* BuildSimpleFigure(Transform* parent, const std::string& name, const FigureStyle& s) {
    GameObject* root = Node(parent, name);
    Transform* t = root->transform();
    Part(t, "Legs", PrimitiveType::Cube, {0, 0.45f, 0}, {s.female ? 0.42f : 0.36f, 0.9f, 0.24f},
         s.look.bottom);
    Part(t, "Body", PrimitiveType::Capsule, {0, 1.15f, 0}, {0.5f, 0.32f, 0.3f}, s.look.top);
    GameObject* head = Part(t, "Head", PrimitiveType::Sphere, {0, 1.6f, 0}, {0.3f, 0.32f, 0.3f}, s.skin);
    // Hair and crown hang under the scaled head, so their numbers are fractions of it: 1.05 × 0.3
    // makes the hair slightly wider than the face.
    Part(head->transform(), "Hair", PrimitiveType::Sphere, {0, 0.25f, -0.1f}, {1.05f, 0.7f, 1.05f}, s.hair);
    if (s.look.extra == "crown")
        Part(head->transform(), "Crown", PrimitiveType::Cylinder, {0, 0.55f, 0}, {0.7f, 0.2f, 0.7f},
             {1, 0.84f, 0.2f, 1});
    return root;
}

const PrimitiveRig::PoseTable& StandInPoses() {
    using Pose = PrimitiveRig::Pose;
    // Built on first use and kept for the whole run, which the rigs need because they store its
    // address. "Finish" stands here twice: the bare name is an idle pose, while the entry with the
    // controller's path in front is the fight's punch.
    static const PrimitiveRig::PoseTable poses = {
        {"Idle", Pose::Idle},
        {"Idle2", Pose::Idle},
        {"Idle_Texting", Pose::Texting},
        {"Empty", Pose::Through},
        {"Run", Pose::Run},
        {"Walk", Pose::Walk},
        {"SadWalk", Pose::SadWalk},
        {"FinishWalk", Pose::Walk},
        {"Falling", Pose::Fall},
        {"Jump", Pose::Happy},
        {"Happy", Pose::Happy},
        {"Smile", Pose::Idle},
        {"Angry", Pose::Angry},
        {"No", Pose::Refuse},
        {"Sit", Pose::Sit},
        {"Sofa3O", Pose::Sit},
        {"Rotate", Pose::Idle},
        {"Propose", Pose::Propose},
        {"Kiss", Pose::Kiss},
        {"KissFinish", Pose::Kiss},
        {"BedKiss", Pose::Kiss},
        {"DownKiss", Pose::Kiss},
        {"SofaKiss", Pose::Kiss},
        {"SofaKiss2", Pose::Kiss},
        {"SofaKiss2O", Pose::Kiss},
        {"FrontHug", Pose::Idle},
        {"Massage", Pose::Idle},
        {"PushUp", Pose::Idle},
        {"Dance", Pose::Dance},
        {"SambaDance", Pose::Dance},
        {"HipHop", Pose::Dance},
        {"Finish", Pose::Idle},
        {"FinishIdle", Pose::Idle},
        {"MoveOption", Pose::Idle},
        // The fight controller.
        {"Fighting Idle", Pose::Guard},
        {"Hit1", Pose::Punch},
        {"Hit2", Pose::Punch},
        {"Hit3", Pose::Punch},
        {"Hit4", Pose::Punch},
        {"Hit5", Pose::Punch},
        {"Animator/FightStuff:Finish", Pose::Punch},
        {"Impact", Pose::Hit},
        {"KO", Pose::KnockOut},
        {"Victory", Pose::Victory},
    };
    return poses;
}

// The name is the bare controller name; the folder is added here. Controller and pose table are
// both set, so the caller only has to place figures under `go`.
Animator* AddAnimator(GameObject* go, const std::string& controller) {
    auto* a = go->AddComponent<Animator>();
    a->runtimeAnimatorController = Animator::LoadController("Animator/" + controller);
    // Poses every figure below from the animator's state (headless, when something reads them).
    go->AddComponent<PrimitiveRig>()->poses = &StandInPoses();
    return a;
}

FigureStyle SkinStyle(bool isMan, const SkinRow& skin, int status) {
    // The status is clamped, so −1 gives look 0 and 9 gives the last one. The look table must not
    // be empty, or the clamp has no valid range.
    const CharacterTable& t = Tables().characters;
    const auto& looks = isMan ? t.manLooks : t.girlLooks;
    const LookRow& base =
        looks[static_cast<size_t>(std::clamp(status, 0, static_cast<int>(looks.size()) - 1))];
    FigureStyle style = PlainStyle(skin.skin, skin.hair, base, !isMan);
    // A skin without an outfit wears the table look unchanged, and its accessory fields are not
    // read.
    if (!skin.hasOutfit) return style;
    const LookRow& o = skin.outfit;
    // Share of the status look in the mix: 0 keeps the outfit's colours, 1 replaces them, 0.25
    // keeps three quarters of the outfit.
    const float mix = base.outfitMix;
    style.look.top = Color::Lerp(o.top, base.top, mix);
    style.look.bottom = Color::Lerp(o.bottom, base.bottom, mix);
    style.look.shoes = Color::Lerp(o.shoes, base.shoes, mix);
    // The accent is not blended: any share above 0 switches it fully to the status look's.
    style.look.accent = mix > 0 ? base.accent : o.accent;
    style.hat = base.extra == "crown" ? "" : skin.hat;
    // Clears the extra in this style's own copy, so the cap is still there for other skins.
    if (!skin.hat.empty() && base.extra == "cap") style.look.extra.clear();
    style.glasses = skin.glasses;
    style.prop = skin.prop;
    style.gear = skin.gear;
    return style;
}

GameObject* BuildSkinPortrait(Transform* parent, const char* name, bool isMan, int skinId, Vector2 min,
                              Vector2 max) {
    const CharacterTable& t = Tables().characters;
    const auto& skins = isMan ? t.manSkins : t.girlSkins;
    // Searched by id, because a skin's id need not be its place in the table.
    auto row = std::find_if(skins.begin(), skins.end(), [&](const SkinRow& s) { return s.id == skinId; });
    if (row == skins.end()) return nullptr;
    const FigureStyle s = SkinStyle(isMan, *row, 2);
    RectTransform* box = UiNode(parent, name, min, max);
    Transform* p = box->transform;
    // The shapes overlap, so the order of the calls below is the order of the layers: long hair
    // before the body, the hair before the face that covers its lower part, the eyes after the
    // face.
    auto shape = [p](const char* part, Vector2 a, Vector2 b, Color color, Image::Shape form) {
        Image* img = UiImage(p, part, a, b, color);
        img->shape = form;
        // A tap on the portrait should reach the tile beneath it.
        img->raycastTarget = false;
    };
    const AccessoryColours colours{s.gear, s.look.accent};
    // The prop is offered twice, here with true ahead of the body and at the end with false, so
    // that it can have a part behind the figure and one in front.
    AddAccessoryPicture(p, s.prop, colours, true);
    if (s.female) shape("HairLong", {0.29f, 0.36f}, {0.71f, 0.74f}, s.hair, Image::Shape::RoundedRect);
    shape("Body", {0.2f, 0}, {0.8f, 0.4f}, s.look.top, Image::Shape::RoundedRect);
    if (!s.female) shape("Tie", {0.46f, 0.12f}, {0.54f, 0.4f}, s.look.accent, Image::Shape::Rect);
    shape("Hair", {0.29f, 0.58f}, {0.71f, 0.88f}, s.hair, Image::Shape::Ellipse);
    shape("Face", {0.32f, 0.4f}, {0.68f, 0.82f}, s.skin, Image::Shape::Ellipse);
    shape("EyeL", {0.4f, 0.6f}, {0.45f, 0.66f}, Color::black(), Image::Shape::Ellipse);
    shape("EyeR", {0.55f, 0.6f}, {0.6f, 0.66f}, Color::black(), Image::Shape::Ellipse);
    for (const std::string* kind : {&s.hat, &s.glasses, &s.prop})
        AddAccessoryPicture(p, *kind, colours, false);
    return box->gameObject;
}

GameObject* BuildSkinModel(bool isMan, const SkinRow& skin) {
    const CharacterTable& t = Tables().characters;
    GameObject* root = Node(nullptr, fmt::format("{}_Skin{}", isMan ? "BaseMan" : "BaseGirl", skin.id));
    // One animator on the root serves all the looks, so changing the look does not restart the
    // clip.
    AddAnimator(root, isMan ? "MaleLv1" : "FemaleLv1");
    root->AddComponent<RunSound>();  // footsteps of the run clip
    auto* list = root->AddComponent<ListModel>();
    const auto& looks = isMan ? t.manLooks : t.girlLooks;
    for (int i = 0; i < static_cast<int>(looks.size()); ++i) {
        // Looks are added in status order, since the place in listModel is the status. Each has
        // its own bones, and hidden looks keep theirs.
        GameObject* look =
            BuildFigure(root->transform(), fmt::format("Look{}", i), SkinStyle(isMan, skin, i), true);
        look->SetActive(i == 0);
        list->listModel.push_back(look->transform());
    }
    // After the loop, so that the meshes of all looks are included; MakeBone has set the layer for
    // the bones alone.
    SetLayerDeep(root, Layers::Ragdoll);
    return root;
}

}  // namespace Content
