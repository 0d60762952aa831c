#pragma once
// The panels between runs, under the canvas: the results panel "PanelWin", the lost panel
// "PanelLose", the revive overlay "PanelContinueDead" and the shared coin effect. Sets the menu's
// m_PanelWin, m_PanelLose and panelContinueDead.
class Transform;
class UIController;

namespace Screens {
void BuildResultPanels(Transform* canvas, UIController* ui);
}
