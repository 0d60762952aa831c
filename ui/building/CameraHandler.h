#pragma once
// The hub camera's pan and zoom (on the camera; it moves the camera's parent, the container).
// One finger pans, two or three pinch the field of view between minzoom and maxzoom; the desktop
// mouse drags like a finger and its wheel zooms. Off until the first upgrade and while a hub popup
// is open. A tap on a building zooms down to 3.5 degrees (the item zoom). While shown, the hub
// camera is the one that draws: the others are switched off and back on when it goes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Camera;

struct MyTouch {
    int touchid = 0;
    Vector2 pos;
};

class CameraHandler : public Component {
public:
    static CameraHandler* Instance();
    // The field of view an item zoom ends at.
    static constexpr float kItemZoomFov = 3.5f;
    // Degrees of field of view a wheel notch takes.
    static constexpr float kWheelStep = 2;

    float minzoom = 5;
    float maxzoom = 25;
    float zeroCheckFloat = 1;  // pixels
    float willZoom = 0;
    bool flagZoom = false;
    bool isTouchItem = false;
    bool popupIsShow = false;
    Vector2 currentBoundX{-40, 140};  // min, max of the container's x
    Vector2 currentBoundZ{-470, -360};
    Vector3 newposcam;
    Vector2 lastPanPosition;
    Vector2 delMoveCam;
    float lastDis4Zoom = 0;
    std::vector<MyTouch> listTouch;

    Transform* container = nullptr;  // the camera's parent
    Camera* cam = nullptr;

    // The container's bounds at a field of view (x: [min, max], z: [min, max]).
    static void BoundsAt(float fov, float minzoom, float maxzoom, Vector2& x, Vector2& z);
    void CalcuBound();
    // A tap on a building: the field of view runs down to 3.5.
    void StartItemZoom() { isTouchItem = true; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Pinch(int count);
    void Pan();
    void Wheel();
    void ZoomStep();
    void PanStep();
    float TouchSpread() const;
    int Tracked(int id) const;
    std::vector<Camera*> m_Others;
    bool m_WheelZoom = false;
};
