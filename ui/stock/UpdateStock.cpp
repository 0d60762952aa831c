/*
 * Runs the stock game on the widgets StockPanel built. StartTrading lays out a new random path and
 * sets m_IsStart; Update then has Draw reveal it segment by segment, with i as the current segment
 * and m_ValueStock as the price at the tip, at which buys and sales are made. Finishing the last
 * segment sells what is held, and the following Update calls EndGame, which shows the result, uses
 * up the run and offers the next start. Leaving the panel in the middle of a run settles it
 * through OnDisable instead. Money moves through Bank at each trade, so the result popup reports a
 * sum already paid.
 */
#include "ui/stock/UpdateStock.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/gui/Text.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "publisher/MRXSDKManager.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "services/SdkUtil.h"
#include "ui/SideScreen.h"
#include "ui/menu/UIController.h"
#include "ui/settings/AudioManager.h"
#include "ui/stock/StockNames.h"
#include "ui/stock/StockRules.h"

using namespace StockRules;

namespace {

constexpr Color kGain{0.3f, 0.85f, 0.4f, 1};
constexpr Color kLoss{0.95f, 0.3f, 0.3f, 1};
constexpr float kWarningSeconds = 2.0f;
constexpr float kTimeResidue = 1e-4f;
constexpr float kSegmentThickness = 15.0f;
// The buy and sell buttons, from the bottom centre of the panel.
constexpr Vector2 kPhoneBuy{-250, 430};
constexpr Vector2 kPhoneSell{250, 430};
constexpr Vector2 kTabletBuy{-300, 150};
constexpr Vector2 kTabletSell{300, 150};
// The free and ad buttons, where the trade buttons will be.
constexpr Vector2 kPhoneStart{0, 430};
constexpr Vector2 kTabletStart{0, 170};

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void Play(const char* clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(clip, 1);
}

// Used for a segment's dot, which StockPanel adds as its first child.
GameObject* Child0(Component* c) {
    if (!c || c->transform->childCount() == 0) return nullptr;
    return c->transform->GetChild(0)->gameObject;
}

}  // namespace

// The popup is two levels above the money text: Money, then Box, then Result. With any of them
// missing it counts as not shown.
bool UpdateStock::popupShown() const {
    Transform* box = money ? money->transform->parent() : nullptr;
    Transform* popup = box ? box->parent() : nullptr;
    return popup && popup->gameObject->activeSelf();
}

void UpdateStock::BindButtons(Button* freeBtn, Button* adsBtn, Button* buyBtn, Button* sellBtn, Button* ok,
                              Button* close) {
    // The listeners hold a handle and not `this`, so a click that comes after the component is
    // gone does nothing.
    Handle<UpdateStock> h(this);
    auto bind = [h](Button* b, void (UpdateStock::*fn)()) {
        if (!b) return;
        b->onClick.AddListener([h, fn] {
            if (UpdateStock* s = h.get()) (s->*fn)();
        });
    };
    bind(freeBtn, &UpdateStock::OnClickFree);
    bind(adsBtn, &UpdateStock::OnClickAds);
    bind(buyBtn, &UpdateStock::OnClickBuy);
    bind(sellBtn, &UpdateStock::OnClickSell);
    bind(ok, &UpdateStock::OnClickOk);
    bind(close, &UpdateStock::OnClickClose);
}

void UpdateStock::OnEnable() {
    Show(warning, false);
    Show(m_BuyBtn, false);
    Show(m_SellBtn, false);
    PlaceTradeButtons();
    // Clears what an earlier visit left on the chart. The path drawn here is not the one traded,
    // since StartTrading resets the chart again.
    ResetChart();
    RefreshButtons();
    if (MRXSDKManager* sdk = MRXSDKManager::Instance()) sdk->LogEvent(StaticStringConst::Event_Stock_End);
}

