/*
 * Works out an element's look, bounds, clip and pointer hits from the components around it,
 * looking them up on each call and caching nothing here, so changes in the hierarchy show in the
 * next answer.
 */
#include "engine/gui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"

RectTransform* Graphic::rectTransform() const {
    return gameObject->GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject->GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor() const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    // Group alpha comes on top of the tint: 0.8 x 0.5 under a group alpha of 0.5 draws at 0.2.
    c.a *= CanvasGroup::AlphaFor(gameObject);
    return c;
}

Rect Graphic::GetWorldRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->GetWorldRect() : Rect{};
}

bool Graphic::GetClipRect(Rect& clip) const {
    return RectMask2D::ClipRectFor(gameObject, clip);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    if (!CanvasGroup::BlocksRaycastsFor(gameObject)) return false;
    if (!GetWorldRect().Contains(screenPoint)) return false;
    Rect clip;
    // `clip` counts only when GetClipRect returns true; with no mask, the rectangle test above
    // decides.
    if (GetClipRect(clip) && !clip.Contains(screenPoint)) return false;
    return true;
}
