#pragma once
// The runner: runs on its own, flies while the hold control is held (paid with banknotes), turns
// at turn triggers, is knocked back by boxes, thrown by jump pads, carried by slides; carries the
// money count, the banknote stack and the status; plays the finish.
//
// The game scene must set (the runner object carries this component and a CharacterController):
//   m_Control          the CharacterController on the runner object
//   m_GroundCheck      a child below the feet (ground check sphere centre)
//   m_WhatIsGround     mask of the road layers
//   m_BoxMoney         child transform, parent of the banknote stack
//   cam                the camera rig (child of the runner), m_CamMain the Camera on its child
//   m_LightDirection   the scene's directional light
//   m_BarStatus        Image of the status bar (its parent is hidden/shown with it)
//   m_TextStatus       TextMesh of the status label (its parent is hidden/shown with it)
//   m_AddMoney, m_SubMoney  AddMoney labels above the runner
//   m_Emoji            26 ParticleSystems (bubble indices 0..25), m_FxGrowLevel, m_FxStars
//   m_FxXnSpeed        the speed-boost effect object
//   m_ListModel        14 entries; 0..9 are filled from the skins at LoadSkinStart, 10..13 are
//                      the finish outfits (each with an Animator), set by the scene
//   m_ReviewShop       the shop turntable (optional)
// Optional: m_SpeedMovement (5).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/player/PlayerStatus.h"

class AddMoney;
class Animator;
class Camera;
class CharacterController;
class Collider;
class GameObject;
class Image;
class Light;
class ListModel;
class OtherCharactor;
class ParticleSystem;
class ReviewShop;
class Rigidbody;
class TextMesh;
class Transform;

class PlayerController : public Component {
public:
    // --- motion ---
    CharacterController* m_Control = nullptr;
    float m_SpeedMovement = 5;
    float m_SpeedJump = 8;
    float m_Gravity = 9.81f;
    bool m_IsRun = false;
    bool m_IsJump = false;
    bool m_Grounded = false;
    bool m_IsBox = false;
    bool m_IsSlide = false;
    bool m_IsWin = false;
    bool m_IsFinish = false;
    bool m_IsNotDead = false;
    float m_Rotate = 0;
    Vector3 m_Forward{0, 0, 1};
    Vector3 m_Back{0, 0, -1};
    Vector3 m_VectorJump{0, 0.8f, 1};
    Vector3 m_Velocity;
    float m_CountSpawnMoneyJump = 0;
    float m_CountDisableMoney = 4;
    float m_CountGenMoneyJump = 4;
    int m_CountJump = 0;
    static constexpr float k_GroundedRadius = 0.5f;
    LayerMask m_WhatIsGround{~0};
    Transform* m_GroundCheck = nullptr;
    Vector3 m_PosDead;
    Vector2 m_PosFlag;
    float m_Distanced = 0;
    float m_DistanceRequire = 1;
    Tween m_TfRotate;
    std::vector<Rigidbody*> rbRagDoll;

    // --- camera rig ---
    Transform* cam = nullptr;
    Camera* m_CamMain = nullptr;
    Vector3 posCamOrigin;
    Vector3 rotCamOrigin;
    Tween tweenMovecam, tweenRotcam, tweenMovecamParent, tweenRotcamParent;
    Light* m_LightDirection = nullptr;

    // --- character ---
    bool isMan = true;
    Animator* m_BoyAnimtor = nullptr;
    Animator* m_GirlAnimtor = nullptr;
    Animator* m_Animtor = nullptr;
    std::vector<Transform*> m_ListModel = std::vector<Transform*>(14, nullptr);
    ReviewShop* m_ReviewShop = nullptr;
    // Always true once the runner has been initialised (read by the switch tutorial).
    bool flagCheckLvXd = false;

    // --- money and status ---
    int m_MoneyEarn = 0;
    std::vector<Transform*> m_ListMoney;
    Transform* m_BoxMoney = nullptr;
    PlayerStatus m_PlayerStatus = PlayerStatus::拾荒者;
    int m_currentStatus = 0;
    Image* m_BarStatus = nullptr;
    TextMesh* m_TextStatus = nullptr;
    AddMoney* m_AddMoney = nullptr;
    AddMoney* m_SubMoney = nullptr;
    std::vector<ParticleSystem*> m_Emoji;
    GameObject* m_CurrEmoji = nullptr;
    ParticleSystem* m_FxGrowLevel = nullptr;
    ParticleSystem* m_FxStars = nullptr;
    GameObject* m_FxXnSpeed = nullptr;

    // --- finish ---
    OtherCharactor* m_OtherCharactor = nullptr;
    bool m_checkOtherCharacter = false;

    // Lifecycle.
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

