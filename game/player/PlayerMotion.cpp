// The runner's motion: physics step, hold control, turns, throws, slides, revive, free walking.
#include <cmath>

#include "data/GameRes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/TextMesh.h"
#include "engine/gui/Image.h"
#include "engine/log/Debug.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenFactories.h"
#include "game/GameManager.h"
#include "game/Tags.h"
#include "game/level/LoadMap.h"
#include "game/player/ListModel.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInternal.h"
#include "game/track/TrackItems.h"
#include "ui/menu/UIController.h"
#include "ui/results/AddMoney.h"
#include "ui/settings/AudioManager.h"

namespace {
// Awake stores the instance here and OnDestroy clears it, so the pointer from Instance() has to be
// tested before use.
Handle<PlayerController> s_instance;

// Road headings are axis-aligned; snapping keeps sin/cos noise out of positions and truncations.
float Snap(float v) {
    // The cosine of 90 degrees comes out as a tiny nonzero number and is made exactly 0. A
    // component just under 1, such as 0.9999999, is made exactly 1, because the int casts on
    // m_Forward elsewhere would cut it down to 0 and lose the heading.
    if (std::fabs(v) < 1e-4f) return 0;
    if (std::fabs(v - 1) < 1e-4f) return 1;
    if (std::fabs(v + 1) < 1e-4f) return -1;
    return v;
}
}  // namespace

PlayerController* PlayerController::Instance() {
    return s_instance.get();
}

void PlayerController::Awake() {
    s_instance = this;
    if (m_CamMain) {
        posCamOrigin = m_CamMain->transform->localPosition();
        rotCamOrigin = m_CamMain->transform->localEulerAngles();
    }
    // LoadSkin writes slots 0 to 9 by index without a size check, so the vector must have its full
    // length before a skin is loaded.
    if (m_ListModel.size() < 14) m_ListModel.resize(14, nullptr);
}

void PlayerController::OnDestroy() {
    // Only the registered runner clears the handle. If a newer runner has already taken it over in
    // Awake, destroying the older one leaves it alone.
    if (s_instance.get() == this) s_instance = Handle<PlayerController>();
}

// Turns the axis-aligned m_Forward back into degrees: +z gives 0, +x gives 90, -x gives -90, and
// -z gives 90 * (-1 - 1) = -180.
float PlayerController::HeadingAngle() const {
    float h = 90 * m_Forward.x;
    if (static_cast<int>(m_Forward.z) != 0) h += 90 * (m_Forward.z - 1);
    return h;
}

// While running, each step settles m_Grounded first, then makes at most one directional move, and
// applies gravity last. The move and StepGravity both read the fresh m_Grounded. When m_IsRun is
// false the flag keeps its last value.
void PlayerController::FixedUpdate() {
    float dt = Time::deltaTime();
    if (m_IsRun) {
        m_Grounded = false;
        // Standing on the road since the last move answers the check at the feet without a query.
        Collider* under = m_Control ? m_Control->standingOn() : nullptr;
        // The mask holds one bit per layer, so layer 3 is tested against 1 << 3 = 8. The & 31
        // keeps the shift inside the width of an int.
        if (m_GroundCheck && under && (m_WhatIsGround.value & (1 << (under->layer() & 31)))) {
            m_Grounded = true;
        } else if (m_GroundCheck) {
            for (Collider* c :
                 Physics::OverlapSphere(m_GroundCheck->position(), k_GroundedRadius, m_WhatIsGround)) {
                // The runner's own capsule and ragdoll bones are not ground.
                if (c->transform == transform || c->transform->IsChildOf(transform)) continue;
                m_Grounded = true;
                break;
            }
        }
        if (m_Grounded) m_CountJump = 0;
        // A held jump is paid for with banknotes. Once the stack is empty the hold ends by itself;
        // that step makes no directional move, and StepGravity starts the fall because m_IsJump is
        // already false.
        if (m_IsJump) {
            if (m_ListMoney.empty()) {
                m_IsJump = false;
            } else {
                // The step counter starts at 0, so with the interval of 4 set in Init, notes are
                // handled on steps 0, 4, 8 and so on. The counter is raised only after both tests,
                // so they see the same number.
                if (std::fmod(m_CountSpawnMoneyJump, m_CountDisableMoney) == 0) DisableMoney();
                MoveCharacter(m_VectorJump);
                // Gravity is skipped during the hold, so this gives the fall after release a fixed
                // starting speed instead of one left from before.
                m_Velocity.y = -2;
                if (std::fmod(m_CountSpawnMoneyJump, m_CountGenMoneyJump) == 0) GenMoneyJump();
                m_CountSpawnMoneyJump += 1;
            }
        } else if (!m_Grounded && m_IsBox) {
            MoveCharacter(m_Back);
        } else {
            MoveCharacter(m_Forward);
        }
    } else if (m_IsFinish && m_Control && m_Control->isGrounded) {
        // The slow walk after the finish: at Init's speed of 5 it covers 2 units a second, and
        // only while the controller itself reports ground.
        m_Control->Move(m_Forward * (0.4f * m_SpeedMovement * dt));
    }
    StepGravity(dt);
}

