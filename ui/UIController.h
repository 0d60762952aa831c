#pragma once
// The menu and in-level display. For now a minimal stand-in: the members the runner and the game
// manager call, with the least behaviour a run needs (labels, panels, banking of the level reward).
// The game scene may set any of the panel objects; null ones are skipped.
#include <string>

#include "engine/core/Component.h"

class GameObject;
class Image;
class Text;

class UIController : public Component {
public:
    static UIController* Instance();

    GameObject* panelInGame = nullptr;
    GameObject* panelContinueDead = nullptr;
    GameObject* powerBar = nullptr;
    GameObject* chooseOt2 = nullptr;
    GameObject* m_TutSwitch = nullptr;
    GameObject* m_HoldToMoveUp = nullptr;
    GameObject* m_PanelWin = nullptr;
    GameObject* m_PanelLose = nullptr;
    GameObject* m_MainPanel = nullptr;
    Image* m_BarProgress = nullptr;
    Text* m_MoneyEarn = nullptr;
    Text* m_Money = nullptr;
    Text* m_TxtLevel = nullptr;

    // What the display shows, readable headless.
    int moneyEarnShown = 0;
    float barProgress = 0;
    int levelShown = 0;
    bool winShown = false;
    bool loseShown = false;
    bool holdTutShown = false;
    // The level reward banked by the last win panel.
    int lastReward = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void UpdateMoney(int money);
    void SetBarProgress(float value);
    void SetLevel(int level, bool isquachxd);
    void SetWinGame(bool on);
    void SetLoseGame(bool on);
    void ShowHoldToMoveUp();
    // The overlay's tap: time runs again.
    void CloseHoldToMoveUp();
    // The revive overlay: shown after a paid continue; it hands control back to the runner.
    void ShowReviveOverlay();
    void UpdateMoneyTotal(int money, bool isLog);
    static std::string Convert(int gold);
};