    // --- motion (runner) ---
    void Init();
    void BtnJumpDown();
    void BtnJumpUp();
    void EnableControl();
    void SetRotate(float rotate, float time);
    void JumpCharacter();
    void Continue();
    void SetAnim();
    void GetRagdoll(bool isEnable);
    void SwitchSex();
    void SetActiveCharacter(bool value);
    // The status label and bar over the runner, with their backgrounds.
    void ShowStatusUi(bool visible);
    void Move(Vector3 direction);
    void PlayerInBuilding();
    void Setup(bool isStop);
    void ReSetData(float value);
    void ImpactJump();  // a jump pad's throw
    void KnockBack();   // a box's throw backwards
    // 90 forward.x + (90 (forward.z - 1) when trunc(forward.z) != 0): 0, 90, -180, -90.
    float HeadingAngle() const;
    void Spin(float time);

    // --- skins and shop poses ---
    void LoadSkinStart();
    void LoadSkin(bool isMan, GameObject* model, bool isShopRequest);
    void SetModelReview(int id, bool isReview);
    void SetOnShop();
    void SetCloseShop();

    // --- money, stack and status ---
    void UpdateMoney(int money);
    void EState();
    void SetModel(int id, bool isStart);
    // The status look's controller back on the animator (a fight puts its own there).
    void RestoreStatusAnimator();
    void SetStatus(PlayerStatus status, Color color);
    std::string GetStatus() const;
    void GenMoney(int numGenMoney);
    void AddMoneyBonus(int money);
    void ChooseHobo();
    void DisableMoney();
    void GenMoneyJump();
    void ImpactBox(const std::string& nameObj);
    void IsDead(Vector3 posDead, const std::string& nameObj);
    void DeadTroll();
    // The camera rig leaves the runner for a world mark (the fight's camera mark), in `time` s.
    void ViewFrom(Transform* mark, float time);
    // The fake jackpot: money and notes at once, then the pile that crushes the runner.
    void DeadByMoney(Transform* otherTf);
    void PlayEmoji(int index);
    void MoneyFallingWin();
    void PickXnSpeed(float seconds);
    void DelayHappy(bool isHappy, Transform* otherTf, float radius);
    bool CheckCountMoney() const { return !m_ListMoney.empty(); }
    void GenMoneyOnBuilding(Transform* tf);
    // Adds one banknote to the top of the stack (layout rule of the money box).
    void AddBanknote();
    // Removes (despawns) the top banknote; false when the stack is empty.
    bool RemoveTopBanknote();
    int StackCount() const { return static_cast<int>(m_ListMoney.size()); }

    // --- finish ---
    void OnFinishRoad(Collider* other);
    void CheckWin();
    int GetIDFinishCube() const;
    void DelayShowWin(int id);
    void BillionaireAction(int option);
    void ActionChooseOpt2(int numChosen);
    void CameraIsWin(bool isViewEndKiss);
    void CamRunWin(bool doneRun);
    void CamViewEndKiss();
    void PlayMusicWin();
    void SetFinishModel(int numChosen);
    void SetAdMixFinish(int id);
    void ViewBillionaire();
    // The finish companion trigger and the proposal trigger.
    void MeetOtherCharacter(Collider* other);
    void StartPropose();

    // Distance the runner is past the finish line, as the landing check measures it.
    float FinishDistance() const;
    // True once the landing sequence has begun (the level's result is known).
    bool landed() const { return m_Landed; }
    int landedCube() const { return m_LandedCube; }
    // The money count when the finish line was crossed (-1 before).
    int moneyAtFinishLine() const { return m_MoneyAtLine; }
    // The billboard set the finish asked for last (-1 before any).
    int lastAdMixFinish() const { return m_LastAdMixFinish; }

    static PlayerController* Instance();

private:
    void MoveCharacter(Vector3 direction);
    void StepGravity(float dt);
    void ProgressCheck();
    void HandleMoneyItem(int amount, const std::string& sound, bool emoji, Vector3 at,
                         const std::string& name);
    void HandleCashMachine(Collider* other);
    void HandleTemptation(Collider* other);
    void HandleTurn(Collider* other, bool right);
    void ExplodeAt(Vector3 position);
    void RemoveTopNotes(int count);
    void RigHome();
    Routine GenMoneyRoutine(int count);
    Routine SpinRoutine(float time, Transform* model);
    Routine DelayHappyRoutine(bool isHappy, Handle<Transform> otherTf, float radius);
    Routine XnSpeedRoutine(float seconds);
    Routine DeadByMoneyRoutine(Handle<Transform> otherTf);
    Routine DelayShowWinRoutine(int id);
    Routine BillionaireTourRoutine();
    Routine BillionaireActionRoutine(int option);
    Routine ProposeRoutine();
    Routine ChooseOpt2Routine(int numChosen);
    Transform* ActiveModelRoot() const;
    void ShowOnlyLook(int index);

    struct BonePose {
        Handle<Transform> bone;
        Vector3 localPosition;
        Quaternion localRotation;
    };
    void RememberRestPose();
    void HandleSlide(Collider* collider);
    void HandleBox(Collider* collider);

    std::vector<BonePose> m_RestPose;
    GameObject* m_BoyModel = nullptr;
    GameObject* m_GirlModel = nullptr;
    bool m_Landed = false;
    int m_LandedCube = -1;
    int m_LastAdMixFinish = -1;
    int m_MoneyAtLine = -1;
    bool m_Proposed = false;
    bool m_Dead = false;
};