void PlayerController::StepGravity(float dt) {
    // Only a downward speed is reset. An upward speed just set by a jump or a knock survives even
    // though the runner still counts as grounded. The small -2 keeps pressing the controller onto
    // the road, so it follows slopes and steps down.
    if (m_Grounded && m_Velocity.y < 0) m_Velocity.y = -2;
    // During a hold the climb comes from the y part of m_VectorJump, and during a slide from the
    // path tween. Gravity would pull against both.
    if (m_IsJump) return;
    // The fall is 1.25 times m_Gravity, so the height reached by a jump is lower than the plain
    // formula v * v / (2 * g) suggests.
    m_Velocity.y += -1.25f * m_Gravity * dt;
    if (m_Control) m_Control->Move({0, m_Velocity.y * dt, 0});
}

// Makes one directional step, then refreshes what depends on it: the run animation, the capsule
// height, the end of a throw, and either the progress bar or the win check. The vector isn't
// normalized, so its length scales the speed.
void PlayerController::MoveCharacter(Vector3 direction) {
    float dt = Time::deltaTime();
    if (m_Control) m_Control->Move(direction * (m_SpeedMovement * dt));
    bool running = m_Grounded || m_IsJump;
    player_detail::SetBool(m_Animtor, "IsRun", running);
    if (m_Control) m_Control->height = running ? 1.72f : 1.15f;
    // A throw lasts while the runner rises. Once the vertical speed turns negative the box state
    // ends, and the next airborne step goes forward again.
    if (m_Velocity.y < 0 && m_IsBox) {
        m_IsBox = false;
        player_detail::SetBool(m_Animtor, "IsFalling", false);
    }
    if (!m_IsWin)
        ProgressCheck();
    else
        CheckWin();
}

void PlayerController::ProgressCheck() {
    // Without a road length there is nothing to divide by, so the bar stays as it is.
    if (m_DistanceRequire <= 0) return;
    Vector3 p = transform->position();
    // m_PosFlag is the last turn, with world z kept in its y. Finished stretches are in
    // m_Distanced and the current one is added: with 40 done, a turn at x 0, z 40 and the runner
    // at x 12, z 40, the run is 52, which is half of a required 104.
    float run = m_Distanced + std::fabs((p.x - m_PosFlag.x) + (p.z - m_PosFlag.y));
    if (UIController* ui = UIController::Instance()) ui->SetBarProgress(run / m_DistanceRequire);
}

// A press also starts the run, both at the beginning and after Continue. The lift itself needs at
// least one banknote, and starting it cancels a throw from a box.
void PlayerController::BtnJumpDown() {
    if (m_IsWin || m_IsSlide) return;
    m_IsRun = true;
    if (GameManager* gm = GameManager::Instance()) gm->IsFirstGame();
    if (!m_ListMoney.empty()) {
        m_IsJump = true;
        m_IsBox = false;
    }
}

