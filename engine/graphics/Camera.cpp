/*
 * Converts points between world, viewport and screen space, builds the renderer's matrices and
 * tracks enabled cameras. A world point passes through ToLocal into camera space, is divided by
 * the half size of the view to give viewport fractions, and is then scaled by pixelRect; the way
 * back ends in FromLocal. The depth in z is carried through unchanged. OnEnable and OnDisable
 * maintain the shared registry that main and allCameras search.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "engine/gui/Screen.h"

namespace {

// Built on the first call, so it does not depend on the order in which globals are initialised.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> list;
    return list;
}

// Keeps the sign so points on the camera plane give huge, not infinite, coordinates.
float SafeDepth(float d) {
    if (std::fabs(d) >= 1e-6f) return d;
    return d < 0 ? -1e-6f : 1e-6f;
}

}  // namespace

Camera::~Camera() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Camera::OnEnable() {
    auto& r = Registry();
    // The check keeps one entry per camera, and an already listed one keeps its place in the
    // order.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && c->CompareTag(EngineTags::MainCamera)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty viewport counts as square, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::ToLocal(Vector3 world) const {
    return Quaternion::Inverse(transform->rotation()) * (world - transform->position());
}

Vector3 Camera::FromLocal(Vector3 local) const {
    return transform->position() + transform->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 l = ToLocal(world);
    float nx, ny;
    if (orthographic) {
        nx = l.x / (orthographicSize * aspect());
        ny = l.y / orthographicSize;
    } else {
        // Half the view height at depth 1: at 60 degrees it is 0.577, so a point 10 ahead and 5.77
        // up gets ny = 1, the top edge. Behind the camera the depth is negative and x and y come
        // out mirrored, so callers must check z.
        float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        float d = SafeDepth(l.z);
        nx = l.x / (d * t * aspect());
        ny = l.y / (d * t);
    }
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, l.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vector3 l;
    if (orthographic) {
        l = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        l = {nx * v.z * t * aspect(), ny * v.z * t, v.z};
    }
    return FromLocal(l);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty rect has no fractions; the centre is used.
    float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform->forward());
    // The direction runs from the eye to the near plane, so nearClipPlane must not be 0 here.
    // Orthographic rays are all parallel instead.
    return Ray(nearPoint, nearPoint - transform->position());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 flip;
    // Turns +z forward into the -z the projection expects: a point 10 ahead gets z = -10.
    flip.at(2, 2) = -1;
    return flip * Matrix4x4::TRS(transform->position(), transform->rotation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 p;
    float n = nearClipPlane, f = farClipPlane, a = aspect();
    if (orthographic) {
        p.at(0, 0) = 1.0f / (orthographicSize * a);
        p.at(1, 1) = 1.0f / orthographicSize;
        // These two terms map z = -n to -1 and z = -f to 1.
        p.at(2, 2) = -2.0f / (f - n);
        p.at(2, 3) = -(f + n) / (f - n);
        return p;
    }
    float cot = 1.0f / std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    p.at(0, 0) = cot / a;
    p.at(1, 1) = cot;
    p.at(2, 2) = (f + n) / (n - f);
    p.at(2, 3) = 2 * f * n / (n - f);
    // Puts -z, the distance ahead, into w, so the later division by w shrinks distant things.
    p.at(3, 2) = -1;
    p.at(3, 3) = 0;
    return p;
}
