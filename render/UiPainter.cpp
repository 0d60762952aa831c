/*
 * Turns a frame's interface commands into Dear ImGui vertices in list order, so later commands
 * cover earlier ones. Commands measure y upward from the bottom of the screen and ImGui measures
 * it downward, so rectangles, clips and quad corners are flipped on the way in. Each command is
 * painted as a picture, a quad, a shape or text, and its new vertices are then rotated in place if
 * it has an angle. The headless painter sends the same calls through its own ImGui context and
 * measures the result.
 */
#include "render/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "render/Font.h"
#include "render/FrameData.h"
#include "render/TextLayout.h"

namespace {

ImU32 ToColor(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

struct Box {
    ImVec2 min, max;  // y down
};

// On a screen 960 high, a rect from y 100 to yMax 150 gets min.y 810 and max.y 860: its top edge
// becomes the smaller y.
Box ToBox(const Rect& r, float screenHeight) {
    return {{r.x, screenHeight - r.yMax()}, {r.xMax(), screenHeight - r.y}};
}

// The point where a ray from the box centre at `angle` (radians, y up, counter-clockwise) leaves
// the shape.
ImVec2 Boundary(const Box& b, UiShape shape, float angle) {
    float cx = (b.min.x + b.max.x) * 0.5f, cy = (b.min.y + b.max.y) * 0.5f;
    float hw = (b.max.x - b.min.x) * 0.5f, hh = (b.max.y - b.min.y) * 0.5f;
    float c = std::cos(angle), s = std::sin(angle);
    if (shape == UiShape::Ellipse) return {cx + c * hw, cy - s * hh};
    // The ray reaches a side edge at tx and the top or bottom at ty, and the nearer one is the
    // outline. With half sizes 100 and 50 at 45 degrees, tx is about 141 and ty about 71, so it
    // leaves through the top edge. A cosine or sine near zero gets a huge distance instead of a
    // division by zero.
    float tx = std::fabs(c) > 1e-6f ? hw / std::fabs(c) : 1e9f;
    float ty = std::fabs(s) > 1e-6f ? hh / std::fabs(s) : 1e9f;
    float t = std::min(tx, ty);
    return {cx + c * t, cy - s * t};
}

void Fan(ImDrawList* dl, const Box& b, UiShape shape, float start, float sweep, ImU32 col) {
    // Steps of at most about 3 degrees, so a quarter turn takes about 30.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (3.0f * 3.14159265f / 180))));
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const ImVec2 centre{(b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f};
    // A rectangle's corners must be on the outline, so its steps hit them exactly.
    std::vector<float> angles;
    for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / steps);
    if (shape != UiShape::Ellipse) {
        float hw = (b.max.x - b.min.x) * 0.5f, hh = (b.max.y - b.min.y) * 0.5f;
        float corner = std::atan2(hh, hw);
        float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
        // The corner angles are tried over nine turns, since start plus sweep can lie outside a
        // single one. The ends are left out because the list already has them.
        for (int k = -4; k <= 4; ++k)
            for (float a : {corner, 3.14159265f - corner, 3.14159265f + corner, -corner}) {
                float v = a + k * 2 * 3.14159265f;
                if (v > lo && v < hi) angles.push_back(v);
            }
        std::sort(angles.begin(), angles.end());
    }
    const int n = static_cast<int>(angles.size());
    // The n outline points and the centre make n + 1 vertices and n - 1 triangles, and the writes
    // below must match these counts exactly. The base index is read after the reserve and before
    // the first vertex, as each vertex written advances it.
    dl->PrimReserve((n - 1) * 3, n + 1);
    const ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    dl->PrimWriteVtx(centre, uv, col);
    for (float a : angles) dl->PrimWriteVtx(Boundary(b, shape, a), uv, col);
    for (int i = 0; i < n - 1; ++i) {
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
}

void PaintImage(ImDrawList* dl, const UiCommand& c, const Box& b) {
    ImU32 col = ToColor(c.color);
    float w = b.max.x - b.min.x, h = b.max.y - b.min.y;
    if (c.radial) {
        static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        float start = kStart[std::clamp(c.fillOrigin, 0, 3)] * 3.14159265f / 180;
        // Angles grow counter-clockwise, so a clockwise fill sweeps negative. Origin 2 with a
        // clockwise fill of 0.25 runs from 90 degrees to 0: the top right quarter.
        float sweep = c.fillAmount * 2 * 3.14159265f * (c.clockwise ? -1.0f : 1.0f);
        Fan(dl, b, c.shape == UiShape::Ellipse ? UiShape::Ellipse : UiShape::Rect, start, sweep, col);
        return;
    }
    switch (c.shape) {
        case UiShape::Rect:
            dl->AddRectFilled(b.min, b.max, col);
            break;
        case UiShape::RoundedRect:
            // The radius is a fifth of the shorter side, up to 28 pixels: 10 for a 100 by 50 box,
            // 28 rather than 40 for 300 by 200.
            dl->AddRectFilled(b.min, b.max, col, std::min(std::min(w, h) * 0.2f, 28.0f));
            break;
        case UiShape::Ellipse: {
            ImVec2 pts[64];
            for (int i = 0; i < 64; ++i) pts[i] = Boundary(b, UiShape::Ellipse, 2 * 3.14159265f * i / 64);
            dl->AddConvexPolyFilled(pts, 64, col);
            break;
        }
    }
}

// A turned picture: its outline shape would need turning too, so it is drawn square-cornered.
void PaintQuad(ImDrawList* dl, const UiCommand& c, float screenHeight) {
    ImVec2 p[4];
    for (int k = 0; k < 4; ++k) p[k] = {c.corners[k].x, screenHeight - c.corners[k].y};
    dl->AddQuadFilled(p[0], p[1], p[2], p[3], ToColor(c.color));
}

void PaintText(ImDrawList* dl, const Font& font, const UiCommand& c, const Box& b) {
    float w = b.max.x - b.min.x, h = b.max.y - b.min.y;
    float size = c.fontSize;
    // Best fit has no final size yet, so it measures with the face for the largest size allowed;
    // the face is picked again once the size is known.
    ImFont* face = font.FaceFor(c.text, c.bestFit ? c.maxSize : size);
    if (c.bestFit) size = BestFitSize(face, c.text, w, h, c.minSize, c.maxSize, c.lineSpacing);
    face = font.FaceFor(c.text, size);
    TextBlock block = LayoutText(face, c.text, size, w, c.lineSpacing);
    AlignBlock(block, w, h, c.alignment);
    ImU32 col = ToColor(c.color);
    ImU32 outline = ToColor(c.outlineColor);
    // The outline grows with the text: 2 pixels at size 36, at least 1. Its four shifted copies go
    // in first, so the text lands on top.
    float o = std::max(1.0f, size / 18.0f);
    for (const TextLine& line : block.lines) {
        if (line.text.empty()) continue;
        ImVec2 p{std::round(b.min.x + line.x), std::round(b.min.y + line.y)};
        const char* s = line.text.data();
        const char* e = s + line.text.size();
        if (c.outline)
            for (ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o)})
                dl->AddText(face, size, ImVec2(p.x + d.x, p.y + d.y), outline, s, e);
        dl->AddText(face, size, p, col, s, e);
    }
}

// Turns the vertices painted since `first` about the box centre: shapes, pies, pictures and
// glyphs alike. Screen y grows downward here, so a counter-clockwise turn is negated.
void Turn(ImDrawList* dl, int first, const Box& b, float angle) {
    const float cx = (b.min.x + b.max.x) * 0.5f, cy = (b.min.y + b.max.y) * 0.5f;
    const float c = std::cos(angle), s = std::sin(-angle);
    for (int i = first; i < dl->VtxBuffer.Size; ++i) {
        ImVec2& p = dl->VtxBuffer[i].pos;
        const float x = p.x - cx, y = p.y - cy;
        p = {cx + x * c - y * s, cy + x * s + y * c};
    }
}

}  // namespace

