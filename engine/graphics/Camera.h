#pragma once
// A view of the scene. It looks along its Transform's forward (+z), up is its +y; the scale of
// the Transform is ignored. Screen points are pixels with y up from the bottom and z the
// distance in front of the camera, against the current Screen size.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/Ray.h"
#include "engine/gui/Rect.h"

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    // The first enabled camera, in enable order, on an active object tagged "MainCamera".
    static Camera* main();
    // Enabled cameras in enable order.
    static std::vector<Camera*> allCameras();

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0;        // cameras draw in increasing depth
    int cullingMask = ~0;   // layers drawn
    Rect rect{0, 0, 1, 1};  // viewport, fractions of the screen

    Rect pixelRect() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points: 0..1 across the camera's rect.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;

    // For the renderer: view (camera space looks down -z) and projection (clip space -1..1).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    Vector3 ToLocal(Vector3 world) const;
    Vector3 FromLocal(Vector3 local) const;
};
