/*
 * Connects the two start buttons to the runner: Hobo takes effect at once, Decent only after a
 * rewarded ad has paid out. The connections are kept as members, so the handlers end with this
 * component.
 */
#include "ui/menu/StarStatus.h"

#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "game/player/PlayerController.h"
#include "game/player/StatusTable.h"
#include "publisher/MRXSDKManager.h"
#include "services/AdsHelper.h"
#include "ui/AttentionPulse.h"
#include "ui/menu/MenuNames.h"

namespace {
void Pulse(Button* button, bool on) {
    if (!button) return;
    if (auto* pulse = button->gameObject->GetComponent<AttentionPulse>()) pulse->SetEnabled(on);
}
}  // namespace

void StarStatus::Start() {
    Handle<StarStatus> self(this);
    if (m_Hobo)
        m_HoboClick = m_Hobo->onClick.Connect([self] {
            if (StarStatus* s = self.get()) s->OnClickHobo();
        });
    if (m_Decent)
        m_DecentClick = m_Decent->onClick.Connect([self] {
            if (StarStatus* s = self.get()) s->OnClickDecent();
        });
}

void StarStatus::OnClickHobo() {
    if (PlayerController* p = PlayerController::Instance()) p->ChooseHobo();
}

void StarStatus::OnClickDecent() {
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    Handle<StarStatus> self(this);
    ads->showGift(GameRes::Level(), "bonus_money_game_completed", [self](AD_State state) {
        StarStatus* s = self.get();
        // The ad may end after this chooser is gone, and the callback can report other states than
        // the reward; in either case no bonus is given. The money comes before the pulse moves
        // from Hobo to Decent.
        if (!s || state != AD_State::AD_REWARD_OK) return;
        if (MRXSDKManager* sdk = MRXSDKManager::Instance())
            sdk->LogEvent(MenuNames::kChooseStartStatusDecent);
        if (PlayerController* p = PlayerController::Instance()) p->AddMoneyBonus(kDecentStartBonus);
        Pulse(s->m_Hobo, false);
        Pulse(s->m_Decent, true);
    });
}
