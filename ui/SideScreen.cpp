#include "ui/SideScreen.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "ui/menu/UIController.h"
#include "ui/settings/AudioManager.h"

namespace {
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void SideScreen::Close() {
    if (!gameObject->activeSelf()) return;
    AudioManager::Instance()->PlayOneShot("Button", 1);
    gameObject->SetActive(false);
    UIController* ui = UIController::Instance();
    PlayerController* player = PlayerController::Instance();
    LoadMap* lm = LoadMap::Instance();
    switch (kind) {
        case Kind::Ranking:
            if (lm) lm->TurnAllObj(true);
            if (player) player->SetActiveCharacter(true);
            break;
        case Kind::Mission:
            if (lm) lm->TurnAllObj(true);
            if (ui) Show(ui->m_MainPanel, true);
            break;
        case Kind::Shop:
            if (player) player->SetCloseShop();
            if (ui) Show(ui->m_MainPanel, true);
            break;
        case Kind::Spin:
            if (ui) Show(ui->m_MainPanel, true);
            break;
        case Kind::Stock:
            break;
        case Kind::Building:
            if (ui) {
                ui->DespawnBuilding();
                ui->onclickBtnBack();
            }
            break;
        case Kind::MiniGame:
            if (ui) {
                ui->DespawnMiniGame();
                ui->CloseMinigame();
            }
            break;
    }
}

bool SideScreen::CloseTopmost() {
    UIController* ui = UIController::Instance();
    if (!ui) return false;
    // Mid-transition the screens are changing hands: the key is taken and does nothing.
    if (ui->inTransition()) return true;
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
    top->Close();
    return true;
}
