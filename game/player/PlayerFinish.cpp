// The finish: the flight up the tower, the landing, the companion, the billionaire tour and the
// couple actions.
#include <cmath>
#include <optional>

#include "data/GameRes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/log/Debug.h"
#include "engine/physics/CharacterController.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenFactories.h"
#include "game/GameManager.h"
#include "game/finish/OtherCharactor.h"
#include "game/finish/SuperFinish.h"
#include "game/level/LoadMap.h"
#include "game/player/ListModel.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInternal.h"
#include "publisher/MRXParams.h"
#include "publisher/MRXSDKManager.h"
#include "services/AdmixHelper.h"
#include "services/AdsHelper.h"
#include "services/SDKManager.h"
#include "ui/menu/UIController.h"
#include "ui/missions/MissionController.h"
#include "ui/settings/AudioManager.h"

using namespace player_detail;

namespace {
// Length of tower per cube. Twenty-four steps give 24 * 3.498948 = 83.97475, which is kTowerLength
// up to rounding, so the two constants must change together with the 24 used as the top id below.
constexpr float kCubeStep = 3.498948f;
constexpr float kTowerLength = 83.974754f;

// Null while no map is loaded, or when the map has no finish block, so callers test the result
// before using it.
SuperFinish* Finish() {
    return LoadMap::Instance() ? LoadMap::Instance()->m_SuperFinish : nullptr;
}

void Win(float delay) {
    if (GameManager* gm = GameManager::Instance()) gm->WinGame(delay);
}

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// A rig move of position and angles together, as the finish views are written.
void RigTo(Transform* rig, Vector3 pos, Vector3 euler, float time, Tween& move, Tween& rot) {
    if (!rig) return;
    // The tweens come in by reference, so the caller's own handles end up holding the new moves.
    // Killing the old ones first keeps two tweens from writing the same rig at once.
    move.Kill();
    rot.Kill();
    move = DOLocalMove(rig, pos, time);
    rot = DOLocalRotate(rig, euler, time);
}
}  // namespace

// Starts the flight: it fixes the line that all later tower distances are measured from, sets the
// jump vector along the heading and moves the rig to the flight view. CheckWin later decides where
// the flight ends.
void PlayerController::OnFinishRoad(Collider* other) {
    // Taken before the flight and before any landing bonus, so it keeps the money held on crossing
    // the line.
    m_MoneyAtLine = m_MoneyEarn;
    m_SpeedMovement = 5;
    CamRunWin(true);
    m_IsJump = true;
    m_VectorJump = {3.35f * m_Forward.x, 1.97f, 3.35f * m_Forward.z};
    m_CountDisableMoney = 1;
    m_CountGenMoneyJump = 2;
    // From here on UpdateMoney no longer calls EState, so money gained or lost in flight leaves
    // the status and look as they were at the line.
    m_IsWin = true;
    Vector3 line = other ? other->transform->position() : transform->position();
    // A ground position in two components: m_PosFlag.y holds the world z, not a height.
    // FinishDistance and the landing move both rely on that.
    m_PosFlag = {line.x, line.z};
    if (UIController* ui = UIController::Instance()) ui->SetBarProgress(1);
    int notes = StackCount();
    SetAdMixFinish(notes > 250 ? 5 : 4);
    if (notes > 200)
        if (SuperFinish* f = Finish()) f->OnBuilding();
}

// Adds the x and z offsets instead of taking a true length. On a road along one world axis the
// other offset is just the sideways drift, so the sum is close to the distance flown, whichever
// axis that is and whichever way it points.
float PlayerController::FinishDistance() const {
    Vector3 p = transform->position();
    return std::fabs((p.x - m_PosFlag.x) + (p.z - m_PosFlag.y));
}

// Ends the flight in one of two ways: the notes run out part way up, or the full tower length is
// passed with notes still left. Until then it returns and the flight goes on.
void PlayerController::CheckWin() {
    if (m_Landed) return;
    float d = FinishDistance();
    if (d < kTowerLength && !m_ListMoney.empty()) return;
    // The distance rules at the top: 84 gives cube 24 at once, whatever GetIDFinishCube would say.
    int id = d < kTowerLength ? GetIDFinishCube() : 24;
    DelayShowWin(id);
}

