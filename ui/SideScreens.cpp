/*
 * Turns the list of side screens into panels and hub buttons, and opens and closes them by their
 * descriptions. The controller's sidePanels and sideButtons run parallel to All(): slot i belongs
 * to screen i, with null where a screen has none. BuildPanels and BuildHubButtons fill them, so
 * they must run before Open and ApplyRemoteFlags look anything up. Closing goes through the
 * panel's SideScreen, which comes back here to UndoOpen.
 */
#include "ui/SideScreens.h"

#include <string>

#include "data/PlayerPrefsBase.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/log/Debug.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "publisher/MRXSDKManager.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreen.h"
#include "ui/menu/UIController.h"
#include "ui/settings/AudioManager.h"

// Each screen's folder defines its description.
namespace Screens {
// Each line of the list becomes a declaration: SIDE_SCREEN(Spin) gives const SideScreenDef&
// SpinScreen();
#define SIDE_SCREEN(id) const SideScreenDef& id##Screen();
#include "ui/SideScreenList.h"
#undef SIDE_SCREEN
}  // namespace Screens

namespace SideScreens {

namespace {

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Compares addresses, not contents, so a copy of a description is not found and gives -1.
int IndexOf(const SideScreenDef& screen) {
    const auto& all = All();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == &screen) return static_cast<int>(i);
    return -1;
}

// Null for an unknown screen, for lists not built yet and for an empty slot alike.
GameObject* Built(const std::vector<GameObject*>& objects, const SideScreenDef& screen) {
    int i = IndexOf(screen);
    return i >= 0 && i < static_cast<int>(objects.size()) ? objects[static_cast<size_t>(i)] : nullptr;
}

void HideLevel(bool hidden) {
    if (LoadMap* lm = LoadMap::Instance()) lm->TurnAllObj(!hidden);
}

void HideCharacter(bool hidden) {
    if (PlayerController* p = PlayerController::Instance()) p->SetActiveCharacter(!hidden);
}

}  // namespace

const std::vector<const SideScreenDef*>& All() {
    // Filled on the first call by expanding the same list, so the order here is the list's order.
    static const std::vector<const SideScreenDef*> all = {
#define SIDE_SCREEN(id) &Screens::id##Screen(),
#include "ui/SideScreenList.h"
#undef SIDE_SCREEN
    };
    return all;
}

const SideScreenDef& Get(SideScreenId id) {
    // The id is used as an unchecked index, so SideScreenId must follow the list's order: Spin,
    // second in the list, has to be 1.
    return *All()[static_cast<size_t>(id)];
}

void BuildPanels(Transform* canvas, UIController& ui) {
    ui.sidePanels.clear();
    for (const SideScreenDef* s : All()) {
        GameObject* panel = s->buildPanel ? s->buildPanel(canvas, *s) : Screens::PlaceholderPanel(canvas, *s);
        // A panel from a screen's own builder may lack the component, and Close finds its way
        // through it.
        if (panel && !panel->GetComponent<SideScreen>()) panel->AddComponent<SideScreen>()->screen = s;
        if (panel && s->panelField) ui.*(s->panelField) = panel;
        // Pushed even when null, or every later screen would be looked up one slot off.
        ui.sidePanels.push_back(panel);
    }
}

void BuildHubButtons(Transform* hubBlock, Transform* normalBlock, UIController& ui) {
    ui.sideButtons.clear();
    for (const SideScreenDef* s : All()) {
        const HubButtonDef& b = s->button;
        if (!b.name) {
            // Holds the place of a screen without a button, for the same reason.
            ui.sideButtons.push_back(nullptr);
            continue;
        }
        Button* button =
            Screens::HubButton(b.inHubBlock ? hubBlock : normalBlock, b.name, b.label, b.min, b.max, b.color);
        // Captures the pointer by value; the loop variable is gone by the time of a tap.
        button->onClick.AddListener([s] { Open(*s); });
        if (s->decorateButton) s->decorateButton(button, ui);
        if (b.startsHidden) button->gameObject->SetActive(false);
        if (s->buttonField) ui.*(s->buttonField) = button->gameObject;
        ui.sideButtons.push_back(button->gameObject);
    }
}

void ApplyRemoteFlags(UIController& ui) {
    PlayerPrefsBase& prefs = PlayerPrefsBase::Instance();
    // Just the value 1 shows the button, overriding startsHidden; screens without a flag stay as
    // they were built.
    for (const SideScreenDef* s : All())
        if (s->remoteFlag) Show(Built(ui.sideButtons, *s), prefs.getInt(*s->remoteFlag) == 1);
}

void ApplyLevelRules(UIController& ui) {
    for (const SideScreenDef* s : All())
        if (s->atLevel) s->atLevel(ui);
}

void Open(SideScreenId id) {
    Open(Get(id));
}

void Open(const SideScreenDef& s) {
    UIController* ui = UIController::Instance();
    if (!ui) return;
    // A screen's own open replaces all the steps below, including the sound and the event.
    if (s.open) {
        s.open(*ui);
        return;
    }
    AudioManager::Instance()->PlayOneShot("Button", 1);
    if (s.hidesMenu) Show(ui->m_MainPanel, false);
    GameObject* panel = Built(ui->sidePanels, s);
    if (!panel) Debug::LogError(std::string("side screen ") + s.name + " has no panel");
    Show(panel, true);
    if (s.hidesLevel) HideLevel(true);
    if (s.hidesCharacter) HideCharacter(true);
    // Runs with the panel already up and the level and character already hidden, so it can adjust
    // any of them.
    if (s.onOpen) s.onOpen(*ui);
    if (s.openEvent)
        if (MRXSDKManager* sdk = MRXSDKManager::Instance()) sdk->LogEvent(s.openEvent);
}

void Close(const SideScreenDef& s) {
    UIController* ui = UIController::Instance();
    GameObject* panel = ui ? Built(ui->sidePanels, s) : nullptr;
    // Goes through the component so that its already-closed test and the screen's back step apply.
    if (SideScreen* screen = panel ? panel->GetComponent<SideScreen>() : nullptr) screen->Close();
}

void UndoOpen(const SideScreenDef& s) {
    UIController* ui = UIController::Instance();
    if (!ui) return;
    // The counterpart of open: it replaces the whole standard undo.
    if (s.close) {
        s.close(*ui);
        return;
    }
    if (s.hidesLevel) HideLevel(false);
    if (s.hidesCharacter) HideCharacter(false);
    if (s.onClose) s.onClose(*ui);
    // The menu comes back last, after onClose has run.
    if (s.hidesMenu) Show(ui->m_MainPanel, true);
}

}  // namespace SideScreens
