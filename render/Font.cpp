#include "render/Font.h"

#include <imgui.h>

#include <filesystem>

#include "engine/log/Debug.h"

struct Font::Ranges {
    ImVector<ImWchar> small;
    ImVector<ImWchar> large;
};

Font::Font() = default;
Font::~Font() = default;

std::string Font::DefaultPath() {
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

uint32_t NextCodepoint(std::string_view& s) {
    auto byte = [&s](size_t i) { return static_cast<uint8_t>(s[i]); };
    uint8_t c = byte(0);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || len > s.size()) {
        s.remove_prefix(1);
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : (c & (0x7F >> len));
    for (size_t i = 1; i < len; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            s.remove_prefix(i);
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    s.remove_prefix(len);
    return cp;
}

bool Font::Build(const std::string& path) {
    m_atlas = std::make_unique<ImFontAtlas>();
    m_ranges = std::make_unique<Ranges>();
    m_small = m_large = nullptr;
    m_cjk = false;

    const std::string extra(GameCharacters());
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        ImFontGlyphRangesBuilder small;
        small.AddRanges(m_atlas->GetGlyphRangesChineseSimplifiedCommon());
        small.AddText(extra.c_str());
        small.BuildRanges(&m_ranges->small);
        ImFontGlyphRangesBuilder large;
        large.AddRanges(m_atlas->GetGlyphRangesDefault());
        large.AddText(extra.c_str());
        large.BuildRanges(&m_ranges->large);

        // Chinese glyphs are dense already; horizontal oversampling would triple the atlas.
        ImFontConfig cfg;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = true;
        m_small = m_atlas->AddFontFromFileTTF(path.c_str(), kSmallPixels, &cfg, m_ranges->small.Data);
        if (m_small)
            m_large = m_atlas->AddFontFromFileTTF(path.c_str(), kLargePixels, &cfg, m_ranges->large.Data);
    }
    if (!m_small || !m_large) {
        Debug::LogError(fmt::format("The font '{}' cannot be loaded; texts show Latin letters only", path));
        m_atlas->Clear();
        ImFontConfig cfg;
        cfg.SizePixels = 26;
        m_small = m_large = m_atlas->AddFontDefault(&cfg);
    }
    if (!m_atlas->Build()) {
        Debug::LogError("The font atlas could not be built");
        m_atlas.reset();
        m_small = m_large = nullptr;
        return false;
    }
    m_cjk = m_small != m_large && m_small->FindGlyphNoFallback(0x4EBF) != nullptr;  // 亿
    unsigned char* px;
    int w, h;
    m_atlas->GetTexDataAsRGBA32(&px, &w, &h);  // built now, so the GL back end never rebuilds it
    return m_small != m_large;
}

bool Font::built() const {
    return m_atlas && m_atlas->IsBuilt();
}

ImFontAtlas* Font::atlas() const {
    return m_atlas.get();
}

bool Font::HasGlyph(uint32_t cp) const {
    return m_small && cp <= 0xFFFF && m_small->FindGlyphNoFallback(static_cast<ImWchar>(cp)) != nullptr;
}

ImFont* Font::FaceFor(std::string_view text, float pixelSize) const {
    if (pixelSize <= kSmallPixels * 1.15f || m_large == m_small) return m_small;
    while (!text.empty()) {
        uint32_t cp = NextCodepoint(text);
        if (cp == '\n' || cp == ' ') continue;
        if (cp > 0xFFFF || !m_large->FindGlyphNoFallback(static_cast<ImWchar>(cp))) return m_small;
    }
    return m_large;
}

void Font::CoverageTexture(const unsigned char** pixels, int* width, int* height) const {
    unsigned char* px = nullptr;
    m_atlas->GetTexDataAsAlpha8(&px, width, height);
    *pixels = px;
}