void PaintInterface(const FrameDrawList& frame, const Font& font, ImDrawList* dl, UiTextureSource* textures) {
    const float H = static_cast<float>(frame.screenHeight);
    for (const UiCommand& c : frame.ui) {
        Box b = ToBox(c.rect, H);
        // Taken before anything is painted, so that the turn leaves earlier commands' vertices
        // alone.
        const int firstVertex = dl->VtxBuffer.Size;
        if (c.clipped) {
            Box clip = ToBox(c.clip, H);
            dl->PushClipRect(clip.min, clip.max, true);
        }
        void* picture = c.texture && textures ? textures->TextureFor(*c.texture) : nullptr;
        if (picture)
            dl->AddImage(reinterpret_cast<ImTextureID>(picture), b.min, b.max, ImVec2(c.uvMin.x, c.uvMin.y),
                         ImVec2(c.uvMax.x, c.uvMax.y), ToColor(c.color));
        else if (c.kind == UiCommand::Kind::Image && c.quad)
            PaintQuad(dl, c, H);
        else if (c.kind == UiCommand::Kind::Image)
            PaintImage(dl, c, b);
        else
            PaintText(dl, font, c, b);
        if (c.angle != 0) Turn(dl, firstVertex, b, c.angle);
        if (c.clipped) dl->PopClipRect();
    }
}

// The context uses the font's atlas and the painter keeps a reference to the font, so the font
// must outlive this object. The null names keep ImGui from writing its settings and log files.
HeadlessInterface::HeadlessInterface(const Font& font) : m_font(font) {
    ImGui::CreateContext(font.atlas());
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
}

HeadlessInterface::~HeadlessInterface() {
    ImGui::DestroyContext();
}

HeadlessInterface::Result HeadlessInterface::Paint(const FrameDrawList& frame) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(frame.screenWidth), static_cast<float>(frame.screenHeight));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    PaintInterface(frame, m_font, ImGui::GetBackgroundDrawList());
    ImGui::Render();
    Result r;
    const ImDrawData* d = ImGui::GetDrawData();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < d->CmdListsCount; ++i) {
        const ImDrawList* list = d->CmdLists[i];
        for (const ImDrawCmd& cmd : list->CmdBuffer) r.drawCalls += cmd.ElemCount > 0 && !cmd.UserCallback;
        r.vertices += list->VtxBuffer.Size;
        for (const ImDrawVert& v : list->VtxBuffer) {
            x0 = std::min(x0, v.pos.x);
            x1 = std::max(x1, v.pos.x);
            y0 = std::min(y0, v.pos.y);
            y1 = std::max(y1, v.pos.y);
        }
    }
    const float h = static_cast<float>(frame.screenHeight);
    // Back to y up: the largest screen y is the bottom edge. Vertices from 810 to 860 on a screen
    // 960 high give y 100 and height 50.
    if (r.vertices > 0) r.bounds = {x0, h - y1, x1 - x0, y1 - y0};
    return r;
}