void UpdateStock::OnDisable() {
    // Leaving mid-run settles it as its end would: what is held is sold now, and the run is used.
    if (!m_IsStart) return;
    // Quiet, so there is no sound and no marker, but the money is still banked. If the last
    // segment has already sold everything, this sale pays 0 and the run is used all the same.
    Sell(true);
    m_IsStart = false;
    Show(m_BuyBtn, false);
    Show(m_SellBtn, false);
    UseRun();
}

void UpdateStock::UseRun() {
    // The count goes below 0 with runs for ads; a stored count at the bottom of the range stays.
    const int count = PlayerPrefsUtil::CountXnStock();
    PlayerPrefsUtil::SetCountXnStock(count > INT_MIN ? count - 1 : count);
}

// Decides which start button is offered. A positive count shows the free one with the count on its
// badge; 0 or less shows the ad one with the time left until midnight.
void UpdateStock::RefreshButtons() {
    // The free run comes back on a later day, whether the panel was shown again or stayed open
    // across midnight (or a run ended after it).
    const int today = SdkUtil::TodayKey();
    // The stored day has to be compared before it is overwritten below, or the new day would go
    // unnoticed.
    if (PlayerPrefsUtil::DayStock() < today) PlayerPrefsUtil::SetCountXnStock(freeStockCount);
    PlayerPrefsUtil::SetDayStock(today);
    // Kept in memory so that Update can notice midnight without reading the stored value.
    m_StoredDay = today;
    m_CountdownSecond = Clock::NowMillis() / 1000;
    const int count = PlayerPrefsUtil::CountXnStock();
    const bool forAd = count <= 0;
    Show(m_BtnAdsStock, forAd);
    Show(m_BtnFreeStock, !forAd);
    if (m_FreeStockTxt) m_FreeStockTxt->text = std::to_string(count);
    if (forAd && m_TimeFreeStockTxt)
        m_TimeFreeStockTxt->text = Countdown(SecondsToMidnight(Clock::LocalNow()));
}

// Has two separate jobs: between runs it keeps the countdown going, and during a run it advances
// the chart. The end is seen one frame after Draw finishes the last segment, because Draw only
// leaves i at kSegments.
void UpdateStock::Update() {
    // The countdown moves once a second of wall time; it is read no more often than that.
    if (!m_IsStart && m_BtnAdsStock && m_BtnAdsStock->activeSelf()) {
        const int64_t second = Clock::NowMillis() / 1000;
        if (second != m_CountdownSecond) {
            m_CountdownSecond = second;
            if (m_StoredDay < SdkUtil::TodayKey())
                RefreshButtons();  // midnight passed: the free run is back
            else if (m_TimeFreeStockTxt)
                m_TimeFreeStockTxt->text = Countdown(SecondsToMidnight(Clock::LocalNow()));
        }
    }
    if (!m_IsStart) return;
    if (i >= kSegments) {
        EndGame();
        return;
    }
    Draw(Time::deltaTime());
}

// A missing segment or an index outside the list reads as 0, so callers can interpolate without
// checks of their own.
float UpdateStock::SegmentFill(int k) const {
    if (k < 0 || k >= static_cast<int>(m_listPoint.size()) || !m_listPoint[static_cast<size_t>(k)]) return 0;
    return m_listPoint[static_cast<size_t>(k)]->fillAmount();
}

