/*
 * Shows one figure of the list, hides the rest and takes its Animator; a lone figure serves both
 * cases.
 */
#include "game/track/HotBG.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void HotBG::SetModel(bool isMan) {
    GameObject* shown = m_BG.size() > 1 ? m_BG[isMan ? 1 : 0] : (m_BG.empty() ? nullptr : m_BG[0]);
    for (GameObject* g : m_BG)
        if (g) g->SetActive(g == shown);
    anim = shown ? shown->GetComponentInChildren<Animator>(true) : nullptr;
}
