#pragma once
// Poses a character built from primitive parts (hips, torso, head, two arms, two legs) from its
// Animator: at every LateUpdate the current state of the animator, blended with the state it is
// cross-fading to, gives a pose through the rig's pose table, and the state's normalized time
// moves the pose through its cycle. While the animator is disabled (a ragdoll) the parts are left
// to physics.
//
// A pose is a function of what LateUpdate reads (states, pose times, the fade), so the rig notes
// only that and puts the pose on when it matters: in a window when it changed (or a shown figure
// lacks it), headless when something reads the parts (Presentation::CatchUp, the joint getters,
// an animator being switched off before physics moves the bones). Either way the parts end where
// posing every frame would have left them. A shown figure whose bones carry rigid bodies is posed
// every frame all the same: the bodies' speeds, which physics derives from their moves, are part of
// the run's state.
//
// The rig guesses nothing from names: whoever builds a character hands over the pose of each
// animator state (`poses`) and marks each figure's bones by role (a RigFigure on the figure).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Animator;
class AnimatorController;
class GameObject;
class Rigidbody;

// Colours and props of one look of a character (status looks and shop skins differ in these).
struct RigLook {
    enum class Hat { None, Cap, Beanie, TopHat, Crown };
    Color skin{0.96f, 0.78f, 0.64f, 1};
    Color hair{0.25f, 0.16f, 0.1f, 1};
    Color shirt{0.3f, 0.5f, 0.85f, 1};
    Color pants{0.2f, 0.22f, 0.3f, 1};
    Color shoes{0.15f, 0.12f, 0.1f, 1};
    Color accent{0.85f, 0.1f, 0.15f, 1};  // tie, hat band, cap
    Hat hat = Hat::None;
    bool longHair = false;
    bool skirt = false;
    bool tie = false;
    bool glasses = false;
    bool goldChain = false;
    bool patches = false;  // a worn, patched outfit
};

// The bones of one figure by role; any may be null (that part stays still).
struct RigBones {
    Transform* hips = nullptr;  // the body pivot, at the hips or at the feet
    Transform* head = nullptr;
    Transform* armL = nullptr;
    Transform* armR = nullptr;
    Transform* legL = nullptr;
    Transform* legR = nullptr;
};

// Marks a figure for the PrimitiveRig above it; the figure's builder fills the bones.
class RigFigure : public Component {
public:
    RigBones bones;
};

class PrimitiveRig : public Component {
public:
    enum class Pose {
        Idle,
        Texting,
        Walk,
        SadWalk,
        Run,
        Fly,
        Fall,
        Sit,
        Happy,
        Angry,
        Propose,
        Kiss,
        Dance,
        Punch,
        Hit,
        KnockOut,
        Victory,
        Guard,
        Refuse,
        Clap,
        // Not a pose: a layer in such a state (an "Empty" overlay) shows the layer below it.
        Through
    };

    // Degrees unless noted. Limbs hang down at 0; a positive swing moves a limb forward (+z), a
    // positive raise lifts an arm out to its side. A positive body pitch leans forward.
    struct Joints {
        float bodyHeight = 0;  // hips above their rest height, units
        float bodyPitch = 0, bodyYaw = 0, bodyRoll = 0;
        float headPitch = 0, headYaw = 0, headRoll = 0;  // positive pitch looks down
        float armSwingL = 0, armSwingR = 0;
        float armRaiseL = 0, armRaiseR = 0;
        float legSwingL = 0, legSwingR = 0;
    };

    // The pose of each animator state, by state name; a state it does not list, or a rig without
    // a table, stands idle. The topmost layer of weight 0.5 or more decides, unless its state is
    // Through (an empty overlay): then the next such layer below does.
    using PoseTable = std::unordered_map<std::string, Pose>;
    const PoseTable* poses = nullptr;

    // The animator read; this object's, else the nearest one above it.
    Handle<Animator> animator;

    // Adds a figure. The body pivot may sit at the hips or at the feet (the body then turns around
    // the hip joint, the height of the legs' pivot). At Awake, with no figure added, every
    // RigFigure below this object becomes a figure (a character with several looks poses them all;
    // inactive ones are skipped).
    void AddFigure(const RigBones& bones);
    int figureCount() const { return static_cast<int>(m_figures.size()); }

