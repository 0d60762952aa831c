/*
 * Places the clouds each frame from the progress of the overlay's animator state, between their
 * open positions and the centre.
 */
#include "ui/menu/CloudsLook.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/gui/RectTransform.h"

void CloudsLook::Awake() {
    m_Open.clear();
    // A missing cloud still gets an entry, keeping both lists aligned.
    for (RectTransform* c : clouds) m_Open.push_back(c ? c->anchoredPosition() : Vector2{});
}

void CloudsLook::LateUpdate() {
    auto* anim = gameObject->GetComponent<Animator>();
    if (!anim) return;
    AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    float t = Mathf::Clamp01(info.normalizedTime);
    float closed = info.IsName("CloudsTransitionIn") ? t : info.IsName("CloudsTransitionOut") ? 1 - t : 0;
    // Ease so the clouds rush in and settle.
    closed = 1 - (1 - closed) * (1 - closed);
    // Halfway through closing, the ease gives 0.75, leaving a quarter of the offset.
    for (size_t i = 0; i < clouds.size() && i < m_Open.size(); ++i)
        if (clouds[i]) clouds[i]->SetAnchoredPosition(m_Open[i] * (1 - closed));
}