// Advances the current segment by one frame. At a fill rate of 4 per second a segment is full
// after 0.25 s, which is the time a later segment gets. The first has 0.5 s, so the price rests at
// its end for a moment. A whole run takes about 0.5 + 39 * 0.25 = 10.25 s.
void UpdateStock::Draw(float dt) {
    if (i >= static_cast<int>(m_listPoint.size()) || i + 1 >= static_cast<int>(m_Heights.size())) {
        i = kSegments;  // a chart too short to draw: the run ends
        return;
    }
    Image* segment = m_listPoint[static_cast<size_t>(i)];
    m_timeUpdate -= dt;
    if (segment) segment->SetFillAmount(segment->fillAmount() + kFillPerSecond * dt);
    const float fill = SegmentFill(i);
    const float h0 = static_cast<float>(m_Heights[static_cast<size_t>(i)]);
    const float h1 = static_cast<float>(m_Heights[static_cast<size_t>(i + 1)]);
    // The price follows the visible tip: between heights 441 and 481 at half fill it is 461.
    m_ValueStock = h0 + (h1 - h0) * fill;
    ShowHead();
    // What float sums of frame times leave over (fifteen frames of 1/60 s come to a hair less than
    // 0.25 s) does not cost a whole frame per segment.
    if (m_timeUpdate <= kTimeResidue) {
        // Set afresh and not added to, so time beyond the segment's end is dropped and one long
        // frame finishes a single segment at most.
        m_timeUpdate = kSegmentSeconds;
        Show(Child0(segment), true);
        ++i;
        // The last height is the closing price, and whatever is still held goes at it. This has to
        // happen before EndGame, which counts only money from sales.
        if (i == kSegments) Sell(false);
    }
}

// The one way money enters or leaves during trading: a buy passes a negative amount, a sale a
// positive one. The panel's own gold text is rewritten afterwards from the stored total.
void UpdateStock::Bank(int amount) {
    if (UIController* ui = UIController::Instance())
        ui->UpdateMoneyTotal(amount, false);
    else
        GameRes::AddGold(amount, "Add Gold: " + std::to_string(amount), false, 0);
    if (m_GoldTxt) m_GoldTxt->text = UIController::Convert(GameRes::Gold());
}

void UpdateStock::OnClickFree() {
    StartTrading();
}

void UpdateStock::OnClickAds() {
    // Asked before the ad, so that nobody watches one for a run that could not start. StartTrading
    // asks again, as it is also reached from the free button.
    if (GameRes::Gold() < kLot) {
        ShowWarning();
        return;
    }
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    Handle<UpdateStock> h(this);
    ads->showGift(GameRes::Level(), StockNames::kOnAdStock, [h](AD_State state) {
        if (state != AD_State::AD_REWARD_OK) return;
        // Logged as soon as the reward arrives, even if the panel is gone by then and no run
        // starts.
        FIRhelper::logEvent(StockNames::kOnAdStock);
        if (UpdateStock* s = h.get()) s->StartTrading();
    });
}

void UpdateStock::StartTrading() {
    // A reward may arrive after the panel was left, or a second start while one runs.
    if (m_IsStart || !gameObject->activeInHierarchy()) return;
    if (GameRes::Gold() < kLot) {
        ShowWarning();
        return;
    }
    Play(StockNames::kSoundButton);
    // Must come before m_IsStart is set, because ResetChart clears that flag. It also draws the
    // path this run will follow.
    ResetChart();
    m_IsStart = true;
    Show(m_BtnFreeStock, false);
    Show(m_BtnAdsStock, false);
    Show(m_BuyBtn, true);
    Show(m_SellBtn, true);
    if (MRXSDKManager* sdk = MRXSDKManager::Instance()) sdk->LogEvent(StaticStringConst::Event_Stock_Start);
}

void UpdateStock::OnClickBuy() {
    // Only while the line is drawn: shares bought after the last sale would never be sold.
    if (!m_IsStart || i >= kSegments || GameRes::Gold() < kLot) return;
    Play(StockNames::kSoundBuy);
    // Buys add up: 500 at a price of 400 gives 1.25 shares, and another 500 at 500 makes 2.25.
    m_SharesNum += SharesFor(kLot, m_ValueStock);
    m_BuyTotal += kLot;
    if (m_BuyMoneyTxt) m_BuyMoneyTxt->text = std::to_string(m_BuyTotal);
    Bank(-kLot);
    ShowHead();
    PlaceMarker(m_LineBuy);
}

void UpdateStock::OnClickSell() {
    if (!m_IsStart) return;
    Sell(false);
}

