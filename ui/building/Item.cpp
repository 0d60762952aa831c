/*
 * Runs one building of the hub: its stored level and price, the model that shows, and its panel on
 * the canvas. OnEnable loads the stored values and resets the view; ShowUpgrade opens the panel,
 * whose two buttons lead to UpgradeItem, one after paying gold and the other after a rewarded ad.
 * UpgradeItem changes level, price and prefs at once, while a tween sequence lets the picture
 * catch up over about three seconds. LateUpdate keeps the panel over the building as the camera
 * moves.
 */
#include "ui/building/Item.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "data/PrefsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Text.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenFactories.h"
#include "game/GameManager.h"
#include "game/level/LoadMap.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "ui/building/BuildingLayer.h"
#include "ui/building/BuildingNames.h"
#include "ui/building/HubTown.h"
#include "ui/menu/UIController.h"
#include "ui/settings/AudioManager.h"

namespace {

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

Tween ScaleTo(Transform* t, float scale, float seconds) {
    if (!t) return {};
    // Ends any tween still running on the transform, so opening and closing a panel in quick
    // succession don't pull its scale two ways.
    DOKill(t);
    return DOScale(t, scale, seconds).SetEase(Ease::Linear);
}

Transform* Child(Transform* t, const char* path) {
    return t ? t->Find(path) : nullptr;
}

template <class T>
T* ChildComponent(Transform* t, const char* path) {
    Transform* c = Child(t, path);
    return c ? c->gameObject->GetComponent<T>() : nullptr;
}

std::string PriceText(int price) {
    return fmt::format("{} {}", Icons::kCoin, price);
}

}  // namespace

// Building 3 at level 2 costs its default plus 2 * 3 * 175 = 1050. This must stay in step with
// UpgradeItem, which adds id * 175 per level.
int Item::PriceAt(int id, int level) {
    return PrefKeys::PriceDefault(id) + level * id * 175;
}

// The first effect's playing state stands for the whole swap, since UpgradeItem starts it and the
// sequence's last callback stops it.
bool Item::IsUpgrading() const {
    return !FXUpgrade.empty() && FXUpgrade[0] && FXUpgrade[0]->isPlaying();
}

void Item::Awake() {
    m_ModelScale.clear();
    // Read before a swap can shrink a model to 0. A missing model still gets an entry, so indexes
    // match ItemLevel.
    for (GameObject* m : ItemLevel) m_ModelScale.push_back(m ? m->transform()->localScale() : Vector3::one());
    LinkPanel();
}

// The panel and stars on the hub's canvas, by this item's id.
void Item::LinkPanel() {
    UIController* ui = UIController::Instance();
    Transform* canvas = ui ? ui->transform : nullptr;
    m_Widget = Child(canvas, fmt::format("{}/Items/Item{}", BuildingNames::kPanel, id).c_str());
    if (!m_Widget) return;
    CanvasStar = Child(m_Widget, "Stars");
    CanvasUI_ = Child(m_Widget, "Panel");
    Money = Child(m_Widget, "Panel/Money") ? Child(m_Widget, "Panel/Money")->gameObject : nullptr;
    Ads = Child(m_Widget, "Panel/Ads") ? Child(m_Widget, "Panel/Ads")->gameObject : nullptr;
    textPrice = ChildComponent<Text>(m_Widget, "Panel/Price");
    textNext = ChildComponent<Text>(m_Widget, "Panel/Next");
    imageStar.clear();
    for (const char* star : {"Stars/Star0", "Stars/Star1", "Stars/Star2"})
        imageStar.push_back(ChildComponent<Text>(m_Widget, star));
    // The canvas sets the two colours: star 0 must be drawn lit and star 1 unlit there, as
    // FillStars later repaints both.
    if (imageStar[0]) m_StarOn = imageStar[0]->color;
    if (imageStar[1]) m_StarOff = imageStar[1]->color;

    m_Connections.clear();
    // Callbacks keep a handle and resolve it at each call, so a click that comes after the item is
    // gone does nothing.
    Handle<Item> self(this);
    auto bind = [&](const char* path, void (Item::*fn)()) -> GameObject* {
        auto* b = ChildComponent<Button>(m_Widget, path);
        if (!b) return nullptr;
        m_Connections.push_back(b->onClick.Connect([self, fn] {
            if (Item* item = self.get()) (item->*fn)();
        }));
        return b->gameObject;
    };
    buttonUpgrade = bind("Panel/Money/BtnUpgrade", &Item::OnButtonUpgrade);
    buttonUpgradeFree = bind("Panel/Ads/BtnUpgradeFree", &Item::UpgradeFree);
    if (auto* stars = ChildComponent<Button>(m_Widget, "Stars"))
        m_Connections.push_back(stars->onClick.Connect([self] {
            BuildingScreen* hub = BuildingScreen::Instance();
            if (Item* item = self.get(); item && hub) hub->TapItem(item);
        }));
}

