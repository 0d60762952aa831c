/*
 * Checks that textures survive encoding and decoding, and that image formats are recognised from
 * their leading bytes. PNG must return the exact pixels, while JPEG, being lossy, is compared with
 * a tolerance.
 */
#include "engine/graphics/Texture2D.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>

namespace {

// Callback for the JPEG writer, which may deliver its output in several pieces; hence it appends
// to the string passed as context.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

TEST(Texture2D, PngRoundTripKeepsEveryPixel) {
    Texture2D t(3, 2);
    const uint8_t a[4] = {10, 20, 30, 255}, b[4] = {200, 0, 100, 128};
    t.SetPixel(0, 0, a);
    // A half-transparent pixel, so a loss of alpha or a colour scaled by it would show.
    t.SetPixel(2, 1, b);
    t.SetPixel(5, 5, a);  // outside: ignored
    // Read after the edits, to show at the end that encoding does not count as a change.
    const uint64_t before = t.version();
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(t.EncodeToPNG()));
    EXPECT_GT(back.version(), 1u);
    EXPECT_EQ(back.pixels(), t.pixels());
    EXPECT_NE(back.instanceId(), t.instanceId());
    EXPECT_EQ(t.version(), before);
}

TEST(Texture2D, JpegIsReadAndFormatsAreToldByTheirFirstBytes) {
    // A flat grey of 0x80, or 128, which lossy compression barely shifts; the check below allows
    // 4.
    std::string rgb(8 * 8 * 3, '\x80'), jpeg;
    ASSERT_TRUE(stbi_write_jpg_to_func(Append, &jpeg, 8, 8, 3, rgb.data(), 90));
    EXPECT_EQ(Texture2D::SniffFormat(jpeg), "jpeg");
    Texture2D t(1, 1);
    std::string why;
    ASSERT_TRUE(t.LoadImage(jpeg, &why)) << why;
    EXPECT_EQ(t.width(), 8);
    uint8_t px[4];
    t.GetPixel(4, 4, px);
    EXPECT_NEAR(px[1], 128, 4);
    // JPEG stores no alpha, so loading has to fill in full opacity.
    EXPECT_EQ(px[3], 255);
    EXPECT_EQ(Texture2D::SniffFormat(Texture2D(2, 2).EncodeToPNG()), "png");
    EXPECT_EQ(Texture2D::SniffFormat("BM...."), "");
}

}  // namespace