// Turns the signed distance into a cube number. An offset of 10 gives (10 + 0.4393) / 3.498948 =
// 2.98, so cube 2, while 10.1 gives 3.01, so cube 3. The added 0.4393 makes each cube count
// slightly before its full step, and the absolute value covers roads that run toward negative x or
// z.
int PlayerController::GetIDFinishCube() const {
    Vector3 p = transform->position();
    float along = (p.x - m_PosFlag.x) + (p.z - m_PosFlag.y);
    return std::abs(static_cast<int>(std::trunc((along + 0.4393f) / kCubeStep)));
}

void PlayerController::DelayShowWin(int id) {
    // Set before the coroutine starts, so that CheckWin returns early from now on and the landing
    // sequence is not started a second time.
    m_Landed = true;
    m_LandedCube = id;
    m_IsRun = false;
    StartCoroutine(DelayShowWinRoutine(id));
}

// The landing sequence: rewards and pose at once, then the cube effect, then one of three endings
// chosen by cube and status. Below the top, statuses up to 3 walk on and a billionaire gets the
// tour; at cube 24 the building scene follows, whatever the status.
Routine PlayerController::DelayShowWinRoutine(int id) {
    // 1. At once.
    // The status's item counts for the missions (a billionaire's comes with the bonus bar).
    std::optional<MissionType> item;
    switch (m_currentStatus) {
        case 0:
            item = Random::Range(0, 2) == 0 ? MissionType::CollectBike : MissionType::CollectCottage;
            break;
        case 1:
            item = MissionType::CollectMotobike;
            break;
        case 2:
            item = MissionType::CollectCar;
            break;
        case 3:
            item = MissionType::CollectSupercar;
            break;
        default:
            break;
    }
    if (MissionController* missions = MissionController::Instance(); missions && item)
        missions->VerifyObjForMission(*item, false);
    AudioManager::Instance()->Stop();
    AudioManager::Instance()->PlayOneShot("Victory", 1);
    if (m_LightDirection) m_LightDirection->color = {0.6886792f, 0.6886792f, 0.6886792f, 1};
    // Status 4 gets no win here. Its win comes later, from BillionaireAction or from the check at
    // the end of the tower-top branch.
    if (m_currentStatus <= 3) Win(6.5f);
    if (m_Control) m_Control->height = 1.72f;
    m_IsRun = false;
    // Snaps the runner to the start of its cube, measured from the line: cube 10 lies 34.99 along
    // the heading. The flag's x and z replace the runner's own, which also removes sideways drift.
    // The jump flag is cleared when this short move ends, and the handle guards against a runner
    // destroyed by then.
    float b = std::abs(id) * kCubeStep;
    Vector3 p = transform->position();
    Handle<PlayerController> self(this);
    DOMove(transform, {m_PosFlag.x + b * m_Forward.x, p.y + b * m_Forward.y, m_PosFlag.y + b * m_Forward.z},
           0.1f)
        .OnComplete([self] {
            if (self) self->m_IsJump = false;
        });
    if (id >= 24) {
        SetBool(m_Animtor, "IsRun", false);
        Play(m_Animtor, "Idle", 2);
        // Adds 500 to the count and 50 notes to the stack. The status stays as it is because
        // m_IsWin is already set.
        AddMoneyBonus(500);
    } else if (m_currentStatus < 2) {
        if (m_Animtor) m_Animtor->Rebind();
        CrossFade(m_Animtor, "Idle_Texting", 0.1f);
    } else {
        SetTrigger(m_Animtor, "Finish");
    }
    CamRunWin(false);
    // Waits longer the higher the runner is above twice the cube number: at height 30 over cube 10
    // that is (30 - 20) / 20 = 0.5 s. A zero or negative result skips the wait.
    float wait = (transform->position().y - 2.0f * id) / 20.0f;
    if (wait > 0) co_await WaitForSeconds{wait};
    // 2.
    co_await WaitForSeconds{1.5f};
    // 3.
    if (LoadMap* lm = LoadMap::Instance())
        lm->DisableFinishCube(id, id == 24 ? 5 : static_cast<int>(m_PlayerStatus), !isMan, m_Forward);
    if (m_currentStatus <= 3) SetAdMixFinish(m_currentStatus);
    co_await WaitForSeconds{1.5f};
    // 4.
    ShowStatusUi(false);
    if (id < 24 && m_currentStatus <= 3) {
        m_IsFinish = true;
        if (m_currentStatus <= 1)
            SetBool(m_Animtor, "SadWalk", true);
        else
            SetTrigger(m_Animtor, "FinishWalk");
    } else if (id < 24) {
        ViewBillionaire();
    } else {
        AdsHelper* ads = AdsHelper::Instance();
        // Game time stands still while the ad is up, and the callback restarts it on close or on a
        // failed show. The callback captures nothing, so it does not depend on the runner still
        // existing.
        bool shown =
            ads && ads->showFull(false, GameRes::Level(), false, false, "ShowBeforeBuilding", true, true,
                                 [](AD_State state) {
                                     if (state == AD_State::AD_CLOSE || state == AD_State::AD_SHOW_FAIL)
                                         Time::SetTimeScale(1);
                                 });
        if (shown) {
            Time::SetTimeScale(0);
        } else {
            // With no ad to close, no callback can be relied on to restore time, so it is done
            // here and the ad overlay is hidden as well.
            Time::SetTimeScale(1);
            if (SDKManager* sdk = SDKManager::Instance())
                if (GameObject* overlay = sdk->PopupShowFirstAds.get()) overlay->SetActive(false);
        }
        m_IsFinish = true;
        SetBool(m_Animtor, "IsRun", true);
        RigTo(cam, {-1.55f, 6, -9}, {9, 26.778f, 5.129f}, 1, tweenMovecamParent, tweenRotcamParent);
        AudioManager::Instance()->PlayMusic("BgGarden2", 1, true);
        // The building board takes over (its done button wins); a finish block without one wins here.
        SuperFinish* f = Finish();
        GameManager* gm = GameManager::Instance();
        // Statuses up to 3 already asked for a win at the start of this routine, so the state
        // check avoids asking again once the game is in GameWin.
        if ((!f || !f->m_Board) && gm && !gm->StateGameEquad(StateGame::GameWin)) Win(6.5f);
    }
}

