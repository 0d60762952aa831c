// The runner's money count, banknote stack, status looks and the money effects.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/PlayerPrefsUtil.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextMesh.h"
#include "engine/gui/Image.h"
#include "engine/log/Debug.h"
#include "engine/physics/CharacterController.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenFactories.h"
#include "game/GameManager.h"
#include "game/PoolNames.h"
#include "game/TemplateNames.h"
#include "game/player/ListModel.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInternal.h"
#include "game/player/StatusTable.h"
#include "services/GameHelper.h"
#include "ui/menu/UIController.h"
#include "ui/results/AddMoney.h"
#include "ui/settings/AudioManager.h"

namespace {
void Vibrate(Type_vibreate type) {
    if (GameHelper* g = GameHelper::Instance()) g->Vibrate(type);
}
}  // namespace

// The count never drops below zero: 5 with a loss of 10 becomes 0. The status follows the money
// until the finish line is crossed, after which m_IsWin freezes it.
void PlayerController::UpdateMoney(int money) {
    m_MoneyEarn = std::max(0, m_MoneyEarn + money);
    if (UIController* ui = UIController::Instance()) ui->UpdateMoney(m_MoneyEarn);
    if (!m_IsWin) EState();
}

void PlayerController::EState() {
    StatusRow row = EvaluateStatus(m_MoneyEarn);
    if (m_BarStatus) m_BarStatus->SetFillAmount(row.fill);
    // SetModel runs on a change of status alone; otherwise every pickup would restart the look's
    // animation and sound.
    if (row.status != static_cast<int>(m_PlayerStatus)) SetModel(row.status, false);
}

namespace {
std::string StatusControllerPath(bool isMan, int status) {
    // Status numbers start at 0 and controller names at 1, so a man at status 0 loads
    // "Animator/MaleLv1".
    return fmt::format("Animator/{}{}", isMan ? "MaleLv" : "FemaleLv", status + 1);
}
}  // namespace

void PlayerController::RestoreStatusAnimator() {
    if (!m_Animtor || m_currentStatus < 0 || m_currentStatus > 4) return;
    auto controller = Animator::LoadController(StatusControllerPath(isMan, m_currentStatus));
    // Assigned when it differs, as setting a controller again would restart the animation that is
    // playing.
    if (controller && m_Animtor->runtimeAnimatorController != controller)
        m_Animtor->runtimeAnimatorController = controller;
}

// Applies a status to animator, look, label and bar. The controller is replaced first, because the
// fade and the AnimSpeed value must land on the new one.
void PlayerController::SetModel(int id, bool isStart) {
    bool inRange = id >= 0 && id <= 4;
    if (inRange && m_Animtor) {
        if (auto controller = Animator::LoadController(StatusControllerPath(isMan, id)))
            m_Animtor->runtimeAnimatorController = controller;
    }
    // Compares with the old status, so m_currentStatus may not be updated before this. A rise
    // spins and celebrates; an equal or lower id plays "No".
    if (id > m_currentStatus) {
        PlayEmoji(Random::Range(1, 7));
        if (m_FxGrowLevel) m_FxGrowLevel->Play();
        player_detail::CrossFade(m_Animtor, "Rotate", 0.1f);
        Spin(1);
    } else {
        player_detail::CrossFade(m_Animtor, "No", 0.1f);
    }
    m_currentStatus = id;
    // The list holds the man's looks at 0 to 4 and the woman's at 5 to 9, so status 2 shows look 2
    // or 7.
    ShowOnlyLook(isMan ? id : id + 5);
    // Past this point the id is used for a table row and cast to PlayerStatus, which needs 0 to 4.
    if (!inRange) return;
    StatusRow row = StatusRowOf(id);
    if (!isStart) AudioManager::Instance()->PlayOneShot(row.changeSound, 1);
    SetStatus(static_cast<PlayerStatus>(id), row.color);
    if (m_Animtor) m_Animtor->SetFloat("AnimSpeed", row.animSpeed);
}

// An index outside the list matches nothing and so hides all the looks.
void PlayerController::ShowOnlyLook(int index) {
    for (int i = 0; i < static_cast<int>(m_ListModel.size()); ++i)
        if (Transform* t = m_ListModel[i]) t->gameObject->SetActive(i == index);
}

