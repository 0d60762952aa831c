#pragma once
// People built from primitives: feet at the origin, facing +z, about 1.75 tall. Limbs hang from
// pivots at the shoulders and hips so a pose can swing them; the figure names its bones to the rig
// (a RigFigure).
#include <string>
#include <vector>

#include "content/Tables.h"
#include "engine/anim/PrimitiveRig.h"

class Animator;
class GameObject;
class Rigidbody;
class Transform;

namespace Content {

struct FigureStyle {
    Color skin{0.95f, 0.79f, 0.65f, 1};
    Color hair{0.23f, 0.16f, 0.1f, 1};
    LookRow look;
    bool female = false;
    // A shop skin's accessories (content/Accessories; "" none) in its gear colour.
    std::string hat, glasses, prop;
    Color gear{0.8f, 0.2f, 0.2f, 1};
};

// A style without accessories.
inline FigureStyle PlainStyle(Color skin, Color hair, const LookRow& look, bool female) {
    FigureStyle s;
    s.skin = skin;
    s.hair = hair;
    s.look = look;
    s.female = female;
    return s;
}

// With ragdoll: three bones (Hips, Chest, Head) carry kinematic rigid bodies and colliders on
// the ragdoll layer (the runner puts them back in place when it stands up again).
GameObject* BuildFigure(Transform* parent, const std::string& name, const FigureStyle& style, bool ragdoll);
// A figure of a few parts (body, legs, head, hair) for the many people who only stand by.
GameObject* BuildSimpleFigure(Transform* parent, const std::string& name, const FigureStyle& style);

// The stand-in pose of every animator state the characters' controllers name (states of the
// cloud overlay are not poses). A new state needs its line here, or it stands idle.
const PrimitiveRig::PoseTable& StandInPoses();

// An Animator on `go` playing the controller at "Animator/<controller>", with a PrimitiveRig that
// poses the figures below it (marked by BuildFigure) from the table above.
Animator* AddAnimator(GameObject* go, const std::string& controller);

// The skin model "BaseMan_Skin<id>" / "BaseGirl_Skin<id>": an Animator, a ListModel with the five
// status looks (look 0 shown), ragdoll bones in every look. A skin with its own outfit wears it in
// every look, worn down for the poor ones and dressed up for the rich ones, with its accessories (a
// crown replaces its hat, its hat the poor look's cap).
GameObject* BuildSkinModel(bool isMan, const SkinRow& skin);
// Look `status` (0..4) of that skin.
FigureStyle SkinStyle(bool isMan, const SkinRow& skin, int status);

// A flat picture of skin `skinId` (its decent look) for a shop tile, filling the box of its
// anchors under an interface parent; null when the table has no such skin.
GameObject* BuildSkinPortrait(Transform* parent, const char* name, bool isMan, int skinId, Vector2 min,
                              Vector2 max);

}  // namespace Content
