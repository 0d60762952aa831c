/*
 * Checks how an Image that has a picture becomes a draw command: it carries the sprite's texture
 * and the part of it to show as fractions of the texture size, and drops the image's own shape.
 * Taking the picture away brings the plain shape back at the next build.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Texture2D.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "render/FrameBuilder.h"
#include "tests/support/EngineFixture.h"

namespace {

class PictureUiTest : public EngineTest {};

TEST_F(PictureUiTest, AnImageWithAPictureCarriesItsTextureAndPart) {
    RectTransform* canvas = RectTransform::CreateObject("Canvas");
    canvas->gameObject->AddComponent<Canvas>();
    RectTransform* rt = RectTransform::CreateObject("Icon", canvas->transform);
    rt->SetSizeDelta({100, 100});
    Image* img = rt->gameObject->AddComponent<Image>();
    img->shape = Image::Shape::Ellipse;
    auto texture = std::make_shared<Texture2D>(40, 20);
    // The right half, y up from the bottom: rows 0..20 of 20, columns 20..40.
    img->picture = Sprite::Create(texture, Rect(20, 0, 20, 20), {0, 0});
    FrameBuilder builder;
    FrameDrawList frame;
    builder.Build(frame);
    ASSERT_EQ(frame.ui.size(), 1u);
    const UiCommand& c = frame.ui[0];
    EXPECT_EQ(c.texture, texture.get());
    EXPECT_EQ(c.shape, UiShape::Rect);  // a picture is drawn whole, not cut to the named shape
    // The part starts at column 20 of 40, so u runs from 20 / 40 = 0.5 to 40 / 40 = 1, and v
    // covers the full height.
    EXPECT_FLOAT_EQ(c.uvMin.x, 0.5f);
    EXPECT_FLOAT_EQ(c.uvMax.x, 1.0f);
    EXPECT_FLOAT_EQ(c.uvMin.y, 0.0f);
    EXPECT_FLOAT_EQ(c.uvMax.y, 1.0f);
    img->picture = nullptr;
    builder.Build(frame);
    // Read through frame.ui again because the second build has refilled the list that c refers to.
    EXPECT_EQ(frame.ui[0].texture, nullptr);
    EXPECT_EQ(frame.ui[0].shape, UiShape::Ellipse);
}

}  // namespace
