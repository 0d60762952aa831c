/*
 * Builds small canvas hierarchies and checks the UI draw commands FrameBuilder makes of them, and
 * at the end the pixels TexturePixels generates. A test adds elements through Element(), sets
 * their fields and calls Build(), which refills the shared frame from the scene as it stands and
 * returns its command list in drawing order. Commands are in screen pixels with y up, so most
 * expected values are canvas units halved and measured from the screen centre (270, 480). A field
 * changed after a build shows only after another Build().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/Input.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/gui/Text.h"
#include "render/FrameBuilder.h"
#include "render/Looks.h"
#include "tests/support/EngineFixture.h"

namespace {

// A 540x960 screen and a canvas with the usual 1080x1920 reference: one canvas unit is half a pixel.
class InterfaceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = RectTransform::CreateObject("Canvas");
        canvas->gameObject->AddComponent<Canvas>();
    }

    // Makes an object with a G on it under the given parent, or under the canvas when there is
    // none. Position and size are canvas units, and with the default anchors the position runs
    // from the parent's centre to the element's. The order of the calls matters: siblings made
    // later are drawn later, so it decides the indices the tests use.
    template <class G>
    G* Element(const char* name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        RectTransform* rt = RectTransform::CreateObject(name, parent ? parent : canvas->transform);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt->gameObject->AddComponent<G>();
    }

    // The result refers to frame itself, so the next call replaces the commands a caller still
    // holds.
    const std::vector<UiCommand>& Build() {
        builder.Build(frame);
        return frame.ui;
    }

    RectTransform* canvas = nullptr;
    FrameBuilder builder;
    FrameDrawList frame;
};

TEST_F(InterfaceTest, CommandsFollowHierarchyOrderWithRectsInScreenPixels) {
    auto* back = Element<Image>("Back", {0, 0}, {1080, 1920});
    back->color = Color::black();
    auto* panel = Element<Image>("Panel", {0, 400}, {400, 200});
    panel->shape = Image::Shape::RoundedRect;
    auto* label = Element<Text>("Label", {0, 0}, {400, 200}, panel->transform);
    label->text = "关卡 3";
    label->fontSize = 60;
    label->alignment = TextAnchor::MiddleCenter;
    const auto& ui = Build();
    ASSERT_EQ(ui.size(), 3u);
    EXPECT_EQ(ui[0].rect, (Rect{0, 0, 540, 960}));
    // The panel's centre is 400 units, 200 px, above the screen's: 480 + 200 = 680, less half its
    // 100 px height gives 630. Across, 270 - 100 = 170.
    EXPECT_EQ(ui[1].rect, (Rect{170, 630, 200, 100}));
    EXPECT_EQ(ui[1].shape, UiShape::RoundedRect);
    EXPECT_EQ(ui[2].kind, UiCommand::Kind::Text);
    EXPECT_EQ(ui[2].text, "关卡 3");
    EXPECT_FLOAT_EQ(ui[2].fontSize, 30) << "font sizes scale with the canvas";
    EXPECT_EQ(ui[2].alignment, TextAnchor::MiddleCenter);
}

TEST_F(InterfaceTest, AnchorsResolveAgainstTheWindowSize) {
    auto* bar = Element<Image>("Bar", {0, 0}, {0, 100});
    auto* rt = bar->gameObject->GetComponent<RectTransform>();
    // Anchored to both ends of the top edge, so the size delta of 0 across means exactly as wide
    // as the canvas. With the pivot at its top, the bar hangs down from that edge.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    Screen::SetResolution(720, 1280);
    const auto& ui = Build();
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(frame.screenWidth, 720);
    EXPECT_NEAR(ui[0].rect.width, 720, 1e-3f);
    EXPECT_NEAR(ui[0].rect.yMax(), 1280, 1e-3f);
    // The canvas scale follows the width: 720 / 1080 is two thirds of a pixel a unit, so 100 units
    // are about 66.7 px.
    EXPECT_NEAR(ui[0].rect.height, 100 * 720.0f / 1080.0f, 1e-2f);
}

TEST_F(InterfaceTest, FillsAreCutOrMarkedForThePainter) {
    auto* bar = Element<Image>("Progress", {0, 0}, {400, 40});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.25f);
    auto* dial = Element<Image>("Dial", {0, 300}, {200, 200});
    dial->shape = Image::Shape::Ellipse;
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = Image::Origin360Top;
    dial->fillClockwise = false;
    dial->SetFillAmount(0.7f);
    auto* empty = Element<Image>("Empty", {0, -300}, {200, 200});
    empty->type = Image::Type::Filled;
    empty->SetFillAmount(0);
    const auto& ui = Build();
    ASSERT_EQ(ui.size(), 2u) << "an empty fill draws nothing";
    // A straight fill is cut into the rectangle itself: 400 units are 200 px and a quarter of that
    // is 50.
    EXPECT_NEAR(ui[0].rect.width, 50, 1e-3f);
    EXPECT_FALSE(ui[0].radial);
    // A radial fill cannot be cut to a rectangle, so the command carries amount, origin and
    // direction for the painter.
    EXPECT_TRUE(ui[1].radial);
    EXPECT_FLOAT_EQ(ui[1].fillAmount, 0.7f);
    EXPECT_EQ(ui[1].fillOrigin, Image::Origin360Top);
    EXPECT_FALSE(ui[1].clockwise);
    EXPECT_EQ(ui[1].shape, UiShape::Ellipse);
}

TEST_F(InterfaceTest, TurnedPicturesAreQuadsOfTheirFilledPart) {
    // A chart segment: 200 x 20 units from its left end, turned 30 degrees, drawn half way.
    auto* seg = Element<Image>("Segment", {0, 0}, {200, 20});
    // The pivot is the middle of the left end, so that point stays on the screen centre while the
    // segment turns about it.
    seg->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
    seg->transform->SetLocalEulerAngles({0, 0, 30});
    seg->type = Image::Type::Filled;
    seg->fillMethod = Image::FillMethod::Horizontal;
    seg->SetFillAmount(0.5f);
    auto* level = Element<Image>("Level", {0, 300}, {200, 20});
    auto* quarter = Element<Image>("Quarter", {0, -300}, {200, 20});
    quarter->transform->SetLocalEulerAngles({0, 0, 90});
    const auto& ui = Build();
    ASSERT_EQ(ui.size(), 3u);
    ASSERT_TRUE(ui[0].quad);
    // Half a pixel a unit: the filled 100 units run 50 px along the 30 degree line from the centre.
    const float c = std::cos(30 * 3.14159265f / 180), s = std::sin(30 * 3.14159265f / 180);
    const Vector2 origin{270, 480};
    // Corners run start lower, start upper, end upper, end lower. The bar is 10 px thick, so each
    // lies 5 px off the centre line, along (-s, c) or against it.
    const Vector2 want[4] = {{origin.x + 5 * s, origin.y - 5 * c},
                             {origin.x - 5 * s, origin.y + 5 * c},
                             {origin.x + 50 * c - 5 * s, origin.y + 50 * s + 5 * c},
                             {origin.x + 50 * c + 5 * s, origin.y + 50 * s - 5 * c}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(ui[0].corners[k].x, want[k].x, 1e-3f) << k;
        EXPECT_NEAR(ui[0].corners[k].y, want[k].y, 1e-3f) << k;
    }
    // Its rectangle is the quad's bounds.
    EXPECT_NEAR(ui[0].rect.x, origin.x - 5 * s, 1e-3f);
    EXPECT_NEAR(ui[0].rect.xMax(), origin.x + 50 * c + 5 * s, 1e-3f);
    EXPECT_FALSE(ui[1].quad) << "unturned";
    EXPECT_FALSE(ui[2].quad) << "a quarter turn is still a rectangle";
    // 200 x 20 units are 100 x 10 px, and the quarter turn swaps the sides.
    EXPECT_NEAR(ui[2].rect.width, 10, 1e-3f);
}

TEST_F(InterfaceTest, TurnedElementsKeepTheirOwnRectangleAndCarryTheTurn) {
    // A wheel turned 30 degrees with a pie segment and a label on it, and a bar half filled.
    auto* wheel = Element<Image>("Wheel", {0, 0}, {400, 400});
    wheel->transform->SetLocalEulerAngles({0, 0, 30});
    wheel->shape = Image::Shape::Ellipse;
    wheel->type = Image::Type::Filled;
    wheel->fillMethod = Image::FillMethod::Radial360;
    wheel->SetFillAmount(0.125f);
    // A child of the wheel, so its 100 units up are measured along the wheel's turned axis and it
    // takes on the wheel's angle.
    auto* label = Element<Text>("Label", {0, 100}, {100, 40}, wheel->transform);
    label->text = "100";
    label->fontSize = 40;
    auto* bar = Element<Image>("Bar", {0, -300}, {200, 20});
    // Turned clockwise, the bar's left end points up, so the filled left half becomes the upper
    // one.
    bar->transform->SetLocalEulerAngles({0, 0, -90});
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.5f);
    Element<Image>("Flat", {0, 500}, {200, 20});
    const auto& ui = Build();
    ASSERT_EQ(ui.size(), 4u);
    const float turn = 30 * 3.14159265f / 180;
    // Half a pixel a unit, centred on the screen centre (270, 480).
    EXPECT_NEAR(ui[0].angle, turn, 1e-5f);
    EXPECT_NEAR(ui[0].rect.width, 200, 1e-3f);
    EXPECT_NEAR(ui[0].rect.center().x, 270, 1e-3f);
    EXPECT_TRUE(ui[0].radial);
    // The label sits 50 px from the centre along the turned up axis, turned with the wheel.
    EXPECT_NEAR(ui[1].angle, turn, 1e-5f);
    EXPECT_NEAR(ui[1].rect.width, 50, 1e-3f);
    // Up by 50 px turned 30 degrees is (-25, 43.3), which puts the label's centre near (245,
    // 523.3).
    EXPECT_NEAR(ui[1].rect.center().x, 270 - 50 * std::sin(turn), 1e-3f);
    EXPECT_NEAR(ui[1].rect.center().y, 480 + 50 * std::cos(turn), 1e-3f);
    // A plain bar a quarter turned is its filled half's exact bounds: 10 x 50 px.
    EXPECT_EQ(ui[2].angle, 0);
    EXPECT_FALSE(ui[2].quad);
    EXPECT_NEAR(ui[2].rect.width, 10, 1e-3f);
    // The bar's centre is 300 units, 150 px, below the screen's, at 330; the filled half reaches
    // from there 50 px up, so its own centre is 25 px higher, at 355.
    EXPECT_NEAR(ui[2].rect.center().y, 480 - 150 + 25, 1e-3f);
    EXPECT_EQ(ui[3].angle, 0) << "unturned";
}

TEST_F(InterfaceTest, PressedButtonsDrawTintedAndFadedGroupsFade) {
    auto* img = Element<Image>("Btn", {0, 0}, {300, 120});
    img->gameObject->AddComponent<Button>();
    // World rectangles are in screen pixels, the space FeedPointer takes too, so the press lands
    // in the middle of the button.
    Vector2 centre = img->GetWorldRect().center();
    Input::FeedPointer(true, centre);
    Step();
    Build();
    // The Button adds no command of its own; it shows through the tint of the Image beside it.
    ASSERT_EQ(frame.ui.size(), 1u);
    EXPECT_NEAR(frame.ui[0].color.r, 0.784f, 1e-3f) << "held down: the pressed colour";
    Input::FeedPointer(false, centre);
    Step(2);
    Build();
    EXPECT_NEAR(frame.ui[0].color.r, 1.0f, 1e-3f);

    // The group sits on the canvas above the button, so this also checks that alpha reaches
    // children: 1 * 0.5 = 0.5.
    auto* group = canvas->gameObject->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Build();
    EXPECT_NEAR(frame.ui[0].color.a, 0.5f, 1e-3f);
    group->alpha = 0;
    Build();
    EXPECT_TRUE(frame.ui.empty()) << "invisible graphics are skipped";
}

TEST_F(InterfaceTest, MasksClipAndOffscreenImagesAreDropped) {
    auto* view = Element<Image>("View", {0, 0}, {400, 400});
    view->gameObject->AddComponent<RectMask2D>();
    // Reaches from 100 to 500 units above the centre while the view ends at 200, so only its
    // lowest quarter shows. Partly hidden is not dropped: the command stays and carries the clip.
    auto* item = Element<Image>("Item", {0, 300}, {400, 400}, view->transform);
    (void)item;
    // 5000 units are 2500 px to the right, far past the 540 px screen.
    Element<Image>("Gone", {5000, 0}, {100, 100});
    auto* blank = Element<Text>("Blank", {0, 0}, {100, 100});
    blank->text = "";
    const auto& ui = Build();
    // Only the view and its item are left; the image off the screen and the empty text give no
    // command.
    ASSERT_EQ(ui.size(), 2u);
    EXPECT_TRUE(ui[1].clipped);
    EXPECT_EQ(ui[1].clip, view->GetWorldRect());
}

TEST_F(InterfaceTest, BestFitSizesScaleWithTheCanvasToo) {
    auto* t = Element<Text>("Money", {0, 0}, {300, 80});
    t->text = "123.4M";
    t->bestFit = true;
    t->resizeTextMinSize = 20;
    t->resizeTextMaxSize = 80;
    t->outline = true;
    t->outlineColor = Color::black();
    const auto& ui = Build();
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_TRUE(ui[0].bestFit);
    // Both limits are scaled like a plain font size: 20 * 0.5 = 10 and 80 * 0.5 = 40.
    EXPECT_FLOAT_EQ(ui[0].minSize, 10);
    EXPECT_FLOAT_EQ(ui[0].maxSize, 40);
    EXPECT_TRUE(ui[0].outline);
}

TEST_F(InterfaceTest, AnImageIsDrawnInTheShapeItsBuilderGaveNotByItsSpriteName) {
    auto* plain = Element<Image>("Plain", {0, 0}, {100, 100});
    plain->sprite = "circle";  // a picture's name says nothing of its outline
    auto* round = Element<Image>("Round", {0, 200}, {100, 100});
    round->shape = Image::Shape::Ellipse;
    const auto& ui = Build();
    ASSERT_EQ(ui.size(), 2u);
    EXPECT_EQ(ui[0].shape, UiShape::Rect);
    EXPECT_EQ(ui[1].shape, UiShape::Ellipse);
}

TEST(Looks, TexturesFollowTheirPattern) {
    int size = 0;
    auto px = TexturePixels({"sunset", TexturePattern::Gradient, {Color::red(), {0, 0, 1, 1}}}, size);
    // Pixels are square, four bytes each, and the side length comes back through size.
    ASSERT_EQ(px.size(), static_cast<size_t>(size * size * 4));
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[2], 0);
    // Byte 2 of a pixel is blue. The gradient runs across the columns, so the end of the first row
    // is enough to find the last colour.
    EXPECT_EQ(px[(size - 1) * 4 + 2], 255) << "the last column is the last colour";
    auto none = TexturePixels({"empty", TexturePattern::Gradient, {}}, size);
    EXPECT_EQ(none[0], 255) << "a gradient without colours is white";
    // No pattern is given here, so the default one is drawn and only the name can make the two
    // differ.
    auto a = TexturePixels({"SomeUnknown"}, size), b = TexturePixels({"OtherUnknown"}, size);
    EXPECT_NE(a, b) << "checkers of different names differ, so a scrolling texture visibly moves";
    EXPECT_NE(TexturePixels({"road", TexturePattern::Road}, size), TexturePixels({"road"}, size))
        << "the pattern, not the name, decides";
}

}  // namespace
