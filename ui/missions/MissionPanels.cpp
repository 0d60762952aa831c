/*
 * Builds the widget tree of the missions panel in code and wires the components to it.
 * MissionsPanel first has BuildCollect place the controller and its flying pictures beside the
 * panel, then makes the window, the money line, the eight rows and the back button. BuildRow fills
 * the fields of one MissionItemUI, and MissionPanel later reaches the rows through holderItem.
 * Rows and collect icon both take their pictures from TypeLooks, so the two show a mission type
 * alike.
 */
#include "ui/missions/MissionPanels.h"

#include <array>
#include <string>

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "ui/AttentionPulse.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreen.h"
#include "ui/SideScreens.h"
#include "ui/missions/MissionController.h"
#include "ui/missions/MissionItemUI.h"
#include "ui/missions/MissionPanel.h"
#include "ui/missions/ProcessIcon.h"

namespace Screens {

using namespace Content;

namespace {

struct TypeLook {
    const char* glyph;
    Color color;
};

// By MissionType.
const std::array<TypeLook, kMissionTypeCount>& TypeLooks() {
    // The order must follow the numeric values of MissionType, since BuildRow and BuildCollect
    // index with them. A type added without an entry here still compiles: the array's tail is
    // zero-filled, which leaves a null glyph.
    static const std::array<TypeLook, kMissionTypeCount> looks = {{
        {Icons::kBike, {0.3f, 0.75f, 0.45f, 1}},
        {Icons::kMotorbike, {0.97f, 0.55f, 0.2f, 1}},
        {Icons::kCar, {0.28f, 0.55f, 0.95f, 1}},
        {Icons::kSupercar, {0.9f, 0.25f, 0.3f, 1}},
        {Icons::kCottage, {0.7f, 0.5f, 0.3f, 1}},
        {Icons::kCastle, {0.62f, 0.4f, 0.9f, 1}},
        {Icons::kSofa, {0.95f, 0.45f, 0.65f, 1}},
        {Icons::kSpeech, {0.2f, 0.7f, 0.75f, 1}},
    }};
    return looks;
}

// Sets each row's height as a share of the Rows node, and with it the names Row0 to Row7 that
// scripts use.
constexpr int kRows = 8;
constexpr Color kCard{0.22f, 0.25f, 0.34f, 1};
constexpr Color kBarBack{0.1f, 0.12f, 0.17f, 1};
constexpr Color kBarFill{0.3f, 0.8f, 0.45f, 1};
constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1};

MissionItemUI* BuildRow(Transform* rows, int i) {
    // Anchors count from the bottom, so row 0 is the topmost. Row 1 has top = 1 - 1/8 = 0.875 and
    // bottom = 0.75; the 0.006 taken off at each end makes its card span 0.756 to 0.869, leaving a
    // gap of 0.012 between cards.
    const float top = 1.0f - static_cast<float>(i) / kRows, bottom = top - 1.0f / kRows;
    Image* card =
        UiImage(rows, ("Row" + std::to_string(i)).c_str(), {0, bottom + 0.006f}, {1, top - 0.006f}, kCard);
    card->shape = Image::Shape::RoundedRect;
    // The card is only a backdrop and takes no pointer hits itself.
    card->raycastTarget = false;
    Transform* c = card->transform;
    auto* row = card->gameObject->AddComponent<MissionItemUI>();

    // One picture per type; the row shows its mission's, lit once it can be claimed.
    for (int t = 0; t < kMissionTypeCount; ++t) {
        const TypeLook& look = TypeLooks()[static_cast<size_t>(t)];
        // The discs of all types share one rectangle, so only one of them should be visible at a
        // time.
        Image* disc = FlatImage(c, ("Icon" + std::to_string(t)).c_str(), {0.015f, 0.1f}, {0.135f, 0.9f},
                                kBarBack, Image::Shape::Ellipse);
        auto* icon = disc->gameObject->AddComponent<ProcessIcon>();
        icon->back = disc;
        icon->glyph = UiText(disc->transform, "Glyph", look.glyph, {0, 0}, {1, 1}, 84, look.color);
        icon->activeColor = look.color;
        icon->normalColor = look.color;
        // Gives the disc its unlit colour at once, in place of the kBarBack it was created with.
        icon->SetStatus(false);
        // Pushed in type order, so the index in icons equals the MissionType value.
        row->icons.push_back(icon);
    }

    row->descriptionText = UiText(c, "Description", "", {0.16f, 0.5f}, {0.66f, 0.95f}, 40);
    row->descriptionText->alignment = TextAnchor::MiddleLeft;
    row->descriptionText->bestFit = true;  // one line, however long the text
    row->descriptionText->resizeTextMinSize = 24;
    row->descriptionText->resizeTextMaxSize = 40;
    FlatImage(c, "BarBack", {0.16f, 0.14f}, {0.66f, 0.44f}, kBarBack, Image::Shape::RoundedRect);
    // Has the same anchors as BarBack, so the part not yet filled lets the back show; the amount
    // grows from the left, from 0 for empty to 1 for full.
    Image* fill = FlatImage(c, "Bar", {0.16f, 0.14f}, {0.66f, 0.44f}, kBarFill, Image::Shape::RoundedRect);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::Left;
    fill->SetFillAmount(0);
    row->process = fill;
    row->processText = UiText(c, "Count", "0/0", {0.16f, 0.14f}, {0.66f, 0.44f}, 34);
    row->processText->outline = true;

    UiText(c, "Coin", Icons::kCoin, {0.67f, 0.2f}, {0.74f, 0.8f}, 56, Hub::kGold);
    row->textGoldReward = UiText(c, "Reward", "0", {0.74f, 0.15f}, {0.87f, 0.85f}, 44, Hub::kGold);
    row->textGoldReward->alignment = TextAnchor::MiddleLeft;
    Button* claim = UiButton(c, "BtnClaim", "领取 Claim", {0.855f, 0.16f}, {0.99f, 0.84f}, Hub::kGreen);
    // Relies on UiButton giving the button a child named "Label" that carries a Text.
    claim->transform->Find("Label")->gameObject->GetComponent<Text>()->fontSize = 34;
    claim->gameObject->AddComponent<AttentionPulse>();
    // Built hidden, so no claim is offered before a mission has been put into the row.
    claim->gameObject->SetActive(false);
    row->claimBtn = claim;
    return row;
}

// The controller and its collect icon: the pictures fly from the middle of the screen to the
// missions button.
void BuildCollect(Transform* canvas) {
    // This node and the collect icon hang on the canvas and not on the panel, so hiding the panel
    // does not switch them off.
    RectTransform* holder = UiNode(canvas, "MissionController", {0, 0}, {1, 1});
    auto* controller = holder->gameObject->AddComponent<MissionController>();

    // Equal min and max anchors make a single point, so the size comes from the 300 by 300 given
    // last.
    RectTransform* icon = UiNode(canvas, "MissionCollect", {0.5f, 0.62f}, {0.5f, 0.62f}, {}, {300, 300});
    for (int t = 0; t < kMissionTypeCount; ++t) {
        const TypeLook& look = TypeLooks()[static_cast<size_t>(t)];
        Image* disc = FlatImage(icon->transform, ("Picture" + std::to_string(t)).c_str(), {0, 0}, {1, 1},
                                look.color, Image::Shape::Ellipse);
        UiText(disc->transform, "Glyph", look.glyph, {0.1f, 0.1f}, {0.9f, 0.9f}, 190)->outline = true;
        disc->gameObject->SetActive(false);
        // Index equals the MissionType value here too, as with the icons of a row.
        controller->images.push_back(disc->gameObject);
    }
    icon->gameObject->SetActive(false);
    // The target node below lies at the centre of the hub button's rectangle in MissionsScreen:
    // (0.03 + 0.27) / 2 = 0.15 and (0.66 + 0.72) / 2 = 0.69. Moving that button means moving this
    // point as well.
    controller->collectIcon = icon->transform;
    // Where the missions button sits in the menu.
    controller->endPos = UiNode(canvas, "MissionCollectTarget", {0.15f, 0.69f}, {0.15f, 0.69f})->transform;
}

}  // namespace

