#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Presentation.h"
#include "engine/core/Transform.h"
#include "engine/gui/Image.h"
#include "tests/engine/gui/GuiTestSupport.h"

namespace {

using LayoutTest = GuiTest;

TEST_F(LayoutTest, CanvasScaleFollowsTheScreen) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    std::vector<Case> cases = {
        {540, 960, 0.5f, 0.5f},
        {1080, 1920, 0.0f, 1.0f},
        {1080, 2340, 0.0f, 1.0f},                       // match width: a taller phone keeps the width scale
        {1080, 2340, 1.0f, 2340.0f / 1920},             // match height
        {1080, 2340, 0.5f, std::sqrt(2340.0f / 1920)},  // logarithmic blend
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The canvas covers the screen whatever its scale.
        ExpectRect(canvas->GetComponent<RectTransform>()->GetWorldRect(),
                   {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
    }
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 2;
    EXPECT_EQ(canvas->scaleFactor(), 2);
}

TEST_F(LayoutTest, WorldRectsForAnchorsPivotsAndStretch) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect want;  // pixels on 540x960, half a pixel per canvas unit
    };
    std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {200, 100}, {270, 355, 100, 50}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 40}, {100, 100}, {10, 20, 50, 50}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {100, 100}, {480, 890, 50, 50}},
        {"pivot at the top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 100}, {220, 910, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"bottom strip", {0, 0}, {1, 0.1f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 96}},
        {"top band, pivot low", {0, 0.9f}, {1, 1}, {0.5f, 0}, {0, 10}, {0, 0}, {0, 869, 540, 96}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = RectTransform::CreateObject(c.what, canvas->transform);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.size);
        rt->SetAnchoredPosition(c.pos);
        ExpectRect(rt->GetWorldRect(), c.want);
        EXPECT_NEAR(rt->transform->position().x, c.want.x + c.pivot.x * c.want.width, 1e-3f) << c.what;
        EXPECT_NEAR(rt->transform->position().y, c.want.y + c.pivot.y * c.want.height, 1e-3f) << c.what;
    }
}

