#pragma once
// The glow behind a pulsing button: a halo that grows in and an image that breathes between its
// colour and a faded copy of it, forever, until HideGlowing shrinks the halo away.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class GameObject;
class Image;

class Glow : public Component {
public:
    Image* GlowImage = nullptr;
    GameObject* Glowing = nullptr;
    GameObject* Boder = nullptr;
    Color GlowColor;
    Color Endcolor;
    Tween t;

    void Awake() override;
    void OnGlowing();
    void HideGlowing();

private:
    Tween m_Scale;
};
