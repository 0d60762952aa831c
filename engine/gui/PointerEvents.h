#pragma once
// Pointer events the EventSystem delivers. A component receives them by also deriving from the
// handler classes; delivery goes to the first object, from the one hit upward, that has an
// active, enabled handler of that kind, and to every such handler on it.
#include "engine/core/Math.h"

class GameObject;

struct PointerEventData {
    int pointerId = 0;  // finger id; 0 is the primary pointer
    Vector2 position;   // screen pixels, y up
    Vector2 pressPosition;
    Vector2 delta;                                // since the previous frame
    GameObject* pointerPress = nullptr;           // what took the press (valid during the call)
    GameObject* pointerCurrentRaycast = nullptr;  // the topmost hit under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    // Sent to what took the press, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    // Press and release on the same handler.
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};
