#pragma once
// An on-screen stick. The joystick's own object is the area that takes the press (it needs a
// raycast-target Graphic, which may be fully transparent); `background` is the ring, `handle` the
// knob inside it. A press in the area brings the ring under the finger (followPress) and the stick
// is then read from the drag away from that press point: the handle follows the finger, at most
// handleRange ring radii out, and Horizontal / Vertical give the offset in ring radii, clamped to
// a length of 1. Inside the dead zone both read 0. Mouse and touch come in through the engine's
// pointer events; the finger that pressed is followed until it lifts, also below the event
// system's drag threshold, and other fingers are ignored meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/gui/PointerEvents.h"

class RectTransform;

class Joystick : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    // Set by the builder; the handle is a child of the background, both centre-anchored.
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
    // How far the handle may travel, in ring radii.
    float handleRange = 1.0f;
    // 0..1 of the ring radius: a shorter stick reads as released.
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    // A snapped axis reads -1, 0 or 1: the stick is taken as one of eight directions.
    bool snapX = false;
    bool snapY = false;
    // The ring jumps to the press point; else it stays and the stick reads from its centre.
    bool followPress = true;
    // The ring is shown only while the stick is held.
    bool hideWhenReleased = false;

    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    // The stick's raw position (no dead zone, no snap), length at most 1.
    Vector2 rawInput() const { return m_Input; }
    bool isHeld() const { return m_Held; }
    // The finger that holds it; -1 when released.
    int pointerId() const { return m_Held ? m_PointerId : -1; }

    // Lets go and puts the ring back where it rests.
    void Release();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    void Follow(Vector2 screenPoint);
    void PlaceHandle();
    void ShowRing(bool shown);
    float Axis(float value, float other, bool snap) const;

    Vector2 m_Input;
    Vector2 m_LastPoint;     // where the finger was last read
    Vector2 m_RestPosition;  // the ring's anchored position when released, taken at the first press
    bool m_HasRest = false;
    int m_PointerId = 0;
    bool m_Held = false;
};
