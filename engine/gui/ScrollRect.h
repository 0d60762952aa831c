#pragma once
// A scrolling view: the content rectangle moves inside the viewport (this object's rectangle
// unless set). Normalized positions: 0 shows the bottom (left) end, 1 the top (right) end.
// Dragging moves the content, kept inside its bounds (no elasticity or inertia).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/gui/PointerEvents.h"

class RectTransform;

class ScrollRect : public Component, public DragHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    // Raised with the normalized position (x, y) whenever the content is moved by a drag or a set.
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return m_content.get(); }
    void SetContent(RectTransform* rt);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt);

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    void OnDrag(const PointerEventData& data) override;

private:
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    // Moves the content by screen pixels along the enabled axes, clamped to the bounds.
    void MoveContent(Vector2 pixels);

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
};
