/*
 * Scrolls by comparing the world rectangles of content and viewport and shifting the content's
 * anchored position by the difference. Both ways in, setting a normalized position and dragging,
 * measure how much content is hidden along an axis, pick a new lower edge, convert that shift to
 * content units, and then raise onValueChanged with positions read back after the move. Without a
 * content or viewport rectangle, nothing moves and positions read 0.
 */
#include "engine/gui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/gui/RectTransform.h"

namespace {

float Lo(const Rect& r, int axis) {
    return axis == 0 ? r.xMin() : r.yMin();
}
float Len(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// Screen pixels per content unit along an axis (the canvas scale and any scale above).
float PixelsPerUnit(const RectTransform* content, int axis) {
    Transform* p = content->transform->parent();
    Vector3 s = p ? p->lossyScale() : Vector3::one();
    float v = std::fabs(axis == 0 ? s.x : s.y);
    // A scale near zero would make the division by this value explode, so it counts as 1.
    return v > 1e-8f ? v : 1.0f;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* rt) {
    m_content = rt;
}
void ScrollRect::SetViewport(RectTransform* rt) {
    m_viewport = rt;
}

RectTransform* ScrollRect::viewport() const {
    // An empty handle falls back to this object's own rectangle.
    if (RectTransform* v = m_viewport.get()) return v;
    return gameObject->GetComponent<RectTransform>();
}

float ScrollRect::Normalized(int axis) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return 0;
    Rect cr = c->GetWorldRect(), vr = v->GetWorldRect();
    float hidden = Len(cr, axis) - Len(vr, axis);
    // Content that fits leaves no range to divide by, so the answer is one end or the other.
    if (hidden <= 0) return Lo(vr, axis) > Lo(cr, axis) ? 1.0f : 0.0f;
    // With the view at 0..400 and content at -300..700, hidden is 600 and the result is 300 / 600
    // = 0.5.
    return (Lo(vr, axis) - Lo(cr, axis)) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v || std::isnan(value)) return;
    Rect cr = c->GetWorldRect(), vr = v->GetWorldRect();
    float hidden = Len(cr, axis) - Len(vr, axis);
    // The inverse of Normalized: value 0.5 with 600 hidden puts the content's lower edge 300 below
    // the view's. The value is not clamped, so 1.5 goes past the end.
    float wantLo = Lo(vr, axis) - value * hidden;
    float shift = (wantLo - Lo(cr, axis)) / PixelsPerUnit(c, axis);
    Vector2 ap = c->anchoredPosition();
    if (axis == 0)
        ap.x += shift;
    else
        ap.y += shift;
    c->SetAnchoredPosition(ap);
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}

void ScrollRect::MoveContent(Vector2 pixels) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return;
    Rect cr = c->GetWorldRect(), vr = v->GetWorldRect();
    Vector2 ap = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float move = axis == 0 ? pixels.x : pixels.y;
        float hidden = Len(cr, axis) - Len(vr, axis);
        if (hidden <= 0) continue;  // all of it is in view: nothing to scroll
        // Keep the view inside the content: the content's lower edge stays within `hidden` below
        // the view's lower edge.
        float lo = Mathf::Clamp(Lo(cr, axis) + move, Lo(vr, axis) - hidden, Lo(vr, axis));
        float shift = (lo - Lo(cr, axis)) / PixelsPerUnit(c, axis);
        if (axis == 0)
            ap.x += shift;
        else
            ap.y += shift;
    }
    c->SetAnchoredPosition(ap);
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    MoveContent(data.delta);
}
