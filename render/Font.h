#pragma once
// The interface and label font: one glyph atlas, built once, holding a small-size face with the
// common simplified Chinese characters and a large-size face with Latin text, digits and every
// character of the game's own texts (crisper titles and counters). Building needs no GL.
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
    // Characters the game's texts use beyond the common set (status names, level labels, notices).
    static std::string_view GameCharacters();

    // False, after an error line, when the file cannot be used; the built-in Latin-only face then
    // stands in, and Chinese text draws as "?".
    bool Build(const std::string& path = DefaultPath());
    bool built() const;
    bool hasChineseGlyphs() const { return m_cjk; }

    ImFontAtlas* atlas() const;
    // The face to draw `text` at `pixelSize`: the large one when it is big and has every glyph.
    ImFont* FaceFor(std::string_view text, float pixelSize) const;
    ImFont* smallFace() const { return m_small; }
    ImFont* largeFace() const { return m_large; }
    // Whether the small face has the character (a missing one draws as "?").
    bool HasGlyph(uint32_t codepoint) const;

    // The atlas as one byte of coverage per pixel.
    void CoverageTexture(const unsigned char** pixels, int* width, int* height) const;

    static constexpr float kSmallPixels = 36.0f;
    static constexpr float kLargePixels = 72.0f;

private:
    struct Ranges;
    std::unique_ptr<ImFontAtlas> m_atlas;
    std::unique_ptr<Ranges> m_ranges;
    ImFont* m_small = nullptr;
    ImFont* m_large = nullptr;
    bool m_cjk = false;
};

// Decodes one UTF-8 character at `s` (advancing it); malformed bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view& s);
