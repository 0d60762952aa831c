#pragma once
// The display of a running level, under the canvas: "HoldArea" (the whole screen is the hold
// control; first, so every other control lies above it), "PanelInGame" (level, carried money,
// progress bar), "StatusBar" (the runner's status fill, where the runner stands on screen) and the
// hold tutorial "HoldToMoveUp" (built later, above the panels between runs). Sets the menu's
// panelInGame, m_LevelInGame, m_MoneyEarn, m_BarProgress and m_BtnHoldToMmoveUp, and the runner's
// m_BarStatus.
class PlayerController;
class Transform;
class UIController;

namespace Screens {
void BuildInGameDisplay(Transform* canvas, UIController* ui, PlayerController* player);
void BuildHoldPrompt(Transform* canvas, UIController* ui);
}  // namespace Screens
