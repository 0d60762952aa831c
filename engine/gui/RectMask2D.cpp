/*
 * Walks from an object up through its parents and narrows one clip rectangle by each enabled
 * mask's world bounds.
 */
#include "engine/gui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/gui/RectTransform.h"

bool RectMask2D::ClipRectFor(const GameObject* obj, Rect& clip) {
    bool any = false;
    for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
        auto* m = t->gameObject->GetComponent<RectMask2D>();
        if (!m || !m->isActiveAndEnabled()) continue;
        auto* rt = t->gameObject->GetComponent<RectTransform>();
        if (!rt) continue;
        Rect r = rt->GetWorldRect();
        // The first mask found overwrites the caller's value; with no mask, clip stays untouched.
        clip = any ? clip.Intersection(r) : r;
        any = true;
    }
    return any;
}
