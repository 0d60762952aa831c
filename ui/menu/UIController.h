#pragma once
// The one owner of the main menu and of the display shown while a level runs. Every panel is
// built in the scene and only switched on and off; the menu keeps no stack of screens. Side
// screens, the runner and the game manager reach it through Instance().
// The scene sets the fields; any may be null (tests build only what they need) and is then skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "publisher/StaticStringConst.h"

class Animator;
class GameObject;
class Image;
class Light;
class PromoGameOb;
class RectTransform;
class Text;

class UIController : public Component {
public:
    static UIController* Instance();
    // Free spins handed out each new day.
    static constexpr int freeSpinCount = StaticStringConst::freeSpinCount;
    // The menu of this level (reached after four won levels) asks once for a rating.
    static constexpr int kRatingPanelLevel = 5;

    GameObject* m_MainPanel = nullptr;  // child 0: hub buttons; child 1: hidden in troll mode
    GameObject* panelInGame = nullptr;
    Text* m_Level = nullptr;
    Text* m_LevelInGame = nullptr;
    Text* m_Money = nullptr;
    Text* m_MoneyEarn = nullptr;
    Image* m_BarProgress = nullptr;
    GameObject* m_TapToPlay = nullptr;   // child 0: the hint
    GameObject* m_LevelError = nullptr;  // says the level could not be loaded, in place of the hint
    GameObject* m_SwitchBtn = nullptr;   // children 0, 1: man and woman icons
    GameObject* m_Decent = nullptr;      // children 0, 1: pictures; 3: "free" marker; parent: status block
    GameObject* m_BtnBuilding = nullptr;
    GameObject* TutBuilding = nullptr;
    GameObject* m_TrollModeBtn = nullptr;
    GameObject* m_BackTrollBtn = nullptr;
    GameObject* m_TutTrollMode = nullptr;
    GameObject* m_BtnRank = nullptr;
    GameObject* m_BtnSpin = nullptr;
    GameObject* m_BtnMission = nullptr;
    GameObject* m_BtnStock = nullptr;
    GameObject* m_ShopBtn = nullptr;
    GameObject* m_MoreGameBtn = nullptr;
    GameObject* m_BtnSetting = nullptr;
    GameObject* rankingPanel = nullptr;
    GameObject* spinPanel = nullptr;
    GameObject* missionPanel = nullptr;
    GameObject* stockPanel = nullptr;
    GameObject* m_ShopPanel = nullptr;
    GameObject* m_SettingPanel = nullptr;
    GameObject* m_TutSwitch = nullptr;
    GameObject* m_TutStock = nullptr;
    GameObject* iconNotifySpin = nullptr;
    GameObject* iconMsCompleted = nullptr;
    GameObject* m_PanelWin = nullptr;
    GameObject* m_PanelLose = nullptr;
    GameObject* panelContinueDead = nullptr;
    GameObject* powerBar = nullptr;
    GameObject* chooseOt2 = nullptr;
    GameObject* m_PanelRating = nullptr;
    GameObject* m_BtnHoldToMmoveUp = nullptr;
    GameObject* eventSystem = nullptr;
    RectTransform* bgbanner = nullptr;
    GameObject* gameOther = nullptr;           // the cross-promotion tile (with its PromoGame)
    std::shared_ptr<PromoGameOb> gameProCurr;  // the promoted game chosen (none yet)
    int64_t timeShoPromogame = 0;              // ms when it was chosen; 0 never
    Light* DirectionLight = nullptr;
    GameObject* Character = nullptr;  // null: the runner's current model
    GameObject* BackGround = nullptr;
    GameObject* GameMng = nullptr;
    GameObject* CloudSTransition = nullptr;  // with an Animator: CloudsTransitionIn / Out

    // What the menu built for each side screen, in the registry's order (null: none).
    std::vector<GameObject*> sidePanels;
    std::vector<GameObject*> sideButtons;

    // What the display shows, readable headless.
    float barProgress = 0;
    bool winShown = false;
    bool loseShown = false;
    bool holdTutShown = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void SetLevel(int level, bool isquachxd);
    void SetBarProgress(float value);
    void UpdateMoney(int money);
    void UpdateMoneyTotal(int money, bool isLog);
    void SetWinGame(bool on);
    void SetLoseGame(bool on);
    void ShowHoldToMoveUp();
    void TutorialClick();
    // The runner shows the revive overlay when it comes back after a paid continue.
    void ShowReviveOverlay();
    static std::string Convert(int num);

    // The level builder's word on the level just built: one that did not build cannot be started.
    void SetLevelLoaded(bool ok);
    bool levelLoaded() const { return m_LevelLoaded; }

    // Starts.
    void MainClick();
    void ChooseHobo();
    void ChooseDecent();
    void SetIconSwitchBtn(bool isMan);
    void ChangeStartWithIcon(bool isMan);
    void SwitchSex();

    // Side screens (the openers go through the side-screen registry).
    void OpenRanking();
    void OpenSpin();
    void OpenStock();
    void OpenMission();
    void OpenShop();
    void TurnOnSetting();
    void MoreGameClick();
    void onclickBtnBuilding();
    void onclickBtnBack();
    void OpenMinigame();
    void CloseMinigame();
    void onclickTrollMode();
    void onClickBackTroll();
    // Refreshes the cross-promotion tile: the chosen game is kept for 90 s of wall time.
    void showPromoGame();
    // The same; without `standIn` a chosen game whose picture is not cached waits for its download
    // instead of lending the tile to a game whose picture is (after a tap, the tapped game).
    void ShowPromoTile(bool standIn);
    // Shows the rating panel on the next frame, once per installation.
    void ShowPanelRating();

    // Lighting presets.
    void LightingForMenu();
    void LightingForBuilding();
    void OpenXMasEvent();
    void CloseXMasEvent();

    // The back key (Escape): closes the open side screen or popup; false in the menu itself (the
    // game may quit); swallowed during a level.
    bool OnBack();

    // A cloud transition is running (0.7 s a step).
    bool inTransition() const { return m_TransitionSteps > 0; }
    // The spawned hub and arena go back to the pool when their screens close.
    GameObject* building() const { return m_Building; }
    void DespawnBuilding();
    void DespawnMiniGame();

private:
    Routine DelayShowBanner();
    Routine EnterBuilding();
    Routine LeaveBuilding();
    Routine EnterMinigame();
    Routine LeaveMinigame();
    Routine TrollSequence(bool isOn);
    Routine PanelRatingNextFrame();
    void Clouds(const char* state);
    bool CanStartLevel();
    void StartLevel();
    void DecentStart();
    void SetCharacterShown(bool on);
    void PlayMenuMusic(int musicLevelDefault);
    int m_TransitionSteps = 0;
    bool m_LevelLoaded = true;
    GameObject* m_Building = nullptr;
    GameObject* m_MiniGame = nullptr;
};
