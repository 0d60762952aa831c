#include "engine/gui/CanvasGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace {

// Every group that exists: the few objects that hold one are found without a lookup of each
// object on the way up (every control asks, every frame).
std::vector<const CanvasGroup*>& Groups() {
    static std::vector<const CanvasGroup*> groups;
    return groups;
}

bool MayHoldGroup(const GameObject* go) {
    for (const CanvasGroup* g : Groups())
        if (g->gameObject == go) return true;
    return false;
}

// Calls fn for every enabled group at and above obj until one ignores its parents.
template <class F>
void ForGroups(const GameObject* obj, F&& fn) {
    if (Groups().empty()) return;
    for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
        if (!MayHoldGroup(t->gameObject)) continue;
        auto* g = t->gameObject->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        fn(*g);
        if (g->ignoreParentGroups) return;
    }
}

}  // namespace

CanvasGroup::CanvasGroup() {
    Groups().push_back(this);
}

CanvasGroup::~CanvasGroup() {
    auto& groups = Groups();
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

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
