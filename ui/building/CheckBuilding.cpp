/*
 * Switches the building button's pulse and hand on or off at each enable; without a LoadMap, or
 * with its priceItems empty, both go off.
 */
#include "ui/building/CheckBuilding.h"

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "game/level/LoadMap.h"
#include "ui/AttentionPulse.h"

void CheckBuilding::OnEnable() {
    LoadMap* lm = LoadMap::Instance();
    bool remind = PlayerPrefsUtil::CountTutBuilding() > 3 && lm && !lm->priceItems.empty();
    if (auto* pulse = gameObject->GetComponent<AttentionPulse>()) pulse->SetEnabled(remind);
    if (hand) hand->SetActive(remind && GameRes::Level() >= 7);
}