void PlayerController::BtnJumpUp() {
    if (m_IsWin || m_IsSlide) return;
    m_IsJump = false;
    // The next hold starts counting at 0 again, so its first step handles notes at once.
    m_CountSpawnMoneyJump = 0;
}

void PlayerController::EnableControl() {
    if (m_Control) m_Control->SetEnabled(true);
    if (cam) {
        tweenMovecamParent.Kill();
        // RigHome leaves the rig at -1.1 on the runner's local x; this slides it to the centre
        // over one second.
        tweenMovecamParent = DOLocalMove(cam, Vector3::zero(), 1);
    }
}

// The heading changes at once, so the next physics step already moves along the new road, while
// the visible turn may take time. A rotation of 90 gives m_Forward (1, 0, 0) and m_Back (-1, 0,
// 0).
void PlayerController::SetRotate(float rotate, float time) {
    // An unfinished earlier turn would go on writing the same rotation and fight the new one.
    m_TfRotate.Kill();
    m_Rotate = rotate;
    float rad = rotate * Mathf::Deg2Rad;
    m_Forward = {Snap(std::sin(rad)), 0, Snap(std::cos(rad))};
    m_Back = -m_Forward;
    if (time <= 0)
        transform->SetEulerAngles({0, rotate, 0});
    else
        m_TfRotate = DORotate(transform, {0, rotate, 0}, time);
    // The hold direction rises 0.8 for each unit forward, which is 4 units a second upward at a
    // speed of 5.
    m_VectorJump = {m_Forward.x, 0.8f, m_Forward.z};
}

void PlayerController::JumpCharacter() {
    // Uses a fixed 9.81, unlike the two methods below, so a changed m_Gravity doesn't alter this
    // launch speed.
    m_Velocity.y = std::sqrt(2 * m_SpeedJump * 9.81f);
}

void PlayerController::ImpactJump() {
    // With the 1.25 factor in StepGravity, the peak is 5 * m_SpeedJump / 2.5, about twice
    // m_SpeedJump.
    m_Velocity.y = std::sqrt(5 * m_SpeedJump * m_Gravity);
}

// The peak is about 0.8 times m_SpeedJump. m_IsBox makes FixedUpdate move backwards while
// airborne, and m_IsJump must be off or StepGravity would return before applying the launch speed.
void PlayerController::KnockBack() {
    m_Velocity.y = std::sqrt(2 * m_SpeedJump * m_Gravity);
    m_IsBox = true;
    m_IsJump = false;
}

void PlayerController::ShowStatusUi(bool visible) {
    if (m_BarStatus) {
        m_BarStatus->gameObject->SetActive(visible);
        if (Transform* p = m_BarStatus->transform->parent()) p->gameObject->SetActive(visible);
    }
    if (m_TextStatus) {
        m_TextStatus->gameObject->SetActive(visible);
        if (Transform* p = m_TextStatus->transform->parent()) p->gameObject->SetActive(visible);
    }
}

// Moves the rig out of the runner before the flight, so that the runner's own motion no longer
// carries it and the tweens alone decide where it goes.
void PlayerController::ViewFrom(Transform* mark, float time) {
    if (!cam || !mark) return;
    tweenMovecamParent.Kill();
    tweenRotcamParent.Kill();
    cam->SetParent(transform->parent(), true);
    tweenMovecamParent = DOMove(cam, mark->position(), time);
    tweenRotcamParent = DORotateQuaternion(cam, mark->rotation(), time);
}

// The offsets are set after the reparenting because they are meant in the runner's own frame.
void PlayerController::RigHome() {
    if (!cam) return;
    cam->SetParent(transform, false);
    cam->SetLocalPosition({-1.1f, 0, 0});
    cam->SetLocalEulerAngles({0, 0, 0});
}

