/*
 * Measures UTF-8 text with an ImGui font, breaks it into lines, places them and turns 3D labels
 * into triangles. LayoutText comes first and fills in widths and heights, from which AlignBlock
 * then sets each line's position. BestFitSize repeats the layout at different sizes, and
 * AppendWorldTextQuads lays out and aligns in face pixels before scaling to world units. The lines
 * are views into the caller's text, which must outlive the block.
 */
#include "render/TextLayout.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "render/Font.h"
#include "render/FrameData.h"

namespace {

// The CJK blocks start at U+2E80; everything above counts as wide too, so a line may break beside
// it without a space.
bool IsWide(uint32_t cp) {
    return cp >= 0x2E80;
}

float Advance(const ImFont* face, uint32_t cp, float scale) {
    // ImWchar is 16 bits in ImGui's default setup, where the cast would turn U+1F600 into U+F600.
    // The replacement character is measured instead, matching what AppendWorldTextQuads draws.
    if (cp > 0xFFFF) cp = 0xFFFD;
    return face->GetCharAdvance(static_cast<ImWchar>(cp)) * scale;
}

// Trailing spaces would shift centred and right-aligned lines, and a \r is left over when \r\n
// text is split at \n.
std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

float LineWidth(const ImFont* face, std::string_view text, float pixelSize) {
    if (!face || face->FontSize <= 0) return 0;
    float scale = pixelSize / face->FontSize, w = 0;
    while (!text.empty()) w += Advance(face, NextCodepoint(text), scale);
    return w;
}

TextBlock LayoutText(const ImFont* face, std::string_view text, float pixelSize, float maxWidth,
                     float lineSpacing) {
    TextBlock block;
    block.size = pixelSize;
    block.lineHeight = pixelSize * (lineSpacing > 0 ? lineSpacing : 1.0f);
    // Without a usable face or size the block has no lines, whereas empty text still gets one
    // empty line from the last push.
    if (!face || face->FontSize <= 0 || pixelSize <= 0) return block;
    const float scale = pixelSize / face->FontSize;

    auto push = [&](std::string_view line) {
        line = TrimEnd(line);
        TextLine l;
        l.text = line;
        l.width = LineWidth(face, line, pixelSize);
        block.width = std::max(block.width, l.width);
        block.lines.push_back(l);
    };

    const char* base = text.data();
    size_t lineStart = 0;
    size_t breakAt = std::string_view::npos;  // where the line may end (exclusive)
    size_t resumeAt = 0;                      // where the next line would then start
    float width = 0, widthAtBreak = 0;
    std::string_view rest = text;
    uint32_t prev = 0;
    while (!rest.empty()) {
        size_t at = static_cast<size_t>(rest.data() - base);
        uint32_t cp = NextCodepoint(rest);
        size_t next = static_cast<size_t>(rest.data() - base);
        if (cp == '\n') {
            push(text.substr(lineStart, at - lineStart));
            lineStart = next;
            breakAt = std::string_view::npos;
            width = 0;
            prev = 0;
            continue;
        }
        // Break opportunities: before a space, and on either side of a wide character.
        if (at > lineStart && (cp == ' ' || IsWide(cp) || IsWide(prev))) {
            breakAt = at;
            resumeAt = cp == ' ' ? next : at;
            widthAtBreak = width;
        }
        float adv = Advance(face, cp, scale);
        // A space does not trigger a wrap; it may hang over the edge and is trimmed. The at >
        // lineStart test leaves at least one character on a wrapped line, however narrow the box.
        if (maxWidth > 0 && width + adv > maxWidth && at > lineStart && cp != ' ') {
            if (breakAt != std::string_view::npos && breakAt > lineStart) {
                push(text.substr(lineStart, breakAt - lineStart));
                lineStart = resumeAt;
                // Keeps only the width that follows the break. With 10-pixel characters and a
                // limit of 50, "aaa bbb" overflows at the second b: 50 - 30, less 10 for the
                // space, leaves 10 for the first b.
                width -= widthAtBreak;
                if (resumeAt > breakAt) width -= Advance(face, ' ', scale);
            } else {
                push(text.substr(lineStart, at - lineStart));
                lineStart = at;
                width = 0;
            }
            breakAt = std::string_view::npos;
            // Leading spaces of a wrapped line are dropped.
            while (lineStart < text.size() && text[lineStart] == ' ' && lineStart < at) ++lineStart;
        }
        width += adv;
        prev = cp;
    }
    push(text.substr(std::min(lineStart, text.size())));
    // The last line counts its size, not its spacing: three lines of size 20 at spacing 1.5 take
    // 30 * 2 + 20 = 80.
    block.height = block.lines.empty() ? 0 : block.lineHeight * (block.lines.size() - 1) + pixelSize;
    return block;
}

void AlignBlock(TextBlock& block, float boxWidth, float boxHeight, TextAnchor anchor) {
    // Relies on TextAnchor listing three columns per row: value 5 is column 2, row 1, so middle
    // right. Text larger than the box gets negative offsets when centred or aligned to the far
    // side.
    int col = static_cast<int>(anchor) % 3;  // left, centre, right
    int row = static_cast<int>(anchor) / 3;  // upper, middle, lower
    float top = row == 0 ? 0 : row == 1 ? (boxHeight - block.height) * 0.5f : boxHeight - block.height;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        TextLine& l = block.lines[i];
        l.x = col == 0 ? 0 : col == 1 ? (boxWidth - l.width) * 0.5f : boxWidth - l.width;
        l.y = top + block.lineHeight * static_cast<float>(i);
    }
}

