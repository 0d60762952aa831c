#pragma once
// Widens the view on landscape screens. Put it on a camera object; it acts once, when created.
#include "engine/core/Component.h"

enum class TypeCamera { Perspective, Orthograhics };

class CameraScaleForSize : public Component {
public:
    TypeCamera typeCamera = TypeCamera::Perspective;

    void Awake() override;
    // The rule itself, for a given screen: true when it changed the camera.
    static bool Apply(class Camera* camera, TypeCamera type, int screenWidth, int screenHeight);
};
