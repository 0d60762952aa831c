/*
 * Builds the hub's shared widgets out of the UiBuild helpers and keeps the money label current.
 * Positions are anchor fractions of the parent, so the same piece fits any button or window.
 * PlaceholderPanel puts the others together: a window with a BankedMoneyLine, a SideScreen
 * component and a back button that calls its Close. BankedMoneyLabel reads the balance when
 * enabled and then follows GameRes::OnAddGold until disabled.
 */
#include "ui/HubWidgets.h"

#include <algorithm>

#include "content/UiBuild.h"
#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/scenery/Glow.h"
#include "ui/AttentionPulse.h"
#include "ui/SideScreen.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"

namespace Screens {

using namespace Content;
using namespace Hub;

Image* FlatImage(Transform* parent, const char* name, Vector2 min, Vector2 max, Color color,
                 Image::Shape shape) {
    Image* img = UiImage(parent, name, min, max, color);
    img->shape = shape;
    img->raycastTarget = false;
    return img;
}

Button* HubButton(Transform* parent, const char* name, const std::string& label, Vector2 min, Vector2 max,
                  Color color) {
    Button* b = UiButton(parent, name, label, min, max, color);
    // Relies on UiButton naming its text child "Label".
    if (auto* t = b->transform->Find("Label")->gameObject->GetComponent<Text>()) t->fontSize = 38;
    return b;
}

GameObject* Badge(Transform* parent, const char* name, const std::string& text, Color color) {
    // The anchors run past 1, so the badge overhangs the button by 2% of its width on the right
    // and 8% of its height at the top. It covers part of the button, so it must not take the taps.
    Image* img = UiImage(parent, name, {0.78f, 0.68f}, {1.02f, 1.08f}, color);
    img->shape = Image::Shape::Ellipse;
    img->raycastTarget = false;
    UiText(img->transform, "Text", text, {0, 0}, {1, 1}, 30);
    img->gameObject->SetActive(false);
    return img->gameObject;
}

void AddGlowHalo(Transform* button, Color color) {
    auto* rt = button->gameObject->GetComponent<RectTransform>();
    Transform* parent = button->parent();
    // The halo needs the button's rectangle to copy and a parent to sit in; without either, no
    // Glow is added.
    if (!rt || !parent) return;
    // Same anchors and position as the button but 36 units larger each way: 18 on every side when
    // the pivot is centred.
    Image* halo = UiImage(parent, "Glow", rt->anchorMin(), rt->anchorMax(), color, rt->anchoredPosition(),
                          rt->sizeDelta() + Vector2{36, 36});
    halo->shape = Image::Shape::RoundedRect;
    halo->raycastTarget = false;
    // Named after its button, since halos of several buttons can share one parent: "BtnBack" gives
    // "BtnBackGlow".
    halo->gameObject->name = button->gameObject->name + "Glow";
    // Drawn just under the button, and out of sight until the button pulses.
    halo->transform->SetSiblingIndex(button->GetSiblingIndex());
    halo->transform->SetLocalScale(Vector3::zero());
    auto* glow = button->gameObject->AddComponent<Glow>();
    // Glow is what AttentionPulse looks for on the button, so these two links let the pulse switch
    // the halo on and off.
    glow->GlowImage = halo;
    glow->Glowing = halo->gameObject;
}

GameObject* Pointer(Transform* parent, const char* name) {
    Text* img = UiText(parent, name, Icons::kPointer, {-0.25f, -0.35f}, {0.2f, 0.15f}, 96, Color::white());
    img->outline = true;
    // Swings between 1 and 1.2 times its size, a stronger beat than the default 0.08.
    img->gameObject->AddComponent<AttentionPulse>()->amplitude = 0.2f;
    img->gameObject->SetActive(false);
    return img->gameObject;
}

Text* BankedMoneyLine(Transform* parent, Vector2 min, Vector2 max, int fontSize) {
    // Drawn like the menu's own money box.
    Image* box = UiImage(parent, "Money", min, max, kBar);
    box->shape = Image::Shape::RoundedRect;
    box->raycastTarget = false;
    UiText(box->transform, "Icon", Icons::kMoney, {0.04f, 0.1f}, {0.26f, 0.9f}, 72, {0.35f, 0.8f, 0.4f, 1});
    Text* text = UiText(box->transform, "Text", "0", {0.3f, 0}, {0.97f, 1}, fontSize, kGold);
    text->alignment = TextAnchor::MiddleLeft;
    // The text is assigned only after AddComponent returns, so the label has to cope with a null
    // text.
    box->gameObject->AddComponent<BankedMoneyLabel>()->text = text;
    return text;
}

GameObject* PlaceholderPanel(Transform* canvas, const SideScreenDef& screen) {
    // A set piece selects the see-through layout: a clear panel with a title strip from 0.84 to
    // 0.95 of the height. Otherwise a dark backdrop holds a window from 0.2 to 0.8.
    const bool overScene = screen.setPiece != nullptr;
    RectTransform* panel =
        UiPanel(canvas, screen.panel, overScene ? Color::clear() : Color{0.05f, 0.06f, 0.1f, 0.82f}, false);
    Vector2 min = overScene ? Vector2{0.04f, 0.84f} : Vector2{0.06f, 0.2f};
    Image* window = UiImage(panel->transform, "Window", min, {0.96f, overScene ? 0.95f : 0.8f},
                            overScene ? Color{0.16f, 0.18f, 0.26f, 0.8f} : kWindow);
    window->shape = Image::Shape::RoundedRect;
    // A fraction of the window, not of the screen. The thin strip gives its upper half to the
    // title so the money fits below, up to 0.44; the tall window needs only its top 14%.
    float header = overScene ? 0.5f : 0.86f;
    UiImage(window->transform, "Header", {0, header}, {1, 1}, screen.accent)->shape =
        Image::Shape::RoundedRect;
    UiText(window->transform, "Title", screen.title, {0, header}, {1, 1}, overScene ? 52 : 64);
    if (overScene)
        BankedMoneyLine(window->transform, {0.3f, 0.06f}, {0.7f, 0.44f}, 44);
    else
        BankedMoneyLine(window->transform, {0.22f, 0.47f}, {0.78f, 0.57f}, 54);

    auto* side = panel->gameObject->AddComponent<SideScreen>();
    // Kept by pointer, so the description must outlive the panel.
    side->screen = &screen;
    // The click listener keeps this handle and tests it on each tap, instead of relying on a raw
    // pointer to the component.
    Handle<SideScreen> h(side);
    // Anchored to the panel, not the window: 0.23 to 0.29 falls inside the tall window, while over
    // a scene 0.06 to 0.12 puts the button at the bottom, away from the title strip.
    Vector2 backMin = overScene ? Vector2{0.3f, 0.06f} : Vector2{0.3f, 0.23f};
    UiButton(panel->transform, "BtnBack", "返回 Back", backMin, {0.7f, backMin.y + 0.06f}, kGrey)
        ->onClick.AddListener([h] {
            if (SideScreen* s = h.get()) s->Close();
        });
    return panel->gameObject;
}

}  // namespace Screens

void BankedMoneyLabel::OnEnable() {
    // Changes made while the label was disabled were not heard, so the balance is read afresh.
    if (text) text->text = UIController::Convert(GameRes::Gold());
    // Raised before the balance changes, with the balance it is going to; a spend it cannot cover
    // leaves 0.
    m_Changes = GameRes::OnAddGold.Connect([this](int, int after, float) {
        if (text) text->text = UIController::Convert(std::max(after, 0));
    });
}

void BankedMoneyLabel::OnDisable() {
    // The listener captures this, so it must not stay connected once the label is gone.
    m_Changes.Disconnect();
}
