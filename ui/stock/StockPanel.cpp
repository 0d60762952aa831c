/*
 * Builds the stock game's widget tree in code and hands the parts that change to UpdateStock,
 * which runs the game on them. StockPanel makes the root with its SideScreen and UpdateStock
 * components, then adds the header, totals, chart, buttons, warning and result popup, storing
 * pointers in UpdateStock's fields on the way. BindButtons comes last, once all six buttons exist.
 * UpdateStock reaches some widgets by child index or by climbing to a parent, so the nesting here
 * is part of the contract between the two.
 */
#include "ui/stock/StockPanel.h"

#include <string>

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreen.h"
#include "ui/SideScreens.h"
#include "ui/stock/StockRules.h"
#include "ui/stock/UpdateStock.h"

namespace Screens {

using namespace Content;

namespace {

constexpr Color kBack{0.05f, 0.06f, 0.1f, 1};
constexpr Color kGrid{1, 1, 1, 0.08f};
constexpr Color kAxis{0.75f, 0.78f, 0.85f, 1};
constexpr Color kLine{1, 0.8f, 0.25f, 1};
// Each of these two colours is shared by a side's button, its total and its marker on the chart,
// which ties the three together for the player.
constexpr Color kBuy{0.25f, 0.75f, 0.4f, 1};
constexpr Color kSell{0.9f, 0.3f, 0.3f, 1};
// Bands measured down from the panel's top, in canvas units, so that the chart keeps its 800 units
// on a tall phone and a squarer tablet alike.
constexpr float kHeaderBottom = 150;
constexpr float kTotalsTop = 170, kTotalsBottom = 300;
constexpr float kChartTop = 390;  // the height 800
// 390 + 800 = 1190 units below the panel's top.
constexpr float kChartFloor = kChartTop + StockRules::kMaxHeight;

// Places `c` across x0..x1 of the panel's width, from `top` to `bottom` units below its top edge.
template <class C>
C* Band(C* c, float x0, float x1, float top, float bottom) {
    // Both anchors lie on the top edge and offsets grow upwards, so distances down are negated: a
    // band from 25 to 125 gets a lower offset of -125 and an upper one of -25.
    auto* rt = c->gameObject->template GetComponent<RectTransform>();
    rt->SetAnchors({x0, 1}, {x1, 1});
    rt->SetOffsetMin({0, -bottom});
    rt->SetOffsetMax({0, -top});
    return c;
}

// The anchors meet in one point at the bottom centre, so the size comes from the size delta alone
// and does not stretch with the panel. The position is left to UpdateStock::PlaceTradeButtons.
Button* SizedButton(Transform* parent, const char* name, const std::string& label, Vector2 size, Color color,
                    int fontSize) {
    Button* b = UiButton(parent, name, label, {0.5f, 0}, {0.5f, 0}, color);
    b->GetComponent<RectTransform>()->SetSizeDelta(size);
    if (auto* t = b->transform->Find("Label")->gameObject->GetComponent<Text>()) t->fontSize = fontSize;
    return b;
}

// A box with a caption above its number.
Text* Total(Transform* parent, const char* name, const char* caption, Vector2 min, Vector2 max, Color color) {
    // The value text must stay a direct child of this box: StockPanel finds the box again as the
    // parent of the returned text in order to place it.
    Image* box = UiImage(parent, name, min, max, Hub::kWindow);
    box->shape = Image::Shape::RoundedRect;
    box->raycastTarget = false;
    UiText(box->transform, "Caption", caption, {0, 0.55f}, {1, 0.95f}, 36, kAxis);
    return UiText(box->transform, "Value", "0", {0, 0.05f}, {1, 0.58f}, 56, color);
}

// Lays out the chart so that a price is also a y coordinate: the area is 800 units high for prices
// 0 to 800. The segments get neither position nor length here, as those depend on the path that
// LayoutPoints draws for a run.
void BuildChart(Transform* panel, UpdateStock* stock) {
    // Reaches past the plot by 70 units above and 90 below, from 320 to 1280, which leaves room
    // for the hint under the lowest grid line.
    Image* frame = Band(UiImage(panel, "ChartBox", {}, {}, Hub::kWindow), 0.015f, 0.985f, kChartTop - 70,
                        kChartFloor + 90);
    frame->shape = Image::Shape::RoundedRect;
    frame->raycastTarget = false;
    UiText(frame->transform, "Hint", "低买高卖 Buy low, sell high: each buy is 500, a sale sells all",
           {0.03f, 0}, {0.97f, 0}, 34, kAxis, {0, 40}, {0, 50});

    // Point 0 sits at the chart's left edge, heights go up from its floor.
    RectTransform* chart = UiNode(panel, "Chart", {}, {});
    Band(chart, 0, 1, kChartTop, kChartFloor);
    chart->SetPivot({0, 0});
    // Replaces the offsets Band has just set, keeping the same top and floor but taking 80 units
    // off each side. LayoutPoints subtracts the same 160 when it works out the step, so 40 steps
    // span this width.
    chart->SetOffsetMin({StockRules::kChartMargin / 2, -kChartFloor});
    chart->SetOffsetMax({-StockRules::kChartMargin / 2, -kChartTop});
    Transform* c = chart->transform;
    // Grid lines at 0, 200, 400, 600 and 800, each with its price to the left of the plot.
    for (int level = 0; level <= StockRules::kMaxHeight; level += 200) {
        const float y = static_cast<float>(level);
        RectTransform* line =
            UiNode(c, ("Grid" + std::to_string(level)).c_str(), {0, 0}, {1, 0}, {0, y}, {0, 3});
        auto* img = line->gameObject->AddComponent<Image>();
        img->color = kGrid;
        img->raycastTarget = false;
        UiText(c, ("Level" + std::to_string(level)).c_str(), std::to_string(level), {0, 0}, {0, 0}, 28, kAxis,
               {-40, y}, {80, 40});
    }

    // One segment per point, 41 for 40 steps: segment k starts at point k, and the last one has no
    // next point, so LayoutPoints gives it no length.
    for (int k = 0; k < StockRules::kPoints; ++k) {
        Image* seg = UiImage(c, ("Seg" + std::to_string(k)).c_str(), {0, 0}, {0, 0}, kLine);
        // With the pivot at the middle of the left end, turning or lengthening the segment leaves
        // its starting point in place.
        seg->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
        seg->type = Image::Type::Filled;
        seg->fillMethod = Image::FillMethod::Horizontal;
        seg->fillOrigin = Image::Left;
        // Draw raises the fill from 0 to 1, which makes the line grow from left to right.
        seg->SetFillAmount(0);
        seg->raycastTarget = false;
        // Sits at the segment's far end, on point k + 1, and appears when that segment is
        // finished. It has to be the first child, because UpdateStock looks it up by index 0.
        Image* dot = UiImage(seg->transform, "Dot", {1, 0.5f}, {1, 0.5f}, Color::white(), {}, {30, 30});
        dot->shape = Image::Shape::Ellipse;
        dot->raycastTarget = false;
        dot->gameObject->SetActive(false);
        // The order of this list is the order of drawing: UpdateStock uses the same index for a
        // segment and for its starting height.
        stock->m_listPoint.push_back(seg);
    }

    // A level line across the whole chart with a lettered disc on it. PlaceMarker moves the line
    // to the traded price and slides its first child, the disc, to the moment of the trade, so the
    // disc must remain child 0.
    auto marker = [c](const char* name, const char* letter, Color color) {
        RectTransform* line = UiNode(c, name, {0, 0}, {1, 0}, {}, {0, 5});
        auto* img = line->gameObject->AddComponent<Image>();
        img->color = {color.r, color.g, color.b, 0.75f};
        img->raycastTarget = false;
        Image* mark = UiImage(line->transform, "Mark", {0, 0.5f}, {0, 0.5f}, color, {}, {56, 56});
        mark->shape = Image::Shape::Ellipse;
        mark->raycastTarget = false;
        UiText(mark->transform, "Text", letter, {0, 0}, {1, 1}, 34);
        line->gameObject->SetActive(false);
        return line;
    };
    stock->m_LineBuy = marker("LineBuy", "B", kBuy);
    stock->m_LineSell = marker("LineSell", "S", kSell);

    // The price rides under the head of the line.
    RectTransform* price = UiNode(c, "Price", {0, 0}, {0, 0}, {}, {0, 0});
    // ShowHead moves the parent node to the tip of the line, and the tag hangs 62 units below that
    // point so as not to cover it.
    Image* tag = UiImage(price->transform, "Tag", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.02f, 0.03f, 0.06f, 0.85f},
                         {0, -62}, {130, 54});
    tag->shape = Image::Shape::RoundedRect;
    tag->raycastTarget = false;
    stock->m_PriceTxt = UiText(tag->transform, "Text", "", {0, 0}, {1, 1}, 38, kLine);
    stock->m_PriceTag = price;
}

// Makes the two ways to start a run. They share one place on the panel, and RefreshButtons shows
// one of them at a time according to the runs left. The buttons go back through the references
// because BindButtons needs them as Button, while UpdateStock keeps their objects.
void BuildStartButtons(Transform* panel, UpdateStock* stock, Button*& freeBtn, Button*& adsBtn) {
    freeBtn = SizedButton(panel, "BtnFree", std::string(Icons::kPlay) + " 免费交易 Free trade", {640, 170},
                          Hub::kGreen, 48);
    GameObject* count = Badge(freeBtn->transform, "Count", "1", Hub::kRed);
    count->SetActive(true);
    stock->m_FreeStockTxt = count->transform()->Find("Text")->gameObject->GetComponent<Text>();
    stock->m_BtnFreeStock = freeBtn->gameObject;

    adsBtn = SizedButton(panel, "BtnAds", std::string(Icons::kAdVideo) + " 再来一局 Trade again", {640, 190},
                         Hub::kBlue, 46);
    // Lifts the label into the upper 58% of the button, leaving the lower part to the countdown
    // row.
    adsBtn->transform->Find("Label")->gameObject->GetComponent<RectTransform>()->SetAnchors({0, 0.42f},
                                                                                            {1, 1});
    UiText(adsBtn->transform, "Caption", "免费 Free in", {0.05f, 0.05f}, {0.5f, 0.45f}, 34,
           {0.85f, 0.9f, 1, 1});
    stock->m_TimeFreeStockTxt =
        UiText(adsBtn->transform, "Time", "00:00:00", {0.5f, 0.05f}, {0.95f, 0.45f}, 40, Hub::kGold);
    stock->m_BtnAdsStock = adsBtn->gameObject;
    adsBtn->gameObject->SetActive(false);
}

// Builds the popup that EndGame fills in and shows. UpdateStock keeps no pointer to the popup
// itself but climbs from the money text to Box and on to Result, so an extra level between them
// would make it switch the wrong object.
Button* BuildResult(Transform* panel, UpdateStock* stock) {
    RectTransform* popup = UiPanel(panel, "Result", {0, 0, 0, 0.6f}, false);
    Image* box = UiImage(popup->transform, "Box", {0.1f, 0.36f}, {0.9f, 0.64f}, Hub::kWindow);
    box->shape = Image::Shape::RoundedRect;
    stock->m_ResultIcon =
        UiText(box->transform, "Icon", Icons::kStock, {0.05f, 0.7f}, {0.25f, 0.95f}, 90, Hub::kGold);
    stock->youEarn = UiText(box->transform, "YouEarn", "You Earn", {0.2f, 0.68f}, {0.95f, 0.95f}, 76);
    stock->money = UiText(box->transform, "Money", "+0$", {0.05f, 0.36f}, {0.95f, 0.68f}, 120);
    Button* ok = UiButton(box->transform, "BtnOk", "确定 OK", {0.28f, 0.07f}, {0.72f, 0.3f}, Hub::kGreen);
    stock->okBtn = ok->gameObject;
    return ok;
}

}  // namespace

