#pragma once
// Paints a frame's interface commands into a Dear ImGui draw list, used only as a drawing back end
// (pointer hits stay with the engine's EventSystem).
#include "engine/gui/Rect.h"

struct ImDrawList;
class Font;
struct FrameDrawList;
class Texture2D;

// Where loaded pictures become textures of the drawing back end (the window's GL textures).
class UiTextureSource {
public:
    virtual ~UiTextureSource() = default;
    // The back end's id for the picture, uploading it when new or changed; null when it cannot.
    virtual void* TextureFor(const Texture2D& texture) = 0;
};

// Without a texture source, pictures paint as their rectangles in their colour.
void PaintInterface(const FrameDrawList& frame, const Font& font, ImDrawList* list,
                    UiTextureSource* textures = nullptr);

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
        Rect bounds;  // of every vertex, screen pixels with y up (empty: none)
    };
    Result Paint(const FrameDrawList& frame);

private:
    const Font& m_font;
};
