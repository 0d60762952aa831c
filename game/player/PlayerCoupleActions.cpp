// The ten couple actions of the finish chooser. Each places the partner, walks the runner along a
// path of the finish block and ends with a turn and a pose.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenFactories.h"
#include "game/GameManager.h"
#include "game/finish/SuperFinish.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInternal.h"

using namespace player_detail;

namespace {

// Runs the couple scene picked by number. ActionChooseOpt2 checks the number and starts
// ChooseOpt2Routine, whose three switches are keyed on it and share its timing: opening poses,
// choice of a SuperFinish path, closing turn. isMan selects variants with their own positions,
// paths and clips. Except in action 1, WinGame is called before the walk, so the rest of the
// routine runs after the win has been requested.
struct Pose {
    Vector3 pos;
    Vector3 euler{};
    bool hasEuler = false;
    Pose(Vector3 p) : pos(p) {}
    Pose(Vector3 p, Vector3 e, bool withEuler) : pos(p), euler(e), hasEuler(withEuler) {}
};

// Without Euler angles the partner keeps its rotation, as in actions 4 and 5.
void Place(Animator* partner, Pose p) {
    if (!partner) return;
    partner->transform->SetLocalPosition(p.pos);
    if (p.hasEuler) partner->transform->SetLocalEulerAngles(p.euler);
}

void Win() {
    if (GameManager* gm = GameManager::Instance()) gm->WinGame(6.5f);
}

// Callers pass the runner's own position as the fallback, so with an empty path the move goes
// nowhere.
Vector3 FirstPoint(const std::vector<Vector3>& pts, Vector3 fallback) {
    return pts.empty() ? fallback : pts[0];
}

}  // namespace

void PlayerController::ActionChooseOpt2(int numChosen) {
    // The switches in the routine have no default, so the range is enforced here; a wrong number
    // is logged and starts nothing.
    if (numChosen < 1 || numChosen > 10) {
        Debug::LogError(fmt::format("PlayerController: no couple action {}", numChosen));
        return;
    }
    StartCoroutine(ChooseOpt2Routine(numChosen));
}

