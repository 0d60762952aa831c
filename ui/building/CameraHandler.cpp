/*
 * Pans and zooms the hub camera from touches and the mouse wheel. Input only moves targets:
 * willZoom for the field of view, delMoveCam and newposcam for the container that carries the
 * camera. ZoomStep and PanStep then ease towards them once per frame. A zoom sets flagZoom, which
 * holds panning back until the field of view has settled; then CalcuBound refits the pan limits.
 * During the first visit, and while the popup is up, Update leaves the camera alone.
 */
#include "ui/building/CameraHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/gui/Input.h"
#include "engine/log/Debug.h"

namespace {
CameraHandler* g_instance = nullptr;
}

CameraHandler* CameraHandler::Instance() {
    return g_instance;
}

void CameraHandler::Awake() {
    g_instance = this;
    if (!cam) cam = gameObject->GetComponent<Camera>();
    if (!container) container = transform->parent();
}

void CameraHandler::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

void CameraHandler::OnEnable() {
    // This camera draws the hub: the others rest until it goes.
    m_Others.clear();
    for (Camera* c : Camera::allCameras())
        if (c != cam) {
            c->SetEnabled(false);
            // Remembered so that OnDisable switches on again just the cameras that were switched
            // off here.
            m_Others.push_back(c);
        }
    flagZoom = false;
    isTouchItem = false;
    m_WheelZoom = false;
    listTouch.clear();
    delMoveCam = Vector2::zero();
    // Both targets start at the camera's present state, so nothing drifts on the first frame.
    willZoom = cam ? cam->fieldOfView : willZoom;
    newposcam = container ? container->position() : Vector3::zero();
    Input::multiTouchEnabled = true;
    if (GameRes::FirstBuilding() != 0) CalcuBound();
}

void CameraHandler::OnDisable() {
    Input::multiTouchEnabled = false;
    for (Camera* c : m_Others) c->SetEnabled(true);
    m_Others.clear();
}

void CameraHandler::BoundsAt(float fov, float minZoom, float maxZoom, Vector2& x, Vector2& z) {
    const float span = maxZoom - minZoom, g = fov - minZoom;
    // The wider the view, the tighter the limits. At minZoom x runs from -40 to 140 and z from
    // -470 to -360; halfway it is -35 to 130 and -460 to -360; at maxZoom -30 to 120 and -450 to
    // -360. The two zoom limits must differ, as span is a divisor.
    x = {-40 + 10 * g / span, 140 - 20 * g / span};
    z = {-470 + 20 * g / span, -360};
}

void CameraHandler::CalcuBound() {
    if (!cam) return;
    BoundsAt(cam->fieldOfView, minzoom, maxzoom, currentBoundX, currentBoundZ);
    // The target is clamped, not the container, so a camera outside the new limits glides back in
    // through PanStep.
    newposcam.x = Mathf::Clamp(newposcam.x, currentBoundX.x, currentBoundX.y);
    newposcam.z = Mathf::Clamp(newposcam.z, currentBoundZ.x, currentBoundZ.y);
    Debug::Log(fmt::format("mini: calcuBound cz={0}, cz={1}", newposcam.x, newposcam.z));
}

int CameraHandler::Tracked(int id) const {
    for (size_t i = 0; i < listTouch.size(); ++i)
        if (listTouch[i].touchid == id) return static_cast<int>(i);
    return -1;
}

// The sum of the distances between every pair of tracked touches.
float CameraHandler::TouchSpread() const {
    float d = 0;
    // Two touches give one distance, three give three: at (0,0), (300,0) and (0,400) the sum is
    // 300 + 400 + 500 = 1200.
    for (size_t i = 0; i < listTouch.size(); ++i)
        for (size_t k = i + 1; k < listTouch.size(); ++k)
            d += (listTouch[i].pos - listTouch[k].pos).magnitude();
    return d;
}

void CameraHandler::Update() {
    // The menu's banner start turns multi-touch off a few seconds after the menu opens, which may
    // fall inside a visit: the pinch needs it on for as long as the hub is up.
    Input::multiTouchEnabled = true;
    if (GameRes::FirstBuilding() == 0 || popupIsShow || !cam || !container) return;
    const int touches = Input::touchCount();
    if (touches == 2 || touches == 3) {
        Pinch(touches);
    } else if (touches == 1) {
        Pan();
    } else if (touches == 0) {
        listTouch.clear();
        // With the fingers lifted the target falls back to the present view, so a pinch stops at
        // once. A wheel zoom has no finger to hold it and keeps its target until ZoomStep has
        // settled.
        if (!m_WheelZoom) willZoom = cam->fieldOfView;
    }
    Wheel();
    ZoomStep();
    PanStep();
}

