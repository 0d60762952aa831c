/*
 * Builds the arena's panel in code: a clear blocker, the stick, the top bar, the hands' bar, the
 * hint, the countdown, the popup and the back button, in that order, since a later sibling lies
 * over an earlier one. The widgets that change during a game are left in MiniGameHud, from which
 * BoardMinigame picks them up. Presses go the other way: the popup's buttons look up the current
 * BoardMinigame, and the back button closes the SideScreen. Anchors are fractions of the parent,
 * measured from its lower left corner.
 */
#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/Joystick.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "ui/AttentionPulse.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreen.h"
#include "ui/SideScreens.h"
#include "ui/arena/BoardMinigame.h"
#include "ui/arena/MiniGameHud.h"

namespace Screens {

namespace {

using namespace Content;
using namespace Hub;

const Color kDim{0.04f, 0.05f, 0.12f, 0.72f};
const Color kBlueButton{0.3f, 0.55f, 0.95f, 1};

Text* Label(Transform* parent, const char* name, const std::string& text, Vector2 min, Vector2 max, int size,
            Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UiText(parent, name, text, min, max, size, color);
    t->alignment = align;
    return t;
}

// Decoration that takes no presses: with raycastTarget off, a finger on it reaches what lies
// beneath, such as the stick's area under the hands' bar. With min equal to max the anchors are a
// point, and `size` gives the extent.
Image* Flat(Transform* parent, const char* name, Vector2 min, Vector2 max, Color color, Image::Shape shape,
            Vector2 position = {}, Vector2 size = {}) {
    Image* img = UiImage(parent, name, min, max, color, position, size);
    img->shape = shape;
    img->raycastTarget = false;
    return img;
}

// Over the whole screen, under everything else: a press anywhere brings the ring to the finger.
Joystick* Stick(Transform* panel) {
    // Clear but still a raycast target, unlike the Flat ring, rim and knob inside it, so the
    // joystick on this object gets the press wherever the finger lands.
    Image* area = UiImage(panel, "Stick", {0, 0}, {1, 1}, Color::clear());
    Image* ring = Flat(area->transform, "Ring", {0.5f, 0.17f}, {0.5f, 0.17f}, {1, 1, 1, 0.16f},
                       Image::Shape::Ellipse, {}, {320, 320});
    Flat(ring->transform, "Rim", {0.06f, 0.06f}, {0.94f, 0.94f}, {0.05f, 0.08f, 0.15f, 0.22f},
         Image::Shape::Ellipse);
    Image* knob = Flat(ring->transform, "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1, 0.7f},
                       Image::Shape::Ellipse, {}, {140, 140});
    auto* stick = area->gameObject->AddComponent<Joystick>();
    stick->background = ring->GetComponent<RectTransform>();
    stick->handle = knob->GetComponent<RectTransform>();
    stick->deadZone = 0.08f;
    stick->handleRange = 0.8f;
    stick->hideWhenReleased = true;  // it comes where the finger goes down
    return stick;
}

void TopBar(Transform* panel, MiniGameHud* hud) {
    Image* bar = UiImage(panel, "TopBar", {0, 0.915f}, {1, 1}, kBar);
    Transform* b = bar->transform;
    Label(b, "ClockIcon", Icons::kTimer, {0.33f, 0.1f}, {0.41f, 0.9f}, 80, kGold);
    // The clock is two texts that meet at x = 0.585: the seconds end there, right aligned with
    // their colon, and the hundredths begin there, left aligned. The join stays put while the
    // digits change width.
    hud->clockSeconds = Label(b, "Seconds", "60:", {0.4f, 0.05f}, {0.585f, 0.95f}, 104, Color::white(),
                              TextAnchor::MiddleRight);
    hud->clockSeconds->outline = true;
    hud->clockHundredths = Label(b, "Hundredths", "00", {0.585f, 0.12f}, {0.68f, 0.8f}, 76, Color::white(),
                                 TextAnchor::MiddleLeft);
    hud->clockHundredths->outline = true;
    Image* bank =
        Flat(b, "Bank", {0.7f, 0.16f}, {0.985f, 0.84f}, {0, 0, 0, 0.35f}, Image::Shape::RoundedRect);
    Label(bank->transform, "Icon", Icons::kMoney, {0.03f, 0.05f}, {0.33f, 0.95f}, 76, {0.35f, 0.8f, 0.4f, 1});
    hud->banked =
        Label(bank->transform, "Text", "0$", {0.34f, 0}, {0.97f, 1}, 64, kGold, TextAnchor::MiddleLeft);
}

// A fixed 200 by 40 box anchored to the panel's corner, because BoardMinigame::LateUpdate sets its
// position over the player's head. It stays hidden until that code shows it.
void HandsBar(Transform* panel, MiniGameHud* hud) {
    Image* back = Flat(panel, "Hands", {0, 0}, {0, 0}, {0.05f, 0.07f, 0.12f, 0.75f},
                       Image::Shape::RoundedRect, {}, {200, 40});
    Image* fill = Flat(back->transform, "Fill", {0.04f, 0.2f}, {0.96f, 0.8f}, {0.35f, 0.85f, 0.4f, 1},
                       Image::Shape::RoundedRect);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    hud->handsBar = back->GetComponent<RectTransform>();
    hud->handsFill = fill;
    back->gameObject->SetActive(false);
}

void Hint(Transform* panel, MiniGameHud* hud) {
    RectTransform* hint = UiNode(panel, "Hint", {0.05f, 0.2f}, {0.95f, 0.28f});
    Text* hand =
        Label(hint->transform, "Hand", Icons::kPointer, {0.4f, 0.45f}, {0.6f, 1.25f}, 120, Color::white());
    hand->outline = true;
    hand->gameObject->AddComponent<AttentionPulse>()->amplitude = 0.15f;
    Label(hint->transform, "Text", "按住拖动来移动  Drag to move", {0, 0}, {1, 0.45f}, 56, Color::white())
        ->outline = true;
    hud->hint = hint->gameObject;
}

void Popup(Transform* panel, MiniGameHud* hud) {
    RectTransform* popup = UiPanel(panel, "Popup", kDim, false);
    popup->SetAnchors({0, 0}, {1, 0.912f});  // the top bar and its back control stay usable
    Transform* p = popup->transform;
    Image* window = UiImage(p, "Window", {0.07f, 0.2f}, {0.93f, 0.8f}, kWindow);
    window->shape = Image::Shape::RoundedRect;
    Transform* w = window->transform;
    Flat(w, "Header", {0, 0.84f}, {1, 1}, kRed, Image::Shape::RoundedRect);
    Label(w, "Title", std::string(Icons::kTimer) + " 时间到! Time's up!", {0, 0.84f}, {1, 1}, 72,
          Color::white())
        ->outline = true;
    Label(w, "Earned", "你赚了  You earned", {0, 0.7f}, {1, 0.8f}, 54, {0.85f, 0.88f, 0.95f, 1});
    Label(w, "Coin", Icons::kMoney, {0.1f, 0.53f}, {0.32f, 0.7f}, 130, {0.35f, 0.8f, 0.4f, 1});
    hud->reward = Label(w, "Reward", "+0", {0.3f, 0.52f}, {0.92f, 0.71f}, 140, kGold, TextAnchor::MiddleLeft);
    hud->reward->outline = true;
    Image* totalBox =
        Flat(w, "TotalBox", {0.18f, 0.42f}, {0.82f, 0.5f}, {0, 0, 0, 0.3f}, Image::Shape::RoundedRect);
    hud->total = Label(totalBox->transform, "Text", "", {0.03f, 0}, {0.97f, 1}, 46, {0.85f, 0.88f, 0.95f, 1});

    // Both buttons are children of the popup, not of the window, so their anchors are fractions of
    // the popup. The total box ends at 0.2 + 0.42 * 0.6 = 0.452 of its height and this button's
    // top is at 0.44, just below; moving the window does not move the buttons.
    Button* bonus = UiButton(p, "BtnBonus", std::string(Icons::kAdVideo) + " 看广告 ×3  Watch ad ×3",
                             {0.14f, 0.36f}, {0.86f, 0.44f}, kGreen);
    // Relies on UiButton giving its text child the name "Label".
    bonus->transform->Find("Label")->gameObject->GetComponent<Text>()->fontSize = 54;
    bonus->gameObject->AddComponent<AttentionPulse>()->amplitude = 0.04f;
    Button* next = UiButton(p, "BtnNext", std::string(Icons::kReplay) + " 再玩一次  Play again",
                            {0.22f, 0.255f}, {0.78f, 0.325f}, kBlueButton);
    next->transform->Find("Label")->gameObject->GetComponent<Text>()->fontSize = 50;
    // The board is looked up at each press instead of being captured, since this panel is built
    // apart from the set piece, which comes from a pool; with no board the press does nothing.
    bonus->onClick.AddListener([] {
        if (BoardMinigame* board = BoardMinigame::Instance()) board->OnClickBonus();
    });
    next->onClick.AddListener([] {
        if (BoardMinigame* board = BoardMinigame::Instance()) board->OnClickNext();
    });
    hud->popup = popup->gameObject;
    hud->bonus = bonus;
    hud->next = next;
}

}  // namespace

GameObject* BuildMiniGamePanel(Transform* canvas, const SideScreenDef& screen) {
    RectTransform* panel = UiPanel(canvas, screen.panel, Color::clear(), false);
    Transform* p = panel->transform;
    auto* hud = panel->gameObject->AddComponent<MiniGameHud>();
    // Takes every press the arena's controls do not: the hidden level's hold control lies under the
    // panel and would start the run (during the countdown, behind the popup).
    UiImage(p, "Blocker", {0, 0}, {1, 1}, Color::clear());
    // Must come after the blocker, which would otherwise take the stick's presses, and before the
    // popup, whose buttons have to win over it.
    hud->joystick = Stick(p);
    TopBar(p, hud);
    HandsBar(p, hud);
    Hint(p, hud);
    hud->countdown = Label(p, "Countdown", "3", {0, 0.7f}, {1, 0.86f}, 280, kGold);
    hud->countdown->outline = true;
    hud->countdown->gameObject->SetActive(false);
    Popup(p, hud);

    auto* side = panel->gameObject->AddComponent<SideScreen>();
    // Keeps a pointer to the definition, so `screen` must outlive the panel; ArenaScreen returns a
    // function static, which does.
    side->screen = &screen;
    Handle<SideScreen> h(side);
    Button* back =
        UiButton(p, "BtnBack", std::string(Icons::kBack) + " 返回", {0.02f, 0.93f}, {0.27f, 0.985f}, kGrey);
    back->onClick.AddListener([h] {
        if (SideScreen* s = h.get()) s->Close();
    });
    hud->back = back;
    return panel->gameObject;
}

}  // namespace Screens
