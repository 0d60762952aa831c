/*
 * Builds the main menu's objects in code and stores in the UIController's fields those it later
 * shows, hides or fills. BuildMenu makes the main panel with its two blocks and the side screens;
 * BuildMenuOverlays adds what is drawn above them. With the developer menu on, BuildMenu must have
 * run first, because the DEV button hangs on the main panel's first child. The controller finds
 * several children by index, so the order in which siblings are created here is part of the
 * contract with it, as well as the draw order.
 */
#include "ui/menu/MenuPanels.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "content/Figures.h"
#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/DevOptions.h"
#include "game/scenery/Gradient.h"
#include "publisher/MRXSDKManager.h"
#include "services/LayoutHelpers.h"
#include "services/PopupRateCtl.h"
#include "services/PromoGame.h"
#include "ui/AttentionPulse.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreens.h"
#include "ui/menu/CloudsLook.h"
#include "ui/menu/MenuSky.h"
#include "ui/menu/UIController.h"
#include "ui/settings/SettingsController.h"
#include "ui/settings/SettingsPanel.h"

namespace Screens {

using namespace Content;
using namespace Hub;

namespace {

using Action = void (UIController::*)();

// The listener holds a handle, not the raw pointer, so a click that comes after the controller is
// gone does nothing.
void Bind(Button* button, UIController* ui, Action action) {
    Handle<UIController> h(ui);
    button->onClick.AddListener([h, action] {
        if (UIController* u = h.get()) (u->*action)();
    });
}

void BuildHubBlock(Transform* main, UIController* ui) {
    RectTransform* block = UiNode(main, "HubBlock", {0, 0}, {1, 1});
    Transform* b = block->transform;

    // First child, so every other button of the menu lies above it.
    Image* tap = UiImage(b, "TapToPlay", {0, 0}, {1, 1}, Color::clear());
    // Must stay child 0 of TapToPlay: SetLevelLoaded shows or hides that child, and SetLevel puts
    // it back at (0, -422), the same offset as here.
    Text* hint = UiText(tap->transform, "Hint", "点击开始 · Tap to play", {0.5f, 0.5f}, {0.5f, 0.5f}, 60,
                        Color::white(), {0, -422}, {900, 100});
    hint->outline = true;
    hint->gameObject->AddComponent<AttentionPulse>()->amplitude = 0.06f;
    Text* error = UiText(tap->transform, "LevelError", "关卡无法加载 · Level could not be loaded",
                         {0.5f, 0.5f}, {0.5f, 0.5f}, 52, {1, 0.45f, 0.4f, 1}, {0, -422}, {1000, 100});
    // Shares the hint's place on the screen. It starts hidden, and SetLevelLoaded then shows one
    // of the two, never both.
    error->outline = true;
    error->gameObject->SetActive(false);
    ui->m_LevelError = error->gameObject;
    // The image is clear but fills the block, so a tap that no control above it takes goes to
    // MainClick.
    Bind(tap->gameObject->AddComponent<Button>(), ui, &UIController::MainClick);
    ui->m_TapToPlay = tap->gameObject;

    Image* moneyBox = UiImage(b, "MoneyBox", {0.03f, 0.905f}, {0.36f, 0.955f}, kBar);
    moneyBox->shape = Image::Shape::RoundedRect;
    // The box lies above TapToPlay; without this it would catch taps meant for the start.
    moneyBox->raycastTarget = false;
    UiText(moneyBox->transform, "Icon", Icons::kMoney, {0.04f, 0.1f}, {0.26f, 0.9f}, 72,
           {0.35f, 0.8f, 0.4f, 1});
    ui->m_Money = UiText(moneyBox->transform, "Money", "0", {0.3f, 0}, {0.97f, 1}, 54, kGold);
    ui->m_Money->alignment = TextAnchor::MiddleLeft;

    Image* levelBox = UiImage(b, "LevelBox", {0.38f, 0.9f}, {0.72f, 0.96f}, kBar);
    levelBox->shape = Image::Shape::RoundedRect;
    levelBox->raycastTarget = false;
    ui->m_Level = UiText(levelBox->transform, "Level", "关卡1", {0, 0}, {1, 1}, 64);

    Button* setting = HubButton(b, "BtnSetting", std::string(Icons::kSettings) + " 设置", {0.8f, 0.905f},
                                {0.97f, 0.955f}, kGrey);
    Bind(setting, ui, &UIController::TurnOnSetting);
    ui->m_BtnSetting = setting->gameObject;

    // Lives in HubBlock because NormalBlock stays hidden in troll mode. TrollSequence shows it on
    // entering that mode and hides it on leaving.
    Button* back = HubButton(b, "BtnBackTroll", "返回 Normal", {0.03f, 0.13f}, {0.33f, 0.2f}, kGrey);
    Bind(back, ui, &UIController::onClickBackTroll);
    back->gameObject->SetActive(false);
    ui->m_BackTrollBtn = back->gameObject;
}

// Leaves the block hidden and sets m_Decent, whose parent is the block; SetLevel and the opener
// button both reach the block that way.
void BuildStartStatus(Transform* parent, UIController* ui) {
    RectTransform* block = UiNode(parent, "StartStatus", {0.12f, 0.22f}, {0.88f, 0.37f});
    Image* bg = block->gameObject->AddComponent<Image>();
    bg->color = kWindow;
    bg->shape = Image::Shape::RoundedRect;
    UiText(block->transform, "Title", "起点 · Start as", {0, 0.75f}, {1, 1}, 44);
    Button* hobo = HubButton(block->transform, "BtnHobo", "拾荒者 Hobo", {0.05f, 0.1f}, {0.47f, 0.7f}, kGrey);
    Bind(hobo, ui, &UIController::ChooseHobo);

    Image* decent = UiImage(block->transform, "BtnDecent", {0.53f, 0.1f}, {0.95f, 0.7f}, kGreen);
    decent->shape = Image::Shape::RoundedRect;
    Transform* d = decent->transform;
    // The children of BtnDecent are read by index: 0 man, 1 woman, 2 label, 3 the free marker.
    // ChangeStartWithIcon swaps the first two, so a new child belongs after these four.
    UiText(d, "Man", Icons::kMan, {0.02f, 0.05f}, {0.3f, 0.95f}, 96, kBlue)->outline = true;
    UiText(d, "Woman", Icons::kWoman, {0.02f, 0.05f}, {0.3f, 0.95f}, 96, kPink)->outline = true;
    UiText(d, "Label", "体面 Decent", {0.28f, 0}, {1, 1}, 38);
    // Child 3 of BtnDecent. Its anchors reach 1.05 and 1.2, so it sticks out over the button's top
    // right corner. It shows only while the free decent start is unused.
    Image* free = UiImage(d, "Free", {0.6f, 0.72f}, {1.05f, 1.2f}, kRed);
    free->shape = Image::Shape::RoundedRect;
    free->raycastTarget = false;
    UiText(free->transform, "Text", "免费 Free", {0, 0}, {1, 1}, 28);
    free->gameObject->SetActive(false);
    Bind(decent->gameObject->AddComponent<Button>(), ui, &UIController::ChooseDecent);
    ui->m_Decent = decent->gameObject;
    block->gameObject->SetActive(false);
}

void BuildNormalBlock(Transform* main, UIController* ui) {
    RectTransform* block = UiNode(main, "NormalBlock", {0, 0}, {1, 1});
    Transform* b = block->transform;

    Button* troll = HubButton(b, "BtnTrollMode", "恶搞 Troll", {0.73f, 0.74f}, {0.97f, 0.8f}, kRed);
    Bind(troll, ui, &UIController::onclickTrollMode);
    AddGlowHalo(troll->transform, {1, 0.85f, 0.3f, 0.9f});
    // Added switched off: SetLevel turns the pulse on while the troll tutorial is open, and the
    // first press turns it off.
    troll->gameObject->AddComponent<AttentionPulse>()->SetEnabled(false);
    ui->m_TutTrollMode = Pointer(troll->transform, "TutTroll");
    // Hidden until SetLevel compares the level with the remote first troll level.
    troll->gameObject->SetActive(false);
    ui->m_TrollModeBtn = troll->gameObject;

    Button* more = HubButton(b, "BtnMoreGame", "更多 More", {0.73f, 0.66f}, {0.97f, 0.72f}, kPurple);
    Bind(more, ui, &UIController::MoreGameClick);
    ui->m_MoreGameBtn = more->gameObject;

    // A square tile hanging under the shop button of the left column, whatever the screen's shape.
    Image* promo = UiImage(b, "GameOther", {0.15f, 0.5f}, {0.15f, 0.5f}, Color::white(), {}, {170, 170});
    // With the pivot at the top centre, the offset sets the tile's top edge: it lies 28 units
    // below the block's half height, and the 170-unit tile ends 198 units below it.
    promo->rectTransform()->SetPivot({0.5f, 1});
    promo->rectTransform()->SetAnchoredPosition({0, -28});
    promo->shape = Image::Shape::RoundedRect;
    Image* icon = UiImage(promo->transform, "Icon", {0.06f, 0.06f}, {0.94f, 0.94f}, Color::white());
    // The picture lies over the tile's own button and must let taps through to it.
    icon->raycastTarget = false;
    auto* tile = promo->gameObject->AddComponent<PromoGame>();
    tile->uiBt = promo->gameObject->AddComponent<Button>();
    tile->uiImg = icon;
    Handle<UIController> menu(ui);
    // The tapped game is skipped from now on: the tile moves on to the next one at once.
    tile->afterClick = [menu] {
        if (UIController* u = menu.get()) {
            u->timeShoPromogame = 0;
            u->gameProCurr = nullptr;
            u->ShowPromoTile(false);
        }
    };
    promo->gameObject->SetActive(false);
    ui->gameOther = promo->gameObject;

    Image* sw = UiImage(b, "BtnSwitch", {0.05f, 0.12f}, {0.25f, 0.2f}, kWindow);
    sw->shape = Image::Shape::RoundedRect;
    // Man must be child 0 and Woman child 1, as SetIconSwitchBtn shows one of them by index.
    UiText(sw->transform, "Man", Icons::kMan, {0.1f, 0.3f}, {0.9f, 0.98f}, 100, kBlue);
    UiText(sw->transform, "Woman", Icons::kWoman, {0.1f, 0.3f}, {0.9f, 0.98f}, 100, kPink);
    UiText(sw->transform, "Label", std::string(Icons::kSwitch) + " 换人 Switch", {0, 0}, {1, 0.32f}, 30);
    Bind(sw->gameObject->AddComponent<Button>(), ui, &UIController::SwitchSex);
    ui->m_SwitchBtn = sw->gameObject;
    ui->m_TutSwitch = Pointer(sw->transform, "TutSwitch");

    // The start-status block's own opener: the block itself is hidden each time a level is built.
    Button* startAs = HubButton(b, "BtnStartStatus", "起点 Start as", {0.72f, 0.12f}, {0.95f, 0.2f}, kGreen);
    BuildStartStatus(b, ui);
    // Works only after BuildStartStatus, which sets m_Decent; its parent is the StartStatus block.
    GameObject* statusBlock = ui->m_Decent->transform()->parent()->gameObject;
    startAs->onClick.AddListener([statusBlock] { statusBlock->SetActive(!statusBlock->activeSelf()); });
}

// Needs ui->m_MainPanel with its first block in place, since the opener button is attached there.
// Both rows work through plain getter and setter functions, so a further option takes one more
// entry in the table and a line in the opener that refreshes its value.
void BuildDevOptions(Transform* canvas, UIController* ui) {
    RectTransform* panel = UiPanel(canvas, "PanelDevOptions", {0, 0, 0, 0.6f}, false);
    Image* window = UiImage(panel->transform, "Window", {0.1f, 0.35f}, {0.9f, 0.65f}, kWindow);
    window->shape = Image::Shape::RoundedRect;
    Transform* w = window->transform;
    UiText(w, "Title", "Developer options", {0, 0.8f}, {1, 1}, 52, kGold);
    struct Row {
        const char* name;
        const char* label;
        int (*get)();
        void (*set)(int);
        float y;
    };
    const Row rows[] = {{"Normal", "Level", &DevOptions::LevelNormal, &DevOptions::SetLevelNormal, 0.55f},
                        {"Troll", "Troll level", &DevOptions::LevelTroll, &DevOptions::SetLevelTroll, 0.3f}};
    // Each row is 0.2 of the window high: Normal covers 0.55 to 0.75 and Troll 0.3 to 0.5, which
    // leaves room for the title from 0.8 up and the close button up to 0.22.
    for (const Row& row : rows) {
        RectTransform* line = UiNode(w, row.name, {0.05f, row.y}, {0.95f, row.y + 0.2f});
        UiText(line->transform, "Label", row.label, {0, 0}, {0.4f, 1}, 40);
        Text* value = UiText(line->transform, "Value", std::to_string(row.get()), {0.55f, 0}, {0.75f, 1}, 44);
        // Copies the function pointers, because the rows array is gone by the time a button is
        // pressed. The value is held at 1 or more: minus at level 1 asks for 0 and stores 1. The
        // text is read back through the getter, so it shows what was stored.
        auto change = [value, get = row.get, set = row.set](int by) {
            set(std::max(1, get() + by));
            value->text = std::to_string(get());
        };
        UiButton(line->transform, "BtnMinus", "-", {0.42f, 0.1f}, {0.54f, 0.9f}, kGrey)
            ->onClick.AddListener([change] { change(-1); });
        UiButton(line->transform, "BtnPlus", "+", {0.76f, 0.1f}, {0.88f, 0.9f}, kGrey)
            ->onClick.AddListener([change] { change(1); });
    }
    GameObject* p = panel->gameObject;
    UiButton(w, "BtnClose", "Close", {0.3f, 0.04f}, {0.7f, 0.22f}, kGrey)->onClick.AddListener([p] {
        p->SetActive(false);
    });
    // The values may have changed by play since the panel was last open.
    Button* open = UiButton(ui->m_MainPanel->transform()->GetChild(0), "BtnDev", "DEV", {0.8f, 0.85f},
                            {0.97f, 0.89f}, kRed);
    open->onClick.AddListener([p, w] {
        // The paths depend on the row names in the table above and on the child name "Value";
        // renaming one means changing the other.
        w->Find("Normal/Value")->gameObject->GetComponent<Text>()->text =
            std::to_string(DevOptions::LevelNormal());
        w->Find("Troll/Value")->gameObject->GetComponent<Text>()->text =
            std::to_string(DevOptions::LevelTroll());
        p->SetActive(true);
    });
}

// Builds the panel hidden and hands its stars and two buttons to PopupRateCtl; no click listeners
// are added here. PanelRatingNextFrame opens it.
void BuildRatingPanel(Transform* canvas, UIController* ui) {
    RectTransform* panel = UiPanel(canvas, "PanelRating", {0, 0, 0, 0.6f}, false);
    // One size in canvas units, so the window keeps its shape on a tablet as on a tall phone.
    Image* window = UiImage(panel->transform, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, kWindow, {}, {920, 560});
    window->shape = Image::Shape::RoundedRect;
    Transform* w = window->transform;
    UiText(w, "Title", "喜欢这个游戏吗? · Enjoying it?", {0, 0.74f}, {1, 0.95f}, 48);
    auto* rate = panel->gameObject->AddComponent<PopupRateCtl>();

    // Five stars in a row, laid out again as the panel shows (the row's width follows the screen).
    RectTransform* row = UiNode(w, "Stars", {0.04f, 0.42f}, {0.96f, 0.72f});
    LayoutGroup* group = row->gameObject->AddComponent<LayoutGroup>();
    group->spacing = 24;
    row->gameObject->AddComponent<RefreshLayoutGroup>()->delay = 0;
    // Lets the loop fill five separate fields by index, star1 first.
    Handle<Button>* starButtons[] = {&rate->star1, &rate->star2, &rate->star3, &rate->star4, &rate->star5};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        // Full height of the row and 120 units wide. Five stars and four gaps of 24 take 696
        // units, inside the row's 0.92 of 920, about 846.
        RectTransform* star = UiNode(row->transform, name.c_str(), {0, 0}, {0, 1}, {}, {120, 0});
        // The clear image gives the star's whole rectangle a surface to tap, not just its glyph.
        star->gameObject->AddComponent<Image>()->color = Color::clear();
        UiText(star->transform, "Off", Icons::kStar, {0, 0}, {1, 1}, 96, {0.45f, 0.45f, 0.5f, 1});
        Text* on = UiText(star->transform, "On", Icons::kStar, {0, 0}, {1, 1}, 96, kGold);
        on->gameObject->SetActive(false);
        // Pushed in the same order as the buttons, so stars[0] is the lit picture of star1.
        rate->stars.push_back(on->gameObject);
        *starButtons[i] = star->gameObject->AddComponent<Button>();
    }
    rate->Rate = UiButton(w, "BtnRate", "评分 Rate", {0.08f, 0.1f}, {0.48f, 0.36f}, kGreen);
    rate->Close = UiButton(w, "BtnLater", "以后 Later", {0.52f, 0.1f}, {0.92f, 0.36f}, kGrey);
    ui->m_PanelRating = panel->gameObject;
}

}  // namespace