// True moves the rig to the flight view; false brings it back to zero offset and angles, its
// resting place relative to its parent.
void PlayerController::CamRunWin(bool doneRun) {
    if (doneRun)
        RigTo(cam, {-0.9f, 0.2434809f, 0.1268034f}, {-8.9f, 3.82f, -4.487f}, 1, tweenMovecamParent,
              tweenRotcamParent);
    else
        RigTo(cam, Vector3::zero(), Vector3::zero(), 1, tweenMovecamParent, tweenRotcamParent);
}

// Takes the camera off the runner and places it 7.5 units behind at its present height, turned to
// the heading and tilted 22.5 degrees down. With isViewEndKiss set, the end of that move starts
// CamViewEndKiss.
void PlayerController::CameraIsWin(bool isViewEndKiss) {
    tweenMovecam.Kill();
    tweenMovecamParent.Kill();
    // Reparenting with the world pose kept leaves the rig where it is, so it stops following the
    // runner without a visible jump.
    if (cam) cam->SetParent(transform->parent(), true);
    if (!m_CamMain) return;
    Transform* c = m_CamMain->transform;
    Vector3 p = transform->position();
    Vector3 target{p.x - 7.5f * m_Forward.x, c->position().y, p.z - 7.5f * m_Forward.z};
    Handle<PlayerController> self(this);
    tweenMovecam = DOMove(c, target, 1).OnComplete([self, isViewEndKiss] {
        if (self && isViewEndKiss) self->CamViewEndKiss();
    });
    tweenRotcam.Kill();
    tweenRotcam = DORotate(c, {22.5f, HeadingAngle(), 0}, 1);
}

void PlayerController::CamViewEndKiss() {
    if (!m_IsWin || !cam) return;
    // The rig first pulls back 28 and rises 20 in 3 s. The second point adds 40 forward and takes
    // the 20 off again, so the slow 15 s move ends 12 ahead of the starting point at the original
    // height.
    Vector3 first = cam->position() + m_Forward * -28.0f + Vector3{0, 20, 0};
    Vector3 second = first + m_Forward * 40.0f - Vector3{0, 20, 0};
    Handle<PlayerController> self(this);
    tweenMovecamParent.Kill();
    tweenMovecamParent = DOMove(cam, first, 3).OnComplete([self, second] {
        if (self && self->cam) self->tweenMovecamParent = DOMove(self->cam, second, 15);
    });
}

