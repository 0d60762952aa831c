/*
 * Builds the hub's canvas tree in code: a full-size panel holding the town backdrop, one widget
 * per HubTown item, the bars and buttons, the hand and the popup, with the cloud overlay beside
 * it. The node names are a contract, because BuildingScreen::Link and SetViewMode find their
 * pieces by these strings; a renamed node is silently left null there. Most buttons reach the hub
 * through OnHub, which looks it up at the moment of the press, since the panel exists whether or
 * not the pooled hub is out. Pieces that depend on the state of the visit start hidden and are
 * switched on by BuildingScreen.
 */
#include "ui/building/BuildingPanel.h"

#include <fmt/format.h>

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "services/LayoutHelpers.h"
#include "ui/AttentionPulse.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreen.h"
#include "ui/SideScreens.h"
#include "ui/building/BuildingLayer.h"
#include "ui/building/BuildingNames.h"
#include "ui/building/HubTown.h"
#include "ui/building/UpGradeFreePopup.h"
#include "ui/menu/MenuPanels.h"

namespace Screens {

using namespace Content;
using namespace Hub;

namespace {

// Given as both minimum and maximum anchor, this pins a node to its parent's centre, and the
// position and size that follow are plain canvas units. Different anchors stretch a node over a
// fraction of its parent instead.
constexpr Vector2 kMid{0.5f, 0.5f};
constexpr Color kStarOn{1, 0.82f, 0.2f, 1};
constexpr Color kStarOff{0.35f, 0.37f, 0.45f, 1};

// Runs `fn` on the hub when the button is pressed (the hub is pooled: it may not be out yet).
void OnHub(Button* b, void (*fn)(BuildingScreen&)) {
    // `fn` is a plain function pointer, so a callback cannot capture a hub that may be gone by the
    // time of the press. Without a hub the press does nothing.
    b->onClick.AddListener([fn] {
        if (BuildingScreen* hub = BuildingScreen::Instance()) fn(*hub);
    });
}

Button* Labelled(Transform* parent, const char* name, const std::string& label, Vector2 min, Vector2 max,
                 Color c, int fontSize) {
    Button* b = UiButton(parent, name, label, min, max, c);
    // The text sits on the button's "Label" child, so size and outline have to be set there after
    // the button is made.
    if (Transform* l = b->transform->Find("Label")) {
        Text* t = l->gameObject->GetComponent<Text>();
        t->fontSize = fontSize;
        t->outline = true;
        t->outlineColor = {0, 0, 0, 0.35f};
    }
    return b;
}

// Stars under the building (a tap on them is a tap on it) and its upgrade panel above them.
void ItemWidget(Transform* items, const HubTown::ItemDef& d) {
    // A node of zero size: the stars and the panel hang on it by offset, so moving this one node
    // moves both together.
    RectTransform* w = UiNode(items, fmt::format("Item{}", d.id).c_str(), kMid, kMid, {}, {0, 0});

    Image* pill = UiImage(w->transform, "Stars", kMid, kMid, {0.08f, 0.1f, 0.16f, 0.7f}, {0, -80}, {196, 70});
    pill->shape = Image::Shape::RoundedRect;
    pill->gameObject->AddComponent<Button>();
    // The stars stand at x = -58, 0 and 58. At 64 wide they span -90 to 90, which leaves 8 units
    // at each end of the 196-wide pill.
    for (int k = 0; k < 3; ++k) {
        // The first star starts lit and the other two dark.
        Text* star =
            UiText(pill->transform, fmt::format("Star{}", k).c_str(), Icons::kStar, kMid, kMid, 52,
                   k == 0 ? kStarOn : kStarOff, {-58.0f + 58.0f * static_cast<float>(k), 0}, {64, 64});
        star->outline = true;
        star->outlineColor = {0.1f, 0.08f, 0.02f, 0.6f};
    }

    // Over the building's foot, its button where the first visit's hand points.
    RectTransform* panel = UiNode(w->transform, "Panel", kMid, kMid, {0, -60}, {480, 340});
    // The panel starts closed by scale, with its object left active.
    panel->transform->SetLocalScale(Vector3::zero());
    Image* window = UiImage(panel->transform, "Window", {0, 0}, {1, 1}, kWindow);
    window->shape = Image::Shape::RoundedRect;
    Image* header = UiImage(panel->transform, "Header", {0, 0.78f}, {1, 1}, d.palette.accent);
    header->shape = Image::Shape::RoundedRect;
    // The header is only decoration; presses on it go through to the window below.
    header->raycastTarget = false;
    UiText(panel->transform, "Title", std::string(Icons::kBuilding) + " " + d.name, {0, 0.78f}, {1, 1}, 44)
        ->outline = true;
    // "Money" and "Ads" each fill the panel and put their button on the same rectangle, about 413
    // by 92 units of the 480 by 340 panel. Only one of the two nodes should be active at a time;
    // "Money" is the one to start with.
    RectTransform* money = UiNode(panel->transform, "Money", {0, 0}, {1, 1});
    Labelled(money->transform, "BtnUpgrade", std::string(Icons::kBuild) + " 升级 Upgrade", {0.07f, 0.47f},
             {0.93f, 0.74f}, kGreen, 42);
    RectTransform* ads = UiNode(panel->transform, "Ads", {0, 0}, {1, 1});
    Labelled(ads->transform, "BtnUpgradeFree", std::string(Icons::kAdVideo) + " 免费升级 Free",
             {0.07f, 0.47f}, {0.93f, 0.74f}, kPurple, 42);
    ads->gameObject->SetActive(false);
    // Price and next-level text start empty, one above the other below the button: 0.25 to 0.45 of
    // the height and 0.05 to 0.25.
    UiText(panel->transform, "Price", "", {0, 0.25f}, {1, 0.45f}, 54, kGold)->outline = true;
    Text* next =
        UiText(panel->transform, "Next", "", {0.04f, 0.05f}, {0.96f, 0.25f}, 34, {0.85f, 0.88f, 0.95f, 1});
    // The text may shrink from 34 down to 22, so that a long line still fits its strip.
    next->bestFit = true;
    next->resizeTextMinSize = 22;
    next->resizeTextMaxSize = 34;
}

void Popup(Transform* panel) {
    RectTransform* popup = UiNode(panel, "UpgradeFree", {0, 0}, {1, 1});
    UiImage(popup->transform, "Dim", {0, 0}, {1, 1}, {0, 0, 0, 0.55f});
    Image* window = UiImage(popup->transform, "Window", {0.08f, 0.34f}, {0.92f, 0.66f}, kWindow);
    window->shape = Image::Shape::RoundedRect;
    Image* header = UiImage(window->transform, "Header", {0, 0.8f}, {1, 1}, kPurple);
    header->shape = Image::Shape::RoundedRect;
    UiText(window->transform, "Title", std::string(Icons::kGift) + " 免费升级 Free upgrade", {0, 0.8f},
           {1, 1}, 52)
        ->outline = true;
    UiText(window->transform, "Icon", Icons::kBuilding, {0.05f, 0.32f}, {0.3f, 0.78f}, 150, kGold)->outline =
        true;
    auto* comp = popup->gameObject->AddComponent<UpGradeFreePopup>();
    // BuildingScreen::OfferFreeUpgrade writes two lines here, the building's name and its current
    // and next level, hence the best fit between 28 and 48.
    comp->itemName = UiText(window->transform, "ItemName", "", {0.3f, 0.34f}, {0.97f, 0.78f}, 44);
    comp->itemName->bestFit = true;
    comp->itemName->resizeTextMinSize = 28;
    comp->itemName->resizeTextMaxSize = 48;
    // Both buttons are children of the popup, not of the window, so their anchors are fractions of
    // the whole panel. The window spans 0.34 to 0.66 in height: this one, at 0.36 to 0.42, sits at
    // its foot.
    Button* watch = Labelled(popup->transform, "BtnAds", std::string(Icons::kAdVideo) + " 看广告升级 Watch",
                             {0.2f, 0.36f}, {0.8f, 0.42f}, kGreen, 44);
    OnHub(watch, [](BuildingScreen& hub) {
        if (hub.UpgradeFree) hub.UpgradeFree->OnButtonAds();
    });
    // The window's header covers heights 0.596 to 0.66 of the panel (0.34 + 0.8 × 0.32 upwards),
    // so 0.6 to 0.65 puts the cross inside it. Moving the window means moving both buttons too.
    Button* close =
        Labelled(popup->transform, "BtnClose", Icons::kClose, {0.8f, 0.6f}, {0.9f, 0.65f}, kGrey, 56);
    OnHub(close, [](BuildingScreen& hub) {
        if (hub.UpgradeFree) hub.UpgradeFree->Close();
    });
    popup->gameObject->SetActive(false);
}

}  // namespace

GameObject* BuildBuildingPanel(Transform* canvas, const SideScreenDef& screen) {
    RectTransform* panel = UiPanel(canvas, BuildingNames::kPanel, Color::clear(), false);
    panel->gameObject->AddComponent<CanvasPropertyOverrider>()->isSafeCanvas = true;
    Transform* p = panel->transform;

    // Presses on the town stop here, so the run's hold control under the hub never takes them; the
    // hub's controller reads them as taps on the town.
    UiImage(p, "TownTouch", {0, 0}, {1, 1}, Color::clear());
    RectTransform* items = UiNode(p, "Items", {0, 0}, {1, 1});
    for (const HubTown::ItemDef& d : HubTown::Items()) ItemWidget(items->transform, d);

    Image* bar = UiImage(p, "TopBar", {0.03f, 0.91f}, {0.97f, 0.975f}, kBar);
    bar->shape = Image::Shape::RoundedRect;
    UiText(bar->transform, "Title", std::string(Icons::kBuilding) + " " + screen.title, {0.03f, 0}, {0.5f, 1},
           46)
        ->outline = true;
    BankedMoneyLine(bar->transform, {0.52f, 0.12f}, {0.98f, 0.88f}, 46);

    auto* side = panel->gameObject->AddComponent<SideScreen>();
    // Only the address is kept, so the definition has to outlive the panel; the one from
    // Screens::BuildingScreen() is static.
    side->screen = &screen;
    // The listener holds a handle and does nothing once the side screen is destroyed. It does not
    // go through OnHub, because that would leave the button dead whenever the hub is not out.
    Handle<SideScreen> h(side);
    Labelled(p, "BtnBack", std::string(Icons::kBack) + " 返回 Back", {0.03f, 0.845f}, {0.3f, 0.898f}, kGrey,
             40)
        ->onClick.AddListener([h] {
            if (SideScreen* s = h.get()) s->Close();
        });

    Image* hint = UiImage(p, "Hint", {0.03f, 0.035f}, {0.64f, 0.095f}, kBar);
    hint->shape = Image::Shape::RoundedRect;
    // A press on the hint falls through to the town backdrop, so BuildingController still reads it
    // as a tap on the town.
    hint->raycastTarget = false;
    UiText(hint->transform, "Text", std::string(Icons::kPointer) + " 点建筑升级 · 拖动 · 缩放", {0.03f, 0},
           {0.97f, 1}, 34)
        ->bestFit = true;
    // The two mode buttons share one rectangle; BuildingScreen::ShowMode shrinks one away while
    // the other grows in.
    OnHub(Labelled(p, "BtnModeView", std::string(Icons::kView) + " 查看 View", {0.67f, 0.035f},
                   {0.97f, 0.095f}, kBlue, 40),
          [](BuildingScreen& hub) { hub.OnButtonView(); });
    OnHub(Labelled(p, "BtnModeUpgrade", std::string(Icons::kBuild) + " 升级 Build", {0.67f, 0.035f},
                   {0.97f, 0.095f}, kGreen, 40),
          [](BuildingScreen& hub) { hub.OnButtonUpgrade(); });
    Button* add = Labelled(p, "BtnAdd500", std::string(Icons::kCoin) + " +5000", {0.7f, 0.845f},
                           {0.97f, 0.898f}, kRed, 40);
    OnHub(add, [](BuildingScreen& hub) { hub.OnButtonAdd500(); });
    // Stays hidden unless BuildingScreen::Link finds the developer options on the canvas.
    add->gameObject->SetActive(false);

    // Pinned to the centre, because BuildingScreen::ShowHand places it by offsets from there.
    Text* hand = UiText(p, "HandTut", Icons::kPointer, kMid, kMid, 150, Color::white(), {}, {170, 170});
    hand->outline = true;
    hand->outlineColor = {0, 0, 0, 0.6f};
    hand->gameObject->AddComponent<AttentionPulse>()->amplitude = 0.15f;
    hand->gameObject->SetActive(false);

    Popup(p);
    // Built on the canvas and not under the panel: the clouds have to show while the panel is
    // hidden, both on entering and on leaving.
    BuildCloudOverlay(canvas, BuildingNames::kClouds);
    return panel->gameObject;
}

}  // namespace Screens