GameObject* StockPanel(Transform* canvas, const SideScreenDef& screen) {
    RectTransform* root = UiPanel(canvas, screen.panel, kBack, false);
    Transform* p = root->transform;
    auto* side = root->gameObject->AddComponent<SideScreen>();
    // Keeps the address, not a copy, so the definition has to outlive the panel. StockScreen meets
    // this with a static one.
    side->screen = &screen;
    auto* stock = root->gameObject->AddComponent<UpdateStock>();

    Image* bar = Band(UiImage(p, "Header", {}, {}, screen.accent), 0, 1, 0, kHeaderBottom);
    bar->raycastTarget = false;
    Band(UiText(p, "Title", screen.title, {}, {}, 54), 0.26f, 0.62f, 15, kHeaderBottom - 15);
    Button* close = Band(UiButton(p, "BtnBack", std::string(Icons::kBack) + " 返回 Back", {}, {}, Hub::kGrey),
                         0.02f, 0.26f, 25, kHeaderBottom - 25);
    close->transform->Find("Label")->gameObject->GetComponent<Text>()->fontSize = 38;
    stock->m_CloseBtn = close->gameObject;
    stock->m_GoldTxt = BankedMoneyLine(p, {}, {}, 44);
    // The returned text sits inside an image, and it is that image which has to be placed in the
    // header, not the text.
    Band(stock->m_GoldTxt->transform->parent()->gameObject->GetComponent<Image>(), 0.63f, 0.98f, 25,
         kHeaderBottom - 25);

    auto total = [p](const char* name, const char* caption, float x0, float x1, Color color) {
        Text* value = Total(p, name, caption, {}, {}, color);
        Band(value->transform->parent()->gameObject->GetComponent<Image>(), x0, x1, kTotalsTop,
             kTotalsBottom);
        return value;
    };
    stock->m_BuyMoneyTxt = total("Bought", "买入 Bought", 0.03f, 0.34f, kBuy);
    stock->m_SharesTxt = total("Shares", "持股 Shares", 0.35f, 0.65f, Hub::kGold);
    stock->m_SellMoneyTxt = total("Sold", "卖出 Sold", 0.66f, 0.97f, kSell);

    BuildChart(p, stock);

    Button *freeBtn = nullptr, *adsBtn = nullptr;
    BuildStartButtons(p, stock, freeBtn, adsBtn);
    Button* buy = SizedButton(p, "BtnBuy", "买入 Buy 500", {420, 170}, kBuy, 52);
    Button* sell = SizedButton(p, "BtnSell", "卖出 Sell all", {420, 170}, kSell, 52);
    stock->m_BuyBtn = buy->gameObject;
    stock->m_SellBtn = sell->gameObject;
    // Hidden until StartTrading swaps them in for the start buttons.
    buy->gameObject->SetActive(false);
    sell->gameObject->SetActive(false);

    Image* warn = UiImage(p, "Warning", {0.08f, 0.46f}, {0.92f, 0.54f}, {0.85f, 0.25f, 0.25f, 0.95f});
    warn->shape = Image::Shape::RoundedRect;
    UiText(warn->transform, "Text", "钱不够 Not enough money: a trade needs 500", {0.03f, 0}, {0.97f, 1}, 44);
    // ShowWarning brings it up for two seconds when less than one lot is banked.
    warn->gameObject->SetActive(false);
    stock->warning = warn->gameObject;

    Button* ok = BuildResult(p, stock);
    stock->BindButtons(freeBtn, adsBtn, buy, sell, ok, close);
    return root->gameObject;
}

}  // namespace Screens
