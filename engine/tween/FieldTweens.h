#pragma once
// Tweens of a plain field (a colour, an alpha, a fill amount) that belongs to an object. The
// tween holds a handle to the owner and writes through the field pointer only while the owner
// lives; DOTween::Kill(owner) kills it. The field must live as long as the owner (a member of
// it, or of something it owns).
//
// Modules with tweenable fields expose thin wrappers next to their types, in the same form as
// the transform factories (free functions, target first), e.g. in the interface module:
//   inline Tween DOColor(Image* i, Color end, float d) { return DOFieldColor(i, &i->color, end, d); }
//   inline Tween DOFade(Image* i, float alpha, float d) { return DOFieldFade(i, &i->color, alpha, d); }
//   inline Tween DOFillAmount(Image* i, float end, float d) { return DOFillAmount(i, &i->fillAmount, end, d);
//   } inline Tween DOColor(Text* t, Color end, float d) { return DOFieldColor(t, &t->color, end, d); }
// A material that is not an Object itself passes the object that owns it (its renderer) as the
// owner: DOFieldColor(renderer, &renderer->material()->color, end, d).
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

Tween DOFieldColor(Object* owner, Color* field, Color end, float duration);
// Alpha only; r, g and b are left to whatever else sets them.
Tween DOFieldFade(Object* owner, Color* field, float endAlpha, float duration);
Tween DOFieldFloat(Object* owner, float* field, float end, float duration);
Tween DOFieldVector3(Object* owner, Vector3* field, Vector3 end, float duration);
// A fill amount: the end value is clamped to [0, 1].
Tween DOFillAmount(Object* owner, float* fillAmount, float end, float duration);

// The same by member pointer: DOColor(image, &Image::color, Color::red(), 0.5f).
template <class T>
Tween DOColor(T* owner, Color T::*member, Color end, float duration) {
    static_assert(std::is_base_of_v<Object, T>);
    return DOFieldColor(owner, owner ? &(owner->*member) : nullptr, end, duration);
}

template <class T>
Tween DOFade(T* owner, Color T::*member, float endAlpha, float duration) {
    static_assert(std::is_base_of_v<Object, T>);
    return DOFieldFade(owner, owner ? &(owner->*member) : nullptr, endAlpha, duration);
}

template <class T>
Tween DOFloat(T* owner, float T::*member, float end, float duration) {
    static_assert(std::is_base_of_v<Object, T>);
    return DOFieldFloat(owner, owner ? &(owner->*member) : nullptr, end, duration);
}