// Sells the whole holding at the current price, so 2.25 shares at 480 bring 1080. With nothing
// held it pays 0 and leaves the bank alone, though a sale that is not quiet still clicks and moves
// the marker.
void UpdateStock::Sell(bool quiet) {
    if (!quiet) Play(StockNames::kSoundSell);
    const int amount = SaleValue(m_ValueStock, m_SharesNum);
    // Added in 64 bits and capped, since two large sales could overflow an int.
    m_SellTotal = static_cast<int>(std::min<int64_t>(int64_t{m_SellTotal} + amount, INT32_MAX));
    if (m_SellMoneyTxt) m_SellMoneyTxt->text = std::to_string(m_SellTotal);
    if (amount > 0) Bank(amount);
    m_SharesNum = 0;
    ShowHead();
    if (!quiet) PlaceMarker(m_LineSell);
}

// Shows the outcome and closes the run's books. No money moves here: with 1000 spent and 1080
// received, the popup says +80$, and both sums have been through Bank already.
void UpdateStock::EndGame() {
    const int result = m_SellTotal - m_BuyTotal;
    const ResultLook look = Result(result);
    const Color color = look.gain ? kGain : kLoss;
    if (youEarn) {
        youEarn->text = look.title;
        youEarn->color = color;
    }
    if (m_ResultIcon) {
        m_ResultIcon->text = look.gain ? Icons::kStock : Icons::kStockDown;
        m_ResultIcon->color = color;
    }
    if (money) {
        money->text = look.amount;
        money->color = color;
        if (Transform* box = money->transform->parent())
            if (Transform* popup = box->parent()) popup->gameObject->SetActive(true);
    }
    Show(m_BuyBtn, false);
    Show(m_SellBtn, false);
    // Also after a run paid by an ad, so the count may go below 0.
    UseRun();
    m_IsStart = false;
    m_LastResult = result;
    ++m_RunsFinished;
    // Comes after UseRun because it reads the count: a free run that takes it from 1 to 0 brings
    // up the ad button.
    RefreshButtons();
}

// Leads from the OK button through up to two ads to ClosePopup. m_PopupBusy stays set all the way,
// so a second tap cannot start the chain again.
void UpdateStock::OnClickOk() {
    if (m_PopupBusy || !popupShown()) return;
    m_PopupBusy = true;
    Handle<UpdateStock> h(this);
    auto afterInterstitial = [h] {
        UpdateStock* s = h.get();
        if (!s) return;
        const int counter = PlayerPrefsUtil::CountShowAdStock();
        bool shown = false;
        // The second ad is asked for on odd counts. Starting from 0, the first result passes
        // without it, the second asks, the third passes.
        if (counter % 2 != 0)
            if (AdsHelper* ads = AdsHelper::Instance())
                shown = ads->showFull(false, GameRes::Level() - 1, false, false,
                                      StockNames::kMiniGameCompleted, true, true, [h](AD_State state) {
                                          // Other states are ignored; the popup waits until the ad
                                          // has closed or failed to show.
                                          if (state != AD_State::AD_CLOSE && state != AD_State::AD_SHOW_FAIL)
                                              return;
                                          if (UpdateStock* s2 = h.get()) s2->ClosePopup();
                                      });
        // Past the int range it starts again from 0, still changing parity.
        PlayerPrefsUtil::SetCountShowAdStock(counter == INT_MAX ? 0 : counter + 1);
        // When no ad was started, the popup is closed here without waiting for the callback.
        if (!shown) s->ClosePopup();
    };
    if (MRXSDKManager* sdk = MRXSDKManager::Instance())
        sdk->PlayInterstitialAd(StaticStringConst::IV_Stock_Succ, afterInterstitial, IVADType::IV2);
    else
        afterInterstitial();
}

