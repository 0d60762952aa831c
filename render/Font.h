#pragma once
// The interface and label font: one glyph atlas, built once, holding two faces: a large one with
// Latin text and every character of the game's own texts (titles and counters stay crisp), and a
// small one with those and the common simplified Chinese set (for texts from outside, such as
// players' names). The icons of engine/gui/Icons.h are merged into both. Building needs no GL.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct ImFont;
struct ImFontAtlas;

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static std::string DefaultPath();
    static std::string DefaultIconPath();
    // Every character beyond ASCII that the game's texts use, icons included: generated at build
    // time by tools/glyphs from the sources and assets.
    static std::string_view GameCharacters();

    // False, after an error line, when the text font cannot be used; the built-in Latin-only face
    // then stands in, and Chinese text draws as "?". Without the icon font (an error line too)
    // texts still draw, icons as the replacement glyph.
    bool Build(const std::string& path = DefaultPath(), const std::string& iconPath = DefaultIconPath());
    bool built() const;
    bool hasChineseGlyphs() const { return m_cjk; }
    bool hasIcons() const { return m_icons; }

    ImFontAtlas* atlas() const;
    // The face to draw `text` at `pixelSize`: the large one when it is big and has every glyph.
    ImFont* FaceFor(std::string_view text, float pixelSize) const;
    ImFont* smallFace() const { return m_small; }
    ImFont* largeFace() const { return m_large; }
    // Whether the small face, which has every glyph of the atlas, has the character (a missing one
    // draws as the replacement glyph or "?").
    bool HasGlyph(uint32_t codepoint) const;

    // The atlas as one byte of coverage per pixel.
    void CoverageTexture(const unsigned char** pixels, int* width, int* height) const;

    static constexpr float kSmallPixels = 36.0f;
    static constexpr float kLargePixels = 72.0f;
    // Icons are drawn this much larger than the letters' pixel size, and moved down by this
    // fraction of it.
    static constexpr float kIconScale = 1.0f;
    static constexpr float kIconDrop = 0.12f;

private:
    struct Ranges;
    std::unique_ptr<ImFontAtlas> m_atlas;
    std::unique_ptr<Ranges> m_ranges;
    ImFont* m_small = nullptr;
    ImFont* m_large = nullptr;
    bool m_cjk = false;
    bool m_icons = false;
};

// Decodes one UTF-8 character at `s` (advancing it); malformed bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view& s);