void PlayerController::SetStatus(PlayerStatus status, Color color) {
    m_PlayerStatus = status;
    if (m_TextStatus) {
        m_TextStatus->text = PlayerStatusName(status);
        m_TextStatus->color = color;
    }
    if (m_BarStatus) m_BarStatus->color = color;
}

std::string PlayerController::GetStatus() const {
    return PlayerStatusName(m_PlayerStatus);
}

// Adds one note to the hand stack without touching the money count. The note's place follows from
// the number already held, and small random offsets keep the pile uneven.
void PlayerController::AddBanknote() {
    int n = static_cast<int>(m_ListMoney.size());
    int a = Random::Range(80, 100);
    int b = Random::Range(-5, 5);
    GameObject* note =
        BoardPool().Spawn(Templates::MoneyOnHand, Vector3::zero(), Quaternion::Euler(0, m_Rotate + a, b));
    // When the pool gives nothing the list stays unchanged, so the stack size still matches the
    // notes on show.
    if (!note) return;
    Transform* t = note->transform();
    if (m_BoxMoney) t->SetParent(m_BoxMoney, true);
    float r1 = Random::Range(-0.03f, 0.03f);
    float r2 = Random::Range(-0.03f, 0.03f);
    float r3 = Random::Range(-1.01f, -0.95f);
    // Rows of five along z, each new row 0.06 further along negative x. With 12 notes held, 12 / 5
    // = 2 and 12 % 5 = 2, so x is about -0.31 and z is r3 + 0.4. The offsets are relative to the
    // money box, hence the parenting first.
    t->SetLocalPosition({(n / 5) * -0.06f - 0.19f + r1, r2, r3 + (n % 5) * 0.2f});
    m_ListMoney.push_back(t);
}

// Takes the newest note off and hands it back to the pool. A null entry still counts as removed,
// so the loops that run until this returns false always get to the end.
bool PlayerController::RemoveTopBanknote() {
    if (m_ListMoney.empty()) return false;
    Transform* t = m_ListMoney.back();
    m_ListMoney.pop_back();
    if (t) ReturnToPool(t->gameObject);
    return true;
}

void PlayerController::RemoveTopNotes(int count) {
    for (int i = 0; i < count && RemoveTopBanknote(); ++i) {
    }
}

// Spreads the notes over time, one each 0.02 s, so 50 notes take about a second. The money count
// is left to the caller.
Routine PlayerController::GenMoneyRoutine(int count) {
    for (int i = 0; i < count; ++i) {
        AddBanknote();
        co_await WaitForSeconds{0.02f};
    }
}

void PlayerController::GenMoney(int numGenMoney) {
    if (numGenMoney <= 0) return;
    StartCoroutine(GenMoneyRoutine(numGenMoney));
}

void PlayerController::AddMoneyBonus(int money) {
    UpdateMoney(money);
    // One note stands for 10 money, rounded down: 500 adds 50 notes, 15 adds one, and a negative
    // amount adds none.
    for (int i = 0; i < money / 10; ++i) AddBanknote();
}

void PlayerController::ChooseHobo() {
    if (m_ListMoney.empty()) return;
    // Takes back what a Decent start gave.
    UpdateMoney(-kDecentStartBonus);
    while (RemoveTopBanknote()) {
    }
}

void PlayerController::DisableMoney() {
    RemoveTopBanknote();
    UpdateMoney(-10);
}

void PlayerController::GenMoneyJump() {
    AudioManager::Instance()->PlayOneShot("money_pickup_2", 1);
    Vibrate(Type_vibreate::Vib_Min);
    Vector3 at = m_GroundCheck ? m_GroundCheck->position() : transform->position();
    BoardPool().Spawn(Templates::MoneyJump, at, Quaternion::Euler(0, m_Rotate, 0));
}