void Item::LoadState() {
    const std::string levelKey = PrefKeys::LevelItemKey(id), priceKey = PrefKeys::PriceKey(id);
    int level = PlayerPrefs::GetInt(levelKey, PrefKeys::kLevelItemDefault);
    if (level < 0 || level > kMaxLevel) {
        Debug::LogWarning(fmt::format("building {}: stored level {} out of 0..{}, kept as {}", id, level,
                                      kMaxLevel, std::clamp(level, 0, kMaxLevel)));
        level = std::clamp(level, 0, kMaxLevel);
    }
    // Checked after the level, because the fallback price is worked out from it. Corrected values
    // stay in memory; nothing is written back here.
    int price = PlayerPrefs::GetInt(priceKey, PrefKeys::PriceDefault(id));
    if (price < 0 || price > kMaxPrice) {
        Debug::LogWarning(
            fmt::format("building {}: stored price {} refused, priced from level {}", id, price, level));
        price = PriceAt(id, level);
    }
    m_Level = level;
    m_Price = price;
}

void Item::OnEnable() {
    // Comes first: the arrow, price text, model and stars below all read m_Level or m_Price.
    LoadState();
    isShowUpgrade = false;
    RefreshArrow();
    if (textPrice) textPrice->text = PriceText(m_Price);
    if (CanvasUI_) CanvasUI_->SetLocalScale(Vector3::zero());
    if (CanvasStar) CanvasStar->SetLocalScale(Vector3::one());
    if (glow) glow->SetLocalScale(Vector3::zero());
    Show(Ads, false);
    ShowLevelAtOnce();
    if (m_Widget) m_Widget->gameObject->SetActive(true);
}

void Item::OnDisable() {
    // An upgrade cut short by leaving ends where it would have: the stored level is already new.
    if (m_Swap.IsActive()) m_Swap.Kill(true);
    for (ParticleSystem* fx : FXUpgrade)
        if (fx) fx->Stop();
    if (m_Widget) m_Widget->gameObject->SetActive(false);
}

void Item::ShowLevelAtOnce() {
    for (size_t i = 0; i < ItemLevel.size(); ++i) {
        if (!ItemLevel[i]) continue;
        ItemLevel[i]->SetActive(static_cast<int>(i) == m_Level);
        // A swap leaves the old model at scale 0; without this it would be invisible if its level
        // were shown again.
        if (i < m_ModelScale.size()) ItemLevel[i]->transform()->SetLocalScale(m_ModelScale[i]);
    }
    FillStars(m_Level);
    Show(buttonUpgrade, m_Level < kMaxLevel);
}

void Item::FillStars(int level) {
    // Level counts from 0, so level 0 lights one star and level 2 all three.
    for (size_t k = 0; k < imageStar.size(); ++k)
        if (imageStar[k]) imageStar[k]->color = static_cast<int>(k) <= level ? m_StarOn : m_StarOff;
}

void Item::RefreshArrow() {
    Show(m_Arrow, m_Level < kMaxLevel);
}

// Exactly one way to pay: the money when it covers the price, else the ad.
void Item::ShowGroups() {
    bool afford = GameRes::Gold() >= m_Price;
    Show(Money, afford);
    Show(Ads, !afford);
}

void Item::ShowUpgrade() {
    isShowUpgrade = true;
    const HubTown::ItemDef* def = HubTown::Find(id);
    // At the top level, levels[m_Level + 1] would read past the array, so the text is left as it
    // was.
    if (textNext && def && m_Level < kMaxLevel)
        textNext->text = fmt::format("{} → {}", def->levels[m_Level], def->levels[m_Level + 1]);
    AudioManager::Instance()->PlayOneShot(BuildingNames::kSoundTouchItem, 1);
    ShowGroups();
    if (m_Level < kMaxLevel && glow) ScaleTo(glow, 1, 0.5f);
    ScaleTo(CanvasStar, 0, 0.5f);
    ScaleTo(CanvasUI_, 1, 0.2f);
}

void Item::HideUpgrade() {
    isShowUpgrade = false;
    if (m_Level < kMaxLevel && glow) ScaleTo(glow, 0, 0.5f);
    Show(Ads, false);
    ScaleTo(CanvasUI_, 0, 0.5f);
    ScaleTo(CanvasStar, 1, 0.4f);
}

void Item::OnButtonUpgrade() {
    // Before the checks, so even a tap that is refused takes the hand away.
    if (BuildingScreen* hub = BuildingScreen::Instance()) hub->HideHand();
    if (!isShowUpgrade || m_Level >= kMaxLevel || IsUpgrading()) return;
    // A balance that shrank since the panel opened (another building bought meanwhile) pays by ad.
    if (GameRes::Gold() < m_Price) {
        ShowGroups();
        return;
    }
    // The gold goes first, because UpgradeItem replaces m_Price with the next price.
    if (UIController* ui = UIController::Instance()) ui->UpdateMoneyTotal(-m_Price, true);
    if (GameManager* gm = GameManager::Instance()) gm->topFake += Random::RangeInclusive(15, 19);
    UpgradeItem();
    FIRhelper::logEvent(BuildingNames::kUpgradeSuccess);
}

