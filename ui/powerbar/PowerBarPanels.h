#pragma once
// The billionaire's bonus bar "PowerBar" (the swinging arrow over five zones, "BtnStop" and the
// ad-paid "BtnSubSpeed") and the finish-action chooser "ChooseOpt2" (ten "BtnOpt<n>" buttons),
// under the canvas, hidden. Set the menu's powerBar and chooseOt2.
class Transform;
class UIController;

namespace Screens {
void BuildPowerBar(Transform* canvas, UIController* ui);
void BuildFinishChooser(Transform* canvas, UIController* ui);
}  // namespace Screens
