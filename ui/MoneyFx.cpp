/*
 * Counts each coin effect, even with sound off, and plays its sound.
 */
#include "ui/MoneyFx.h"

#include "ui/AudioManager.h"

MoneyFx* MoneyFx::Instance() {
    static MoneyFx instance;
    return &instance;
}

void MoneyFx::PlayFx3(Vector3 position) {
    (void)position;
    ++playCount;
    AudioManager::Instance()->PlayOneShot("CoinsAdd", 1);
}