Routine PlayerController::ChooseOpt2Routine(int n) {
    // Without a LoadMap or SuperFinish, partner is null and the paths are empty: the runner stays
    // in place, but the waits, the turn and Win still happen.
    LoadMap* lm = LoadMap::Instance();
    SuperFinish* f = lm ? lm->m_SuperFinish : nullptr;
    Animator* partner = f ? f->m_AnimCharOpt2 : nullptr;
    // Copied once, so that a change of isMan during the waits cannot mix the two variants.
    bool man = isMan;
    auto path = [&](int k) { return f ? f->GetPathChooseOpt(k) : std::vector<Vector3>{}; };

    // First.
    if (n != 3 && n != 9 && n != 10 && cam) cam->SetParent(transform->parent(), true);
    switch (n) {
        case 1:
            Place(partner, Pose({0, 0, 0}));
            break;
        case 2:
            Win();
            Play(partner, "HipHop");
            Play(m_Animtor, "HipHop");
            Place(partner, Pose({-0.281f, 0, 0.593f}, {0, 90, 0}, true));
            break;
        case 3:
            Play(partner, "SofaKiss");
            Place(partner, man ? Pose({-2.56f, 0.124f, 0.349f}, {0, 90, 0}, true)
                               : Pose({-2.382f, 0.174f, 0.385f}, {0, 101.3f, -2.521f}, true));
            Win();
            break;
        case 4:
            Win();
            Play(partner, "PushUp");
            Play(m_Animtor, "PushUp");
            Place(partner, Pose({-0.281f, 0, 0.7161384f}));
            break;
        case 5:
            Win();
            Play(partner, "Jump");
            Play(m_Animtor, "Jump");
            Place(partner, Pose({-0.281f, 0, 0.593f}));
            break;
        case 6:
            Win();
            Play(partner, "Massage");
            Play(m_Animtor, "Massage");
            // When man is false the partner is not placed here; it glides to its spot during the
            // closing turn.
            if (man) Place(partner, Pose({0.38f, 0.0320015f, 0.6169971f}));
            break;
        case 7:
            Win();
            // The partner's own DownKiss waits until the runner has reached the first path point.
            Play(m_Animtor, "DownKiss");
            Place(partner, man ? Pose({0.416f, -0.2479973f, 0.6169971f})
                               : Pose({-0.48f, 0.03200148f, 0.5869983f}, {0, 90, 0}, true));
            break;
        case 8:
            Win();
            Play(partner, "FrontHug");
            Play(m_Animtor, "FrontHug");
            if (!man) Place(partner, Pose({1.94f, -0.2879982f, 0.6969989f}, {0, -90, 0}, true));
            break;
        case 9:
            Play(partner, "SofaKiss2");
            Place(partner, man ? Pose({-2.59f, 0.242f, 0.227f}, {0, 90, 0}, true)
                               : Pose({-1.79f, -0.338f, -0.133f}, {0, -90, 0}, true));
            Win();
            break;
        case 10:
            Play(partner, man ? "Sofa3O" : "SofaKiss2");
            Place(partner, man ? Pose({-2.64f, 0.252f, 0.047f}, {0, 90, 0}, true)
                               : Pose({-1.79f, -0.338f, -0.133f}, {0, -90, 0}, true));
            Win();
            break;
    }
    SetTrigger(m_Animtor, "MoveOption");

    // Walk: either the whole path in 2 s, or to its first point in 0.5 s and then the path in 1 s.
    int k = 0;
    bool twoStage = false;
    // The path can depend on man: action 9 uses 7 or 1, and path 1 also serves actions 3 and 10.
    switch (n) {
        case 1:
            k = man ? 0 : 2;
            break;
        case 2:
        case 4:
        case 5:
            k = 3;
            twoStage = true;
            break;
        case 3:
        case 10:
            k = 1;
            break;
        case 6:
            k = 4;
            twoStage = true;
            break;
        case 7:
            k = 5;
            twoStage = true;
            break;
        case 8:
            k = man ? 6 : 5;
            twoStage = true;
            break;
        case 9:
            k = man ? 7 : 1;
            break;
    }
    std::vector<Vector3> pts = path(k);
    // The tween callbacks may run after the runner is destroyed or this routine has ended, so they
    // hold a Handle and their own copy of the points instead of a raw pointer or a reference.
    Handle<PlayerController> self(this);
    auto walk = [self, pts](float duration) {
        if (!self || pts.empty()) return;
        DOPath(self->transform, pts, duration).SetEase(Ease::Linear).OnWaypointChange([self, pts](int i) {
            // The turn is constrained to Y, so the runner does not tilt toward a point at another
            // height.
            if (self && i < static_cast<int>(pts.size()))
                DOLookAt(self->transform, pts[i], 0.5f, AxisConstraint::Y);
        });
    };
    if (twoStage) {
        DOMove(transform, FirstPoint(pts, transform->position()), 0.5f);
        // The waits match the tween times, so the step to the first point is over before the path
        // tween takes control of the position.
        co_await WaitForSeconds{0.5f};
        if (n == 7) Play(partner, "DownKiss");
        walk(1);
        co_await WaitForSeconds{1};
    } else {
        walk(2);
        co_await WaitForSeconds{2};
    }

    // End.
    float heading = HeadingAngle();
    // The targets are absolute yaws built on the heading: with a heading of 90, turn(90) ends at
    // 180 and turn(-90) at 0.
    auto turn = [&](float offset) { DORotate(transform, {0, heading + offset, 0}, 0.5f); };
    switch (n) {
        case 1:
            turn(-90);
            // The pose waits for the half-second turn, so it starts with the runner already facing
            // the right way.
            co_await WaitForSeconds{0.5f};
            Win();
            Play(partner, "BedKiss");
            Play(m_Animtor, "BedKiss");
            break;
        case 2:
            turn(90);
            break;
        case 3:
            turn(57.415f);
            co_await WaitForSeconds{0.5f};
            Play(m_Animtor, "SofaKiss");
            break;
        case 4:
            turn(0);
            break;
        case 5:
            turn(180);
            break;
        case 6:
            if (!man && partner) DOLocalMove(partner->transform, {0.64f, -0.2779961f, -0.7829968f}, 0.5f);
            turn(180);
            break;
        case 7:
            turn(man ? -90 : 90);
            co_await WaitForSeconds{0.5f};
            if (!man) Place(partner, Pose({-0.8199999f, -0.2479973f, 0.5869983f}));
            break;
        case 8:
            turn(90);
            break;
        case 9:
            // Actions 9 and 10 did not re-parent the rig at the start, so these local targets are
            // relative to the parent it already had. The old tweens are killed first, or two would
            // drive the same transform.
            if (cam) {
                tweenMovecamParent.Kill();
                tweenRotcamParent.Kill();
                tweenMovecamParent = DOLocalMove(cam,
                                                 man ? Vector3{-0.128006f, -1.119999f, -0.9499997f}
                                                     : Vector3{0.08000196f, -1.540001f, 1.147f},
                                                 0.5f);
                tweenRotcamParent = DOLocalRotate(
                    cam, man ? Vector3{2.393f, 314.301f, 0.112f} : Vector3{2.393f, 138.355f, 0.112f}, 0.5f);
            }
            if (!man) Play(m_Animtor, "SofaKiss2");
            turn(man ? 90 : -90);
            co_await WaitForSeconds{0.5f};
            // When man is false the runner jumps to the first point of path 10 once turned, having
            // started the pose with the turn; otherwise the pose starts only now.
            if (!man) {
                std::vector<Vector3> p10 = path(10);
                if (!p10.empty()) transform->SetPosition(p10[0]);
            } else {
                Play(m_Animtor, "SofaKiss2");
            }
            Play(partner, "SofaKiss2O");
            break;
        case 10:
            if (cam) {
                tweenMovecamParent.Kill();
                tweenRotcamParent.Kill();
                tweenMovecamParent = DOLocalMove(cam, {0.08000196f, -1.540001f, 1.147f}, 0.5f);
                tweenRotcamParent = DOLocalRotate(cam, {2.393f, 138.355f, 0.112f}, 0.5f);
            }
            // The roles swap with man. If true, the partner has played Sofa3O since the opening
            // and the runner joins after the turn; if false, the runner starts it now and the
            // partner changes over from SofaKiss2 after the turn.
            if (!man) Play(m_Animtor, "Sofa3O");
            turn(man ? 0 : -90);
            co_await WaitForSeconds{0.5f};
            if (man) {
                Play(m_Animtor, "Sofa3O");
                // Nothing waits for this glide: the routine ends while it is still running.
                DOMove(transform, FirstPoint(path(8), transform->position()), 0.5f);
            } else {
                std::vector<Vector3> p9 = path(9);
                if (!p9.empty()) transform->SetPosition(p9[0]);
                Play(partner, "Sofa3O");
                if (partner) DOLocalMove(partner->transform, {-2, -0.2279968f, 0.6370014f}, 0.5f);
            }
            break;
    }
}
