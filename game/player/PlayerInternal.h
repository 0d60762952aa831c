/*
 * Animator calls that do nothing when the animator is null, so the runner's finish and money code
 * can drive m_Animtor without testing it each time.
 */
#pragma once
// Helpers shared by the runner's source files.
#include <string>

#include "engine/anim/Animator.h"

namespace player_detail {
inline void SetBool(Animator* a, const std::string& name, bool v) {
    if (a) a->SetBool(name, v);
}
inline void SetTrigger(Animator* a, const std::string& name) {
    if (a) a->SetTrigger(name);
}
inline void CrossFade(Animator* a, const std::string& state, float seconds) {
    if (a) a->CrossFadeInFixedTime(state, seconds);
}
inline void Play(Animator* a, const std::string& state, int layer = -1) {
    if (a) a->Play(state, layer);
}
}  // namespace player_detail
