/*
 * Checks the text side of the renderer: choosing a font face, decoding UTF-8, breaking and
 * aligning lines, fitting a size to a box, building quads for labels in the world and stripping
 * colour tags. The layout tests measure their sample strings with LineWidth and derive the box
 * from that, so they do not depend on the exact glyph widths of the font. Layout positions count
 * down from the top of the box, while world text grows upwards.
 */
#include <gtest/gtest.h>

#include "render/Font.h"
#include "render/FrameData.h"
#include "render/TextLayout.h"
#include "tests/render/TestFont.h"

namespace {

TEST(FontTest, LargeTextPicksTheLargeFaceOnlyWhenItHasTheGlyphs) {
    const Font& font = GameFont();
    EXPECT_EQ(font.FaceFor("123", 20), font.smallFace());
    EXPECT_EQ(font.FaceFor("123", 80), font.largeFace());
    EXPECT_EQ(font.FaceFor("亿万富翁", 80), font.largeFace()) << "the game's own characters are in both";
    EXPECT_EQ(font.FaceFor("猫狗鸭", 80), font.smallFace()) << "characters only the common set has";
}

TEST(FontTest, MissingFontFallsBackToLatinWithoutCrashing) {
    Font font;
    EXPECT_FALSE(font.Build("/nonexistent/font.ttf"));
    // Build reports the failure, yet the font counts as built and can still draw Latin text.
    EXPECT_TRUE(font.built());
    EXPECT_FALSE(font.hasChineseGlyphs());
    EXPECT_TRUE(font.HasGlyph('A'));
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    // One character each of one, two, three and four bytes, then a byte that cannot start a
    // character. C3 A9, for example, gives 3 * 64 + 0x29 = 0xE9. The z ends the FF escape because
    // it is no hex digit; a letter from a to f there would be read as part of it.
    std::string_view s = "a\xC3\xA9\xE4\xBA\xBF\xF0\x9F\x98\x80\xFFz";
    // NextCodepoint takes the bytes it has read off the front of s. It has to take at least one
    // even when they are malformed, or the loop would not end.
    std::vector<uint32_t> cps;
    while (!s.empty()) cps.push_back(NextCodepoint(s));
    EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 0x4EBF, 0x1F600, 0xFFFD, 'z'}));
    std::string_view cut = "\xE4\xBA";  // truncated
    EXPECT_EQ(NextCodepoint(cut), 0xFFFDu);
}

class LayoutTest : public ::testing::Test {
protected:
    ImFont* face = GameFont().smallFace();
    float Width(std::string_view s, float size = 36) { return LineWidth(face, s, size); }
    static std::vector<std::string> Lines(const TextBlock& b) {
        std::vector<std::string> out;
        for (const auto& l : b.lines) out.emplace_back(l.text);
        return out;
    }
};

TEST_F(LayoutTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    float word = Width("money");
    // The box holds two words and the space between them but not a third word. The space at the
    // break belongs to neither line.
    TextBlock b = LayoutText(face, "money money money", 36, word * 2.2f, 1);
    EXPECT_EQ(Lines(b), (std::vector<std::string>{"money money", "money"}));
    float glyph = Width("亿");
    // Two and a half glyphs wide, so two fit to a line, and the break needs no space between them.
    TextBlock c = LayoutText(face, "亿万富翁", 36, glyph * 2.5f, 1);
    EXPECT_EQ(Lines(c), (std::vector<std::string>{"亿万", "富翁"}));
    // A width of 0 turns wrapping off, so only the newline breaks the text.
    TextBlock n = LayoutText(face, "关卡\n12", 36, 0, 1.5f);
    EXPECT_EQ(Lines(n), (std::vector<std::string>{"关卡", "12"}));
    // Spacing counts between lines and not after the last one: 36 * 1.5 + 36 = 90.
    EXPECT_FLOAT_EQ(n.height, 36 * 1.5f + 36);
}

TEST_F(LayoutTest, CutsAWordWiderThanTheBox) {
    TextBlock b = LayoutText(face, "abcdefghij", 36, Width("abcd"), 1);
    ASSERT_GE(b.lines.size(), 2u);
    for (const auto& l : b.lines) EXPECT_LE(l.width, Width("abcd") + 0.01f);
    // Put together again the pieces must give the whole word, so no character is lost or doubled
    // at a cut.
    std::string joined;
    for (const auto& l : b.lines) joined += l.text;
    EXPECT_EQ(joined, "abcdefghij");
}

