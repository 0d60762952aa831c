/*
 * Paints hand-made command lists through HeadlessInterface, which needs no window, and checks the
 * vertex count, draw calls and bounds it returns. The commands are filled in directly, without a
 * scene or FrameBuilder, so each test controls exactly what the painter gets. Painting leaves the
 * list as it is, so a test can add to it or alter it and paint again to compare.
 */
#include <gtest/gtest.h>

#include "render/Font.h"
#include "render/FrameData.h"
#include "render/UiPainter.h"
#include "tests/render/TestFont.h"

namespace {

UiCommand Image(Rect r, Color c) {
    UiCommand cmd;
    cmd.rect = r;
    cmd.color = c;
    return cmd;
}

TEST(UiPainterTest, PaintsEveryKindOfCommandWithoutAWindow) {
    HeadlessInterface ui(GameFont());
    FrameDrawList frame;
    frame.screenWidth = 540;
    frame.screenHeight = 960;
    EXPECT_EQ(ui.Paint(frame).vertices, 0);

    frame.ui.push_back(Image({0, 0, 100, 100}, Color::red()));
    UiCommand round = Image({100, 100, 100, 50}, Color::green());
    round.shape = UiShape::RoundedRect;
    frame.ui.push_back(round);
    UiCommand pie = Image({200, 200, 100, 100}, Color::blue());
    pie.shape = UiShape::Ellipse;
    pie.radial = true;
    pie.fillAmount = 0.75f;
    frame.ui.push_back(pie);
    UiCommand text;
    text.kind = UiCommand::Kind::Text;
    text.rect = {0, 500, 540, 100};
    text.text = "亿万富翁 123";
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleCenter;
    text.outline = true;
    frame.ui.push_back(text);
    auto one = ui.Paint(frame);
    // A lower bound rather than an exact count, as the curved shapes and the text may use more: 4
    // + 4 + 10 + 160 = 178.
    EXPECT_GT(one.vertices, 4 + 4 + 10 + 8 * 4 * 5);
    EXPECT_EQ(one.drawCalls, 1) << "one texture, no clips: a single draw";

    // A clipped element needs its own scissor, hence its own draw.
    UiCommand clipped = Image({0, 0, 300, 300}, Color::white());
    clipped.clipped = true;
    clipped.clip = {0, 0, 50, 50};
    frame.ui.push_back(clipped);
    frame.ui.push_back(Image({10, 10, 10, 10}, Color::black()));
    // The commands before the clipped one, the clipped one itself, and the square after it, which
    // cannot join the first draw without changing the painting order.
    EXPECT_EQ(ui.Paint(frame).drawCalls, 3);
}

TEST(UiPainterTest, TurnedCommandsArePaintedTurnedAboutTheirCentre) {
    HeadlessInterface ui(GameFont());
    FrameDrawList frame;
    frame.screenWidth = 540;
    frame.screenHeight = 960;
    // A bar 200 x 20 px centred at (270, 480), a quarter turn: it stands 20 x 200.
    UiCommand bar = Image({170, 470, 200, 20}, Color::red());
    bar.angle = 3.14159265f / 2;
    frame.ui.push_back(bar);
    auto r = ui.Paint(frame);
    EXPECT_NEAR(r.bounds.width, 20, 0.01f);
    EXPECT_NEAR(r.bounds.height, 200, 0.01f);
    EXPECT_NEAR(r.bounds.center().x, 270, 0.01f);
    EXPECT_NEAR(r.bounds.center().y, 480, 0.01f);
    // Texts turn with their glyphs: a wide label turned a quarter is taller than wide.
    frame.ui.clear();
    UiCommand text;
    text.kind = UiCommand::Kind::Text;
    text.rect = {70, 455, 400, 50};
    text.text = "Spin 100";
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleCenter;
    frame.ui.push_back(text);
    auto flat = ui.Paint(frame);
    // Only the angle changes between the two paints, so the bounds must swap width and height,
    // give or take half a pixel.
    frame.ui[0].angle = -3.14159265f / 2;
    auto turned = ui.Paint(frame);
    EXPECT_GT(flat.bounds.width, flat.bounds.height);
    EXPECT_NEAR(turned.bounds.width, flat.bounds.height, 0.5f);
    EXPECT_NEAR(turned.bounds.height, flat.bounds.width, 0.5f);
}

TEST(UiPainterTest, BestFitAndEmptyTextsAreSafe) {
    HeadlessInterface ui(GameFont());
    FrameDrawList frame;
    frame.screenWidth = 540;
    frame.screenHeight = 960;
    UiCommand t;
    t.kind = UiCommand::Kind::Text;
    t.rect = {0, 0, 3, 3};  // far too small
    t.text = "a long text in a tiny box";
    t.bestFit = true;
    // The range is empty and upside down, from 0 to -5, on top of a 3 px box; the size search
    // still has to come to an end.
    t.minSize = 0;
    t.maxSize = -5;
    frame.ui.push_back(t);
    // The list holds its own copy of the first command, so t can be changed and added as a second
    // one.
    t.text = "\xFF\xFE broken utf-8";
    t.bestFit = false;
    t.fontSize = 20;
    frame.ui.push_back(t);
    EXPECT_GT(ui.Paint(frame).vertices, 0);
}

}  // namespace
