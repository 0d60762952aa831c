#pragma once
// The thin GL layer: uploads the primitive meshes once, then per frame draws the sky, the shadow
// map, the instanced batches and the 3D labels of a FrameDrawList. Needs a current OpenGL 3.3 core
// context.
#include <cstdint>
#include <memory>
#include <vector>

class Font;
struct FrameDrawList;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False (after an error line) when a shader does not build.
    bool Init(const Font& font);
    void DrawScene(const FrameDrawList& frame, int framebufferWidth, int framebufferHeight);
    // GL draws issued by the last DrawScene, shadow passes included.
    int drawCalls() const;

    // Reads the framebuffer back as RGBA rows, top row first.
    static bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
