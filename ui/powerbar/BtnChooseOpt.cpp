/*
 * Handles one button of the finish-action chooser. From m_LevelUnlock on, a press acts at once;
 * below it, the press first shows a rewarded ad. Both ways end in FreePress, which closes the
 * chooser and passes m_NumChosen to the player.
 */
#include "ui/powerbar/BtnChooseOpt.h"

#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "game/player/PlayerController.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "ui/menu/UIController.h"
#include "ui/powerbar/PowerBarNames.h"
#include "ui/settings/AudioManager.h"

namespace {
void ShowForSex(Transform* holder, bool isMan) {
    if (!holder) return;
    if (holder->childCount() > 0) holder->GetChild(0)->gameObject->SetActive(isMan);
    if (holder->childCount() > 1) holder->GetChild(1)->gameObject->SetActive(!isMan);
}
}  // namespace

void BtnChooseOpt::OnEnable() {
    PlayerController* p = PlayerController::Instance();
    bool isMan = p ? p->isMan : true;
    for (int i = 0; i < 2 && i < transform->childCount(); ++i) ShowForSex(transform->GetChild(i), isMan);
    // Uses the same limit as OnClick: with m_LevelUnlock 5, level 4 shows the marker and level 5
    // hides it.
    if (transform->childCount() > 1)
        transform->GetChild(1)->gameObject->SetActive(GameRes::Level() < m_LevelUnlock);
    if (m_Tut) m_Tut->SetActive(GameRes::FirstSpin2() == 0);
}

void BtnChooseOpt::OnClick() {
    if (GameRes::Level() >= m_LevelUnlock) {
        FreePress();
        return;
    }
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    // The ad's answer comes through a callback, and the button may be gone by then, so a handle is
    // captured and checked.
    Handle<BtnChooseOpt> self(this);
    ads->showGift(GameRes::Level(), "choose_action_by_reward", [self](AD_State state) {
        if (state != AD_State::AD_REWARD_OK || !self) return;
        FIRhelper::logEvent(PowerBarNames::kChooseActionByReward);
        self->FreePress();
    });
}

void BtnChooseOpt::FreePress() {
    // Keeps the tutorial hint hidden the next time OnEnable runs.
    GameRes::SetFirstSpin2(1);
    AudioManager::Instance()->PlayOneShot("button_click", 1);
    if (UIController* ui = UIController::Instance())
        if (ui->chooseOt2) ui->chooseOt2->SetActive(false);
    if (PlayerController* p = PlayerController::Instance()) p->ActionChooseOpt2(m_NumChosen);
}
