/*
 * Grows and shrinks the free-upgrade popup and runs its ad button. Show and Close both drive one
 * scale tween on the popup's transform and keep the hub camera's popup flag in step with it. Only
 * the ad callback leads to an upgrade: it closes the popup and hands the upgrade to the building
 * the hub offers at that moment.
 */
#include "ui/building/UpGradeFreePopup.h"

#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenFactories.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "ui/building/BuildingLayer.h"
#include "ui/building/BuildingNames.h"
#include "ui/building/CameraHandler.h"
#include "ui/building/Item.h"
#include "ui/settings/AudioManager.h"

namespace {

void PopupMark(bool open) {
    if (CameraHandler* c = CameraHandler::Instance()) c->popupIsShow = open;
}

}  // namespace

bool UpGradeFreePopup::shown() const {
    return gameObject->activeSelf();
}

void UpGradeFreePopup::Show() {
    // A shrink still running from Close would pull the scale back to 0 and deactivate the popup
    // just reopened.
    DOKill(transform);
    transform->SetLocalScale(Vector3::zero());
    gameObject->SetActive(true);
    PopupMark(true);
    DOScale(transform, 1, 0.5f);
}

void UpGradeFreePopup::Close() {
    if (!shown()) return;
    AudioManager::Instance()->PlayOneShot(BuildingNames::kSoundButton, 1);
    DOKill(transform);
    // The flag stays up through the shrink; the completion callback clears it.
    PopupMark(true);
    Handle<GameObject> self(gameObject);
    DOScale(transform, 0, 0.5f).OnComplete([self] {
        if (GameObject* go = self.get()) go->SetActive(false);
        PopupMark(false);
    });
}

void UpGradeFreePopup::OnButtonAds() {
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    // The ad may outlast the popup, so the callback holds a handle and checks it.
    Handle<UpGradeFreePopup> self(this);
    ads->showGift(GameRes::Level(), BuildingNames::kAdUpgradeFree, [self](AD_State state) {
        if (state != AD_State::AD_REWARD_OK) return;
        FIRhelper::logEvent(BuildingNames::kWatchAdsUpgradeFree);
        if (UpGradeFreePopup* popup = self.get()) popup->Close();
        BuildingScreen* hub = BuildingScreen::Instance();
        if (Item* item = hub ? hub->PopupItem() : nullptr) item->UpgradeItem();
        FIRhelper::logEvent(BuildingNames::kUpgradeSuccessByAds);
    });
}
