#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/gui/Icons.h"
#include "render/Font.h"
#include "render/TextLayout.h"
#include "tests/render/TestFont.h"
#include "tools/glyphs/GlyphScan.h"

namespace {

std::string Hex(uint32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", cp);
    return buf;
}

std::u32string Codepoints(const GlyphScan::Found& found) {
    std::u32string s;
    for (const auto& [cp, where] : found) s += static_cast<char32_t>(cp);
    return s;
}

std::u32string Sorted(std::u32string s) {
    std::sort(s.begin(), s.end());
    return s;
}

TEST(GlyphScanTest, FindsTheCharactersOfLiteralsOnly) {
    struct Case {
        const char* source;
        std::u32string expected;
    } cases[] = {
        {R"(Text("按住 Hold");)", U"按住"},
        {"// 注释 a comment\n/* 块 \"引号\" */ f(\"飞\");", U"飞"},
        {R"(a = "\u2605\xE4\xBA\xBF";)", U"★亿"},
        {"s = u8\"€\" \"\\U0001F600\";", U"€😀"},
        {"r = R\"x(raw \"原\" )\" still)x\" + \"了\";", U"了原"},
        {"n = 1'000; c = '\\''; s = \"万\";", U"万"},
        {"c = u'¥';", U"¥"},
        {"e = \"\\\\u4E00 is no escape\";", U""},
        {"bad = \"\xFF\xE4\";", U""},
        {"unterminated = \"开\n next = \"关\";", U"关开"},
    };
    for (const Case& c : cases) {
        GlyphScan::Found found;
        GlyphScan::FromCpp(c.source, "x.cpp", found);
        EXPECT_EQ(Codepoints(found), Sorted(c.expected)) << c.source;
    }
    GlyphScan::Found found;
    GlyphScan::FromCpp("\n\n  f(\"飞\");", "x.cpp", found);
    EXPECT_EQ(found.begin()->second, "x.cpp:3") << "where it is used, for the test's message";
}

TEST(GlyphScanTest, FindsTheCharactersOfJsonStrings) {
    struct Case {
        const char* json;
        std::u32string expected;
    } cases[] = {
        {R"({"label": "关卡", "n": 3})", U"关卡"},
        {R"({"标签": "\u2605 \"q\" \\u4E00"})", U"★标签"},
        {R"(["\ud83d\ude00", "\ud83d"])", U"😀"},
    };
    for (const Case& c : cases) {
        GlyphScan::Found found;
        GlyphScan::FromJson(c.json, "x.json", found);
        EXPECT_EQ(Codepoints(found), Sorted(c.expected)) << c.json;
    }
}

TEST(GlyphScanTest, ScansEveryFolderOfGameCodeAndAssets) {
    std::vector<std::string> folders = GlyphScan::TextFolders(NOTEDASH_SOURCE_DIR);
    auto has = [&](const char* f) { return std::find(folders.begin(), folders.end(), f) != folders.end(); };
    for (const char* f : {"engine", "common", "data", "game", "ui", "net", "services", "publisher", "content",
                          "app", "assets"})
        EXPECT_TRUE(has(f)) << f;
    for (const char* f : {"render", "tests", "tools", "bench", "docs", "build", ".git"})
        EXPECT_FALSE(has(f)) << f;

    GlyphScan::Found found;
    std::string error;
    EXPECT_FALSE(GlyphScan::ScanTree(NOTEDASH_SOURCE_DIR, {"no-such-folder"}, found, nullptr, error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

// Every character any text of the game uses must draw from the atlas, and from the large face too,
// so that large titles never fall back to the blurry small face.
TEST(GlyphSetTest, EveryCharacterOfTheGamesTextsHasAGlyph) {
    const Font& font = GameFont();
    ASSERT_TRUE(font.hasChineseGlyphs()) << "the Chinese font " << Font::DefaultPath() << " is needed";
    ASSERT_TRUE(font.hasIcons()) << "the icon font " << Font::DefaultIconPath() << " is needed";
    GlyphScan::Found found;
    std::string error;
    ASSERT_TRUE(GlyphScan::ScanTree(NOTEDASH_SOURCE_DIR, GlyphScan::TextFolders(NOTEDASH_SOURCE_DIR), found,
                                    nullptr, error))
        << error;
    ASSERT_GT(found.size(), 100u);
    for (const auto& [cp, where] : found) {
        EXPECT_TRUE(font.HasGlyph(cp))
            << Hex(cp) << " '" << GlyphScan::EncodeUtf8(cp) << "' used at " << where
            << " has no glyph in any face: use an icon or another character";
        if (cp <= 0xFFFF) {
            EXPECT_NE(font.largeFace()->FindGlyphNoFallback(static_cast<ImWchar>(cp)), nullptr)
                << Hex(cp) << " used at " << where << " is missing from the large face";
        }
    }
    // The set the build wrote is the one the sources hold today.
    std::string scanned;
    for (const auto& entry : found) scanned += GlyphScan::EncodeUtf8(entry.first);
    EXPECT_EQ(std::string(Font::GameCharacters()), scanned) << "the build's glyph set is stale";
}

TEST(GlyphSetTest, IconsResolveToTheIconFontInEveryFace) {
    const Font& font = GameFont();
    ASSERT_TRUE(font.hasIcons());
    for (const Icons::IconEntry& icon : Icons::kAll) {
        std::string_view s = icon.text;
        uint32_t cp = NextCodepoint(s);
        EXPECT_TRUE(s.empty()) << icon.name << " is one character";
        EXPECT_TRUE(cp >= 0xE000 && cp <= 0xF8FF) << icon.name << " lies in the private-use range";
        for (ImFont* face : {font.smallFace(), font.largeFace()}) {
            const ImFontGlyph* g = face->FindGlyphNoFallback(static_cast<ImWchar>(cp));
            ASSERT_NE(g, nullptr) << icon.name << " at " << face->FontSize << " px";
            EXPECT_TRUE(g->Visible) << icon.name;
            // Icons fill most of a square em box, and advance by all of it.
            EXPECT_GT(std::max(g->X1 - g->X0, g->Y1 - g->Y0), face->FontSize * 0.5f) << icon.name;
            EXPECT_GE(g->AdvanceX, face->FontSize * Font::kIconScale - 0.5f) << icon.name;
        }
    }
    // In a text, an icon is one glyph among letters, laid out like them.
    std::string label = std::string(Icons::kSettings) + " 设置";
    EXPECT_EQ(font.FaceFor(label, 80), font.largeFace());
    EXPECT_GT(LineWidth(font.largeFace(), label, 72), LineWidth(font.largeFace(), " 设置", 72) + 50);
}

TEST(GlyphSetTest, WithoutTheIconFontTextsStillDraw) {
    Font font;
    EXPECT_TRUE(font.Build(Font::DefaultPath(), "/nonexistent/icons.ttf"));
    EXPECT_TRUE(font.hasChineseGlyphs());
    EXPECT_FALSE(font.hasIcons());
    std::string_view pointer = Icons::kPointer;
    EXPECT_FALSE(font.HasGlyph(NextCodepoint(pointer)));
}

}  // namespace
