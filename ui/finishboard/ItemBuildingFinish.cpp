/*
 * Turns the time a runner stands on a plot into payments, stages and stars. OnEnable loads stage
 * and payment from the preferences and lays the plot out; each OnTriggerStay then pays, and a full
 * payment moves on to the next stage. m_Dirty marks payments not yet stored, which leaving the
 * trigger or disabling the plot writes out.
 */
#include "ui/finishboard/ItemBuildingFinish.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/PlayerPrefsBase.h"
#include "data/PrefsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenFactories.h"
#include "game/GameManager.h"
#include "game/Tags.h"
#include "game/player/PlayerController.h"
#include "services/GameHelper.h"
#include "ui/settings/AudioManager.h"

namespace {
// Returns the runner only if the collider sits on the runner's own object; other colliders tagged
// as player give null.
PlayerController* RunnerOf(Collider* other) {
    if (!other || !other->gameObject->CompareTag(Tags::Player)) return nullptr;
    GameManager* gm = GameManager::Instance();
    PlayerController* p = gm && gm->player ? gm->player : PlayerController::Instance();
    return p && p->gameObject == other->gameObject ? p : nullptr;
}
}  // namespace

void ItemBuildingFinish::Load() {
    m_MaxLevel = m_IsTenis ? 1 : 3;
    PlayerPrefsBase& prefs = PlayerPrefsBase::Instance();
    // Stage first, since the price depends on it and the payment's range on the price. At the top
    // there is no next stage, so nothing counts as paid.
    m_Stage = prefs.getIntInRange(PrefKeys::LevelItemBuildingKey(m_IDItem), PrefKeys::kBuildingDefault, 0,
                                  m_MaxLevel);
    m_PriceItem = Price(m_IDItem, m_Stage);
    m_Paid = atTop() ? 0
                     : prefs.getIntInRange(PrefKeys::CurrMoneyBuildingKey(m_IDItem),
                                           PrefKeys::kBuildingDefault, 0, m_PriceItem - 1);
}

void ItemBuildingFinish::Save() {
    PlayerPrefsBase& prefs = PlayerPrefsBase::Instance();
    prefs.setInt(PrefKeys::LevelItemBuildingKey(m_IDItem), m_Stage);
    prefs.setInt(PrefKeys::CurrMoneyBuildingKey(m_IDItem), m_Paid);
    m_Dirty = false;
}

void ItemBuildingFinish::OnEnable() {
    Load();
    SetStars();
}

void ItemBuildingFinish::OnDisable() {
    if (m_Dirty) Save();
}

void ItemBuildingFinish::SetFill(int stage, float value) {
    // Skips a stage that has no mesh.
    if (stage < 0 || stage >= static_cast<int>(m_Mesh.size()) || !m_Mesh[stage]) return;
    if (Material* m = m_Mesh[stage]->material()) m->SetFloat("_PERCENT", value);
}

void ItemBuildingFinish::ShowText() {
    if (m_CurrStatusText) m_CurrStatusText->text = fmt::format("$ {}/{}", m_Paid, m_PriceItem);
    // Falls from empty to complete as money comes in: 250 of 1000 paid gives 1 - 0.25 = 0.75.
    if (!atTop())
        SetFill(m_Stage, m_EndFill - (m_EndFill - m_StartFill) * static_cast<float>(m_Paid) / m_PriceItem);
}

void ItemBuildingFinish::OnTriggerStay(Collider* other) {
    PlayerController* runner = RunnerOf(other);
    // 1. Nothing to pay, nothing to pay with, or nothing left to build.
    if (!runner || atTop() || m_Paid >= m_PriceItem || !runner->CheckCountMoney()) return;
    // 2.
    m_Paid += 5;
    // A step ending in 5 is only marked; the next multiple of ten stores it.
    m_Dirty = true;
    // 3. A stage paid in full.
    if (m_Paid >= m_PriceItem) {
        // Must come before the stage moves on, as it completes the mesh of the stage just paid.
        SetFill(m_Stage, m_StartFill);
        ++m_Stage;
        m_PriceItem = Price(m_IDItem, m_Stage);
        // Plot 0 takes 200 steps of 5 for its first 1000, then starts again at 0 of 1500. Price
        // and payment are both renewed before SetStars, which shows them.
        m_Paid = 0;
        if (Transform* p = transform->parent()) DOShakeScale(p, 1, 0.2f, 10, 90, true);
        AudioManager::Instance()->PlayOneShot("item_get", 1);
        if (m_StarFx) m_StarFx->Play();
        SetStars();
        Save();
    }
    // 4. Every ten paid: a bill jumps from the hands onto the plot.
    if (m_Paid % 10 == 0) {
        // Also reached when a stage has just been completed: the payment is back at 0, which
        // divides by ten, so the last bill is taken too.
        AudioManager::Instance()->PlayOneShot("money_pickup_2", 1);
        if (GameHelper* g = GameHelper::Instance()) g->Vibrate(Type_vibreate::Vib_Light);
        runner->GenMoneyOnBuilding(transform);
        Save();
    }
    // 5.
    if (!atTop()) ShowText();
}

void ItemBuildingFinish::OnTriggerExit(Collider* other) {
    if (RunnerOf(other) && m_Dirty) Save();
}

void ItemBuildingFinish::SetStars() {
    bool top = atTop();
    if (m_CurrStatusText) m_CurrStatusText->gameObject->SetActive(!top);
    float height = top ? 0.0f : 1.7f;
    int models = static_cast<int>(m_ModelsItem.size());
    // At the top the stage equals the number of levels and has no model of its own, so the last
    // one stays up.
    int shown = top ? m_MaxLevel - 1 : m_Stage;
    if (top) {
        SetFill(m_MaxLevel - 1, m_StartFill);
    } else {
        ShowText();
    }
    for (int i = 0; i < models; ++i)
        if (m_ModelsItem[i]) m_ModelsItem[i]->SetActive(i == shown);
    for (int i = 0; i < static_cast<int>(m_StarsObj.size()); ++i) {
        GameObject* star = m_StarsObj[i];
        if (!star) continue;
        bool on = i < m_Stage;
        star->SetActive(on);
        // Centres the row on the stars lit: two stand at -0.5 and 0.5, three at -1, 0 and 1.
        if (on) star->transform()->SetLocalPosition({i - 0.5f * (m_Stage - 1), height, 0});
    }
}
