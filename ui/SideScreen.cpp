/*
 * Closes side screens, from their back control or from the back key. Close lets the screen's own
 * back step act first, Hide takes the panel down, and SideScreens::UndoOpen then restores what
 * opening changed.
 */
#include "ui/SideScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"
#include "ui/settings/AudioManager.h"

void SideScreen::Close() {
    if (!gameObject->activeSelf()) return;
    UIController* ui = UIController::Instance();
    // A true result means the screen dealt with the step itself, so the panel is not hidden here.
    if (screen && screen->back && ui && screen->back(*ui)) return;
    Hide();
}

void SideScreen::Hide() {
    // A second call on a closed panel must not repeat the sound or the undo.
    if (!gameObject->activeSelf()) return;
    AudioManager::Instance()->PlayOneShot("Button", 1);
    gameObject->SetActive(false);
    if (screen) SideScreens::UndoOpen(*screen);
}

bool SideScreen::CloseTopmost() {
    UIController* ui = UIController::Instance();
    if (!ui) return false;
    // Mid-transition the screens are changing hands: the key is taken and does nothing.
    if (ui->inTransition()) return true;
    // Popups go before side screens, and one call closes just one of them.
    for (GameObject* popup : {ui->m_PanelRating, ui->m_SettingPanel})
        if (popup && popup->activeInHierarchy()) {
            AudioManager::Instance()->PlayOneShot("Button", 1);
            popup->SetActive(false);
            return true;
        }
    // The last one in the hierarchy is drawn on top.
    SideScreen* top = nullptr;
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return false;
    for (GameObject* root : scene->GetRootGameObjects())
        for (SideScreen* s : root->GetComponentsInChildren<SideScreen>())
            if (s->gameObject->activeInHierarchy()) top = s;
    if (!top) return false;
    // Close rather than Hide, so the back key also respects the screen's own back step.
    top->Close();
    return true;
}