void UpdateStock::ClosePopup() {
    m_PopupBusy = false;
    if (Transform* box = money ? money->transform->parent() : nullptr)
        if (Transform* popup = box->parent()) popup->gameObject->SetActive(false);
}

// Hiding the panel by either route during a run leads to OnDisable, which sells the holding and
// uses the run.
void UpdateStock::OnClickClose() {
    if (SideScreen* side = gameObject->GetComponent<SideScreen>()) {
        side->Close();  // plays "Button", hides the panel, brings the menu back
        return;
    }
    Play(StockNames::kSoundButton);
    gameObject->SetActive(false);
}

// Brings the chart, the totals and the run state back to the start and draws a new path. It does
// not touch the bank, so a holding must be sold before this call or it is lost.
void UpdateStock::ResetChart() {
    for (Image* segment : m_listPoint) {
        if (!segment) continue;
        segment->SetFillAmount(0);
        Show(Child0(segment), false);
    }
    m_timeUpdate = kFirstSegmentSeconds;
    i = 0;
    m_BuyTotal = 0;
    m_SellTotal = 0;
    if (m_BuyMoneyTxt) m_BuyMoneyTxt->text = "0";
    if (m_SellMoneyTxt) m_SellMoneyTxt->text = "0";
    m_SharesNum = 0;
    m_IsStart = false;
    if (m_LineBuy) m_LineBuy->gameObject->SetActive(false);
    if (m_LineSell) m_LineSell->gameObject->SetActive(false);
    LayoutPoints();
    // Needs LayoutPoints to have filled the heights. The first is 441 on every path, so that is
    // the opening price.
    m_ValueStock = static_cast<float>(m_Heights[0]);
    ShowHead();
}

void UpdateStock::ShowHead() {
    const float fill = i < kSegments ? SegmentFill(i) : 1;
    // The tip's distance from the left edge in steps: segment 3 at half fill is 3.5 steps along.
    // After the end i is 40, and 39 + 1 puts the tag on the right edge.
    const float x = m_Step * (static_cast<float>(std::min(i, kSegments - 1)) + fill);
    if (m_PriceTag) m_PriceTag->SetAnchoredPosition({x, m_ValueStock});
    // The texts change a few times a segment, not every frame.
    const int price = static_cast<int>(m_ValueStock);
    if (m_PriceTxt && price != m_ShownPrice) m_PriceTxt->text = std::to_string(price);
    // The last shown values are remembered so that a text is written only when its number differs.
    m_ShownPrice = price;
    if (m_SharesTxt && m_SharesNum != m_ShownShares) m_SharesTxt->text = fmt::format("{:.2f}", m_SharesNum);
    m_ShownShares = m_SharesNum;
}

// True for a free run while the tutorial counter stands at 2; the path then never falls. The run
// is not yet used when the path is drawn, so the count still includes it.
bool UpdateStock::RisingPath() const {
    return PlayerPrefsUtil::FirstTutStock() == 2 && PlayerPrefsUtil::CountXnStock() > 0;
}

