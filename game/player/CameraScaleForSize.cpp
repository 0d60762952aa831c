/*
 * Sets a camera's field of view or orthographic size from the screen's aspect ratio, relative to
 * 1280x720.
 */
#include "game/player/CameraScaleForSize.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/gui/Screen.h"

bool CameraScaleForSize::Apply(Camera* camera, TypeCamera type, int width, int height) {
    if (!camera || width <= 0 || height <= 0) return false;
    // Portrait and nearly square screens keep the camera's own values.
    if (static_cast<float>(width) / height <= 1.3f) return false;
    // 1280x720 gives 1 and a field of view of 70; 1024x768 gives 1.333 and about 93.3.
    float ratio = (height / 720.0f) / (width / 1280.0f);
    if (type == TypeCamera::Perspective)
        camera->fieldOfView = ratio * 70;
    else
        camera->orthographicSize = ratio * 15;
    return true;
}

void CameraScaleForSize::Awake() {
    Apply(GetComponent<Camera>(), typeCamera, Screen::width(), Screen::height());
}
