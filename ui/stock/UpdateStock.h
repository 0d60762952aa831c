#pragma once
// The stock game's panel: a price line drawn across the chart in 40 segments over 10.25 s, while
// the player buys shares in lots of 500 and sells all at the current price; at the end what is
// held is sold and a popup shows the gain or loss. One free trading run a day, more for a rewarded
// ad; the first free run after the stock tutorial only rises.
// The builder (ui/stock/StockPanel) sets the fields and calls BindButtons once.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "publisher/StaticStringConst.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

class UpdateStock : public Component {
public:
    static constexpr int freeStockCount = StaticStringConst::freeStockCount;

    // The chart: image k is the segment from point k to point k + 1 (drawn by its horizontal fill),
    // its child 0 the dot at its end; at least 41. Their parent is the chart, origin at point 0's x.
    std::vector<Image*> m_listPoint;
    float m_ValueStock = 0;  // the current price: the height of the line where it is being drawn
    float m_SharesNum = 0;
    int m_BuyTotal = 0;
    int m_SellTotal = 0;
    Text* m_BuyMoneyTxt = nullptr;
    Text* m_SellMoneyTxt = nullptr;
    int i = 0;               // the segment being drawn, 0..40
    float m_timeUpdate = 0;  // seconds left on it
    bool m_IsStart = false;  // a trading run is in progress
    GameObject* m_BuyBtn = nullptr;
    GameObject* m_SellBtn = nullptr;
    GameObject* m_BtnFreeStock = nullptr;
    Text* m_FreeStockTxt = nullptr;
    GameObject* m_BtnAdsStock = nullptr;
    Text* m_TimeFreeStockTxt = nullptr;
    // Horizontal lines at the height of the last buy and sell; child 0 marks the moment.
    RectTransform* m_LineBuy = nullptr;
    RectTransform* m_LineSell = nullptr;
    GameObject* warning = nullptr;
    Text* youEarn = nullptr;
    Text* money = nullptr;  // its grandparent is the result popup
    GameObject* okBtn = nullptr;
    GameObject* m_CloseBtn = nullptr;
    // Optional: the price under the head of the line (its tag follows the head), the shares held
    // and the banked money.
    Text* m_PriceTxt = nullptr;
    RectTransform* m_PriceTag = nullptr;
    Text* m_SharesTxt = nullptr;
    Text* m_GoldTxt = nullptr;
    Text* m_ResultIcon = nullptr;  // the popup's rising or falling line

    // Heights of the 41 points of this run's path.
    const std::vector<int>& heights() const { return m_Heights; }
    // Canvas units between two points.
    float stepWidth() const { return m_Step; }
    // The last finished run's result (sold − bought), and how many runs this panel finished.
    int lastResult() const { return m_LastResult; }
    int runsFinished() const { return m_RunsFinished; }
    bool popupShown() const;

    void BindButtons(Button* freeBtn, Button* adsBtn, Button* buyBtn, Button* sellBtn, Button* ok,
                     Button* close);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnClickFree();
    void OnClickAds();
    void OnClickBuy();
    void OnClickSell();
    void OnClickOk();
    void OnClickClose();

    // The free and ad buttons for the stored count (a new day brings the free run back).
    void RefreshButtons();
    void ResetChart();
    // Lays the points out for the current screen: a path from point 0, each later point the next
    // random height.
    void LayoutPoints();
    // The tablet layout of the buy and sell buttons, or the phone's.
    void PlaceTradeButtons();

private:
    void StartTrading();
    void Bank(int amount);
    void UseRun();
    void ShowHead();
    void Draw(float dt);
    void Sell(bool quiet);
    void EndGame();
    void ClosePopup();
    void PlaceMarker(RectTransform* line);
    void ShowWarning();
    Routine HideWarningAfter(float seconds, int generation);
    float SegmentFill(int k) const;
    bool RisingPath() const;

    std::vector<int> m_Heights;
    float m_Step = 0;
    int m_LastResult = 0;
    int m_RunsFinished = 0;
    int m_WarningGeneration = 0;
    bool m_PopupBusy = false;  // the OK press is waiting for the ads
    int m_ShownPrice = -1;
    int m_StoredDay = 0;  // day_xnstock as this panel last wrote it
    int64_t m_CountdownSecond = 0;
    float m_ShownShares = -1;
};
