/*
 * Adjusts panels when they appear: one component moves a canvas's upper anchor to the safe area,
 * the other repeats a layout after a delay.
 */
#include "services/LayoutHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"

void CanvasPropertyOverrider::Start() {
    if (!isSafeCanvas) return;
    auto* rt = gameObject->GetComponent<RectTransform>();
    if (!rt || Screen::height() <= 0) return;
    // A safe top of 1900 on a 2000-pixel screen gives an anchor of 0.95.
    rt->SetAnchorMax({1, Screen::safeArea().yMax() / static_cast<float>(Screen::height())});
}

void RefreshLayoutGroup::Awake() {
    group = gameObject->GetComponent<LayoutGroup>();
}

void RefreshLayoutGroup::OnEnable() {
    if (refreshOnEnable && group.get()) StartCoroutine(Refresh());
}

Routine RefreshLayoutGroup::Refresh() {
    co_await WaitForSeconds{delay};
    // Looked up again because the group may have gone during the wait.
    LayoutGroup* g = group.get();
    if (!g) co_return;
    g->CalculateLayoutInputHorizontal();
    g->CalculateLayoutInputVertical();
    g->SetLayoutVertical();
    g->SetLayoutHorizontal();
}