// A hit costs up to five notes, at 10 money each: 12 notes lose 50 money, 3 notes lose 30. With an
// empty stack the same hit is fatal.
void PlayerController::ImpactBox(const std::string& nameObj) {
    Vibrate(Type_vibreate::Vib_Max);
    if (m_ListMoney.empty()) {
        IsDead(transform->position(), nameObj);
        return;
    }
    PlayEmoji(Random::Range(23, 26));
    AudioManager::Instance()->PlayOneShot(isMan ? "hitDamage" : "hitFemale", 1);
    KnockBack();
    int size = static_cast<int>(m_ListMoney.size());
    // Picks a note in the middle of the last full row as the place for the effect: 12 notes give 2
    // * 5 - 2 = 8. Under five notes the index is negative and the money box is used. This has to
    // be read before the loop below returns notes to the pool.
    int index = (size / 5) * 5 - 2;
    Vector3 at = index >= 0 && m_ListMoney[index]
                     ? m_ListMoney[index]->position()
                     : (m_BoxMoney ? m_BoxMoney->position() : transform->position());
    BoardPool().Spawn(Templates::MoneyFalling, at, Quaternion::Euler(0, m_Rotate, 0));
    for (int i = 0; i < 5 && RemoveTopBanknote(); ++i) {
        UpdateMoney(-10);
        if (m_SubMoney) m_SubMoney->AddMoneyEarn(-10);
    }
    player_detail::SetBool(m_Animtor, "IsFalling", true);
}

void PlayerController::IsDead(Vector3 posDead, const std::string& nameObj) {
    // One death per run segment, and a level already won is not lost afterwards.
    GameManager* gm = GameManager::Instance();
    // With no game manager the win check is skipped and the runner can still die.
    if (m_Dead || (gm && gm->StateGameEquad(StateGame::GameWin))) return;
    m_Dead = true;
    PlayEmoji(Random::Range(21, 23));
    AudioManager::Instance()->PlayOneShot(isMan ? "hitDamage" : "hitFemale", 1);
    GetRagdoll(false);
    ShowStatusUi(false);
    m_IsRun = false;
    m_IsSlide = true;
    m_IsJump = false;
    if (gm) gm->GameOver(nameObj);
    m_PosDead = posDead;
    if (m_Control) m_Control->SetEnabled(false);
}

void PlayerController::DeadTroll() {
    // Detached first, with its world pose kept, so the camera stays behind instead of going along
    // with the runner.
    if (cam) cam->SetParent(transform->parent(), true);
    IsDead(transform->position(), "");
    MoneyFallingWin();
}

void PlayerController::PlayEmoji(int index) {
    // The running emoji is hidden before the index is checked, so an invalid index simply clears
    // it.
    if (m_CurrEmoji) m_CurrEmoji->SetActive(false);
    if (index < 0 || index >= static_cast<int>(m_Emoji.size()) || !m_Emoji[index]) return;
    ParticleSystem* fx = m_Emoji[index];
    fx->gameObject->SetActive(true);
    fx->Play();
    m_CurrEmoji = fx->gameObject;
}

// Drops the whole stack as falling effects, one per ten notes plus one, each 0.1 higher than the
// last: 25 notes give 3. The money count is not reduced.
void PlayerController::MoneyFallingWin() {
    int n = static_cast<int>(m_ListMoney.size());
    if (n <= 0) return;
    Vector3 box = m_BoxMoney ? m_BoxMoney->position() : transform->position();
    for (int i = 0; i < n / 10 + 1; ++i)
        BoardPool().Spawn(Templates::MoneyFalling, box + Vector3{0, 0.1f * i, 0},
                          Quaternion::Euler(0, m_Rotate, 0));
    while (RemoveTopBanknote()) {
    }
}

Routine PlayerController::XnSpeedRoutine(float seconds) {
    co_await WaitForSeconds{seconds};
    // Each pickup ends the boost on its own time: a second one during a boost does not extend it.
    m_IsNotDead = false;
    m_SpeedMovement = 5;
    if (m_FxXnSpeed) m_FxXnSpeed->SetActive(false);
}

// Raises the speed from 5 to 15 for the given time. The coroutine writes back a fixed 5, so a
// change to the normal speed has to be made in both places.
void PlayerController::PickXnSpeed(float seconds) {
    AudioManager::Instance()->PlayOneShot("StrongWind", 1);
    AudioManager::Instance()->PlayOneShot("item_get", 1);
    m_IsNotDead = true;
    m_SpeedMovement = 15;
    if (m_FxXnSpeed) m_FxXnSpeed->SetActive(true);
    StartCoroutine(XnSpeedRoutine(seconds));
}

