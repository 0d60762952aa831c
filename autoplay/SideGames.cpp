/*
 * Keeps the registry of side games and starts the one a run asked for. The list header is expanded
 * first into declarations and then into a table, which Find and Names walk. SideGameDriver waits
 * for the menu, clicks the hub button or else opens the screen directly, then adds the built-in
 * player if wanted, all of it once.
 */
#include "autoplay/SideGames.h"

#include "engine/core/GameObject.h"
#include "engine/gui/EventSystem.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/level/LoadMap.h"
#include "ui/menu/UIController.h"

namespace SideGames {
// SIDE_GAME(Stock) becomes a declaration of StockGame() here and &StockGame() in the table below,
// so a new line in the list also needs that function defined.
#define SIDE_GAME(id) const SideGameDef& id##Game();
#include "autoplay/SideGameList.h"
#undef SIDE_GAME

const std::vector<const SideGameDef*>& All() {
    static const std::vector<const SideGameDef*> all = {
#define SIDE_GAME(id) &id##Game(),
#include "autoplay/SideGameList.h"
#undef SIDE_GAME
    };
    return all;
}

const SideGameDef* Find(const std::string& name) {
    for (const SideGameDef* g : All())
        if (name == g->name) return g;
    return nullptr;
}

std::string Names() {
    std::string out;
    for (const SideGameDef* g : All()) out += (out.empty() ? "" : "|") + std::string(g->name);
    return out;
}

std::string ButtonPath(const SideScreenDef& s) {
    // An empty path makes the driver skip the click and open the screen itself.
    if (!s.button.name) return "";
    return std::string("Canvas/MainPanel/") + (s.button.inHubBlock ? "HubBlock/" : "NormalBlock/") +
           s.button.name;
}

}  // namespace SideGames

void SideGameDriver::Update() {
    if (m_Opened || !game) return;
    GameManager* gm = GameManager::Instance();
    LoadMap* lm = LoadMap::Instance();
    UIController* ui = UIController::Instance();
    const bool menuUp = gm && gm->GetStateGame() == StateGame::Ready && !gm->m_IsStartGame && lm &&
                        lm->countLoadmap > 0 && ui && ui->m_MainPanel &&
                        ui->m_MainPanel->activeInHierarchy() && !ui->inTransition();
    if (!menuUp) {
        // The half second must be unbroken: a transition midway starts it over.
        m_Wait = 0;
        return;
    }
    // A moment on the menu, as a player takes.
    m_Wait += Time::unscaledDeltaTime();
    if (m_Wait < 0.5f) return;
    // Set before the click, so a failed press leads to the fallback and not to another try next
    // frame.
    m_Opened = true;
    const SideScreenDef& screen = SideScreens::Get(game->screen);
    const std::string path = SideGames::ButtonPath(screen);
    GameObject* button = path.empty() ? nullptr : GameObject::Find(path);
    if (!button || !button->activeInHierarchy() || !EventSystem::Click(path)) {
        // A remote flag may hide the button; the run still plays the game it was asked for.
        Debug::LogWarning(fmt::format(
            "side game {}: its hub button '{}' cannot be pressed; opening the screen", game->name, path));
        SideScreens::Open(screen);
    }
    if (autoplay && game->addPlayer) game->addPlayer(gameObject, seed);
}
