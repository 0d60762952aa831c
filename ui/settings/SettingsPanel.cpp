/*
 * Builds the object tree of the settings panel and hands back its controller, hidden until someone
 * activates it. Two helpers make the rows, plain buttons and on/off switches, and the builder
 * stores each result in the matching controller field. Reading the stored switches and answering
 * clicks is left to the controller, which finds the buttons through those fields.
 */
#include "ui/settings/SettingsPanel.h"

#include <string>

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "ui/settings/SettingsController.h"

namespace Screens {

using namespace Content;

namespace {

const Color kWindow{0.16f, 0.18f, 0.24f, 0.96f};
const Color kButton{0.32f, 0.35f, 0.42f, 1};
const Color kOn{0.3f, 0.8f, 0.4f, 1};
const Color kOff{0.62f, 0.64f, 0.7f, 1};

// A row of the window: a button from x 0.15 to 0.85 at the given height band.
Button* RowButton(Transform* panel, const char* name, const std::string& text, float yMin, float yMax) {
    Image* img = UiImage(panel, name, {0.15f, yMin}, {0.85f, yMax}, kButton);
    UiText(img->transform, "Label", text, {0, 0}, {1, 1}, 44);
    return img->gameObject->AddComponent<Button>();
}

// A switch row: child 0 is the "on" icon, shown while the switch is on, "Off" the other one.
Button* SwitchButton(Transform* panel, const char* name, const std::string& text, float yMin, float yMax,
                     const char* on, const char* off) {
    Image* img = UiImage(panel, name, {0.15f, yMin}, {0.85f, yMax}, kButton);
    // "On" must stay the first child, as the controller shows the state through child 0. Both
    // icons fill the same box, from x 0.62 to 0.97, so one of the two has to be hidden.
    UiText(img->transform, "On", std::string(on) + Icons::kToggleOn, {0.62f, 0}, {0.97f, 1}, 80, kOn);
    UiText(img->transform, "Off", std::string(off) + Icons::kToggleOff, {0.62f, 0}, {0.97f, 1}, 80, kOff);
    UiText(img->transform, "Label", text, {0.05f, 0}, {0.75f, 1}, 44);
    return img->gameObject->AddComponent<Button>();
}

}  // namespace

SettingsController* BuildSettingsPanel(Transform* canvas) {
    ConstructionScope scope;
    // The dim backdrop takes the presses that miss the window.
    RectTransform* panel =
        UiImage(canvas, "PanelSettings", {0, 0}, {1, 1}, Color(0, 0, 0, 0.6f))->rectTransform();
    Transform* p = panel->transform;
    UiImage(p, "Window", {0.1f, 0.2f}, {0.9f, 0.8f}, kWindow);
    UiText(p, "Title", "设置", {0.1f, 0.72f}, {0.9f, 0.79f}, 64);

    auto* c = panel->gameObject->AddComponent<SettingsController>();
    // Awake wires these fields, so they have to be set before it runs. The bands are fractions of
    // the full-screen panel, not of Window: each row is 0.07 high with a gap of 0.01, so 0.62 to
    // 0.69 is followed by 0.54 to 0.61.
    c->soundButton =
        SwitchButton(p, "BtnSound", "音效 Sound", 0.62f, 0.69f, Icons::kSoundOn, Icons::kSoundOff);
    c->bgMusic = SwitchButton(p, "BtnBgMusic", "音乐 Music", 0.54f, 0.61f, Icons::kMusicOn, Icons::kMusicOff);
    c->vibrationButton = SwitchButton(p, "BtnVibration", "震动 Vibration", 0.46f, 0.53f, Icons::kVibration,
                                      Icons::kVibrationOff);
    c->rattingButton = RowButton(p, "BtnRate", "评价 Rate", 0.38f, 0.45f);
    c->privacyButton = RowButton(p, "BtnPrivacy", "隐私政策 Privacy", 0.30f, 0.37f);
    c->userAgreementButton = RowButton(p, "BtnUserAgreement", "用户协议 Terms", 0.22f, 0.29f);
    c->closeButton = RowButton(p, "BtnClose", Icons::kClose, 0.72f, 0.79f);
    // RowButton gave it the full row width, 0.15 to 0.85; this shrinks it to a corner 0.1 wide at
    // the title's height.
    c->closeButton->GetComponent<RectTransform>()->SetAnchors({0.78f, 0.72f}, {0.88f, 0.79f});
    panel->gameObject->SetActive(false);
    return c;
}

}  // namespace Screens
