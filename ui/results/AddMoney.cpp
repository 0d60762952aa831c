/*
 * Sums the amounts it is given on one label, then hides the label and clears the sum once a second
 * passes without a new amount.
 */
#include "ui/results/AddMoney.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/graphics/TextMesh.h"
#include "engine/time/Time.h"
#include "game/player/PlayerController.h"

void AddMoney::Update() {
    if (m_TimeDelay <= 0) return;
    m_TimeDelay -= Time::deltaTime();
    if (m_TimeDelay > 0) return;
    m_TimeDelay = 0;
    m_MoneyEarn = 0;
    if (m_FxAddMoney) m_FxAddMoney->gameObject->SetActive(false);
}

void AddMoney::AddMoneyEarn(int money) {
    if (m_FxAddMoney) m_FxAddMoney->gameObject->SetActive(false);
    m_MoneyEarn += money;
    // Each amount restarts the full second, so the sum keeps growing while amounts keep coming.
    m_TimeDelay = 1;
    // Tests the running sum, not the single amount.
    if (m_MoneyEarn > 400)
        if (PlayerController* p = PlayerController::Instance()) p->PlayEmoji(Random::Range(1, 7));
    if (m_FxAddMoney) {
        m_FxAddMoney->text = fmt::format("{}{}$", money >= 1 ? "+" : "", m_MoneyEarn);
        m_FxAddMoney->gameObject->SetActive(true);
    }
}