// Stops the runner at a machine for a second with a happy or angry pose, then lets it run on. The
// machine is held through a handle because it may be gone by the end of the wait.
Routine PlayerController::DelayHappyRoutine(bool isHappy, Handle<Transform> otherTf, float radius) {
    const char* flag = isHappy ? "Happy" : "Angry";
    player_detail::SetBool(m_Animtor, flag, true);
    if (m_Control) m_Control->height = 1.72f;
    m_IsRun = false;
    m_IsSlide = true;
    m_IsJump = true;
    if (Transform* o = otherTf.get()) {
        Vector3 op = o->position(), p = transform->position();
        // Stops radius short of the machine along the heading and keeps the runner's sideways
        // position. Heading +z with the machine at z 50 and radius 2 gives z 48 and the old x. The
        // cast truncates, so x is chosen when its size is at least 1.
        Vector3 target = static_cast<int>(m_Forward.x) != 0 ? Vector3{op.x - m_Forward.x * radius, op.y, p.z}
                                                            : Vector3{p.x, op.y, op.z - m_Forward.z * radius};
        Handle<PlayerController> self(this);
        DOMove(transform, target, 0.1f).OnComplete([self] {
            if (self) self->m_IsJump = false;
        });
    } else {
        // Without a move there is no completion callback to clear the flag, so it is cleared here.
        m_IsJump = false;
    }
    co_await WaitForSeconds{1};
    if (Transform* o = otherTf.get())
        if (Transform* machine = o->parent()) ReturnToPool(PooledRoot(machine->gameObject));
    player_detail::SetBool(m_Animtor, flag, false);
    // A runner that died meanwhile stays down.
    if (m_Dead) co_return;
    m_IsRun = true;
    m_IsSlide = false;
}

void PlayerController::DelayHappy(bool isHappy, Transform* otherTf, float radius) {
    StartCoroutine(DelayHappyRoutine(isHappy, Handle<Transform>(otherTf), radius));
}

void PlayerController::GenMoneyOnBuilding(Transform* tf) {
    if (m_ListMoney.empty() || !tf) return;
    Transform* note = m_ListMoney.back();
    // Leaves the list before the jump starts, so no other removal can return the same note to the
    // pool while it is in the air.
    m_ListMoney.pop_back();
    if (!note) return;
    Handle<GameObject> h(note->gameObject);
    DOJump(note, tf->position(), 2, 1, 0.8f).OnComplete([h] {
        if (GameObject* g = h.get()) ReturnToPool(g);
    });
}

// Turns the model from its current angles toward 359 degrees, starting slowly because the weight
// grows with the square of the time: in a 1 s spin it is 0.25 at half time. The angles are read
// afresh each frame, so the weights build on each other. A time of zero skips the loop and just
// resets the angles.
Routine PlayerController::SpinRoutine(float time, Transform* model) {
    Handle<Transform> h(model);
    float t = 0;
    while (t < time) {
        co_await NextFrame{};
        // The model may have been destroyed during the frame, so the handle is resolved again
        // after every wait.
        Transform* m = h.get();
        if (!m) co_return;
        t += Time::deltaTime();
        float k = Mathf::Clamp01(t * t / time);
        Vector3 e = m->localEulerAngles();
        m->SetLocalEulerAngles(e + (Vector3{0, 359, 0} - e) * k);
    }
    if (Transform* m = h.get()) m->SetLocalEulerAngles(Vector3::zero());
}

// Prefers the ListModel above the animator, so a spin turns the whole look; without one, the
// animator's own transform has to do.
Transform* PlayerController::ActiveModelRoot() const {
    if (!m_Animtor) return nullptr;
    if (ListModel* lm = m_Animtor->gameObject->GetComponentInParent<ListModel>()) return lm->transform;
    return m_Animtor->transform;
}

void PlayerController::Spin(float time) {
    if (Transform* model = ActiveModelRoot()) StartCoroutine(SpinRoutine(time, model));
}
