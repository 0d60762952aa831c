// The spin wheel's panel: "PanelSpin" with the wheel ("Wheel/Disc": eight segments in the order of
// SpinPrizes, the prize pictures on them), its rim of bulbs, the pointer at the top, "BtnFreeSpin"
// ("x" + free spins), "BtnAdsSpin" (with the countdown to the next free spin), "BtnBack" and the
// prize popup "PopupSpin" ("Images/Prize<k>", "BtnGetIt").
#include "ui/spin/SpinPanelBuild.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/time/Time.h"
#include "services/LayoutHelpers.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreen.h"
#include "ui/SideScreens.h"
#include "ui/spin/PopupSpin.h"
#include "ui/spin/SpinPanel.h"
#include "ui/spin/SpinPrizes.h"

namespace {

// The rim's bulbs chase round while the panel is up.
class WheelBulbs : public Component {
public:
    // In order round the ring, since Update alternates the colours by index; no entry may be null.
    std::vector<Image*> bulbs;
    void Update() override {
        m_Time += Time::unscaledDeltaTime();
        // Flips between 0 and 1 every quarter of a second. At 0.3 s it is 1, so bulb 0 is lit and
        // bulb 1 dim; at 0.5 s they swap back.
        const int phase = static_cast<int>(m_Time / 0.25f) % 2;
        for (size_t i = 0; i < bulbs.size(); ++i)
            bulbs[i]->color = (static_cast<int>(i) + phase) % 2 ? kLit : kDim;
    }

private:
    static constexpr Color kLit{1, 0.97f, 0.75f, 1};
    static constexpr Color kDim{0.95f, 0.55f, 0.2f, 1};
    float m_Time = 0;
};

}  // namespace