void BuildMenu(Transform* canvas, UIController* ui) {
    RectTransform* main = UiPanel(canvas, "MainPanel", Color::clear(), true);
    // The top bar and the hub buttons stay below a notch.
    main->gameObject->AddComponent<CanvasPropertyOverrider>()->isSafeCanvas = true;
    // HubBlock has to be created before NormalBlock: TrollSequence hides and shows them as
    // children 0 and 1 of the main panel.
    BuildHubBlock(main->transform, ui);
    BuildNormalBlock(main->transform, ui);
    ui->m_MainPanel = main->gameObject;
    // A warm evening sky behind the menu.
    auto* sky = main->gameObject->AddComponent<GradientMaterial>();
    // From the ground up: MenuSky samples the gradient at 0, 0.5 and 1 for the bottom, horizon and
    // top of the sky.
    sky->colors = {
        {0.98f, 0.8f, 0.62f, 1}, {0.96f, 0.62f, 0.58f, 1}, {0.55f, 0.5f, 0.85f, 1}, {0.22f, 0.32f, 0.72f, 1}};
    sky->material = Material::Create("MenuSky");
    // MenuSky::OnEnable looks for the GradientMaterial on this object and does nothing without it,
    // so the gradient and its colours go on first.
    main->gameObject->AddComponent<MenuSky>();
    // The blocks are looked up by name, so both must exist already under exactly these names.
    SideScreens::BuildHubButtons(main->transform->Find("HubBlock"), main->transform->Find("NormalBlock"),
                                 *ui);

    // These hang on the canvas, not on the main panel, so hiding the main panel does not take them
    // with it.
    SideScreens::BuildPanels(canvas, *ui);
}

