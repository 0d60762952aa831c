#include "render/Font.h"

#include <imgui.h>

#include <filesystem>

#include "engine/log/Debug.h"

struct Font::Ranges {
    ImVector<ImWchar> small;
    ImVector<ImWchar> large;
    ImVector<ImWchar> icons;
};

Font::Font() = default;
Font::~Font() = default;

std::string Font::DefaultPath() {
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

std::string Font::DefaultIconPath() {
    return "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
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

namespace {

// The icon font's code points: the private-use area.
bool IsIcon(uint32_t cp) {
    return cp >= 0xE000 && cp <= 0xF8FF;
}

}  // namespace

bool Font::Build(const std::string& path, const std::string& iconPath) {
    m_atlas = std::make_unique<ImFontAtlas>();
    m_ranges = std::make_unique<Ranges>();
    m_small = m_large = nullptr;
    m_cjk = m_icons = false;

    // The game's characters go to both faces, so that every text the game writes is crisp at any
    // size; the small face also has the common set for texts from outside (players' names).
    ImFontGlyphRangesBuilder small, large, icons;
    small.AddRanges(m_atlas->GetGlyphRangesChineseSimplifiedCommon());
    large.AddRanges(m_atlas->GetGlyphRangesDefault());
    for (std::string_view s = GameCharacters(); !s.empty();) {
        uint32_t cp = NextCodepoint(s);
        if (cp > 0xFFFF) continue;  // beyond 16-bit glyph indices: the test of the texts reports it
        ImWchar c = static_cast<ImWchar>(cp);
        if (IsIcon(cp)) {
            icons.AddChar(c);
        } else {
            small.AddChar(c);
            large.AddChar(c);
        }
    }
    small.BuildRanges(&m_ranges->small);
    large.BuildRanges(&m_ranges->large);
    icons.BuildRanges(&m_ranges->icons);

    std::error_code ec;
    const bool haveIcons = std::filesystem::is_regular_file(iconPath, ec);
    if (!haveIcons)
        Debug::LogError(fmt::format(
            "The icon font '{}' cannot be loaded; icons draw as the replacement glyph", iconPath));
    // Icons merge into the face before them. The icon font's em box stands on the baseline, a
    // little higher than letters: it moves down to sit centred on the line.
    auto addFace = [&](float pixels, const ImWchar* ranges) -> ImFont* {
        // Chinese glyphs are dense already; horizontal oversampling would triple the atlas.
        ImFontConfig cfg;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = true;
        ImFont* face = m_atlas->AddFontFromFileTTF(path.c_str(), pixels, &cfg, ranges);
        if (face && haveIcons && m_ranges->icons.Size > 1) {
            ImFontConfig icon = cfg;
            icon.MergeMode = true;
            icon.GlyphOffset = ImVec2(0, pixels * kIconDrop);
            icon.GlyphMinAdvanceX = pixels * kIconScale;
            m_icons = m_atlas->AddFontFromFileTTF(iconPath.c_str(), pixels * kIconScale, &icon,
                                                  m_ranges->icons.Data) != nullptr;
        }
        return face;
    };
    if (std::filesystem::is_regular_file(path, ec)) {
        m_small = addFace(kSmallPixels, m_ranges->small.Data);
        if (m_small) m_large = addFace(kLargePixels, m_ranges->large.Data);
    }
    if (!m_small || !m_large) {
        Debug::LogError(fmt::format("The font '{}' cannot be loaded; texts show Latin letters only", path));
        m_atlas->Clear();
        m_icons = false;
        ImFontConfig cfg;
        cfg.SizePixels = 26;
        m_small = m_large = m_atlas->AddFontDefault(&cfg);
    }
    if (!m_atlas->Build()) {
        Debug::LogError("The font atlas could not be built");
        m_atlas.reset();
        m_small = m_large = nullptr;
        m_icons = false;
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