    // Builds the standard figure (1.8 units tall, feet at the origin, facing +z) under `root` and
    // adds the rig there. Parts carry MeshRenderers; `scale` scales the whole figure.
    static PrimitiveRig* Build(GameObject* root, const RigLook& look, float scale = 1.0f);

    // "<controller path>:<state>" (as "Animator/FightStuff:Finish") wins over "<state>", for a
    // state name two controllers of one figure use for different moves.
    Pose PoseFor(const std::string& stateName, const std::string& controller = {}) const;
    static const char* PoseName(Pose pose);
    // `t` is the pose time: 0..1 through a cycle (loops) or through the motion (one-shots).
    static Joints Evaluate(Pose pose, float t);
    static Joints Blend(const Joints& a, const Joints& b, float k);

    // The pose of the last LateUpdate (put on first if it is still owed).
    Pose currentPose() {
        CatchUp();
        return m_pose;
    }
    const Joints& currentJoints() {
        CatchUp();
        return m_joints;
    }

    PrimitiveRig();
    ~PrimitiveRig() override;
    void Awake() override;
    void LateUpdate() override;
    // Puts the joints on every active figure at once, whatever the animator says; the next pose
    // owed replaces them.
    void Apply(const Joints& joints);
    void OnDisable() override;
    // Puts the pose of the last LateUpdate on the figures that lack it (not while the animator is
    // off: the moment it is switched off, the bones take the pose they had).
    void CatchUp();
    // Every rig at once (registered with Presentation::CatchUp).
    static void CatchUpAll();

private:
    struct Part {
        Handle<Transform> t;
        Quaternion rest;
    };
    struct Figure {
        Handle<Transform> hips;
        Vector3 hipsRest;
        Quaternion hipsRestRotation;
        float centre = 0;  // height of the hip joint above the pivot
        Part head, armL, armR, legL, legR;
        // Whether the trunk (hips, head) and the limbs wear m_joints, and their parts' stamps
        // then: a part moved since by anyone else (physics, a reset) is posed again.
        bool posed[2] = {false, false};
        uint64_t stamps[2] = {0, 0};
        // Bodies on the figure's bones: physics reads them every step.
        std::vector<Handle<Rigidbody>> bodies;
    };
    // What one layer shows: its state's pose at a point of its cycle, fading into another.
    struct LayerInput {
        Pose pose = Pose::Idle;
        float time = 0;
        bool fading = false;
        Pose next = Pose::Idle;
        float nextTime = 0;
        float fade = 0;
        bool operator==(const LayerInput& o) const;
    };
    // The layer that decides, then (while one of its poses is Through) each layer below it that
    // shows through; the pose is a function of these alone.
    using PoseInput = std::vector<LayerInput>;

    static void PoseOwedTo(Animator* anim);
    void PoseOwed();
    Pose PoseOf(int layer, int state, const std::string& name);
    void ReadInput(PoseInput& out);
    // The joints m_posedInput[i] shows, and its pose.
    Joints InputJoints(size_t i, Pose& shown) const;
    enum Groups { kTrunk = 1, kLimbs = 2, kWhole = 3 };
    // Puts m_input on those parts (Groups) of every shown figure that do not wear it.
    void PoseFigures(int groups);
    static void ApplyTo(Figure& f, const Joints& j, int groups);
    static uint64_t Stamps(const Figure& f, int group);
    bool ShowsBodies() const;

    std::vector<Figure> m_figures;
    Pose m_pose = Pose::Idle;
    Joints m_joints;
    float m_ownClock = 0;
    PoseInput m_input;           // as the last LateUpdate read it
    PoseInput m_posedInput;      // what m_joints were made from
    bool m_haveInput = false;    // m_input has been read
    bool m_lateUpdated = false;  // a LateUpdate has run
    bool m_posedValid = false;   // m_joints come from m_posedInput
    // Poses by [layer][state] of the controller they were looked up for.
    std::vector<std::vector<Pose>> m_poseOf;
    std::shared_ptr<const AnimatorController> m_cachedFor;
    const PoseTable* m_cachedPoses = nullptr;
};
