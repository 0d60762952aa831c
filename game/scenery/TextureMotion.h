#pragma once
// Textures that move and tile with their object: water and conveyors scroll, walls tile.
//   AnimatedTexture: the main texture's offset grows by (SpeedX, SpeedY) a second.
//   OSK::ScrollerTexture: the offset runs along one axis at speeScroll / 10 repeats a second.
//   TiledWall: the texture repeats once per scaleFactor units of the wall's width and height.
// Each takes its renderer's own material when it starts (so pieces sharing a material do not
// move together), on this object or, failing that, the first one below it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Material;

class AnimatedTexture : public Component {
public:
    float SpeedX = 0, SpeedY = 0;
    float CurrX = 0, CurrY = 0;
    Material* mat = nullptr;

    void Start() override;
    void Update() override;
};

namespace OSK {
class ScrollerTexture : public Component {
public:
    float speeScroll = 1;
    bool isDirX = true;
    float offset = 0;
    Material* _material = nullptr;

    void Start() override;
    void Update() override;
};
}  // namespace OSK

class TiledWall : public Component {
public:
    float scaleFactor = 1;

    void Start() override;
};

// The renderer's own material for a scenery component (see above); null without a renderer.
Material* OwnMaterial(Component* c);
