#include "engine/gui/Image.h"

#include <cmath>

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

Rect Image::LinearFill(Rect full, FillMethod method, int origin, float amount) {
    amount = Mathf::Clamp01(amount);
    if (method == FillMethod::Horizontal) {
        float w = full.width * amount;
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
