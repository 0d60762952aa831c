/*
 * Builds the fight's interface under a canvas and wires it to the two components that drive it.
 * Both sit on one full-screen holder: FTBattleUI gets the battle panel and the two bar fills,
 * FTEndUI gets the win and lose screens. The end screens are siblings of the battle panel, so
 * hiding that panel leaves them usable. They are built complete, wired, and then switched off.
 */
#include "content/FightPanel.h"

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/fight/FTBattle.h"
#include "game/fight/FTCharacter.h"
#include "game/fight/FTEndUI.h"
#include "game/scenery/SafeAreaAdjust.h"

namespace Content {

namespace {

// A framed bar that empties towards its fighter's side of the screen.
Image* HealthBar(Transform* panel, const char* name, const char* label, bool left) {
    // The two boxes mirror each other: both are 0.42 of the width and stay 0.04 from their own
    // screen edge, leaving the middle for the VS sign.
    float x0 = left ? 0.04f : 0.54f, x1 = left ? 0.46f : 0.96f;
    RectTransform* box = UiNode(panel, name, {x0, 0.8f}, {x1, 0.835f});
    Image* frame = UiImage(box->transform, "Frame", {0, 0}, {1, 1}, {0.05f, 0.05f, 0.08f, 0.85f});
    frame->shape = Image::Shape::RoundedRect;
    // The decoration must not catch touches, since the player fights by tapping the screen.
    frame->raycastTarget = false;
    Image* fill =
        UiImage(box->transform, "Fill", {0.015f, 0.12f}, {0.985f, 0.88f}, FT::FTCharacter::BarColor(1));
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // The origin is the end that stays put while the fill shrinks. The returned fill is the part
    // whose amount and colour change, so the box and frame need no handle.
    fill->fillOrigin = left ? Image::Left : Image::Right;
    fill->raycastTarget = false;
    // Anchors from 1 to 1.9 put the name above the box, outside the bar.
    Text* name_ = UiText(box->transform, "Name", label, {0, 1}, {1, 1.9f}, 44);
    name_->alignment = left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;
    return fill;
}

}  // namespace

void BuildFightPanel(Transform* canvas) {
    RectTransform* holder = UiNode(canvas, "Fight", {0, 0}, {1, 1});
    auto* display = holder->gameObject->AddComponent<FT::FTBattleUI>();
    RectTransform* panel = UiPanel(holder->transform, "PanelFight", Color::clear(), false);
    // The bars stay clear of a screen cut-out at the top.
    panel->gameObject->AddComponent<SafeAreaAdjust>();
    Transform* p = panel->transform;
    // The panel is what gets shown and hidden, while the component stays on the holder, which
    // remains active.
    display->battlePanel = panel->gameObject;
    display->playerBar = HealthBar(p, "PlayerBar", "YOU", true);
    display->enemyBar = HealthBar(p, "EnemyBar", "BOSS", false);
    UiText(p, "Versus", "VS", {0.44f, 0.795f}, {0.56f, 0.84f}, 60, {1, 0.85f, 0.2f, 1});
    Image* strip = UiImage(p, "HintStrip", {0.12f, 0.115f}, {0.88f, 0.175f}, {0, 0, 0, 0.45f});
    strip->shape = Image::Shape::RoundedRect;
    strip->raycastTarget = false;
    UiText(strip->transform, "Hint", "点击出拳! TAP TO PUNCH", {0, 0}, {1, 1}, 52, {1, 1, 1, 0.95f});

    // The end panel, for whoever calls FTEndUI::ShowUI.
    auto* end = holder->gameObject->AddComponent<FT::FTEndUI>();
    Image* win = UiImage(holder->transform, "FightWin", {0, 0}, {1, 1}, {0, 0, 0, 0});
    UiText(win->transform, "Text", "VICTORY", {0.1f, 0.55f}, {0.9f, 0.65f}, 110, {1, 0.85f, 0.2f, 1});
    end->winButton =
        UiButton(win->transform, "BtnNext", "NEXT", {0.3f, 0.3f}, {0.7f, 0.37f}, {0.3f, 0.75f, 0.35f, 1});
    end->winImage = win;
    end->winPanel = win->gameObject;
    win->gameObject->SetActive(false);
    Image* lose = UiImage(holder->transform, "FightLose", {0, 0}, {1, 1}, {0, 0, 0, 0.5f});
    UiText(lose->transform, "Text", "K.O.", {0.1f, 0.55f}, {0.9f, 0.65f}, 130, {1, 0.3f, 0.25f, 1});
    end->loseImage = lose;
    // The group lets the whole lose screen, text included, fade as one.
    end->loseGroup = lose->gameObject->AddComponent<CanvasGroup>();
    end->losePanel = lose->gameObject;
    lose->gameObject->SetActive(false);
}

}  // namespace Content