// Puts the runner back at the start of the road, waiting. Coroutines and tweens are stopped first
// so that none of them writes into the fresh state, and SetAnim runs before the steps that use
// m_Animtor and the bones.
void PlayerController::Init() {
    flagCheckLvXd = true;
    StopAllCoroutines();
    DOTween::Kill(transform);
    // 1. Labels, money, counters.
    if (m_TextStatus)
        if (Transform* p = m_TextStatus->transform->parent()) p->gameObject->SetActive(true);
    if (m_AddMoney)
        if (Transform* p = m_AddMoney->transform->parent()) p->gameObject->SetActive(true);
    m_Gravity = 9.81f;
    m_MoneyEarn = 0;
    m_currentStatus = 0;
    while (RemoveTopBanknote()) {
    }
    m_CountDisableMoney = 4;
    m_CountGenMoneyJump = 4;
    m_CountSpawnMoneyJump = 0;
    if (m_BarStatus) m_BarStatus->SetFillAmount(0);
    if (m_Control) m_Control->height = 1.72f;
    ShowStatusUi(true);
    m_SpeedMovement = 5;
    m_IsNotDead = false;
    if (m_FxXnSpeed) m_FxXnSpeed->SetActive(false);
    // 2. Model, look 0, animated body.
    SetAnim();
    SetModel(0, true);
    GetRagdoll(true);
    // 3. Waiting at the start.
    m_IsRun = m_IsWin = m_IsFinish = m_IsSlide = false;
    m_IsJump = m_IsBox = false;
    m_Velocity = Vector3::zero();
    m_Dead = false;
    m_Landed = false;
    m_LandedCube = -1;
    m_LastAdMixFinish = -1;
    m_MoneyAtLine = -1;
    m_Proposed = false;
    // The controller is switched off before the runner is placed, and stays off until
    // EnableControl is called.
    if (m_Control) m_Control->SetEnabled(false);
    // 4. Start of the road.
    transform->SetPosition(Vector3::zero());
    m_PosFlag = Vector2::zero();
    m_Distanced = 0;
    // 5. Idle pose.
    if (m_Animtor) {
        m_Animtor->Rebind();
        m_Animtor->SetFloat("AnimSpeed", 1);
        m_Animtor->CrossFadeInFixedTime("Idle_Texting", 0.1f);
    }
    // 6. Camera and light.
    tweenMovecam.Kill();
    tweenRotcam.Kill();
    tweenMovecamParent.Kill();
    tweenRotcamParent.Kill();
    if (cam) DOTween::Kill(cam);
    if (m_CamMain) DOTween::Kill(m_CamMain->transform);
    if (m_LightDirection) m_LightDirection->color = Color::white();
    RigHome();
    if (m_CamMain) {
        m_CamMain->transform->SetLocalPosition(posCamOrigin);
        m_CamMain->transform->SetLocalEulerAngles(rotCamOrigin);
    }
    // 7. Companion flag, heading.
    m_checkOtherCharacter = false;
    // A time of 0 turns the body directly, and the call also resets all three direction vectors to
    // a road along +z.
    SetRotate(0, 0);
}

// Revives the runner where it died. Heading, m_PosFlag and m_Distanced are left alone, so progress
// goes on from there. The 50 notes come first, since without notes a press can't lift the runner.
void PlayerController::Continue() {
    for (int i = 0; i < 50; ++i) AddBanknote();
    if (m_Control) m_Control->SetEnabled(false);
    m_IsSlide = false;
    m_IsJump = false;
    m_IsBox = false;
    m_Dead = false;
    // A fight or a gate lost at the end of the road is met again from the road before it.
    m_IsWin = false;
    m_IsFinish = false;
    RestoreStatusAnimator();
    m_Velocity = Vector3::zero();
    RigHome();
    // The runner is placed 5 units above the spot of the death, with the controller already off.
    transform->SetPosition(m_PosDead + Vector3{0, 5, 0});
    GetRagdoll(true);
    if (m_Animtor) {
        m_Animtor->Rebind();
        m_Animtor->SetFloat("AnimSpeed", 1);
        m_Animtor->CrossFadeInFixedTime("Idle_Texting", 0.1f);
    }
    ShowStatusUi(true);
    if (UIController* ui = UIController::Instance()) ui->ShowReviveOverlay();
}

