/*
 * Drives the run's display: labels, progress bar, result panels, the hold-to-move overlay that
 * stops time, and the revive overlay. State such as the level, the bar and the win flag is
 * recorded in plain fields before a widget is touched, so it stays readable when the widget is
 * null. Gold goes through UpdateMoneyTotal, which stores it and refreshes the label, and SetLevel
 * clears the results of the run before.
 */
#include "ui/UIController.h"

#include <fmt/format.h>

#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Image.h"
#include "engine/gui/Input.h"
#include "engine/gui/Text.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"

namespace {
Handle<UIController> s_instance;

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

UIController* UIController::Instance() {
    return s_instance.get();
}

void UIController::Awake() {
    if (!s_instance) s_instance = this;
}

void UIController::OnDestroy() {
    if (s_instance.get() == this) s_instance = Handle<UIController>();
}

void UIController::Update() {
    // The overlay is tapped away with the next press.
    if (holdTutShown && Input::GetMouseButtonDown(0)) CloseHoldToMoveUp();
}

void UIController::UpdateMoney(int money) {
    moneyEarnShown = money;
    if (m_MoneyEarn) m_MoneyEarn->text = std::to_string(money);
}

void UIController::SetBarProgress(float value) {
    barProgress = value;
    if (m_BarProgress) m_BarProgress->SetFillAmount(value);
}

void UIController::SetLevel(int level, bool isquachxd) {
    (void)isquachxd;
    levelShown = level;
    winShown = false;
    loseShown = false;
    Show(m_MainPanel, true);
    Show(m_PanelWin, false);
    Show(m_PanelLose, false);
    if (m_TxtLevel) m_TxtLevel->text = fmt::format("关卡{}", level);
    if (m_Money) m_Money->text = Convert(GameRes::Gold());
}

// Every call with true banks a reward again, so it belongs once to each win. With stored level 5
// and idFinishCube 2 it adds 5 + 3 * 3 = 14; without a LoadMap the cube counts as 0.
void UIController::SetWinGame(bool on) {
    winShown = on;
    Show(m_PanelWin, on);
    if (!on) return;
    // The results panel banks the level reward when it shows: stored level (already advanced
    // by the win) + (cube + 1)^2.
    int cube = LoadMap::Instance() ? LoadMap::Instance()->idFinishCube : 0;
    lastReward = GameRes::Level() + (cube + 1) * (cube + 1);
    UpdateMoneyTotal(lastReward, true);
}

void UIController::SetLoseGame(bool on) {
    loseShown = on;
    Show(m_PanelLose, on);
}

void UIController::ShowHoldToMoveUp() {
    holdTutShown = true;
    Show(m_HoldToMoveUp, true);
    Time::SetTimeScale(0);
}

void UIController::CloseHoldToMoveUp() {
    // Keeps a stray call from setting the time scale back to 1 when this overlay did not stop it.
    if (!holdTutShown) return;
    holdTutShown = false;
    Show(m_HoldToMoveUp, false);
    Time::SetTimeScale(1);
}

void UIController::UpdateMoneyTotal(int money, bool isLog) {
    GameRes::AddGold(money, fmt::format("Add Gold: {}", money), isLog, 0);
    if (m_Money) m_Money->text = Convert(GameRes::Gold());
}

// Cuts rather than rounds: 99999999 stays in full, 123456789 gives 123.4M, 100050000 gives 100M,
// and 2000000000 gives 2.0B because billions keep their decimal.
std::string UIController::Convert(int num) {
    if (num <= 99999999) return std::to_string(num);
    if (num <= 999999999) {
        int m = num / 1000000, rest = num % 1000000;
        if (rest < 100000) return fmt::format("{}M", m);
        return fmt::format("{}.{}M", m, rest / 100000);
    }
    return fmt::format("{}.{}B", num / 1000000000, (num % 1000000000) / 100000000);
}

void UIController::ShowReviveOverlay() {
    Show(panelContinueDead, true);
    Handle<UIController> self(this);
    // The overlay's animation gives control back and closes itself.
    DOVirtual::DelayedCall(
        0.5f,
        [self] {
            // The controller may be destroyed during the half second, so the handle is checked
            // before use.
            if (!self) return;
            Show(self->panelContinueDead, false);
            if (PlayerController* p = PlayerController::Instance()) p->EnableControl();
        },
        false);
}
