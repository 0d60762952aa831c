/*
 * Works out which part of a picture is shown, as an upright rectangle or, for a turned picture, as
 * four corners. Both share LinearFill: the rectangle path cuts the world bounds, while the quad
 * path cuts the local rectangle before transforming it, so the cut edge turns with the picture.
 */
#include "engine/gui/Image.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/gui/RectTransform.h"

void Image::SetFillAmount(float amount) {
    // NaN fails ordered comparisons, so it is caught before the clamp.
    m_fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

Rect Image::LinearFill(Rect full, FillMethod method, int origin, float amount) {
    amount = Mathf::Clamp01(amount);
    if (method == FillMethod::Horizontal) {
        float w = full.width * amount;
        // Right keeps the right edge fixed: x 100, width 200 and amount 0.25 give w 50 and x 250.
        float x = origin == Right ? full.xMax() - w : full.x;
        return {x, full.y, w, full.height};
    }
    if (method == FillMethod::Vertical) {
        float h = full.height * amount;
        float y = origin == Top ? full.yMax() - h : full.y;
        return {full.x, y, full.width, h};
    }
    return full;
}

Rect Image::FilledWorldRect() const {
    Rect full = GetWorldRect();
    if (type != Type::Filled) return full;
    return LinearFill(full, fillMethod, fillOrigin, m_fillAmount);
}

bool Image::FilledWorldQuad(Vector2 corners[4]) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector3 c[4];
    rt->GetWorldCorners(c);  // lays the chain out first
    // Unturned (or turned by whole quarter turns): the bounds are exact.
    const float eps = 1e-3f;
    // Either pairing of vertical and horizontal edges counts as upright; eps absorbs rounding from
    // the transforms.
    bool axisAligned = (std::fabs(c[0].x - c[1].x) < eps && std::fabs(c[1].y - c[2].y) < eps) ||
                       (std::fabs(c[0].y - c[1].y) < eps && std::fabs(c[1].x - c[2].x) < eps);
    if (axisAligned) return false;
    Rect r = rt->rect();
    if (type == Type::Filled) r = LinearFill(r, fillMethod, fillOrigin, m_fillAmount);
    const Matrix4x4& m = transform->localToWorldMatrix();
    const Vector3 local[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    for (int k = 0; k < 4; ++k) {
        Vector3 w = m.MultiplyPoint(local[k]);
        corners[k] = {w.x, w.y};
    }
    return true;
}