void UpdateStock::LayoutPoints() {
    // The canvas's width in its own units, less the margins, over the 40 steps.
    float scale = 1;
    if (Canvas* c = gameObject->GetComponentInParent<Canvas>()) scale = c->rootCanvas()->scaleFactor();
    if (!(scale > 0)) scale = 1;
    // A screen 1080 pixels wide at scale 1 gives (1080 - 160) / 40 = 23 units a step, and so does
    // 2160 pixels at scale 2.
    m_Step = (static_cast<float>(Screen::width()) / scale - kChartMargin) / kSegments;
    // Written this way round so that NaN also ends up as 1. The slope below divides by the step,
    // so it must not be 0.
    if (!(m_Step > 1)) m_Step = 1;

    const bool rising = RisingPath();
    m_Heights.assign(kPoints, kStartHeight);
    for (int k = 1; k < kPoints; ++k)
        m_Heights[static_cast<size_t>(k)] =
            NextHeight(Random::source(), m_Heights[static_cast<size_t>(k - 1)], rising);

    for (size_t k = 0; k < m_listPoint.size(); ++k) {
        RectTransform* rt = m_listPoint[k] ? m_listPoint[k]->rectTransform() : nullptr;
        if (!rt) continue;
        const float x = m_Step * static_cast<float>(k);
        const bool last = k + 1 >= m_Heights.size();
        // The index is held to the last height in case the list has more segments than there are
        // points.
        const float h0 = static_cast<float>(m_Heights[std::min(k, m_Heights.size() - 1)]);
        rt->SetAnchoredPosition({x, h0});
        float angle = 0, length = 0;
        if (!last) {
            const float rise = static_cast<float>(m_Heights[k + 1]) - h0;
            // Turns and stretches the segment to end on the next point: a step of 23 with a rise
            // of 23 gives 45 degrees and a length of about 32.5.
            angle = std::atan(rise / m_Step) * 180.0f / 3.14159265f;
            length = std::sqrt(m_Step * m_Step + rise * rise);
        }
        rt->SetSizeDelta({length, kSegmentThickness});
        rt->transform->SetLocalEulerAngles({0, 0, angle});
        // The dot stays upright, so it is drawn round.
        if (GameObject* dot = Child0(m_listPoint[k])) dot->transform()->SetLocalEulerAngles({0, 0, -angle});
    }
}

// Tablets get their buttons lower down than phones. The start buttons share one spot, as only one
// of them is shown at a time.
void UpdateStock::PlaceTradeButtons() {
    const bool tablet = SdkUtil::isiPad();
    if (RectTransform* b = m_BuyBtn ? m_BuyBtn->GetComponent<RectTransform>() : nullptr)
        b->SetAnchoredPosition(tablet ? kTabletBuy : kPhoneBuy);
    if (RectTransform* s = m_SellBtn ? m_SellBtn->GetComponent<RectTransform>() : nullptr)
        s->SetAnchoredPosition(tablet ? kTabletSell : kPhoneSell);
    for (GameObject* start : {m_BtnFreeStock, m_BtnAdsStock})
        if (RectTransform* rt = start ? start->GetComponent<RectTransform>() : nullptr)
            rt->SetAnchoredPosition(tablet ? kTabletStart : kPhoneStart);
}

// Marks the latest trade of one kind; a further buy or sale moves the same line, so earlier ones
// leave no trace on the chart.
void UpdateStock::PlaceMarker(RectTransform* line) {
    if (!line || m_Heights.size() < 2) return;
    // After the last segment i is 40, which has no next height, so the closing sale is marked on
    // segment 39.
    const int seg = std::min(i, kSegments - 1);
    const float fill = SegmentFill(seg);
    const float h0 = static_cast<float>(m_Heights[static_cast<size_t>(seg)]);
    const float h1 = static_cast<float>(m_Heights[static_cast<size_t>(seg + 1)]);
    line->gameObject->SetActive(true);
    line->SetAnchoredPosition({0, h0 + (h1 - h0) * fill});
    // The disc travels along the line to the moment of the trade, using the same steps as the
    // price tag.
    if (line->transform->childCount() > 0)
        if (auto* mark = line->transform->GetChild(0)->gameObject->GetComponent<RectTransform>())
            mark->SetAnchoredPosition({m_Step * (static_cast<float>(seg) + fill), 0});
}

void UpdateStock::ShowWarning() {
    Show(warning, true);
    // Each warning takes a new number. If a second one comes a second after the first, the first
    // timer finds its number outdated and leaves the box up, and the second hides it two seconds
    // after its own start.
    StartCoroutine(HideWarningAfter(kWarningSeconds, ++m_WarningGeneration));
}

Routine UpdateStock::HideWarningAfter(float seconds, int generation) {
    co_await WaitForSeconds(seconds);
    if (generation == m_WarningGeneration) Show(warning, false);
}
