/*
 * Steps the preview through the looks on a countdown timer, one step per frame at most.
 */
#include "ui/shop/ReviewShop.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/player/PlayerController.h"

namespace {
constexpr int kLooks = 5;
}

void ReviewShop::Awake() {
    m_Time = m_TimeUpdate;
}

void ReviewShop::Init() {
    m_Time = m_TimeUpdate;
    m_IdClothes = 0;
}

void ReviewShop::Update() {
    m_Time -= Time::deltaTime();
    if (m_Time > 0) return;
    // Adding keeps the overshoot: at -0.1 the next wait is 1.4, not 1.5.
    m_Time += m_TimeUpdate;
    m_IdClothes = (m_IdClothes + 1) % kLooks;
    if (!m_Player) m_Player = gameObject->GetComponentInParent<PlayerController>();
    if (m_Player) m_Player->SetModelReview(m_IdClothes, true);
}