GameObject* MissionsPanel(Transform* canvas, const SideScreenDef& screen) {
    BuildCollect(canvas);

    RectTransform* root = UiPanel(canvas, screen.panel, {0.05f, 0.06f, 0.1f, 0.88f}, false);
    Transform* p = root->transform;
    auto* side = root->gameObject->AddComponent<SideScreen>();
    // Only the address is kept, so the definition has to outlive the panel; MissionsScreen returns
    // a static one.
    side->screen = &screen;
    auto* panel = root->gameObject->AddComponent<MissionPanel>();

    Image* window = UiImage(p, "Window", {0.03f, 0.1f}, {0.97f, 0.965f}, Hub::kWindow);
    window->shape = Image::Shape::RoundedRect;
    Transform* w = window->transform;
    FlatImage(w, "Header", {0, 0.925f}, {1, 1}, screen.accent, Image::Shape::RoundedRect);
    UiText(w, "Title", std::string(Icons::kMissions) + " " + screen.title, {0, 0.925f}, {1, 1}, 62);
    UiText(w, "Hint", "过关收集 · Finish levels to collect", {0.03f, 0.865f}, {0.6f, 0.915f}, 34, kMuted)
        ->alignment = TextAnchor::MiddleLeft;
    panel->m_GoldTxt = BankedMoneyLine(w, {0.62f, 0.865f}, {0.97f, 0.915f}, 44);

    RectTransform* rows = UiNode(w, "Rows", {0.025f, 0.015f}, {0.975f, 0.855f});
    // Must have no children but the rows: MissionPanel::Refresh matches child index to mission
    // index.
    panel->holderItem = rows->transform;
    for (int i = 0; i < kRows; ++i) BuildRow(rows->transform, i);

    // The click handler outlives this function, so it holds a handle and checks it, and does
    // nothing once the SideScreen is gone.
    Handle<SideScreen> h(side);
    Button* back = UiButton(p, "BtnBack", std::string(Icons::kBack) + " 返回 Back", {0.3f, 0.025f},
                            {0.7f, 0.085f}, Hub::kGrey);
    back->onClick.AddListener([h] {
        if (SideScreen* s = h.get()) s->Close();
    });
    panel->closeBtn = back->gameObject;
    return root->gameObject;
}

}  // namespace Screens
