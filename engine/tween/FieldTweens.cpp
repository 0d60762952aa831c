/*
 * Makes tweens that read and write a plain field through a raw pointer, guarded by a handle to the
 * field's owner. The public functions differ in value type and end value; they all end in
 * FieldTween, which refuses null arguments and registers a ValuePlugin with the owner as its
 * target.
 */
#include "engine/tween/FieldTweens.h"

#include "engine/core/Math.h"
#include "engine/log/Debug.h"
#include "engine/tween/detail/TweenCore.h"

using namespace tween_detail;

namespace {

// T is the field's type and V the tweened value's: the fade passes a Color field but tweens a
// float.
template <class T, class V>
Tween FieldTween(Object* owner, T* field, V end, float duration, const char* what, std::function<V()> get,
                 std::function<void(V)> set) {
    if (!owner || !field) {
        Debug::LogError(fmt::format("{} without an owner or a field: no tween", what));
        return {};
    }
    return Register(std::make_unique<ValuePlugin<V>>(std::move(get), std::move(set), end), duration, owner);
}

template <class T>
Tween PlainField(Object* owner, T* field, T end, float duration, const char* what) {
    // Captured by value in both lambdas. Once the owner is gone the field pointer dangles, so the
    // handle is tested before each access.
    Handle<Object> h(owner);
    return FieldTween<T, T>(
        owner, field, end, duration, what, [h, field]() { return h ? *field : T{}; },
        [h, field](T v) {
            if (h) *field = v;
        });
}

}  // namespace

Tween DOFieldColor(Object* owner, Color* field, Color end, float duration) {
    return PlainField(owner, field, end, duration, "DOFieldColor");
}

Tween DOFieldFade(Object* owner, Color* field, float endAlpha, float duration) {
    Handle<Object> h(owner);
    return FieldTween<Color, float>(
        owner, field, endAlpha, duration, "DOFieldFade", [h, field]() { return h ? field->a : 0.0f; },
        [h, field](float a) {
            if (h) field->a = a;
        });
}

Tween DOFieldFloat(Object* owner, float* field, float end, float duration) {
    return PlainField(owner, field, end, duration, "DOFieldFloat");
}

Tween DOFieldVector3(Object* owner, Vector3* field, Vector3 end, float duration) {
    return PlainField(owner, field, end, duration, "DOFieldVector3");
}

Tween DOFillAmount(Object* owner, float* fillAmount, float end, float duration) {
    // An end of 1.5 becomes 1 before the tween is made.
    return PlainField(owner, fillAmount, Mathf::Clamp01(end), duration, "DOFillAmount");
}