TEST_F(LayoutTest, NestedElementsResolveAgainstTheirParent) {
    // A 400x600 panel with its pivot at its lower-left corner, placed at the canvas centre.
    RectTransform* panel = MakeElement("Panel", canvas->transform, {0, 0}, {400, 600});
    panel->SetPivot({0, 0});
    ExpectRect(panel->GetWorldRect(), {270, 480, 200, 300});
    // A child in the panel's upper-right corner, inset by 20 units.
    RectTransform* child = MakeElement("Badge", panel->transform, {-20, -20}, {50, 50});
    child->SetAnchors({1, 1}, {1, 1});
    child->SetPivot({1, 1});
    ExpectRect(child->GetWorldRect(), {270 + 200 - 10 - 25, 480 + 300 - 10 - 25, 25, 25});
    // A stretched child with offsets.
    RectTransform* fill = RectTransform::CreateObject("Fill", panel->transform);
    fill->SetAnchorsStretch();
    fill->SetOffsetMin({10, 20});
    fill->SetOffsetMax({-30, -40});
    EXPECT_EQ(fill->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(fill->offsetMax(), (Vector2{-30, -40}));
    ExpectRect(fill->GetWorldRect(), {275, 490, 180, 270});
    // Growing the panel moves and grows what hangs on it.
    panel->SetSizeDelta({600, 600});
    ExpectRect(child->GetWorldRect(), {270 + 300 - 35, 480 + 300 - 35, 25, 25});
    ExpectRect(fill->GetWorldRect(), {275, 490, 280, 270});
    fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_NEAR(fill->rect().height, 100, 1e-3f);
}

TEST_F(LayoutTest, ScreenResizeRedoesTheLayout) {
    RectTransform* corner = MakeElement("Corner", canvas->transform, {-20, -40}, {100, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    RectTransform* banner = RectTransform::CreateObject("Banner", canvas->transform);
    banner->SetAnchors({0, 0}, {1, 0.1f});
    banner->SetSizeDelta({0, 0});
    ExpectRect(corner->GetWorldRect(), {480, 890, 50, 50});

    Screen::SetResolution(1080, 1920);
    // The Transforms are moved at once, before any query of the layout.
    EXPECT_NEAR(corner->transform->position().x, 1060, 1e-3f);
    EXPECT_NEAR(corner->transform->position().y, 1880, 1e-3f);
    ExpectRect(corner->GetWorldRect(), {960, 1780, 100, 100});
    ExpectRect(banner->GetWorldRect(), {0, 0, 1080, 192});

    // A landscape window: the canvas units change, the anchoring holds.
    Screen::SetResolution(1920, 1080);
    float s = canvas->scaleFactor();
    ExpectRect(corner->GetWorldRect(), {1920 - (20 + 100) * s, 1080 - (40 + 100) * s, 100 * s, 100 * s});
    ExpectRect(banner->GetWorldRect(), {0, 0, 1920, 108});
}

TEST_F(LayoutTest, SafeAreaStripBelowTheSafeArea) {
    Screen::SetResolution(1080, 2340);
    Screen::SetSafeArea({0, 102, 1080, 2148});
    RectTransform* strip = RectTransform::CreateObject("BgBanner", canvas->transform);
    strip->SetAnchors({0, 0}, {1, Screen::safeArea().yMin() / Screen::height()});
    strip->SetSizeDelta({0, 0});
    ExpectRect(strip->GetWorldRect(), {0, 0, 1080, 102}, 1e-2f);
}

TEST_F(LayoutTest, TransformChangesAreTakenIntoTheLayout) {
    RectTransform* hint = MakeElement("Hint", canvas->transform, {0, 0}, {100, 100});
    // Code (or a tween) that moves the Transform moves the element.
    hint->transform->SetLocalPosition({0, -422, 0});
    EXPECT_EQ(hint->anchoredPosition(), (Vector2{0, -422}));
    ExpectRect(hint->GetWorldRect(), {245, 480 - 211 - 25, 50, 50});
    // World moves are screen pixels under an overlay canvas.
    hint->transform->SetPosition({100, 100, 0});
    ExpectRect(hint->GetWorldRect(), {75, 75, 50, 50});
    EXPECT_EQ(hint->anchoredPosition(), (Vector2{-340, -760}));

    // Scale: a panel scaled to zero has an empty rectangle; half scale halves it around the pivot.
    RectTransform* panel = MakeElement("Panel", canvas->transform, {0, 0}, {400, 400});
    RectTransform* child = MakeElement("Child", panel->transform, {100, 0}, {100, 100});
    panel->transform->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel->GetWorldRect(), {220, 430, 100, 100});
    ExpectRect(child->GetWorldRect(), {270 + 25 - 12.5f, 480 - 12.5f, 25, 25});
    panel->transform->SetLocalScale({0, 0, 1});
    EXPECT_EQ(child->GetWorldRect().width, 0);
    EXPECT_FALSE(child->GetWorldRect().Contains(child->GetWorldRect().center()));
}

// Frames lay the interface out only where a window draws them; headless, whatever reads it catches up.
TEST_F(LayoutTest, HeadlessLayoutWaitsForItsReaderAndMatchesADrawnFrame) {
    RectTransform* panel = MakeElement("Panel", canvas->transform, {0, 0}, {400, 400});
    RectTransform* corner = MakeElement("Corner", panel->transform, {0, 0}, {50, 50});
    corner->SetAnchors({1, 1}, {1, 1});
    const Vector3 before = corner->transform->localPosition();
    EXPECT_EQ(before.x, 200);
    panel->SetSizeDelta({600, 400});  // moves the corner's anchor, not its Transform
    Step(2);
    EXPECT_EQ(corner->transform->localPosition(), before);
    Presentation::CatchUp();
    const Vector3 caughtUp = corner->transform->localPosition();
    EXPECT_EQ(caughtUp.x, 300);

    Application::SetHeadless(false);
    panel->SetSizeDelta({400, 400});
    Step(1);
    EXPECT_EQ(corner->transform->localPosition(), before);
    panel->SetSizeDelta({600, 400});
    Step(1);
    Application::SetHeadless(true);
    EXPECT_EQ(corner->transform->localPosition(), caughtUp);
}

// A setter only marks the element; whoever reads its Transform (or one below it) gets the
// laid-out value at once, as if the setter had placed it.
TEST_F(LayoutTest, TransformReadsAfterASetterSeeTheLayout) {
    RectTransform* panel = MakeElement("Panel", canvas->transform, {0, 0}, {400, 400});
    RectTransform* child = MakeElement("Child", panel->transform, {50, 0}, {100, 100});
    Canvas::ForceUpdateCanvases();  // places the canvas over the screen
    EXPECT_EQ(child->transform->position().x, 270 + 25);

    panel->SetAnchoredPosition({100, 0});
    EXPECT_TRUE(panel->transform->layoutPending());
    EXPECT_EQ(child->transform->position().x, 270 + 50 + 25);  // through the waiting parent
    EXPECT_FALSE(panel->transform->layoutPending());

    panel->SetPivot({0, 0});  // the child's frame now starts at the panel's lower-left corner
    child->SetAnchors({1, 1}, {1, 1});
    EXPECT_EQ(child->transform->localPosition(), (Vector3{450, 400, 0}));
    EXPECT_EQ(panel->transform->TransformPoint({0, 0, 0}).x, 320);

    // A bottom strip: its anchor point follows its own pivot.
    child->SetAnchors({0, 0}, {1, 0});
    child->SetAnchoredPosition({0, 0});
    // A write to a waiting Transform comes after the layout and stays; it is taken in as a move.
    child->transform->SetLocalPosition({300, 300, 0});
    EXPECT_EQ(child->transform->localPosition(), (Vector3{300, 300, 0}));
    EXPECT_EQ(child->anchoredPosition(), (Vector2{100, 300}));
    // A move from outside is taken in against the layout it was made in, before a setter.
    child->transform->SetLocalPosition({250, 10, 0});
    child->SetPivot({0, 0});
    EXPECT_EQ(child->transform->localPosition(), (Vector3{50, 10, 0}));
    EXPECT_EQ(child->anchoredPosition(), (Vector2{50, 10}));
    ExpectRect(child->GetWorldRect(), {345, 485, 250, 50});
}

// A drawn frame lays out only what changed, and that gives what a whole layout would.
TEST_F(LayoutTest, DrawnFramesFollowEveryKindOfChange) {
    Application::SetHeadless(false);
    RectTransform* top = MakeElement("Top", canvas->transform, {0, 0}, {50, 50});
    top->SetAnchors({0.5f, 1}, {0.5f, 1});
    RectTransform* panel = MakeElement("Panel", canvas->transform, {0, 0}, {400, 400});
    RectTransform* corner = MakeElement("Corner", panel->transform, {0, 0}, {50, 50});
    corner->SetAnchors({1, 1}, {1, 1});
    RectTransform* hidden = MakeElement("Hidden", panel->transform, {0, 0}, {50, 50});
    hidden->SetAnchors({1, 0}, {1, 0});
    RectTransform* moved = MakeElement("Moved", panel->transform, {0, 0}, {50, 50});
    moved->SetAnchors({0, 1}, {0, 1});
    Step(1);
    EXPECT_EQ(corner->transform->localPosition(), (Vector3{200, 200, 0}));
    EXPECT_EQ(top->transform->localPosition().y, 960);

    // A move from outside is taken in by the frame it was made in: a later resize keeps it.
    moved->transform->SetLocalPosition({-200, 150, 0});
    hidden->gameObject->SetActive(false);
    Step(1);
    panel->SetSizeDelta({600, 400});
    Step(1);
    EXPECT_EQ(corner->transform->localPosition(), (Vector3{300, 200, 0}));
    EXPECT_EQ(moved->transform->localPosition(), (Vector3{-300, 150, 0}));
    // What was hidden while its frame changed is laid out in the frame it is shown in.
    EXPECT_EQ(hidden->transform->localPosition(), (Vector3{200, -200, 0}));
    hidden->gameObject->SetActive(true);
    Step(1);
    EXPECT_EQ(hidden->transform->localPosition(), (Vector3{300, -200, 0}));

    // A new canvas scale (its fields set directly) lays out the whole tree.
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 1;
    Step(1);
    EXPECT_EQ(top->transform->localPosition().y, 480);
    ExpectRect(corner->GetWorldRect(), {545, 655, 50, 50});
    Application::SetHeadless(true);
}

TEST_F(LayoutTest, ImageFillIsClamped) {
    auto* image = MakeElement("Bar", canvas->transform, {0, 0}, {400, 40})->gameObject->AddComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    for (auto [in, out] : std::vector<std::pair<float, float>>{
             {0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}}) {
        image->SetFillAmount(in);
        EXPECT_EQ(image->fillAmount(), out) << in;
    }
    image->type = Image::Type::Filled;
    image->SetFillAmount(0.25f);
    ExpectRect(image->FilledWorldRect(), {170, 470, 50, 20});
    image->fillOrigin = Image::Right;
    ExpectRect(image->FilledWorldRect(), {320, 470, 50, 20});
    image->fillMethod = Image::FillMethod::Vertical;
    image->fillOrigin = Image::Top;
    ExpectRect(image->FilledWorldRect(), {170, 485, 200, 5});
    image->fillMethod = Image::FillMethod::Radial360;
    ExpectRect(image->FilledWorldRect(), {170, 470, 200, 20});
}

TEST_F(LayoutTest, DrawOrderFollowsCanvasOrderThenHierarchy) {
    auto name = [](const std::vector<Graphic*>& gs) {
        std::vector<std::string> out;
        for (Graphic* g : gs) out.push_back(g->gameObject->name);
        return out;
    };
    MakeButton("A", canvas->transform);
    Button* b = MakeButton("B", canvas->transform);
    MakeButton("B1", b->transform);
    Canvas* popup = MakeCanvas("Popup", 5);
    MakeButton("P", popup->transform);
    Canvas* behind = MakeCanvas("Behind", -1);
    MakeButton("Z", behind->transform);
    // A nested canvas that sorts by itself goes to its own place; one that does not stays inline.
    RectTransform* top = RectTransform::CreateObject("TopLayer", canvas->transform);
    Canvas* topCanvas = top->gameObject->AddComponent<Canvas>();
    topCanvas->overrideSorting = true;
    topCanvas->sortingOrder = 10;
    MakeButton("T", top->transform);
    RectTransform* inlineLayer = RectTransform::CreateObject("Inline", canvas->transform);
    inlineLayer->gameObject->AddComponent<Canvas>();
    MakeButton("I", inlineLayer->transform);

    EXPECT_EQ(name(Canvas::CollectGraphics()),
              (std::vector<std::string>{"Z", "A", "B", "B1", "I", "P", "T"}));
    b->gameObject->SetActive(false);
    popup->SetEnabled(false);
    inlineLayer->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(name(Canvas::CollectGraphics()), (std::vector<std::string>{"Z", "A", "T"}));
}

}  // namespace