void PlayerController::PlayMusicWin() {
    AudioManager* audio = AudioManager::Instance();
    switch (m_PlayerStatus) {
        case PlayerStatus::拾荒者:
        case PlayerStatus::贫民:
            audio->PlayOneShot("AppError", 1);
            audio->PlayMusic("RainCloudMusic", 0.5f, false);
            break;
        case PlayerStatus::平民:
        case PlayerStatus::土豪:
            audio->PlayMusic("XAXA", 0.5f, false);
            break;
        case PlayerStatus::亿万富翁:
            audio->PlayOneShot("Clap", 1);
            break;
    }
}

// Places one ad at every position the finish block lists for this id. The id is 4 or 5 at the
// line, depending on the note count, and the status 0 to 3 after landing.
void PlayerController::SetAdMixFinish(int id) {
    m_LastAdMixFinish = id;
    SuperFinish* f = Finish();
    if (!f) return;
    Transform* target = m_CamMain ? m_CamMain->transform : nullptr;
    for (Vector3 pos : f->GetListPosAdsMix(id)) {
        AdMixObject* ad =
            AdmixHelper::Instance()->genAd(AdmixType::Size6x5, pos, Vector3::zero(), target, 0, false);
        if (ad && ad->transform) {
            // Half a turn from the heading, so the ad is turned back toward the arriving runner.
            ad->transform->SetLocalEulerAngles({0, HeadingAngle() + 180, 0});
            ad->transform->SetLocalScale(Vector3::one());
        }
    }
}

// Changes to a finish look. The base model must be switched off first, because ActiveModelRoot
// finds it through m_Animtor, which is replaced just below; the fade and the spin then act on the
// new model.
void PlayerController::SetFinishModel(int numChosen) {
    if (Transform* model = ActiveModelRoot())
        if (ListModel* lm = model->gameObject->GetComponent<ListModel>()) lm->OffBaseModel(true);
    // Looks 0 to 4 and 5 to 9 are the status models of the man and the woman, so the finish looks
    // come after them: options 2 and 3 give 10 and 11 for a man, 12 and 13 for a woman.
    int index = numChosen + (isMan ? 8 : 10);
    if (index >= 0 && index < static_cast<int>(m_ListModel.size()) && m_ListModel[index]) {
        m_ListModel[index]->gameObject->SetActive(true);
        if (Animator* a = m_ListModel[index]->gameObject->GetComponentInChildren<Animator>(true))
            m_Animtor = a;
    }
    if (m_FxGrowLevel) m_FxGrowLevel->Play();
    CrossFade(m_Animtor, "Rotate", 0.1f);
    AudioManager::Instance()->PlayOneShot("ChangeBillionare", 1);
    Spin(1);
    ShowOnlyLook(index);
}

void PlayerController::ViewBillionaire() {
    if (UIController* ui = UIController::Instance()) Show(ui->panelInGame, false);
    StartCoroutine(BillionaireTourRoutine());
}

// Moves the rig through fixed views and shows the power bar at the end. The full tour takes 1.5 +
// 4 * 0.5 + 3.5 = 7 s; when the config hides the love views, the first two drop out and it takes
// 4.5 s.
Routine PlayerController::BillionaireTourRoutine() {
    bool hideLove =
        MRXSDKManager::Instance() && MRXSDKManager::Instance()->GetConfigBool(OnlineKeys::kIsHideLove, false);
    if (cam) {
        tweenRotcamParent.Kill();
        tweenRotcamParent = DOLocalRotate(cam, {0, -15, 0}, 1);
        tweenMovecamParent.Kill();
        tweenMovecamParent = DOLocalMove(cam, {-5.82f, 0, 7}, 1).SetDelay(0.5f);
    }
    // Covers the opening move exactly: 0.5 s delay plus 1 s of travel.
    co_await WaitForSeconds{1.5f};
    struct View {
        Vector3 pos, euler;
        float time;
        bool love;
    };
    const View views[] = {
        {{-0.91f, -1.93f, 21.82f}, {0, 25, -0.323f}, 1, true},
        {{3, -2, 22}, {0, 45, 0}, 0.5f, true},
        {{6, -0.15f, 10.8f}, {0.6f, 60, -1}, 1, false},
        {{-0.79f, 21.48f, -17.97f}, {18.341f, 24.871f, 6.657f}, 1, false},
    };
    for (const View& v : views) {
        if (v.love && hideLove) continue;
        co_await WaitForSeconds{0.5f};
        RigTo(cam, v.pos, v.euler, v.time, tweenMovecamParent, tweenRotcamParent);
        co_await WaitForSeconds{v.time};
    }
    if (UIController* ui = UIController::Instance()) Show(ui->powerBar, true);
}