// The order of the calls is the drawing order, which is why the clouds come last: they have to
// cover the panels and the banner strip too.
void BuildMenuOverlays(Transform* canvas, UIController* ui, const MenuOptions& options) {
    SettingsController* settings = BuildSettingsPanel(canvas);
    ui->m_SettingPanel = settings->gameObject;
    BuildRatingPanel(canvas, ui);
    if (options.devMenu) BuildDevOptions(canvas, ui);

    // Has no height yet, both vertical anchors being 0. UIController::Start raises the top one to
    // the safe area's lower edge.
    Image* strip = UiImage(canvas, "BannerStrip", {0, 0}, {1, 0}, {0.05f, 0.05f, 0.08f, 1});
    strip->raycastTarget = false;
    ui->bgbanner = strip->rectTransform();
    ui->CloudSTransition = BuildCloudOverlay(canvas, "CloudsTransition");
}

GameObject* BuildCloudOverlay(Transform* canvas, const char* name) {
    RectTransform* overlay = UiNode(canvas, name, {0, 0}, {1, 1});
    GameObject* go = overlay->gameObject;
    AddAnimator(go, "CloudsTransition");
    auto* look = go->AddComponent<CloudsLook>();
    // Open positions off the screen's left and right edges; closed they meet in the middle.
    for (int i = 0; i < 8; ++i) {
        // Even clouds come from the left, odd ones from the right. A left cloud spans 0.4 short of
        // its right edge at 0.6 and a right one starts at 0.4, so once the 900-unit shift is gone
        // they overlap in the middle.
        bool left = i % 2 == 0;
        // Heights run from 0.06 to 0.935 in steps of 0.125. Each cloud is 0.22 high, so neighbours
        // overlap, and together they reach from -0.04 to 1.055, past both ends of the screen.
        float y = 0.06f + 0.125f * static_cast<float>(i);
        Image* cloud =
            UiImage(overlay->transform, "Cloud", {left ? -0.2f : 0.4f, y - 0.1f},
                    {left ? 0.6f : 1.2f, y + 0.12f}, {0.97f, 0.98f, 1, 1}, {left ? -900.f : 900.f, 0});
        cloud->shape = Image::Shape::Ellipse;
        cloud->gameObject->name = fmt::format("Cloud{}", i);
        look->clouds.push_back(cloud->rectTransform());
    }
    // Stays inactive until a transition turns it on; UIController::Clouds does so before it plays
    // a state.
    go->SetActive(false);
    return go;
}

}  // namespace Screens
