/*
 * Plays one round of the stock game through its on-screen buttons and reports the outcome to the
 * side-game registry. Update takes one of two paths: Idle while no round runs, which presses start
 * and later closes the result, and Trade during a round, which looks at the price at short random
 * intervals. Trend measures the points drawn so far, and ShouldBuy and ShouldSell weigh it
 * together with AtCeiling. Flags keep a second round from starting.
 */
#include "autoplay/StockPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "autoplay/SideGames.h"
#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/gui/EventSystem.h"
#include "engine/time/Time.h"
#include "ui/menu/UIController.h"
#include "ui/stock/StockRules.h"
#include "ui/stock/UpdateStock.h"

namespace {

Handle<StockPlayer> s_instance;

UpdateStock* Stock() {
    UIController* ui = UIController::Instance();
    return ui && ui->stockPanel ? ui->stockPanel->GetComponent<UpdateStock>() : nullptr;
}

bool Press(const char* button) {
    return EventSystem::Click(std::string("Canvas/") + SideScreens::Get(SideScreenId::Stock).panel + "/" +
                              button);
}

bool Shown(GameObject* go) {
    return go && go->activeInHierarchy();
}

// The index is not checked here; the callers stay within 0 to s.i.
float Height(const UpdateStock& s, int k) {
    return static_cast<float>(s.heights()[static_cast<size_t>(k)]);
}

bool StockEnded() {
    UpdateStock* s = Stock();
    if (!s) return false;
    if (StockPlayer* player = StockPlayer::Instance(); player && player->gaveUp()) return true;
    return s->runsFinished() > 0 && !s->popupShown();
}

SideGameResult ReadStock() {
    SideGameResult r;
    UIController* ui = UIController::Instance();
    UpdateStock* s = Stock();
    if (!s) return r;
    r.opened = Shown(ui->stockPanel) || s->runsFinished() > 0;
    StockPlayer* player = StockPlayer::Instance();
    r.ended = StockEnded();  // its result seen and closed, or no run could start
    if (player && player->gaveUp()) r.reason = "fewer than 500 banked";
    if (s->runsFinished() > 0) {
        r.result = s->lastResult() >= 0 ? "win" : "lose";
        r.banked = s->lastResult();
    }
    r.figures = {{"bought", s->m_BuyTotal},
                 {"sold", s->m_SellTotal},
                 {"lots", s->m_BuyTotal / StockRules::kLot},
                 {"runs", s->runsFinished()},
                 {"free_runs_left", PlayerPrefsUtil::CountXnStock()}};
    if (player) {
        r.figures.emplace_back("buy_decisions", player->buys());
        r.figures.emplace_back("sell_decisions", player->sells());
    }
    return r;
}

void AddStockPlayer(GameObject* host, uint64_t seed) {
    // The seed has to be in place before Start, which seeds the random stream from it.
    host->AddComponent<StockPlayer>()->seed = seed;
}

}  // namespace

namespace SideGames {
const SideGameDef& StockGame() {
    static const SideGameDef game{.name = "stock",
                                  .screen = SideScreenId::Stock,
                                  .addPlayer = AddStockPlayer,
                                  .read = ReadStock,
                                  .ended = StockEnded};
    return game;
}
}  // namespace SideGames

StockPlayer* StockPlayer::Instance() {
    return s_instance.get();
}

void StockPlayer::Awake() {
    s_instance = this;
}

void StockPlayer::Start() {
    // The player's draws all come from this stream, so adding or reordering one changes those
    // after it for the same seed.
    m_Rng.Seed(seed ^ 0x570C4B0AULL);
    m_MaxLots = m_Rng.RangeInclusive(2, 6);
    m_Caution = m_Rng.Uniform(0.3f, 0.8f);
    m_Wait = m_Rng.Uniform(0.6f, 1.2f);
}

void StockPlayer::Update() {
    UpdateStock* s = Stock();
    if (!s || !s->gameObject->activeInHierarchy()) return;
    const float dt = Time::unscaledDeltaTime();
    if (s->m_IsStart)
        Trade(*s, dt);
    else
        Idle(*s, dt);
}

void StockPlayer::Idle(UpdateStock& s, float dt) {
    m_Holding = false;  // the end sold what was held
    if (s.popupShown()) {
        if (m_OkPressed) return;
        if (!m_PopupSeen) {
            m_PopupSeen = true;  // read it for a moment
            m_Wait = m_Rng.Uniform(0.8f, 1.6f);
        }
        m_Wait -= dt;
        if (m_Wait > 0) return;
        // A click that fails leaves the flag false and the wait spent, so it is tried again next
        // frame.
        m_OkPressed = Press("Result/Box/BtnOk");
        return;
    }
    // One game: after its result, or when it could not start.
    if (m_OkPressed || m_GaveUp || s.runsFinished() > 0) return;
    if (m_Started) {
        m_GaveUp = Shown(s.warning);  // the warning: not enough money
        return;                       // else the ad is playing
    }
    m_Wait -= dt;
    if (m_Wait > 0) return;
    m_Started = Press(Shown(s.m_BtnFreeStock) ? "BtnFree" : "BtnAds");
    if (Shown(s.warning)) m_GaveUp = true;
}