void PlayerController::BillionaireAction(int option) {
    StartCoroutine(BillionaireActionRoutine(option));
}

// Plays the chosen option: look and music, a walk along the option's path, then its closing act.
// Option 2 asks for no win here; it ends by showing a further choice panel instead.
Routine PlayerController::BillionaireActionRoutine(int option) {
    AudioManager* audio = AudioManager::Instance();
    SuperFinish* f = Finish();
    if (option == 3) {
        PlayEmoji(3);
        SetFinishModel(3);
        Win(6.5f);
        audio->PlayMusic("SpaceLady", 0.5f, false);
        if (f) f->SetAnimHuman(true);
    } else if (option == 2) {
        PlayEmoji(0);
        SetFinishModel(2);
        audio->PlayMusic("SpaceLady", 0.5f, true);
    } else {
        PlayEmoji(2);
        Win(6.5f);
        audio->PlayMusic("XAXA", 0.5f, false);
    }
    RigTo(cam, {-1.44f, 0.18f, -2.06f}, {2.128f, 25.375f, -0.014f}, 1, tweenMovecamParent, tweenRotcamParent);
    co_await WaitForSeconds{1};
    SetTrigger(m_Animtor, "MoveOption");
    // The controller is switched off so that it does not work against the path tween, which writes
    // the transform directly.
    if (m_Control) m_Control->SetEnabled(false);
    std::vector<Vector3> path = f ? f->GetPathsOption(option) : std::vector<Vector3>{};
    if (!path.empty()) {
        Handle<PlayerController> self(this);
        // Both the runner handle and a copy of the path are captured, as the callback fires after
        // this statement is done. The runner turns about Y alone toward each waypoint, and the 4 s
        // wait below matches the length of the walk.
        DOPath(transform, path, 4).SetEase(Ease::Linear).OnWaypointChange([self, path](int i) {
            if (self && i < static_cast<int>(path.size()))
                DOLookAt(self->transform, path[i], 0.5f, AxisConstraint::Y);
        });
        co_await WaitForSeconds{4};
    }
    if (m_Animtor) {
        // The rebind puts the animator back to its initial state, so the speed and the idle fade
        // have to come after it.
        m_Animtor->Rebind();
        m_Animtor->SetFloat("AnimSpeed", 1);
        m_Animtor->CrossFadeInFixedTime("Idle_Texting", 0.1f);
    }
    if (option == 1) {
        if (f) f->PlayAnimFinish_1(isMan);
        Play(m_Animtor, "KissFinish");
    } else if (option == 2) {
        if (UIController* ui = UIController::Instance()) Show(ui->chooseOt2, true);
    } else {
        Play(m_Animtor, "SambaDance");
    }
}

void PlayerController::StartPropose() {
    if (m_Proposed) return;
    m_Proposed = true;
    // The finish block's partner is a fallback, used when none has been assigned yet.
    if (!m_OtherCharactor)
        if (SuperFinish* f = Finish()) m_OtherCharactor = f->m_OtherCharactor;
    if (m_OtherCharactor) m_OtherCharactor->Propose();
    StartCoroutine(ProposeRoutine());
}

Routine PlayerController::ProposeRoutine() {
    m_IsFinish = false;
    int status = static_cast<int>(m_PlayerStatus);
    // Low statuses turn right round and just stop the sad walk; the others turn a quarter to the
    // side, opposite ways for man and woman, before the propose and kiss triggers.
    float turn = status < 2 ? 180.0f : (isMan ? 90.0f : -90.0f);
    DORotate(transform, {0, HeadingAngle() + turn, 0}, 1);
    co_await WaitForSeconds{1};
    if (status >= 2) {
        SetTrigger(m_Animtor, "IsPropose");
        co_await WaitForSeconds{1.5f};
        SetTrigger(m_Animtor, "IsKiss");
    } else {
        SetBool(m_Animtor, "SadWalk", false);
    }
}
