#include "engine/gui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/gui/Input.h"
#include "engine/gui/RectTransform.h"

namespace {
// An axis of a snapped stick counts when the stick points within 67.5 degrees of it, so the
// eight directions share the circle evenly.
const float kSnapShare = std::sin(22.5f * Mathf::Deg2Rad);
}  // namespace

// Switched off while held: it lets go at once, and the ring is put back when it is next shown (its
// children may be on their way out with it now).
void Joystick::OnDisable() {
    m_Held = false;
    m_Input = {};
}

void Joystick::OnEnable() {
    Release();
}

float Joystick::Axis(float value, float other, bool snap) const {
    if (!m_Held) return 0;
    float length = std::sqrt(value * value + other * other);
    if (length <= 0 || length < deadZone) return 0;
    if (!snap) return value;
    if (std::fabs(value) <= length * kSnapShare) return 0;
    return value > 0 ? 1.0f : -1.0f;
}

float Joystick::Horizontal() const {
    return Axis(m_Input.x, m_Input.y, snapX);
}

float Joystick::Vertical() const {
    return Axis(m_Input.y, m_Input.x, snapY);
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    if (m_Held || !isActiveAndEnabled()) return;  // one finger at a time
    m_Held = true;
    m_PointerId = data.pointerId;
    ShowRing(true);
    if (followPress && background) {
        if (!m_HasRest) m_RestPosition = background->anchoredPosition();
        m_HasRest = true;
        Rect ring = background->GetWorldRect();
        Rect local = background->rect();
        float pixelsPerUnit = local.width > 0 ? ring.width / local.width : 1.0f;
        if (pixelsPerUnit > 0) {
            Vector2 shift = (data.position - ring.center()) / pixelsPerUnit;
            background->SetAnchoredPosition(background->anchoredPosition() + shift);
        }
    }
    Follow(data.position);
}

void Joystick::OnPointerUp(const PointerEventData& data) {
    if (m_Held && data.pointerId == m_PointerId) Release();
}

void Joystick::OnDrag(const PointerEventData& data) {
    if (m_Held && data.pointerId == m_PointerId) Follow(data.position);
}

// The event system reports drags only past its threshold: the finger is read directly too.
void Joystick::Update() {
    if (!m_Held) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == m_PointerId) {
            if (!(t.position == m_LastPoint)) Follow(t.position);
            return;
        }
    }
}

void Joystick::Follow(Vector2 screenPoint) {
    m_LastPoint = screenPoint;
    if (!background) return;
    Rect ring = background->GetWorldRect();
    float rx = ring.width * 0.5f, ry = ring.height * 0.5f;
    if (rx <= 0 || ry <= 0) {
        m_Input = {};
        PlaceHandle();
        return;
    }
    Vector2 centre = ring.center();
    Vector2 v{(screenPoint.x - centre.x) / rx, (screenPoint.y - centre.y) / ry};
    if (axisOptions == AxisOptions::Horizontal) v.y = 0;
    if (axisOptions == AxisOptions::Vertical) v.x = 0;
    float length = v.magnitude();
    if (!std::isfinite(length))
        v = {};
    else if (length > 1)
        v = v / length;
    m_Input = v;
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    if (!handle || !background) return;
    Rect local = background->rect();
    handle->SetAnchoredPosition(
        {m_Input.x * local.width * 0.5f * handleRange, m_Input.y * local.height * 0.5f * handleRange});
}

void Joystick::Release() {
    m_Held = false;
    m_Input = {};
    if (background && m_HasRest) background->SetAnchoredPosition(m_RestPosition);
    PlaceHandle();
    ShowRing(!hideWhenReleased);
}

void Joystick::ShowRing(bool shown) {
    if (background) background->gameObject->SetActive(shown);
}
