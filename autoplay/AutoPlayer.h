#pragma once
// The built-in player (--autoplay): plays a level as a decent human would. It taps to start,
// looks ahead along the road at what the level builder spawned, and holds to fly over what hurts
// (boxes, traps, gaps, dear gates, temptations, blades and crushers it cannot time) and up to
// what pays when the prize is worth the notes; it lets go as soon as the fall clears, to save
// notes. Between fresh plans it follows the last one while the runner runs or falls as foretold and
// nothing new comes into view; a press, a flight and a release are decided afresh every step. At
// the finish it stops the bonus bar and picks a couple action; between levels it goes
// on to the next one (a lost level starts again). It draws its small human margins from a stream
// of its own seed with the engine's generator and ranges (the standard library's distributions
// differ between libraries), so a run is the same for the same seed everywhere.
// In troll mode it reads the tells of armed tricks as a player who has learnt them does: a wall
// will stand where the stripes or the gantry are, a jackpot sign or a live button must be flown
// over, a red-hubbed spinner will sweep its whole reach too fast to time, a temptation will run
// to the end of her trail. In a fight it taps at a human pace.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

class Collider;
class PlayerController;
class Transform;
class TrollItem;

class AutoPlayer : public Component {
public:
    enum class Skill { Novice, Decent };
    uint64_t seed = 1;
    // Novice: a first-time player who acts a fifth of a second late and misjudges some holds (cut
    // short or held too long); its draws come from a stream of their own, so Decent plays as ever.
    Skill skill = Skill::Decent;
    // Steps a plan to run on may be followed at most before it is made again (1: every step).
    int replanEvery = 10;

    void Start() override;
    void FixedUpdate() override;
    // Menu taps run here: the tutorial overlay stops game time.
    void Update() override;

    bool holding() const { return m_Holding; }
    int presses() const { return m_Presses; }
    // Fresh plans made (between them the last plan is followed).
    int plans() const { return m_Plans; }
    // Why the last hold began: "hazard", "reward" or empty.
    const char* lastReason() const { return m_Reason; }
    int fightTaps() const { return m_FightTaps; }
    // The plot it chose on the last board (-1 before one).
    int boardPlot() const { return m_PlotId; }

private:
    enum class Kind { Support, Hazard, Cost, Reward, Jump, Horizon, Spinner, Crusher };
    struct Feature {
        Handle<Collider> collider;
        Kind kind = Kind::Hazard;
        int value = 0;  // money at stake (a cost as a positive number)
        bool dynamic = false;
        bool deadly = false;  // kills even a boosted runner
        Vector3 min, max;     // world box; measured once for what does not move
        bool measured = false;
        Vector3 at;  // where its object stands, for what does not move
        bool placed = false;
        uint64_t stamp = 0;  // its transform's change stamp when measured
        bool news = false;   // a mover seen to flip or change pace since the last plan
        float lead = 0;      // this feature's human margin, units
        // Spinner: the rotating pivot, blade half length, last angle seen and its angular speed.
        Handle<Transform> pivot;
        float reach = 0;
        float lastAngle = 0;
        float omega = 0;
        bool haveAngle = false;
        Vector3 pivotAt;  // where the pivot stands, to tell a blade far off
        bool pivotPlaced = false;
        // Crusher: the moving block, its offset down from its top position, the last flip seen.
        Handle<Transform> mover;
        float upY = 0;
        bool lastMove = false;
        double flipTime = -1;
        bool flipDown = false;
        // A trick's future obstacle, read from its tell: no collider of its own, valid until the
        // trick fires.
        Handle<TrollItem> troll;
        bool predicted = false;
        bool solidDisc = false;  // a spinner too fast to time
    };
    // A feature seen from the runner: along the heading, vertical span, at this step.
    struct View {
        const Feature* f;
        float a0, a1;
        float y0, y1;
    };

    void Rescan();
    // What an armed trick will put on the road, and how its own colliders are to be read.
    void ReadTell(TrollItem* troll, Collider* c, Feature& f);
    void Fight();
    // On a building board: to the cheapest plot it can pay, pays, then done.
    void Board();
    // The runner's position, if there is one, spares the blades far off.
    void Track(double now, const Vector3* runner);
    void Plan();
    // The decision of a fresh plan: hold or not, and why.
    bool Decide(const PlayerController& p, int notes, const char*& reason);
    // Whether the last plan to run on still fits the runner and what lies ahead.
    bool LastPlanStands(const PlayerController& p, int notes) const;
    bool StillThere(const Feature& f) const;
    void BuildViews(Vector3 pos, Vector3 fwd, float horizon);
    // Feet height along the road with the hold released now (ground where there is road).
    void Ballistic(float along, float y, float vy, float speed, std::vector<float>& out) const;
    bool Hits(const View& v, float along, float feet, float time) const;
    // The steps of a path of `steps` steps of `step` units that may hit `v` (Hits() is false outside).
    void StepsAlong(const View& v, float step, int steps, int& first, int& last) const;
    float SpinnerTop(const View& v) const;
    float CrusherOffset(const Feature& f, double time) const;
    void Press();
    void Release();
    // Between the plan and the finger: the novice's late and misjudged presses.
    bool NoviceHold(bool hold);
    void MenuTaps();

    RandomStream m_Rng;  // its own: the player's draws must not shift the game's
    RandomStream m_NoviceRng;
    std::vector<char> m_Late;  // the novice's decisions on their way to the finger
    size_t m_LateAt = 0;
    int m_Misjudge = 0;  // steps left of a misjudged hold held on
    int m_LetGo = 0;     // then steps left of letting go whatever comes
    std::vector<Feature> m_Features;
    std::vector<size_t> m_Movers;  // the crushers and spinners among them
    std::vector<View> m_Views;
    std::vector<const Feature*> m_Watch;  // near pieces that move unforetold, looked at between plans
    float m_EntryIn = 0;  // units the runner covers before a piece out of view may come into it
    // The last plan, followed until it no longer fits.
    struct LastPlan {
        bool valid = false;
        bool hold = false;
        bool holding = false;  // the finger when it was made
        const char* reason = "";
        Vector3 pos, fwd;
        float speed = 0;
        float vy = 0;
        int notes = 0;
        bool notDead = false;
        int age = 0;   // steps since it was made
        int keep = 0;  // steps it may stand
    };
    LastPlan m_Last;
    int m_Plans = 0;
    std::vector<float> m_Path;
    int m_BuildSeen = -1;
    size_t m_ObjectsSeen = 0;
    bool m_Holding = false;
    int m_Presses = 0;
    int m_HeldSteps = 0;
    const char* m_Reason = "";
    float m_StartWait = 0;
    float m_MenuWait = 0;
    bool m_MenuBusy = false;
    float m_Horizon = 0;
    Vector3 m_Fwd{0, 0, 1};
    Vector3 m_Right{1, 0, 0};
    Vector3 m_Pos;
    float m_TapWait = 0;
    int m_FightTaps = 0;
    Handle<Component> m_Plot;  // the plot it walks to
    int m_PlotStage = -1;
    int m_PlotId = -1;
    float m_BoardTime = 0;
    float m_DoneWait = -1;
};
