#pragma once
// The settings panel under a canvas: "PanelSettings", hidden, with its SettingsController wired to
// the buttons BtnSound, BtnBgMusic, BtnVibration (child 0 "On" of each shows the on state, "Off"
// the off state), BtnRate, BtnPrivacy, BtnUserAgreement and BtnClose.
class SettingsController;
class Transform;

namespace Screens {
SettingsController* BuildSettingsPanel(Transform* canvas);
}
