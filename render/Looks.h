#pragma once
// How names turn into looks where the scene gives only a name: sky gradients per background,
// sprite outlines, particle effects, procedural textures. The rules match words in the name,
// case-insensitively, so new assets named in the same style pick up a fitting look.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "render/FrameData.h"

// Sky materials by name ("Sky_Sunset" ...) and else by the level background id (5 and 6 are the
// winter ones).
SkyLook SkyFor(std::string_view skyboxName, int backgroundId);

// "circle", "dot", "ellipse", "radial": an ellipse; "btn", "button", "panel", "popup", "frame",
// "box": a rounded rectangle; anything else a plain rectangle.
UiShape ShapeForSprite(std::string_view sprite);

struct ParticleLook {
    enum class Axis { Forward, WorldUp, Sphere };
    Color colors[3] = {Color::white(), Color::white(), Color::white()};
    int colorCount = 1;
    bool tintByStartColor = true;  // colours multiply the system's start colour
    Axis axis = Axis::Forward;
    float coneDegrees = 25;  // half angle around the axis
    float gravity = 0;       // units/s^2, downward
    float drag = 0;          // 1/s
    float aspect = 1;        // width / height of a particle
    float endSize = 0.3f;    // size at the end of life, a fraction of the start size
    float speedScale = 1;
};

ParticleLook LookForEffect(std::string_view effectName);

// Square RGBA texture (size x size x 4 bytes) for a material's texture name: "road", "stripe",
// "grid", "brick", "water", "wood", "grass", "note"/"money", "checker"; "gradient:#RRGGBB,#RRGGBB..."
// gives a horizontal gradient through the colours. Unknown names get a soft checker tinted from the
// name, so a scrolling texture still visibly moves.
std::vector<uint8_t> TexturePixels(std::string_view name, int& size);

// Lower-case ASCII copy (names are ASCII).
bool NameHas(std::string_view name, std::string_view word);
