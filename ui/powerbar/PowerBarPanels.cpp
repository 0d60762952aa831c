/*
 * Lays out two panels in code, with anchors as fractions of the parent, attaches the components
 * that run them and connects the button clicks. The click listeners hold a Handle and look the
 * component up at the moment of the click, so a click that comes after the component is gone does
 * nothing. Each builder ends by storing its panel's root object in the menu controller, which must
 * not be null.
 */
#include "ui/powerbar/PowerBarPanels.h"

#include <fmt/format.h>

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "ui/menu/UIController.h"
#include "ui/powerbar/BtnChooseOpt.h"
#include "ui/powerbar/PowerBar.h"

namespace Screens {

using namespace Content;

void BuildPowerBar(Transform* c, UIController* ui) {
    RectTransform* powerRt = UiPanel(c, "PowerBar", {0, 0, 0, 0.2f}, false);
    Transform* pb = powerRt->transform;
    Image* dial = UiImage(pb, "Dial", {0.15f, 0.55f}, {0.85f, 0.7f}, {0.2f, 0.2f, 0.3f, 0.9f});
    dial->shape = Image::Shape::RoundedRect;
    // Five strips, each a fifth of the dial wide, in the order 1-3-2-3-1. They are pictures only:
    // PowerBar::Classify picks the option from an angle, so moving a strip here does not move the
    // boundary of its option.
    UiImage(dial->transform, "Zone1L", {0.0f, 0.1f}, {0.2f, 0.9f}, {0.9f, 0.4f, 0.5f, 1});
    UiImage(dial->transform, "Zone3L", {0.2f, 0.1f}, {0.4f, 0.9f}, {0.95f, 0.75f, 0.25f, 1});
    UiImage(dial->transform, "Zone2", {0.4f, 0.1f}, {0.6f, 0.9f}, {0.4f, 0.85f, 0.5f, 1});
    UiImage(dial->transform, "Zone3R", {0.6f, 0.1f}, {0.8f, 0.9f}, {0.95f, 0.75f, 0.25f, 1});
    UiImage(dial->transform, "Zone1R", {0.8f, 0.1f}, {1.0f, 0.9f}, {0.9f, 0.4f, 0.5f, 1});
    // PowerBar turns this node, not the image. The arrow's centre sits 170 above it and the arrow
    // is 340 tall, so its lower end lies on the node and the arrow swings about that end.
    RectTransform* pivot = UiNode(pb, "ArrowPivot", {0.5f, 0.52f}, {0.5f, 0.52f}, {}, {10, 10});
    Image* arrow =
        UiImage(pivot->transform, "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f}, Color::white(), {0, 170}, {16, 340});
    arrow->raycastTarget = false;
    auto* power = powerRt->gameObject->AddComponent<PowerBar>();
    power->m_Arrow = pivot->gameObject;
    Button* stop = UiButton(pb, "BtnStop", "停! STOP", {0.3f, 0.35f}, {0.7f, 0.43f}, {0.9f, 0.3f, 0.3f, 1});
    Handle<PowerBar> powerHandle(power);
    stop->onClick.AddListener([powerHandle] {
        if (PowerBar* b = powerHandle.get()) b->StopRotate();
    });
    Button* slow =
        UiButton(pb, "BtnSubSpeed", "慢一半 -50%", {0.3f, 0.25f}, {0.7f, 0.31f}, {0.3f, 0.5f, 0.9f, 1});
    slow->onClick.AddListener([powerHandle] {
        if (PowerBar* b = powerHandle.get()) b->OnClickSubSpeed();
    });
    power->m_SubSpeed = slow;
    ui->powerBar = powerRt->gameObject;
}

void BuildFinishChooser(Transform* c, UIController* ui) {
    // Ten buttons; the first ones are free from the start.
    RectTransform* chooser = UiPanel(c, "ChooseOpt2", {0, 0, 0, 0.25f}, false);
    // From the third button on, the level is twice the index: button 3 has index 2 and level 4,
    // button 10 has index 9 and level 18.
    const int unlock[10] = {1, 1, 4, 6, 8, 10, 12, 14, 16, 18};
    for (int i = 0; i < 10; ++i) {
        // Two rows of five: i = 7 gives column 2, so x0 = 0.06 + 2 * 0.18 = 0.42, in the lower row
        // at 0.17.
        float x0 = 0.06f + (i % 5) * 0.18f, y0 = i < 5 ? 0.3f : 0.17f;
        Image* img =
            UiImage(chooser->transform, "Opt", {x0, y0}, {x0 + 0.16f, y0 + 0.11f}, {0.95f, 0.95f, 1, 1});
        img->shape = Image::Shape::RoundedRect;
        img->gameObject->name = fmt::format("BtnOpt{}", i + 1);
        Transform* b = img->transform;
        RectTransform* picture = UiNode(b, "Picture", {0.1f, 0.25f}, {0.9f, 0.95f});
        // Man and Woman fill the same rectangle, here and in AdMark. Raycasts are off so that
        // these pictures do not catch presses meant for the button's own image.
        UiImage(picture->transform, "Man", {0, 0}, {1, 1}, {0.4f, 0.6f, 0.95f, 1})->raycastTarget = false;
        UiImage(picture->transform, "Woman", {0, 0}, {1, 1}, {0.95f, 0.5f, 0.7f, 1})->raycastTarget = false;
        RectTransform* ad = UiNode(b, "AdMark", {0.65f, 0.7f}, {1, 1});
        UiImage(ad->transform, "Man", {0, 0}, {1, 1}, {1, 0.8f, 0.2f, 1})->raycastTarget = false;
        UiImage(ad->transform, "Woman", {0, 0}, {1, 1}, {1, 0.8f, 0.2f, 1})->raycastTarget = false;
        UiText(b, "Label", fmt::format("{}", i + 1), {0, 0}, {1, 0.25f}, 36, Color::black());
        auto* opt = img->gameObject->AddComponent<BtnChooseOpt>();
        opt->m_NumChosen = i + 1;
        opt->m_LevelUnlock = unlock[i];
        Handle<BtnChooseOpt> optHandle(opt);
        img->gameObject->AddComponent<Button>()->onClick.AddListener([optHandle] {
            if (BtnChooseOpt* o = optHandle.get()) o->OnClick();
        });
    }
    ui->chooseOt2 = chooser->gameObject;
}

}  // namespace Screens
