/*
 * Stores which skins are owned, as one integer per skin and sex, and shows a tile's state by
 * switching its child objects on and off. ShopCtr decides what a click means; the tile reports its
 * id, price and ownership and then sets its own marks.
 */
#include "ui/shop/ItemShop.h"

#include "data/GameRes.h"
#include "data/PlayerPrefsBase.h"
#include "data/PrefsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "game/player/PlayerController.h"
#include "ui/settings/AudioManager.h"
#include "ui/shop/ShopCtr.h"

namespace {

// A live player's sex wins over the stored one, as in ShopCtr::isMan.
bool CurrentSexIsMan() {
    if (PlayerController* p = PlayerController::Instance()) return p->isMan;
    return GameRes::IsMan() == 1;
}

std::string OwnedKey(int id, bool isMan) {
    return isMan ? PrefKeys::CheckUnlockedMaleKey(id) : PrefKeys::CheckUnlockedFemaleKey(id);
}

}  // namespace

bool ItemShop::Owned(int id, bool isMan) {
    return PlayerPrefsBase::Instance().getInt(OwnedKey(id, isMan), PrefKeys::kUnlockedDefault) == 1;
}

void ItemShop::SetOwned(int id, bool isMan) {
    PlayerPrefsBase::Instance().setInt(OwnedKey(id, isMan), 1);
}

void ItemShop::Awake() {
    if (m_isDefault) {
        SetOwned(id, true);
        SetOwned(id, false);
    }
    if (button) {
        Handle<ItemShop> self(this);
        button->onClick.AddListener([self] {
            if (ItemShop* tile = self.get()) tile->ClickIcon();
        });
    }
}

void ItemShop::OnEnable() {
    Show(CurrentSexIsMan());
}

bool ItemShop::Owned() const {
    return Owned(id, m_IsMan);
}

void ItemShop::Show(bool isMan) {
    // Set first, because Owned() below reads m_IsMan to pick the key.
    m_IsMan = isMan;
    if (m_MaleIcon) m_MaleIcon->SetActive(isMan);
    if (m_FemaleIcon) m_FemaleIcon->SetActive(!isMan);
    if (m_NameMan) m_NameMan->SetActive(isMan);
    if (m_NameWoman) m_NameWoman->SetActive(!isMan);
    if (m_LockIcon) m_LockIcon->SetActive(!Owned());
}

void ItemShop::ClickIcon() {
    AudioManager::Instance()->PlayOneShot("ConnectAllies", 1);
    ShopCtr* shop = ShopCtr::Instance();
    if (!shop) return;
    const bool owned = Owned();
    shop->SetStatusUnlock(id, m_Money, owned, false);
    // SetStatusUnlock turns down an owned skin without a model and leaves m_CurrentId alone, so
    // the marks are set just when this tile is the current one.
    if (shop->m_CurrentId == id) SetMarks(!owned, owned);
}

void ItemShop::SetMarks(bool highlight, bool tick) {
    if (m_BgChoosen) m_BgChoosen->SetActive(highlight);
    if (m_Tick) m_Tick->SetActive(tick);
}
