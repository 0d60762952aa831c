/*
 * Passes two level numbers through to GameRes; a setter stores first, so that the Restart() of a
 * live GameManager already finds the new value.
 */
#include "game/DevOptions.h"

#include "data/GameRes.h"
#include "game/GameManager.h"

int DevOptions::LevelNormal() {
    return GameRes::Level();
}

void DevOptions::SetLevelNormal(int level) {
    GameRes::SetLevel(level);
    if (GameManager* gm = GameManager::Instance()) gm->Restart();
}

int DevOptions::LevelTroll() {
    return GameRes::LevelTroll();
}

void DevOptions::SetLevelTroll(int level) {
    GameRes::SetLevelTroll(level);
    if (GameManager* gm = GameManager::Instance()) gm->Restart();
}