TEST_F(LayoutTest, AnchorsPlaceTheBlockInItsBox) {
    struct Case {
        TextAnchor anchor;
        float x, y;  // expected top-left of the single line, as fractions of the free space
    };
    for (Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                   Case{TextAnchor::LowerRight, 1, 1}, Case{TextAnchor::UpperCenter, 0.5f, 0}}) {
        TextBlock b = LayoutText(face, "土豪", 36, 300, 1);
        AlignBlock(b, 300, 100, c.anchor);
        ASSERT_EQ(b.lines.size(), 1u);
        EXPECT_NEAR(b.lines[0].x, (300 - b.lines[0].width) * c.x, 1e-3f) << static_cast<int>(c.anchor);
        // The free height is 100 - 36 = 64, so the line starts at 0, 32 or 64 for upper, middle
        // and lower anchors.
        EXPECT_NEAR(b.lines[0].y, (100 - 36) * c.y, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST_F(LayoutTest, BestFitFindsTheLargestSizeThatFits) {
    float size = BestFitSize(face, "1234567", 200, 100, 10, 80, 1);
    EXPECT_LE(LineWidth(face, "1234567", size), 200.5f);
    EXPECT_GT(LineWidth(face, "1234567", size + 1), 200) << "one more and it would wrap";
    EXPECT_EQ(BestFitSize(face, "1", 200, 100, 10, 40, 1), 40) << "short texts stop at the maximum";
    // Nothing in the range fits, so the minimum comes back and the text is left to overflow.
    EXPECT_EQ(BestFitSize(face, "a very long text that cannot fit", 20, 10, 12, 40, 1), 12);
}

TEST(WorldTextTest, QuadsSitAroundTheAnchorOnTheLabelPlane) {
    const Font& font = GameFont();
    WorldText t;
    t.text = "X5";
    t.lineHeight = 1;
    // The scale of 2 applies to the line height as well: one unit becomes two in the world.
    t.model = Matrix4x4::TRS({10, 2, 0}, Quaternion::identity(), {2, 2, 2});
    std::vector<TextVertex> v;
    EXPECT_EQ(AppendWorldTextQuads(font, t, v), 2);
    // Six vertices a glyph, two triangles that share none.
    ASSERT_EQ(v.size(), 12u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& p : v) {
        minX = std::min(minX, p.position[0]);
        maxX = std::max(maxX, p.position[0]);
        minY = std::min(minY, p.position[1]);
        maxY = std::max(maxY, p.position[1]);
        EXPECT_FLOAT_EQ(p.position[2], 0);
    }
    // Centred on the label's position, at most one (scaled) line tall.
    EXPECT_NEAR((minX + maxX) / 2, 10, 0.2f);
    EXPECT_NEAR((minY + maxY) / 2, 2, 0.3f);
    EXPECT_LE(maxY - minY, 2.0f);
    EXPECT_GT(maxX - minX, 0.5f);

    t.anchor = TextAnchor::LowerLeft;
    // Quads are appended to what is there, so without this the centred ones from above would fail
    // the checks below.
    v.clear();
    AppendWorldTextQuads(font, t, v);
    for (const auto& p : v) {
        EXPECT_GE(p.position[0], 10 - 0.05f) << "grows to the right of the anchor";
        EXPECT_GE(p.position[1], 2 - 0.3f) << "and up from it";
    }
}

TEST(TextLayout, ColorTagsAreStrippedAndTheirColourTaken) {
    struct Case {
        const char* text;
        bool tagged;
        const char* plain;
    } cases[] = {{"plain", false, ""},
                 {"<color=#385E98>Anna</color>", true, "Anna"},
                 {"<color=#385E98>LV: 4</color>", true, "LV: 4"},
                 {"a</color>b", true, "ab"},
                 {"<color=broken", true, "<color=broken"}};
    // An opening tag that is not finished stays in the text but still counts as tagged. For
    // untagged text only the result is checked, not what is left in out.
    for (const Case& c : cases) {
        std::string out;
        Color color = Color::white();
        EXPECT_EQ(StripColorTags(c.text, out, color), c.tagged) << c.text;
        if (!c.tagged) continue;
        EXPECT_EQ(out, c.plain) << c.text;
    }
    std::string out;
    Color color = Color::white();
    StripColorTags("<color=#385E98>x</color>", out, color);
    // The hex pairs are red, green and blue: 0x38 is 56, and 56 / 255 is about 0.22.
    EXPECT_NEAR(color.r, 0x38 / 255.0f, 1e-4f);
    EXPECT_NEAR(color.b, 0x98 / 255.0f, 1e-4f);
}

}  // namespace