// Switches to the body that matches isMan: the old model gets OffBaseModel(true), the new one
// false. The bones are then collected anew, since they belong to that model.
void PlayerController::SetAnim() {
    if (m_Animtor)
        if (ListModel* lm = m_Animtor->gameObject->GetComponentInParent<ListModel>()) lm->OffBaseModel(true);
    m_Animtor = isMan ? m_BoyAnimtor : m_GirlAnimtor;
    if (!m_Animtor) return;
    if (ListModel* lm = m_Animtor->gameObject->GetComponentInParent<ListModel>()) lm->OffBaseModel(false);
    rbRagDoll = m_Animtor->gameObject->GetComponentsInChildren<Rigidbody>(true);
    // Must come before GetRagdoll(true), which writes the remembered pose back and would otherwise
    // use that of the previous body.
    RememberRestPose();
    GetRagdoll(true);
}

// Local poses are stored, so they stay right wherever the runner stands when they are restored.
void PlayerController::RememberRestPose() {
    m_RestPose.clear();
    for (Rigidbody* rb : rbRagDoll)
        m_RestPose.push_back({Handle<Transform>(rb->transform), rb->transform->localPosition(),
                              rb->transform->localRotation()});
}

// True means the animator drives the body and false lets physics take it, the reverse of what the
// method's name suggests.
void PlayerController::GetRagdoll(bool isEnable) {
    if (m_Animtor) m_Animtor->SetEnabled(isEnable);
    if (isEnable) {
        // The animator owns the bones again: they go back to where the fall found them.
        for (const BonePose& b : m_RestPose)
            if (Transform* t = b.bone.get()) {
                t->SetLocalPosition(b.localPosition);
                t->SetLocalRotation(b.localRotation);
            }
    }
    for (Rigidbody* rb : rbRagDoll) {
        rb->isKinematic = isEnable;
        rb->freezeRotation = isEnable;
        if (isEnable) {
            // Speed left over from a fall is cleared, so a later ragdoll doesn't start with it.
            rb->SetVelocity(Vector3::zero());
            rb->SetAngularVelocity(Vector3::zero());
        }
    }
}

// Only flips and stores the choice. The visible body changes when SetAnim runs next.
void PlayerController::SwitchSex() {
    isMan = !isMan;
    GameRes::SetIsMan(isMan ? 1 : 0);
}

void PlayerController::SetActiveCharacter(bool value) {
    if (m_Animtor)
        if (ListModel* lm = m_Animtor->gameObject->GetComponentInParent<ListModel>())
            lm->OffBaseModel(!value);
    if (LoadMap* lm = LoadMap::Instance()) lm->SetActiveEnvironment(value);
    if (m_Animtor) m_Animtor->SetFloat("AnimSpeed", 1);
}

// Free walking: d is given relative to the road and turned to the heading first. On a road along
// +x, an input of (0, 0, 1) becomes (1, 0, 0) and (1, 0, 0) becomes (0, 0, -1).
void PlayerController::Move(Vector3 d) {
    float t = Time::deltaTime();
    int fz = static_cast<int>(m_Forward.z), fx = static_cast<int>(m_Forward.x);
    Vector3 dir = d;
    if (fz == 1)
        dir = d;
    else if (fz == -1)
        dir = {-d.x, d.y, -d.z};
    else if (fx == 1)
        dir = {d.z, d.y, -d.x};
    else if (fx == -1)
        dir = {-d.z, d.y, d.x};
    // A near-zero vector has no direction to normalize or look along. Above the threshold the
    // speed is 5 whatever the input's length.
    if (dir.magnitude() >= 1e-5f) {
        if (m_Control) m_Control->Move(dir.normalized() * (5 * t));
        transform->SetRotation(Quaternion::LookRotation(dir.normalized()));
    }
    if (cam) {
        Vector3 p = transform->position();
        // The target is 9 behind, 6 above and 1.55 to the left: (-1.55, 6, -9) from the runner on
        // a +z road, (-9, 6, 1.55) on a +x road.
        Vector3 target =
            p + Vector3{-9 * m_Forward.x - 1.55f * m_Forward.z, 6, 1.55f * m_Forward.x - 9 * m_Forward.z};
        cam->SetPosition(Vector3::LerpUnclamped(cam->position(), target, 0.3f));
    }
}

