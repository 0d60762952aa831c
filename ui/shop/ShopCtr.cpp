/*
 * Runs the skin shop around two ids that can differ: m_CurrentId, the tile last chosen, and the
 * worn skin stored per sex. A tile's click comes in through SetStatusUnlock, which either wears an
 * owned skin and stores it or offers a locked one at its price; OnClickUnlock pays, marks the skin
 * owned and goes through the same method. An ad reward is pending while its count-up runs, and
 * BankAdMoney turns it into money. OnEnable brings tiles, button and money text back in line with
 * the stored values.
 */
#include "ui/shop/ShopCtr.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/log/Debug.h"
#include "engine/pool/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "game/PoolNames.h"
#include "game/TemplateNames.h"
#include "game/player/PlayerController.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/StaticStringConst.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "ui/menu/UIController.h"
#include "ui/results/MoneyFx.h"
#include "ui/settings/AudioManager.h"
#include "ui/shop/ItemShop.h"
#include "ui/shop/ShopNames.h"

namespace {

ShopCtr* g_instance = nullptr;

void Play(const char* sound) {
    AudioManager::Instance()->PlayOneShot(sound, 1);
}

std::string ModelName(bool isMan, int id) {
    return isMan ? Templates::ManSkin(id) : Templates::GirlSkin(id);
}

}  // namespace

ShopCtr* ShopCtr::Instance() {
    return g_instance;
}

void ShopCtr::Awake() {
    g_instance = this;
    Handle<ShopCtr> self(this);
    if (Button* b = m_UnlockBtn ? m_UnlockBtn->GetComponent<Button>() : nullptr)
        b->onClick.AddListener([self] {
            if (ShopCtr* s = self.get()) s->OnClickUnlock();
        });
    if (Button* b = m_WatchAdsBtn ? m_WatchAdsBtn->GetComponent<Button>() : nullptr)
        b->onClick.AddListener([self] {
            if (ShopCtr* s = self.get()) s->OnClickWatchAds();
        });
}

void ShopCtr::OnDestroy() {
    // Another shop may have taken the slot in its own Awake by now, so only the holder clears it.
    if (g_instance == this) g_instance = nullptr;
}

bool ShopCtr::isMan() const {
    if (PlayerController* p = PlayerController::Instance()) return p->isMan;
    return GameRes::IsMan() == 1;
}

// The list is indexed by skin id; an id outside it gives null, so callers have to check.
ItemShop* ShopCtr::Tile(int id) const {
    return id >= 0 && id < static_cast<int>(m_ListItem.size()) ? m_ListItem[static_cast<size_t>(id)]
                                                               : nullptr;
}

void ShopCtr::OnEnable() {
    const bool man = isMan();
    // Opening drops a locked choice left from last time: the worn skin becomes current again,
    // which is why the button starts on its owned face.
    m_CurrentId = man ? PlayerPrefsUtil::CurrIdInShopMale() : PlayerPrefsUtil::CurrIdInShopFemale();
    ShowUnlockFace(true, 1);
    for (ItemShop* tile : m_ListItem) {
        if (!tile) continue;
        tile->Show(man);
        tile->SetMarks(false, tile->id == m_CurrentId);
    }
    RefreshGold();
}

void ShopCtr::OnDisable() {
    // A reward still being counted up is banked now, not lost with the closed panel.
    BankAdMoney();
}

void ShopCtr::SetStatusUnlock(int id, int price, bool owned, bool isPurchase) {
    // Choosing the current tile again does nothing, but a purchase must pass, since the bought
    // tile already is m_CurrentId.
    if (id == m_CurrentId && !isPurchase) return;
    const bool man = isMan();
    // Checked before any mark, id or stored value changes, so a refusal leaves the shop as it was.
    if (owned && !TemplateRegistry::Global().Has(ModelName(man, id))) {
        Debug::LogError(fmt::format("Shop: the skin model '{}' is missing; the current skin stays on",
                                    ModelName(man, id)));
        return;
    }
    // A locked tile loses its highlight in any case, a worn one its tick only when another owned
    // skin replaces it. Going from worn 0 to locked 2 keeps the tick on 0; going on to owned 3
    // clears 2 here and 0 below.
    if (ItemShop* previous = Tile(m_CurrentId); previous && (!previous->Owned() || owned))
        previous->SetMarks(false, false);
    m_CurrentId = id;
    if (owned) {
        // Looked up before the new id is stored, or the old tile could no longer be found.
        if (ItemShop* worn =
                Tile(man ? PlayerPrefsUtil::CurrIdInShopMale() : PlayerPrefsUtil::CurrIdInShopFemale()))
            worn->SetMarks(false, false);
        if (man)
            PlayerPrefsUtil::SetCurrIdInShopMale(id);
        else
            PlayerPrefsUtil::SetCurrIdInShopFemale(id);
        Wear(id);
        ShowUnlockFace(true, 1);
    } else {
        ShowUnlockFace(false, GameRes::Gold() < price ? 0 : 1);
        if (m_MoneyUnlockTxt) m_MoneyUnlockTxt->text = UIController::Convert(price);
    }
    if (isPurchase) {
        const std::string value = ShopNames::ClothLevel(man, id);
        if (MRXSDKManager* sdk = MRXSDKManager::Instance())
            sdk->LogEvent(StaticStringConst::Event_Cloth_Unlock, StaticStringConst::Event_Cloth_Level, value);
        Debug::Log("clothIdStr : " + value);
    }
}

