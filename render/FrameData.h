#pragma once
// What one frame draws, built on the CPU from the scene graph (FrameBuilder) and handed to the GL
// layer. Plain data, no GL and no font library, so that building a frame can be tested and measured
// without a window. Text views point into the scene's components: a list is valid until the scene
// runs again.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/gui/Rect.h"
#include "engine/gui/TextAnchor.h"

// A stand-in texture as its material describes it.
struct TextureDesc {
    std::string name;
    TexturePattern pattern = TexturePattern::Checker;
    std::vector<Color> colors;
};

// One primitive drawn by one instanced draw; the layout is the GL instance buffer's.
struct MeshInstance {
    float model[16];
    float color[4];
    float uvTransform[4];  // scale x, y; offset x, y
    float emission[4];     // rgb; w is 1 when the surface receives shadows
};

struct DrawBatch {
    PrimitiveType mesh = PrimitiveType::Cube;
    int texture = -1;  // index into FrameDrawList::textures, -1 for none
    bool transparent = false;
    bool unlit = false;  // particles: colour only
    bool castShadows = true;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

struct FrameView {
    bool valid = false;  // false: no camera, only the interface is drawn
    Matrix4x4 view, projection, viewProjection;
    Vector3 position, forward, right, up;
    Quaternion rotation;
    Rect viewport;  // pixels, y up
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    float nearClip = 0.3f, farClip = 1000.0f;
};

struct SkyLook {
    Color top, horizon, bottom;
};

struct FrameLighting {
    bool hasLight = false;
    Vector3 direction{0, -1, 0};  // the way the light travels
    Color color = Color::white();
    float intensity = 1;
    bool shadows = false;
    bool softShadows = false;
    float shadowStrength = 1;
    float shadowDistance = 150;
    Color ambientSky, ambientEquator, ambientGround;  // ambient intensity applied
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor;
    float fogDensity = 0.01f, fogStart = 0, fogEnd = 300;
    SkyLook sky;
};

// A 3D label. Glyphs lie on the model's x-y plane, x to the right and y up, readable from the -z side.
struct WorldText {
    std::string_view text;
    Matrix4x4 model;
    Color color;
    float lineHeight = 1;  // in the model's units
    TextAnchor anchor = TextAnchor::MiddleCenter;
    int alignment = 1;  // 0 left, 1 centre, 2 right
    float lineSpacing = 1;
};

enum class UiShape { Rect, RoundedRect, Ellipse };

class Texture2D;

struct UiCommand {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Rect rect;  // screen pixels, y up; for linear fills the filled part
    // Turned elements: `rect` is the element as it stands before the turn (centred where the
    // turned one is) and `angle` the turn about its centre, counter-clockwise, in radians.
    float angle = 0;
    Color color;
    bool clipped = false;
    Rect clip;
    // Images.
    UiShape shape = UiShape::Rect;
    bool radial = false;  // a pie cut of `rect`
    float fillAmount = 1;
    int fillOrigin = 0;  // Image::Origin360
    bool clockwise = true;
    // A loaded picture drawn over the rect (null: the shape in `color`); uv from the top-left corner.
    const Texture2D* texture = nullptr;
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    // A turned picture: drawn as this quad (screen pixels, y up; lower-left, upper-left,
    // upper-right, lower-right), `rect` being its bounds. Its outline shape is not drawn.
    bool quad = false;
    Vector2 corners[4];
    // Texts.
    std::string_view text;
    float fontSize = 14;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;
    float minSize = 10, maxSize = 40;  // pixels
    bool outline = false;
    Color outlineColor;
    float lineSpacing = 1;
};

struct FrameStats {
    int objectsVisited = 0;
    int renderers = 0;  // enabled mesh renderers on active objects
    int culled = 0;
    int particles = 0;
    int texts = 0;
    int uiCommands = 0;
};

struct FrameDrawList {
    int screenWidth = 0, screenHeight = 0;
    FrameView view;
    FrameLighting lighting;
    std::vector<MeshInstance> instances;
    // Opaque batches first, grouped by state; then transparent ones, back to front.
    std::vector<DrawBatch> batches;
    std::vector<WorldText> texts;
    std::vector<UiCommand> ui;
    // Texts the interface commands point into when they differ from their component's text
    // (colour tags taken out); a deque keeps them in place as it grows.
    std::deque<std::string> uiTexts;
    // Textures by id; ids stay the same from frame to frame.
    std::vector<TextureDesc> textures;
    FrameStats stats;

    // Draws of the 3D pass (shadow map passes not counted): one per batch, the sky, the labels.
    int SceneDrawCalls() const;
};