void StockPlayer::Trade(UpdateStock& s, float dt) {
    // Runs before the wait check so that highs between two looks still count in ShouldSell.
    if (m_Holding) m_Peak = std::max(m_Peak, s.m_ValueStock);
    m_Wait -= dt;
    if (m_Wait > 0) return;
    m_Wait = m_Rng.Uniform(0.12f, 0.25f);  // until the next look
    if (!m_Holding && ShouldBuy(s)) {
        // Whole lots only: gold for three with a limit of five buys three, and gold for less than
        // one buys none and leaves the player out until a later look.
        const int lots = std::min(m_MaxLots, GameRes::Gold() / StockRules::kLot);
        for (int k = 0; k < lots; ++k) Press("BtnBuy");
        if (lots > 0) {
            m_Holding = true;
            m_BuyPrice = s.m_ValueStock;
            m_Peak = s.m_ValueStock;
            ++m_Buys;
        }
    } else if (m_Holding && ShouldSell(s)) {
        Press("BtnSell");
        m_Holding = false;
        ++m_Sells;
    }
}

void StockPlayer::Trend(const UpdateStock& s, float& mean, float& spread) const {
    const int n = s.i;
    mean = 0;
    spread = 0;
    if (n < 1) return;
    // The steps add up to last minus first. Points 100, 104, 116 give a mean of 8; the steps 4 and
    // 12 each miss it by 4, so the spread is the root of 32 / 2, which is 4.
    mean = (Height(s, n) - Height(s, 0)) / static_cast<float>(n);
    float sum = 0;
    for (int k = 1; k <= n; ++k) {
        const float d = Height(s, k) - Height(s, k - 1) - mean;
        sum += d * d;
    }
    spread = std::sqrt(sum / static_cast<float>(n));
}

bool StockPlayer::ShouldBuy(const UpdateStock& s) const {
    const int n = s.i;  // points 0..n are drawn
    // A few steps to learn the trend from; no buy so late that the trend cannot pay it back.
    if (n < 3 || n > StockRules::kSegments - 7) return false;
    float mean = 0, spread = 0;
    Trend(s, mean, spread);
    // The trend must climb by more than 2 a step and still promise 25 over the steps left: a mean
    // of 3 with 8 steps left gives 24 and is refused, with 9 it gives 27 and passes.
    if (mean <= 2 || mean * static_cast<float>(StockRules::kSegments - n) < 25) return false;
    const float price = s.m_ValueStock;
    if (AtCeiling(s)) return false;  // it cannot rise from here
    float recentHigh = price;
    bool steady = true;
    // Covers the last four points; the n < 3 test above keeps the first index from going negative.
    for (int k = n - 3; k <= n; ++k) {
        recentHigh = std::max(recentHigh, Height(s, k));
        if (k > n - 3 && Height(s, k) <= Height(s, k - 1)) steady = false;
    }
    // With caution 0.5, spread 20 and a recent high of 300, a price of 290 or less is a dip.
    const bool dip = price <= recentHigh - m_Caution * spread;
    return dip || steady;
}

bool StockPlayer::AtCeiling(const UpdateStock& s) const {
    // Flat at the highest it has seen: a ceiling the price will not pass.
    const int n = s.i;
    float seenMax = 0;
    for (int k = 0; k <= n; ++k) seenMax = std::max(seenMax, Height(s, k));
    // After points 280, 300, 300 a price of 299.5 counts as the ceiling and 299.4 does not.
    return n >= 2 && Height(s, n) == Height(s, n - 1) && Height(s, n) == seenMax &&
           s.m_ValueStock >= seenMax - 0.5f;
}

bool StockPlayer::ShouldSell(const UpdateStock& s) const {
    const float price = s.m_ValueStock;
    const float gain = price - m_BuyPrice;
    float mean = 0, spread = 0;
    // The spread scales both later exits. Bought at 200 with spread 20, a peak of 240 sells once
    // the price is under 228, as the gain still tops 20; the loss exit comes under 140. With a
    // spread below 15, the gain must still pass 15.
    Trend(s, mean, spread);
    if (AtCeiling(s) && gain > 0) return true;
    // Turned down from a high after a worthwhile rise.
    if (gain > std::max(spread, 15.0f) && price < m_Peak - 0.6f * spread) return true;
    // A loss that runs too deep.
    return gain < -(2 * spread + 20);
}
