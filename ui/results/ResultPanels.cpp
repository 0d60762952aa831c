/*
 * Builds the interface objects of the result panels in code and hands the ones that matter to the
 * components that run them. Each builder creates a root under the canvas, adds its component,
 * fills that component's public fields and, for the three panels, stores the root in the menu
 * controller. The coin effect is tied to the menu the other way round, by taking the money label
 * as its target. The menu controller may be null: the panels are then built but not registered,
 * and the coins get no target.
 */
#include "ui/results/ResultPanels.h"

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "net/ranking/RankObject.h"
#include "net/ranking/RankRow.h"
#include "ui/menu/UIController.h"
#include "ui/results/ContinueWhenDead.h"
#include "ui/results/GameCompleted.h"
#include "ui/results/GameWaitContinue.h"
#include "ui/results/MoneyFx.h"

namespace Screens {

using namespace Content;

namespace {

const Color kDim{0.04f, 0.05f, 0.12f, 0.8f};
const Color kGold{1.0f, 0.84f, 0.2f, 1};
const Color kGreen{0.25f, 0.78f, 0.35f, 1};
const Color kRed{1.0f, 0.35f, 0.35f, 1};
const Color kCard{0.16f, 0.22f, 0.42f, 0.95f};

// A full list of 100 rows scrolls kListEnd units: seven rows show at a time.
constexpr float kRowHeight = GameCompleted::kListEnd / GameCompleted::kListRows;
constexpr int kVisibleRows = 7;
constexpr float kRankingWidth = 940;
constexpr float kRankingHeight = 720;
// The viewport's top edge sits half a row above the first podium height (169).
constexpr float kViewportTop = 169 + kRowHeight / 2;

Text* Label(Transform* parent, const char* name, const std::string& text, Vector2 min, Vector2 max, int size,
            Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UiText(parent, name, text, min, max, size, color);
    t->alignment = align;
    return t;
}

// Rows stack down from the top of the list in creation order.
RankObject* ListRow(Transform* content) {
    // Counted before the row is built, so the new row is not included: the first row sits at 0,
    // the third at -2 * kRowHeight. Anything else placed under the content would push the rows
    // down by one slot.
    int index = content->childCount();
    RankObject* row = RankRow::Build(content, "Row", RankRow::kBg, kRowHeight);
    row->GetComponent<RectTransform>()->SetAnchoredPosition({0, -kRowHeight * static_cast<float>(index)});
    return row;
}

// Builds the results panel from top to bottom: title, status, reward, banked money, ranking block,
// then the buttons. Siblings created later are drawn over earlier ones, so each background comes
// before the text that lies on it.
void BuildWin(Transform* c, UIController* ui) {
    RectTransform* panel = UiPanel(c, "PanelWin", kDim, false);
    Transform* p = panel->transform;
    auto* win = panel->gameObject->AddComponent<GameCompleted>();

    Label(p, "Title", "过关! Level complete", {0.05f, 0.87f}, {0.95f, 0.94f}, 92, kGold)->outline = true;
    win->m_Satus = Label(p, "Status", "WIN!", {0.05f, 0.8f}, {0.95f, 0.86f}, 76, Color::white());
    win->m_Satus->outline = true;
    Image* rewardBg = UiImage(p, "RewardBg", {0.25f, 0.71f}, {0.75f, 0.78f}, {0, 0, 0, 0.35f});
    rewardBg->shape = Image::Shape::RoundedRect;
    rewardBg->raycastTarget = false;
    Label(rewardBg->transform, "Coin", Icons::kMoney, {0.02f, 0}, {0.26f, 1}, 110, {0.35f, 0.8f, 0.4f, 1});
    win->m_TextMoneyEarn = Label(p, "Reward", "+0", {0.32f, 0.71f}, {0.75f, 0.78f}, 96, kGold);
    win->m_TextMoneyEarn->outline = true;
    // The banked money, where the bonus counts up while the menu is hidden.
    Image* goldBox = UiImage(p, "GoldBox", {0.32f, 0.635f}, {0.68f, 0.69f}, {0, 0, 0, 0.35f});
    goldBox->shape = Image::Shape::RoundedRect;
    goldBox->raycastTarget = false;
    Label(goldBox->transform, "Icon", Icons::kMoney, {0.04f, 0.1f}, {0.26f, 0.9f}, 64,
          {0.35f, 0.8f, 0.4f, 1});
    win->m_TextGold =
        Label(goldBox->transform, "Gold", "0", {0.28f, 0}, {0.96f, 1}, 56, kGold, TextAnchor::MiddleLeft);

    // The ranking block: a scrolling list with the player's own row pinned over it.
    RectTransform* ranking =
        UiNode(p, "Ranking", {0.5f, 0.42f}, {0.5f, 0.42f}, {}, {kRankingWidth, kRankingHeight});
    Image* card = UiImage(ranking->transform, "Card", {0, 0}, {1, 1}, kCard);
    card->shape = Image::Shape::RoundedRect;
    Label(ranking->transform, "Header", "全球排名 World ranking", {0, 0.86f}, {1, 0.98f}, 50, kGold)
        ->outline = true;
    // Seven rows high, with the centre half that height below kViewportTop. With row height h the
    // window runs from 169 + h/2 down to 169 - 6.5h, so with the list at its top the first slot is
    // centred on 169.
    const float viewportHeight = kRowHeight * kVisibleRows;
    RectTransform* scrollRt =
        UiNode(ranking->transform, "Scroll", {0.5f, 0.5f}, {0.5f, 0.5f},
               {0, kViewportTop - viewportHeight / 2}, {kRankingWidth - 40, viewportHeight});
    auto* scroll = scrollRt->gameObject->AddComponent<ScrollRect>();
    // A hit area for dragging the list.
    UiImage(scrollRt->transform, "Back", {0, 0}, {1, 1}, {0, 0, 0, 0.15f});
    RectTransform* viewport = UiNode(scrollRt->transform, "Viewport", {0, 0}, {1, 1});
    // Cuts off the rows that lie outside the seven-row window. The content must stay below this
    // object for that to work.
    viewport->gameObject->AddComponent<RectMask2D>();
    RectTransform* content = UiNode(viewport->transform, "Content", {0, 1}, {1, 1});
    // The anchors stretch the content across the viewport's top edge, and the top pivot makes its
    // height extend downwards from there, which matches the negative offsets in ListRow.
    content->SetPivot({0.5f, 1});
    // The height is fixed for 100 rows, however many are really created, and must change together
    // with GameCompleted::kListRows.
    content->SetSizeDelta({0, kRowHeight * 100});
    // Placed beside the viewport and not in the content, so it neither scrolls away nor counts as
    // a row in ListRow.
    Text* empty =
        Label(scrollRt->transform, "Empty", "暂无排名 No ranking yet", {0, 0}, {1, 1}, 44, {1, 1, 1, 0.7f});
    win->emptyRanking = empty->gameObject;
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    win->content = content;
    // The list gets a function that builds a row on demand, in place of a template object to copy.
    // It captures nothing, so it can be kept after this builder returns.
    win->topPrefabs = [](Transform* parent) { return ListRow(parent); };
    // A child of the ranking block and not of the viewport, so it escapes the mask and does not
    // scroll. Being created after the list, it is drawn over it, and at 920 units it is slightly
    // wider than the 900-unit viewport.
    RankObject* own = RankRow::Build(ranking->transform, "User", RankRow::kOwnBg, kRowHeight);
    RectTransform* ownRt = own->GetComponent<RectTransform>();
    ownRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ownRt->SetPivot({0.5f, 0.5f});
    ownRt->SetSizeDelta({kRankingWidth - 20, kRowHeight});
    ownRt->SetAnchoredPosition({0, GameCompleted::kOwnRowRest});
    own->gameObject->SetActive(false);  // shown with the first ranking
    win->user = own;

    Button* bonus = UiButton(p, "BtnBonus", std::string(Icons::kAdVideo) + " 看广告 x3  Watch ad ×3",
                             {0.15f, 0.155f}, {0.85f, 0.225f}, kGreen);
    // Relies on UiButton giving the button a child named "Label" that has a Text. The lookup is
    // not checked, so renaming that child breaks this line and the same one in BuildLose.
    bonus->transform->Find("Label")->gameObject->GetComponent<Text>()->fontSize = 52;
    win->btnBonusMoney = bonus;
    Button* cont =
        UiButton(p, "BtnContinue", "继续 Continue", {0.3f, 0.095f}, {0.7f, 0.145f}, {0.3f, 0.55f, 0.95f, 1});
    win->btnContinue = cont;
    win->m_nativeAd_left = UiNode(p, "NativeAd", {0.05f, 0.01f}, {0.95f, 0.085f});

    if (ui) ui->m_PanelWin = panel->gameObject;
}

// Builds the lost panel around its countdown ring. GameWaitContinue wires its buttons in Awake, so
// Awake must not run before btnWatchAd and btnNoThask are set near the end of this function.
void BuildLose(Transform* c, UIController* ui) {
    RectTransform* panel = UiPanel(c, "PanelLose", kDim, false);
    Transform* p = panel->transform;
    auto* lose = panel->gameObject->AddComponent<GameWaitContinue>();

    lose->txtLevel = Label(p, "Level", "关卡1", {0.05f, 0.82f}, {0.95f, 0.89f}, 88, Color::white());
    lose->txtLevel->outline = true;
    lose->txtStatus = Label(p, "Status", "失败", {0.05f, 0.73f}, {0.95f, 0.81f}, 120, kRed);
    lose->txtStatus->outline = true;
    Label(p, "Hint", "继续跑? Continue?", {0.05f, 0.66f}, {0.95f, 0.71f}, 58, Color::white());

    RectTransform* timer = UiNode(p, "Timer", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {440, 440});
    Image* ring = UiImage(timer->transform, "Ring", {0, 0}, {1, 1}, {0, 0, 0, 0.45f});
    ring->shape = Image::Shape::Ellipse;
    Image* fill = UiImage(timer->transform, "Fill", {0, 0}, {1, 1}, kGold);
    fill->shape = Image::Shape::Ellipse;
    fill->type = Image::Type::Filled;
    // A full-circle fill starting at the top, so changing the fill amount makes the gold disc grow
    // or shrink like a clock face.
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = Image::Origin360Top;
    fill->raycastTarget = false;
    // Covers the middle of the gold disc and turns it into a ring. An inset of 0.12 on a 440-unit
    // timer leaves a band about 53 units wide. It must be created after the fill and before the
    // number.
    Image* inner = UiImage(timer->transform, "Inner", {0.12f, 0.12f}, {0.88f, 0.88f}, kCard);
    inner->shape = Image::Shape::Ellipse;
    inner->raycastTarget = false;
    lose->filAmountTimeDown = fill;
    lose->txtTimeCountDown = Label(timer->transform, "Count", "6", {0, 0}, {1, 1}, 180, Color::white());
    lose->txtTimeCountDown->outline = true;

    Button* watch =
        UiButton(p, "BtnWatchAd", std::string(Icons::kAdVideo) + " 看广告继续  Watch ad to continue",
                 {0.1f, 0.24f}, {0.9f, 0.315f}, kGreen);
    watch->transform->Find("Label")->gameObject->GetComponent<Text>()->fontSize = 50;
    lose->btnWatchAd = watch;
    Button* no = UiButton(p, "BtnNoThanks", "不了，谢谢 No thanks", {0.3f, 0.16f}, {0.7f, 0.21f},
                          {0.45f, 0.47f, 0.55f, 1});
    lose->btnNoThask = no;
    lose->m_nativeAd_left = UiNode(p, "NativeAd", {0.05f, 0.01f}, {0.95f, 0.085f});

    if (ui) ui->m_PanelLose = panel->gameObject;
}

void BuildRevive(Transform* c, UIController* ui) {
    // Uses a clear background, unlike the dimmed win and lost panels, so the game stays visible
    // behind the hint.
    RectTransform* revive = UiPanel(c, "PanelContinueDead", Color::clear(), false);
    Text* hint =
        Label(revive->transform, "Hint", "继续跑! Keep going", {0.05f, 0.62f}, {0.95f, 0.7f}, 84, kGold);
    hint->outline = true;
    revive->gameObject->AddComponent<ContinueWhenDead>();
    if (ui) ui->panelContinueDead = revive->gameObject;
}

void BuildMoneyFx(Transform* c, UIController* ui) {
    RectTransform* root = UiNode(c, "MoneyFx", {0, 0}, {1, 1});
    // Creation order matters here: MoneyFx finds its templates by index, the coin as child 0 and
    // the container as child 1. Both are switched off, since only their copies are meant to be
    // seen in a burst.
    Image* coin = UiImage(root->transform, "Coin", {0.5f, 0.5f}, {0.5f, 0.5f}, kGold, {}, {96, 96});
    coin->shape = Image::Shape::Ellipse;
    coin->raycastTarget = false;
    Label(coin->transform, "Sign", "$", {0, 0}, {1, 1}, 60, {0.6f, 0.4f, 0.05f, 1});
    coin->gameObject->SetActive(false);
    UiNode(root->transform, "Container", {0, 0}, {1, 1})->gameObject->SetActive(false);
    // Added after the children because MoneyFx::Awake reads the position of child 0.
    auto* fx = root->gameObject->AddComponent<MoneyFx>();
    // The menu's money label must exist before this runs; otherwise endPos stays null and the
    // coins do not travel to a counter.
    if (ui && ui->m_Money) fx->endPos = ui->m_Money->transform;
}

}  // namespace

void BuildResultPanels(Transform* canvas, UIController* ui) {
    BuildWin(canvas, ui);
    BuildLose(canvas, ui);
    BuildRevive(canvas, ui);
    BuildMoneyFx(canvas, ui);
}

}  // namespace Screens
