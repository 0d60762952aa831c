#include "engine/gui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace {

// Calls fn for every enabled group at and above obj until one ignores its parents.
template <class F>
void ForGroups(const GameObject* obj, F&& fn) {
    for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
        auto* g = t->gameObject->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        fn(*g);
        if (g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::AlphaFor(const GameObject* obj) {
    float a = 1.0f;
    ForGroups(obj, [&](const CanvasGroup& g) { a *= Mathf::Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::InteractableFor(const GameObject* obj) {
    bool ok = true;
    ForGroups(obj, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* obj) {
    bool ok = true;
    ForGroups(obj, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}