float BestFitSize(const ImFont* face, std::string_view text, float boxWidth, float boxHeight, float minSize,
                  float maxSize, float lineSpacing) {
    // Binary search over whole sizes, which assumes that sizes below a fitting one fit too. From
    // 10 to 14 with 12 the largest fit, it tests 10, 12 and 13 and returns 12.
    int lo = static_cast<int>(std::floor(std::max(1.0f, minSize)));
    int hi = static_cast<int>(std::floor(std::max(static_cast<float>(lo), maxSize)));
    auto fits = [&](int size) {
        TextBlock b = LayoutText(face, text, static_cast<float>(size), boxWidth, lineSpacing);
        // Width is tested as well, because a single character wider than the box is not cut.
        return b.height <= boxHeight + 0.5f && b.width <= boxWidth + 0.5f;
    };
    if (!fits(lo)) return static_cast<float>(lo);
    while (lo < hi) {
        // Rounds up: with lo 4 and hi 5, rounding down would test 4 forever.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

int AppendWorldTextQuads(const Font& font, const WorldText& wt, std::vector<TextVertex>& out) {
    if (wt.lineHeight <= 0 || wt.text.empty()) return 0;
    // Laid out at the face's own pixel size, then scaled to world units.
    ImFont* face = font.FaceFor(wt.text, 1000.0f);
    if (!face) return 0;
    const float px = face->FontSize;
    // World units per face pixel: a 50-pixel face and a line height of 0.5 give 0.01.
    const float unit = wt.lineHeight / px;
    TextBlock block = LayoutText(face, wt.text, px, 0, wt.lineSpacing);
    // Values 0 to 2 are the upper row, so only x changes and the block's top stays at 0.
    TextAnchor lineAlign = static_cast<TextAnchor>(wt.alignment == 0 ? 0 : wt.alignment == 2 ? 2 : 1);
    AlignBlock(block, block.width, block.height, lineAlign);
    // The anchor places the block's box around the label's origin.
    int col = static_cast<int>(wt.anchor) % 3, row = static_cast<int>(wt.anchor) / 3;
    float ox = col == 0 ? 0 : col == 1 ? -block.width * 0.5f : -block.width;
    float oy = row == 0 ? 0 : row == 1 ? -block.height * 0.5f : -block.height;

    const float* m = wt.model.m;
    auto world = [m](float x, float y, float* dst) {
        // Column-major transform of a point with z = 0, so the third column drops out.
        dst[0] = m[0] * x + m[4] * y + m[12];
        dst[1] = m[1] * x + m[5] * y + m[13];
        dst[2] = m[2] * x + m[6] * y + m[14];
    };
    int glyphs = 0;
    for (const TextLine& line : block.lines) {
        float penX = line.x + ox;
        std::string_view s = line.text;
        while (!s.empty()) {
            uint32_t cp = NextCodepoint(s);
            const ImFontGlyph* g = face->FindGlyph(static_cast<ImWchar>(cp > 0xFFFF ? 0xFFFD : cp));
            if (!g) continue;
            if (g->Visible) {
                float x0 = (penX + g->X0) * unit, x1 = (penX + g->X1) * unit;
                // Layout runs y down; the label plane has y up.
                float y0 = -(line.y + oy + g->Y0) * unit, y1 = -(line.y + oy + g->Y1) * unit;
                TextVertex v[4];
                world(x0, y0, v[0].position);
                world(x1, y0, v[1].position);
                world(x1, y1, v[2].position);
                world(x0, y1, v[3].position);
                const float uv[4][2] = {{g->U0, g->V0}, {g->U1, g->V0}, {g->U1, g->V1}, {g->U0, g->V1}};
                for (int k = 0; k < 4; ++k) {
                    v[k].uv[0] = uv[k][0];
                    v[k].uv[1] = uv[k][1];
                    v[k].color[0] = wt.color.r;
                    v[k].color[1] = wt.color.g;
                    v[k].color[2] = wt.color.b;
                    v[k].color[3] = wt.color.a;
                }
                // Corners run top left, top right, bottom right, bottom left. Six vertices are
                // appended per glyph, while the return value counts glyphs.
                for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(v[k]);
                ++glyphs;
            }
            // Glyphs without a quad, such as spaces, still move the pen.
            penX += g->AdvanceX;
        }
    }
    return glyphs;
}

bool StripColorTags(std::string_view text, std::string& out, Color& tagColor) {
    if (text.find("<color=") == std::string_view::npos && text.find("</color>") == std::string_view::npos)
        return false;
    // Built aside, so `out` changes only after the last read of `text`.
    std::string plain;
    bool found = false;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 8, "</color>") == 0) {
            i += 8;
            continue;
        }
        if (text.compare(i, 7, "<color=") == 0) {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string value(text.substr(i + 7, close - i - 7));
                // Only the first value starting with # sets tagColor. A named colour such as red
                // is removed with its tag and leaves tagColor as the caller set it.
                if (!found && !value.empty() && value[0] == '#') {
                    tagColor = Color::FromHex(value.c_str());
                    found = true;
                }
                i = close + 1;
                continue;
            }
        }
        // An opening tag with no closing bracket also ends up here and is kept as plain text.
        plain += text[i++];
    }
    out = std::move(plain);
    return true;
}
