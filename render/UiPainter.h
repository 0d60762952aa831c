#pragma once
// Paints a frame's interface commands into a Dear ImGui draw list, used only as a drawing back end
// (pointer hits stay with the engine's EventSystem).
struct ImDrawList;
class Font;
struct FrameDrawList;

void PaintInterface(const FrameDrawList& frame, const Font& font, ImDrawList* list);

// An interface painter without a window: runs Dear ImGui frames on the CPU only, as the window does,
// for tests and benchmarks. Only one may exist at a time (ImGui has one current context).
class HeadlessInterface {
public:
    explicit HeadlessInterface(const Font& font);
    ~HeadlessInterface();
    HeadlessInterface(const HeadlessInterface&) = delete;
    HeadlessInterface& operator=(const HeadlessInterface&) = delete;

    struct Result {
        int drawCalls = 0;  // draw commands the GL back end would issue
        int vertices = 0;
    };
    Result Paint(const FrameDrawList& frame);

private:
    const Font& m_font;
};