void PlayerController::PlayerInBuilding() {
    // A board at the end of a level ends the run as a finish line does: the screen no longer flies.
    if (!m_IsWin) {
        // Noted only on the first arrival, before m_IsWin is set, so a later call can't overwrite
        // the amount.
        m_MoneyAtLine = m_MoneyEarn;
        if (UIController* ui = UIController::Instance()) ui->SetBarProgress(1);
    }
    m_IsWin = true;
    m_IsRun = false;
    m_IsJump = false;
    player_detail::SetBool(m_Animtor, "IsRun", false);
    if (m_Animtor) m_Animtor->Play("Idle", 2);
    // Stops the slow walk that FixedUpdate makes after a finish.
    m_IsFinish = false;
    if (cam) cam->SetParent(transform->parent(), true);
}

void PlayerController::Setup(bool isStop) {
    Time::SetTimeScale(isStop ? 0 : 1);
}

void PlayerController::ReSetData(float value) {
    m_DistanceRequire = value;
    Init();
}

// Contacts can repeat on every move, so state guards them: m_IsBox blocks a second box hit during
// a throw, and HandleSlide clears m_IsRun until its path ends.
void PlayerController::OnControllerColliderHit(const ControllerColliderHit& hit) {
    if (!hit.collider || !m_IsRun) return;
    GameObject* other = hit.collider->gameObject;
    if (other->CompareTag(Tags::Slide)) {
        HandleSlide(hit.collider);
    } else if (other->CompareTag(Tags::Box) && !m_IsBox) {
        HandleBox(hit.collider);
    }
}

void PlayerController::HandleSlide(Collider* collider) {
    AudioManager::Instance()->PlayOneShot("SlideSound", 1);
    Slide* slide = collider->gameObject->GetComponentInParent<Slide>();
    if (!slide) return;
    Vector3 p = transform->position();
    std::vector<Vector3> ahead;
    // Keeps only points ahead along the heading. Going along -z from z 10, a point at z 4 gives -1
    // * -6 = 6 and stays, while one at z 12 gives -2 and is dropped.
    for (Vector3 q : slide->PathPoints())
        if ((m_Forward.x + m_Forward.z) * ((q.x - p.x) + (q.z - p.z)) > 0) ahead.push_back(q);
    if (ahead.empty()) return;
    if (m_Animtor) m_Animtor->CrossFadeInFixedTime("Sit", 0.4f);
    // The three flags hand the runner to the tween: no run steps, no gravity, and no reaction to
    // the jump button until the path completes.
    m_IsRun = false;
    m_IsJump = true;
    m_IsSlide = true;
    int n = static_cast<int>(ahead.size());
    // The tween may outlast the runner, so the callback goes through a handle and checks it.
    Handle<PlayerController> self(this);
    DOPath(transform, ahead, 0.6f).SetEase(Ease::Linear).OnComplete([self, n] {
        PlayerController* pc = self.get();
        if (!pc) return;
        player_detail::SetBool(pc->m_Animtor, "IsRun", false);
        pc->m_IsJump = false;
        pc->m_IsRun = true;
        // The launch off the end grows with the number of points used: 4 points peak at about 0.8
        // times m_SpeedJump, 10 points at about twice it.
        pc->m_Velocity.y = std::sqrt(pc->m_Gravity * pc->m_SpeedJump * n * 0.5f);
        pc->m_IsSlide = false;
    });
}

// Empty entries are skipped and the order of the path is kept.
std::vector<Vector3> Slide::PathPoints() const {
    std::vector<Vector3> out;
    for (Transform* t : m_Path)
        if (t) out.push_back(t->position());
    return out;
}