bool ShopCtr::Wear(int id) {
    const bool man = isMan();
    PlayerController* player = PlayerController::Instance();
    GameObject* model = BoardPool().Spawn(ModelName(man, id), Vector3::zero(), Quaternion::Euler(0, 180, 0));
    if (!model) {
        Debug::LogError(fmt::format("Shop: the skin model '{}' is missing; the current skin stays on",
                                    ModelName(man, id)));
        return false;
    }
    if (player) player->LoadSkin(man, model, true);
    return true;
}

void ShopCtr::OnClickUnlock() {
    ItemShop* tile = Tile(m_CurrentId);
    const bool man = isMan();
    // The button can be pressed on either face, so an owned or unaffordable skin ends with just
    // the click sound.
    if (!tile || tile->Owned() || GameRes::Gold() < tile->m_Money) {
        Play("Button");
        return;
    }
    // Nothing is taken for a skin that could not be worn.
    if (!TemplateRegistry::Global().Has(ModelName(man, tile->id))) {
        Debug::LogError(
            fmt::format("Shop: the skin model '{}' is missing; it is not sold", ModelName(man, tile->id)));
        Play("Button");
        return;
    }
    if (UIController* ui = UIController::Instance()) ui->UpdateMoneyTotal(-tile->m_Money, true);
    ItemShop::SetOwned(tile->id, man);
    Play("ConnectAllies");
    SetStatusUnlock(tile->id, tile->m_Money, true, true);
    // SetStatusUnlock cleared this tile's marks, as it was also the previous choice, so the tick
    // goes on after it. Show then reads the ownership stored above and hides the lock.
    tile->SetMarks(false, true);
    tile->Show(man);
    Play("ChangeBillionare");
    RefreshGold();
}

void ShopCtr::OnClickWatchAds() {
    Play("Button");
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    Handle<ShopCtr> self(this);
    // The answer may come after the shop is gone, hence the handle; a state other than
    // AD_REWARD_OK gives nothing.
    ads->showGift(GameRes::Level(), ShopNames::kBonusMoneyOnShop, [self](AD_State state) {
        ShopCtr* s = self.get();
        if (s && state == AD_State::AD_REWARD_OK) s->OnAdReward();
    });
}

void ShopCtr::OnAdReward() {
    // A reward that comes while the last one is still counted up: the last is banked first.
    BankAdMoney();
    FIRhelper::logEvent(ShopNames::kClickAdOnShop);
    if (MoneyFx* fx = MoneyFx::Instance(); fx && m_WatchAdsBtn)
        fx->PlayFx3(m_WatchAdsBtn->transform()->position());
    // With the panel closed there is no count-up to watch and OnDisable has already run, so the
    // money is banked at once.
    if (!gameObject->activeInHierarchy()) {
        if (UIController* ui = UIController::Instance()) ui->UpdateMoneyTotal(kAdMoney, true);
        return;
    }
    m_AdPending = true;
    m_CountUp = StartCoroutine(CountUpAdMoney());
}

Routine ShopCtr::CountUpAdMoney() {
    co_await WaitForSeconds{kCountUpDelay};
    const int before = GameRes::Gold();
    float t = 0;
    // Only the texts move here; the stored gold is not touched. With 200 banked and t at 0.5 they
    // show 700. The loop ends once t reaches 0.75, and BankAdMoney then adds the whole 1000.
    while (t < kCountUpStop) {
        t += Time::deltaTime();
        const std::string shown =
            std::to_string(static_cast<long long>(before + kAdMoney * std::min(t, 1.0f)));
        if (UIController* ui = UIController::Instance(); ui && ui->m_Money) ui->m_Money->text = shown;
        if (m_GoldTxt) m_GoldTxt->text = shown;
        co_await NextFrame{};
    }
    // Cleared first, so that BankAdMoney does not try to stop the routine it is being called from.
    m_CountUp = nullptr;
    BankAdMoney();
}

void ShopCtr::BankAdMoney() {
    // The flag makes each reward pay once: the end of the count-up, a closing panel and a new
    // reward all lead here, and the first to come banks it.
    if (!m_AdPending) return;
    m_AdPending = false;
    if (m_CountUp) StopCoroutine(m_CountUp);
    m_CountUp = nullptr;
    if (UIController* ui = UIController::Instance()) ui->UpdateMoneyTotal(kAdMoney, true);
    RefreshGold();
    // The money may make the chosen skin affordable.
    if (ItemShop* tile = Tile(m_CurrentId); tile && !tile->Owned())
        ShowUnlockFace(false, GameRes::Gold() < tile->m_Money ? 0 : 1);
}

// picture indexes m_Sprits, so it has to be 0 or 1.
void ShopCtr::ShowUnlockFace(bool owned, int picture) {
    m_UnlockPicture = picture;
    if (m_UnlockImage) m_UnlockImage->color = m_Sprits[static_cast<size_t>(picture)];
    if (!m_UnlockBtn) return;
    Transform* t = m_UnlockBtn->transform();
    if (t->childCount() > 0) t->GetChild(0)->gameObject->SetActive(owned);
    if (t->childCount() > 1) t->GetChild(1)->gameObject->SetActive(!owned);
}

void ShopCtr::RefreshGold() {
    if (m_GoldTxt) m_GoldTxt->text = UIController::Convert(GameRes::Gold());
}
