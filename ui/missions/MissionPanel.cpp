/*
 * Pairs the row objects under holderItem with the controller's current missions by position, and
 * hands a claimed mission back to the controller. Enabling the panel runs Refresh, which has the
 * controller update its list before the rows read it. A claim ends with another Refresh, so rows
 * and money follow the change.
 */
#include "ui/missions/MissionPanel.h"

#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/Text.h"
#include "ui/menu/UIController.h"
#include "ui/missions/MissionController.h"
#include "ui/missions/MissionItemUI.h"
#include "ui/results/MoneyFx.h"
#include "ui/settings/AudioManager.h"

MissionController* MissionPanel::missionController() const {
    return MissionController::Instance();
}

void MissionPanel::Awake() {
    AudioManager::Instance()->PlayOneShot("Button", 1);
}

void MissionPanel::OnEnable() {
    Refresh();
}

void MissionPanel::Refresh() {
    MissionController* c = missionController();
    if (c) c->RefreshCurrent();
    const size_t offered = c ? c->currentMission.size() : 0;
    if (holderItem) {
        size_t i = 0;
        for (Transform* rowTf : holderItem->children()) {
            MissionItemUI* row = rowTf->gameObject->GetComponent<MissionItemUI>();
            // Rows past the end of the list are hidden: with 3 missions, children 3 and up are
            // switched off.
            const bool shown = row && i < offered;
            rowTf->gameObject->SetActive(shown);
            if (shown) row->Show(c->currentMission[i], this);
            ++i;
        }
    }
    if (m_GoldTxt) m_GoldTxt->text = UIController::Convert(GameRes::Gold());
}

void MissionPanel::Claim(MissionItemUI& row) {
    MissionController* c = missionController();
    if (!c || !row.mission || !row.claimable()) return;
    c->PlayLater("CoinsAdd", 1);
    AudioManager::Instance()->PlayOneShot("ConnectAllies", 1);
    // Started before Claim and Refresh, because Refresh may hide this row or give it another
    // mission.
    if (MoneyFx* fx = MoneyFx::Instance(); fx && row.textGoldReward)
        fx->PlayFx3(row.textGoldReward->transform->position());
    AudioManager::Instance()->PlayOneShot("CompleteMission", 1);
    c->Claim(*row.mission);
    Refresh();
}