void Item::UpgradeFree() {
    if (!isShowUpgrade || m_Level >= kMaxLevel || IsUpgrading()) return;
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    Handle<Item> self(this);
    // The result comes later through the callback, and only a granted reward upgrades. The checks
    // above may be out of date by then, so UpgradeItem tests the level again and finishes a
    // running swap.
    ads->showGift(GameRes::Level(), BuildingNames::kAdUpgradeFree, [self](AD_State state) {
        if (state != AD_State::AD_REWARD_OK) return;
        FIRhelper::logEvent(BuildingNames::kWatchAdsUpgradeFree);
        if (Item* item = self.get()) item->UpgradeItem();
    });
}

void Item::UpgradeItem() {
    if (m_Level >= kMaxLevel) {
        Debug::LogWarning(fmt::format("building {} is at its top level: no upgrade", id));
        return;
    }
    // One swap at a time: a second upgrade first finishes the one running.
    if (m_Swap.IsActive()) m_Swap.Kill(true);
    BuildingScreen* hub = BuildingScreen::Instance();
    if (hub && GameRes::FirstBuilding() == 0) hub->OnFirstUpgrade();

    for (ParticleSystem* fx : FXUpgrade)
        if (fx) fx->Play();
    // Kept because m_Price changes below, while the list in LoadMap and the next price both need
    // the old one.
    const int paid = m_Price;
    const int from = m_Level, k = m_Level + 1;
    m_Level = k;
    // Stored before the animation, so leaving halfway doesn't lose the upgrade.
    PlayerPrefs::SetInt(PrefKeys::LevelItemKey(id), m_Level);
    AudioManager::Instance()->PlayOneShot(BuildingNames::kSoundBuild, 1);

    GameObject* oldModel =
        from < static_cast<int>(ItemLevel.size()) ? ItemLevel[static_cast<size_t>(from)] : nullptr;
    GameObject* newModel =
        k < static_cast<int>(ItemLevel.size()) ? ItemLevel[static_cast<size_t>(k)] : nullptr;
    const Vector3 scale =
        k < static_cast<int>(m_ModelScale.size()) ? m_ModelScale[static_cast<size_t>(k)] : Vector3::one();
    Handle<Item> self(this);
    // With both models: effects alone for 1 s, old model shrinks until 1.5 s, new one grows until
    // 2.5 s. The two 0.3 s tweens aim at the scale already reached, so they only hold the picture
    // until 3.1 s.
    Sequence swap = DOTween::Sequence();
    swap.AppendInterval(1);
    if (oldModel) swap.Append(DOScale(oldModel->transform(), 0, 0.5f));
    swap.AppendCallback([self, oldModel, newModel, k] {
        Item* item = self.get();
        if (!item) return;
        if (oldModel) oldModel->SetActive(false);
        if (newModel) {
            // Zeroed before it is activated, so it can't flash at full size.
            newModel->transform()->SetLocalScale(Vector3::zero());
            newModel->SetActive(true);
        }
        if (k < static_cast<int>(item->imageStar.size()) && item->imageStar[static_cast<size_t>(k)])
            item->imageStar[static_cast<size_t>(k)]->color = item->m_StarOn;
    });
    if (newModel) {
        swap.Append(DOScale(newModel->transform(), scale, 1));
        swap.Append(DOScale(newModel->transform(), scale, 0.3f));
        swap.Append(DOScale(newModel->transform(), scale, 0.3f));
    }
    // The panel closes and shows the new price only now, though m_Price changed when the upgrade
    // began.
    swap.AppendCallback([self, k] {
        Item* item = self.get();
        if (!item) return;
        for (ParticleSystem* fx : item->FXUpgrade)
            if (fx) fx->Stop();
        item->HideUpgrade();
        if (item->textPrice) item->textPrice->text = PriceText(item->m_Price);
        if (k >= kMaxLevel) Show(item->buttonUpgrade, false);
    });
    m_Swap = swap;

    PlayerPrefsUtil::SetCountTutBuilding(1);
    if (LoadMap* lm = LoadMap::Instance()) {
        // Removes one entry equal to the price paid; further equal entries stay.
        auto it = std::find(lm->priceItems.begin(), lm->priceItems.end(), paid);
        if (it != lm->priceItems.end()) lm->priceItems.erase(it);
    }
    // Building 4 goes from 1000 to 1700, for example.
    m_Price = paid + id * 175;
    PlayerPrefs::SetInt(PrefKeys::PriceKey(id), m_Price);
    if (Transform* parent = transform->parent())
        for (Item* sibling : parent->gameObject->GetComponentsInChildren<Item>(true)) sibling->RefreshArrow();
}

void Item::LateUpdate() {
    if (!m_Widget || !cam) return;
    // Placed in LateUpdate so that camera moves made in this frame's updates are already counted.
    Vector3 screen = cam->WorldToScreenPoint(transform->TransformPoint(panelAnchor));
    // Behind the camera: out of sight.
    if (screen.z <= 0) screen = {-10000, -10000, 0};
    m_Widget->SetPosition({screen.x, screen.y, 0});
}