namespace Screens {

using namespace Content;
using namespace Hub;

namespace {

// Used as both anchors, it pins a node to its parent's centre, so positions and sizes count from
// there.
constexpr Vector2 kMid{0.5f, 0.5f};
// Radians in a degree, for std::sin and std::cos; Turn takes plain degrees.
constexpr float kDeg = 3.14159265f / 180;

// An ellipse with equal sides. It is decoration only, so it is kept from catching taps meant for
// the buttons.
Image* Circle(Transform* parent, const char* name, float size, Color color, Vector2 at = {}) {
    Image* img = UiImage(parent, name, kMid, kMid, color, at, {size, size});
    img->shape = Image::Shape::Ellipse;
    img->raycastTarget = false;
    return img;
}

Text* Outlined(Text* t, Color outline = {0, 0, 0, 0.45f}) {
    t->outline = true;
    t->outlineColor = outline;
    return t;
}

// Positive degrees turn counter-clockwise, which is why clockwise places on the wheel are passed
// as negative angles below.
void Turn(Transform* t, float degrees) {
    t->SetLocalEulerAngles({0, 0, degrees});
}

// Thin beams behind the wheel, as a sunburst.
void Rays(Transform* parent) {
    // Each beam runs through the centre and shows on both sides, so 12 beams, 15 degrees apart
    // over a half circle, give 24 evenly spaced rays.
    for (int i = 0; i < 12; ++i) {
        Image* ray = UiImage(parent, "Ray", kMid, kMid, {1, 1, 1, 0.055f}, {}, {120, 2000});
        ray->raycastTarget = false;
        Turn(ray->transform, 15.0f * static_cast<float>(i));
    }
}

// Lays segment k at 45k degrees clockwise from the top. Turning the wheel to angle 45k then brings
// it under the pointer, which is what SpinPrizes::SegmentAt relies on; change the direction or the
// start here and the wheel would show one prize and pay another.
void Disc(Transform* wheel) {
    // Half of the 880 that BuildSpinPanel gives the wheel. The segments stretch with the wheel,
    // but the dividers and the shine take their size from this, so change both together.
    const float r = 440;
    for (int k = 0; k < SpinPrizes::kSegments; ++k) {
        const SpinPrizes::Prize& prize = SpinPrizes::At(k);
        // A pie of an eighth from the top, clockwise, turned so its middle sits 45k clockwise.
        Image* seg = UiImage(wheel, fmt::format("Segment{}", k).c_str(), {0, 0}, {1, 1}, prize.color);
        seg->shape = Image::Shape::Ellipse;
        seg->type = Image::Type::Filled;
        seg->fillMethod = Image::FillMethod::Radial360;
        seg->fillOrigin = Image::Origin360Top;
        seg->fillClockwise = true;
        seg->SetFillAmount(1.0f / SpinPrizes::kSegments);
        seg->raycastTarget = false;
        // Segment 2 is turned by 22.5 - 90 = -67.5 degrees, so it covers 67.5 to 112.5 clockwise,
        // with its middle at 90, on the right.
        Turn(seg->transform, SpinPrizes::kPieceHalfAngle - SpinPrizes::kPieceAngle * static_cast<float>(k));
    }
    Circle(wheel, "Shine", 2 * r * 0.62f, {1, 1, 1, 0.08f});
    // Made in a loop of their own after the segments, so that no later segment comes on top of a
    // divider.
    for (int k = 0; k < SpinPrizes::kSegments; ++k) {
        RectTransform* line = UiNode(wheel, fmt::format("Divider{}", k).c_str(), kMid, kMid, {}, {10, r});
        // With the pivot at its foot, the line turns about the wheel's centre and reaches out to
        // the edge.
        line->SetPivot({0.5f, 0});
        line->gameObject->AddComponent<Image>()->color = {1, 1, 1, 0.9f};
        line->gameObject->GetComponent<Image>()->raycastTarget = false;
        // Half a piece past the middle of segment k is its border with the next: 22.5 degrees
        // clockwise for k = 0, 67.5 for k = 1.
        Turn(line->transform,
             -(SpinPrizes::kPieceAngle * static_cast<float>(k) + SpinPrizes::kPieceHalfAngle));
    }
    for (int k = 0; k < SpinPrizes::kSegments; ++k) {
        const SpinPrizes::Prize& prize = SpinPrizes::At(k);
        // Clockwise from the top, so sine gives x and cosine y: for k = 2 the angle is 90 degrees
        // and the prize sits at (300, 0).
        const float a = SpinPrizes::kPieceAngle * static_cast<float>(k) * kDeg;
        RectTransform* p = UiNode(wheel, fmt::format("Prize{}", k).c_str(), kMid, kMid,
                                  {300 * std::sin(a), 300 * std::cos(a)}, {220, 240});
        // Turned along with its segment, so the picture stands upright when that segment stops at
        // the top.
        Turn(p->transform, -SpinPrizes::kPieceAngle * static_cast<float>(k));
        const bool money = prize.money > 0;
        Outlined(UiText(p->transform, "Icon", prize.icon, {0, 0.38f}, {1, 1}, money ? 110 : 124,
                        money ? Color{1, 0.9f, 0.35f, 1} : Color::white()),
                 {0.1f, 0.05f, 0.1f, 0.6f});
        Text* label =
            Outlined(UiText(p->transform, "Label", money ? fmt::format("+{}", prize.money) : prize.label,
                            {0, 0.06f}, {1, 0.4f}, money ? 54 : 34, Color::white()),
                     {0.1f, 0.05f, 0.1f, 0.7f});
        // Item names vary in length and are fitted between sizes 22 and 36; the short money
        // amounts keep their fixed 54.
        label->bestFit = !money;
        label->resizeTextMinSize = 22;
        label->resizeTextMaxSize = 36;
    }
}

// Builds the popup hidden and hands it to the panel as popupSpin. The pictures come from the same
// SpinPrizes table as the wheel, so the two agree.
void Popup(Transform* panel, SpinPanel* spin) {
    RectTransform* root = UiNode(panel, "PopupSpin", {0, 0}, {1, 1});
    UiImage(root->transform, "Dim", {0, 0}, {1, 1}, {0.03f, 0.02f, 0.08f, 0.72f});
    Image* window = UiImage(root->transform, "Window", {0.1f, 0.3f}, {0.9f, 0.7f}, kWindow);
    window->shape = Image::Shape::RoundedRect;
    Image* header = UiImage(window->transform, "Header", {0, 0.82f}, {1, 1}, kOrange);
    header->shape = Image::Shape::RoundedRect;
    auto* popup = root->gameObject->AddComponent<PopupSpin>();
    popup->title = Outlined(UiText(window->transform, "Title", std::string(Icons::kGift) + " 恭喜 You won!",
                                   {0, 0.82f}, {1, 1}, 60));
    RectTransform* burst = UiNode(window->transform, "Burst", {0.5f, 0.55f}, {0.5f, 0.55f}, {}, {0, 0});
    // As with the rays behind the wheel, 8 beams over a half circle make 16 arms.
    for (int i = 0; i < 8; ++i) {
        Image* ray = UiImage(burst->transform, "Ray", kMid, kMid, {1, 0.85f, 0.3f, 0.12f}, {}, {90, 560});
        ray->raycastTarget = false;
        Turn(ray->transform, 22.5f * static_cast<float>(i));
    }
    // The shared parent that ShowPicture switches on and off through images[0]; every picture must
    // stay directly under it.
    RectTransform* images = UiNode(window->transform, "Images", {0, 0.3f}, {1, 0.8f});
    for (int k = 0; k < SpinPrizes::kSegments; ++k) {
        const SpinPrizes::Prize& prize = SpinPrizes::At(k);
        RectTransform* pic = UiNode(images->transform, fmt::format("Prize{}", k).c_str(), {0, 0}, {1, 1});
        const bool money = prize.money > 0;
        Outlined(
            UiText(pic->transform, "Icon", prize.icon, {0, 0.3f}, {1, 1}, 250, money ? kGold : prize.color),
            {1, 1, 1, 0.85f});
        Outlined(UiText(pic->transform, "Label",
                        money ? fmt::format("{} +{}", Icons::kMoney, prize.money) : prize.label, {0, 0},
                        {1, 0.3f}, 60, money ? kGold : Color::white()));
        // Each picture starts hidden, and ShowPicture wakes the one that was won.
        pic->gameObject->SetActive(false);
        // The place in this list is the segment number that ShowPicture compares with, so keep the
        // order of k.
        popup->images.push_back(pic->gameObject);
    }
    // On the popup itself (a short path), over the foot of the window.
    Button* get = UiButton(root->transform, "BtnGetIt", std::string(Icons::kCheck) + " 领取 Collect",
                           {0.26f, 0.33f}, {0.74f, 0.4f}, kGreen);
    // The listener holds a handle rather than the pointer, so a tap after the popup is gone does
    // nothing.
    Handle<PopupSpin> h(popup);
    get->onClick.AddListener([h] {
        if (PopupSpin* p = h.get()) p->OnGetIt();
    });
    popup->getIt = get->gameObject;
    root->gameObject->SetActive(false);
    spin->popupSpin = popup;
}

}  // namespace

// Builds the parts and wires them into SpinPanel, which does not search for its wheel, buttons,
// labels or popup: a field left unset here stays null. The returned object is the panel's root.
GameObject* BuildSpinPanel(Transform* canvas, const SideScreenDef& screen) {
    RectTransform* panel = UiPanel(canvas, screen.panel, {0.16f, 0.09f, 0.3f, 0.98f}, false);
    panel->gameObject->AddComponent<CanvasPropertyOverrider>()->isSafeCanvas = true;
    Transform* p = panel->transform;
    auto* spin = panel->gameObject->AddComponent<SpinPanel>();

    // A point without size; the round parts are all placed from its centre.
    RectTransform* stage = UiNode(p, "Stage", {0.5f, 0.56f}, {0.5f, 0.56f}, {}, {0, 0});
    Rays(stage->transform);
    Circle(stage->transform, "Rim", 980, {1, 0.78f, 0.25f, 1});
    Circle(stage->transform, "RimInner", 920, {0.45f, 0.12f, 0.3f, 1});
    auto* bulbs = stage->gameObject->AddComponent<WheelBulbs>();
    for (int i = 0; i < 16; ++i) {
        // The bulbs sit at radius 475, midway between the inner rim's edge at 460 and the outer
        // one's at 490. Sixteen is an even number, so lit and dim bulbs still alternate where the
        // ring closes.
        const float a = 22.5f * static_cast<float>(i) * kDeg;
        bulbs->bulbs.push_back(
            Circle(stage->transform, "Bulb", 34, Color::white(), {475 * std::sin(a), 475 * std::cos(a)}));
    }
    RectTransform* wheel = UiNode(stage->transform, "Wheel", kMid, kMid, {}, {880, 880});
    Disc(wheel->transform);
    // Only this node turns. The rim, bulbs, hub and pointer are its siblings on the stage and so
    // stay still.
    spin->m_Spin = wheel->transform;
    Circle(stage->transform, "Hub", 210, {1, 0.8f, 0.3f, 1});
    Circle(stage->transform, "HubInner", 160, {0.98f, 0.96f, 0.9f, 1});
    Outlined(UiText(stage->transform, "HubStar", Icons::kStar, kMid, kMid, 110, {1, 0.72f, 0.15f, 1}, {},
                    {160, 160}),
             {0.5f, 0.3f, 0, 0.5f});
    // The pointer: a red wedge over the top of the wheel, pointing in (a play triangle turned down).
    Text* pointer = Outlined(UiText(stage->transform, "Pointer", Icons::kPlay, kMid, kMid, 200,
                                    {0.92f, 0.16f, 0.22f, 1}, {0, 455}, {200, 200}),
                             {1, 1, 1, 1});
    Turn(pointer->transform, -90);

    Image* bar = UiImage(p, "TopBar", {0.03f, 0.91f}, {0.97f, 0.975f}, kBar);
    bar->shape = Image::Shape::RoundedRect;
    Outlined(UiText(bar->transform, "Title", std::string(Icons::kSpin) + " " + screen.title, {0.03f, 0},
                    {0.5f, 1}, 46));
    BankedMoneyLine(bar->transform, {0.52f, 0.12f}, {0.98f, 0.88f}, 46);

    // Takes the same place as the ad button below; SpinPanel::Refresh shows one of the two, never
    // both.
    Button* free = UiButton(p, "BtnFreeSpin", std::string(Icons::kPlay) + " 免费转 Free spin", {0.16f, 0.15f},
                            {0.84f, 0.23f}, kGreen);
    Image* count = UiImage(free->transform, "Count", {0.82f, 0.62f}, {0.98f, 1.12f}, kRed);
    count->shape = Image::Shape::Ellipse;
    count->raycastTarget = false;
    spin->m_FreeSpinTxt = UiText(count->transform, "Text", "x1", {0, 0}, {1, 1}, 40);
    spin->m_BtnFreeSpin = free->gameObject;

    Button* ads = UiButton(p, "BtnAdsSpin", std::string(Icons::kAdVideo) + " 再转一次 Spin again",
                           {0.16f, 0.15f}, {0.84f, 0.23f}, kPurple);
    // A child of the ad button, hanging below it through negative anchors, so the countdown
    // appears and goes with the button.
    Image* timer = UiImage(ads->transform, "Timer", {0.12f, -0.62f}, {0.88f, -0.08f}, kBar);
    timer->shape = Image::Shape::RoundedRect;
    timer->raycastTarget = false;
    UiText(timer->transform, "Label", std::string(Icons::kTimer) + " 免费 Free in", {0.02f, 0}, {0.55f, 1},
           36);
    spin->m_TimeFreeSpinTxt = UiText(timer->transform, "Time", "00:00:00", {0.55f, 0}, {0.98f, 1}, 40, kGold);
    spin->m_BtnAdsSpin = ads->gameObject;
    // Hidden until Refresh finds no free spins left. SpinPanel::Update also takes this button's
    // state as its sign to run the countdown.
    ads->gameObject->SetActive(false);

    Handle<SpinPanel> h(spin);
    free->onClick.AddListener([h] {
        if (SpinPanel* s = h.get()) s->Spin();
    });
    ads->onClick.AddListener([h] {
        if (SpinPanel* s = h.get()) s->OnAdsSpin();
    });

    auto* side = panel->gameObject->AddComponent<SideScreen>();
    // Keeps the address, so the definition must outlive the panel; SpinScreen passes a static one.
    side->screen = &screen;
    Handle<SideScreen> hs(side);
    Button* back = UiButton(p, "BtnBack", std::string(Icons::kBack) + " 返回 Back", {0.03f, 0.845f},
                            {0.3f, 0.898f}, kGrey);
    back->onClick.AddListener([hs] {
        if (SideScreen* s = hs.get()) s->Close();
    });
    spin->m_BtnCloseSpin = back->gameObject;

    // Built last so that it comes over the wheel and the buttons.
    Popup(p, spin);
    return panel->gameObject;
}

}  // namespace Screens