void CameraHandler::Pinch(int count) {
    bool moved = false;
    for (int i = 0; i < count; ++i) {
        Touch t = Input::GetTouch(i);
        int k = Tracked(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                if (k < 0) listTouch.push_back({t.fingerId, t.position});
                // A finger added or lifted changes the sum by itself, so the reference is taken
                // anew; otherwise the next move would make the zoom jump.
                lastDis4Zoom = TouchSpread();
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (k >= 0) listTouch.erase(listTouch.begin() + k);
                lastDis4Zoom = TouchSpread();
                // One finger left means panning comes next: it starts from where the container and
                // that finger are now.
                if (listTouch.size() == 1) {
                    newposcam = container->position();
                    lastPanPosition = listTouch[0].pos;
                } else if (listTouch.empty()) {
                    willZoom = cam->fieldOfView;
                }
                break;
            case TouchPhase::Moved:
                if (k >= 0)
                    listTouch[static_cast<size_t>(k)].pos = t.position;
                else
                    listTouch.push_back({t.fingerId, t.position});
                moved = true;
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    if (!moved) return;
    const float d = TouchSpread();
    // The reference is left as it was, so slow movements add up until they pass the threshold.
    if (std::fabs(d - lastDis4Zoom) <= zeroCheckFloat) return;
    const float change = d - lastDis4Zoom;
    lastDis4Zoom = d;
    // 70 units of spread make one degree. Spreading from 200 to 340 gives 140 / -70 = -2, a
    // narrower view and so a closer town.
    willZoom = Mathf::Clamp(willZoom + change / -70, minzoom, maxzoom);
    flagZoom = true;
}

void CameraHandler::Pan() {
    Touch t = Input::GetTouch(0);
    // Until the zoom has settled the finger only moves the reference point, so panning later
    // starts without a jump.
    if (flagZoom) {
        lastPanPosition = t.position;
        return;
    }
    switch (t.phase) {
        case TouchPhase::Began:
            lastPanPosition = t.position;
            if (Tracked(t.fingerId) < 0) listTouch.push_back({t.fingerId, t.position});
            break;
        case TouchPhase::Moved:
            // Collected here and used up by PanStep; movements too small for its threshold stay
            // and add up.
            delMoveCam = delMoveCam + (t.position - lastPanPosition);
            lastPanPosition = t.position;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            lastPanPosition = t.position;
            delMoveCam = Vector2::zero();
            break;
        case TouchPhase::Stationary:
            break;
    }
}

// The desktop wheel zooms as a pinch does, a few degrees a notch.
void CameraHandler::Wheel() {
    const float notches = Input::mouseScrollDelta().y;
    if (notches == 0 || isTouchItem) return;
    willZoom = Mathf::Clamp(willZoom - notches * kWheelStep, minzoom, maxzoom);
    flagZoom = true;
    m_WheelZoom = true;
}

void CameraHandler::ZoomStep() {
    // The zoom onto a tapped building overrides willZoom and takes 0.2 degrees a frame, about 50
    // frames for 10 degrees. At the end willZoom is set to match, or the view would spring back.
    if (isTouchItem) {
        cam->fieldOfView -= 0.2f;
        if (cam->fieldOfView < kItemZoomFov) {
            isTouchItem = false;
            willZoom = kItemZoomFov;
            CalcuBound();
        }
        return;
    }
    if (std::fabs(cam->fieldOfView - willZoom) > 0.01f) {
        // Covers 40% of what is left each frame: from 60 towards 50 it goes 56, 53.6, 52.16.
        cam->fieldOfView += (willZoom - cam->fieldOfView) * 0.4f;
    } else if (flagZoom) {
        flagZoom = false;
        m_WheelZoom = false;
        CalcuBound();
    }
}

void CameraHandler::PanStep() {
    if (std::fabs(delMoveCam.x) > 1 || std::fabs(delMoveCam.y) > 1) {
        // Subtracted so that the town follows the finger: a drag of 20 to the right moves the
        // container 17 to the left. Vertical drag maps to z; the height stays.
        Vector3 p = container->position() - Vector3{delMoveCam.x, 0, delMoveCam.y} * 0.85f;
        p.x = Mathf::Clamp(p.x, currentBoundX.x, currentBoundX.y);
        p.z = Mathf::Clamp(p.z, currentBoundZ.x, currentBoundZ.y);
        newposcam = p;
        delMoveCam = Vector2::zero();
    }
    const Vector3 at = container->position();
    // Goes a tenth of the remaining way each frame and rests once within 0.1 of the target.
    if (Vector3::Distance(at, newposcam) > 0.1f) container->SetPosition(at + (newposcam - at) * 0.1f);
}
