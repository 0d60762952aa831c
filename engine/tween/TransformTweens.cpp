/*
 * Builds the tweens that move, turn and scale a Transform. A factory turns a null transform away
 * with a logged error and an empty handle; otherwise it wraps the work in a plugin and passes that
 * to Register with the transform as target. The rotation plugins read their start value in
 * Startup, when the tween begins, and Apply then writes a rotation for the eased value it gets.
 * Transforms are held through Handle and looked up again at each use, so an access after the
 * transform is gone does nothing.
 */
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenFactories.h"
#include "engine/tween/detail/TweenCore.h"

using namespace tween_detail;

namespace tween_detail {

// Spherical blend that weights each end by a sine: with th at 60 degrees and t = 0.5 both weights
// are sin 30 / sin 60 = 0.577. t may lie outside 0..1, so an ease that overshoots carries the
// rotation past its end instead of stopping there.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    float d = Quaternion::Dot(a, b);
    // q and -q are the same rotation, so flipping b when the dot product is negative picks the
    // shorter arc and keeps d within acos's useful range.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(th) close to 0, and the division below would blow up. A
    // straight blend, normalized again, is close enough over so small an angle.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

}  // namespace tween_detail

namespace {

// Must run before Register, which takes a null target to mean a tween bound to nothing.
bool Check(Transform* t, const char* what) {
    if (t) return true;
    Debug::LogError(fmt::format("{} on a null transform: no tween", what));
    return false;
}

enum class Space { World, Local };

Quaternion ReadRotation(Transform* t, Space space) {
    return space == Space::World ? t->rotation() : t->localRotation();
}

void WriteRotation(Transform* t, Space space, Quaternion q) {
    if (space == Space::World)
        t->SetRotation(q);
    else
        t->SetLocalRotation(q);
}

// axis -1 tweens the whole vector; 0, 1 or 2 tweens just that component. The lambdas capture a
// Handle and not t, because they can be called after the transform has been destroyed.
Tween MoveTween(Transform* t, Space space, int axis, Vector3 end, float duration) {
    Handle<Transform> h(t);
    auto get = [h, space]() {
        Transform* tr = h.get();
        if (!tr) return Vector3::zero();
        return space == Space::World ? tr->position() : tr->localPosition();
    };
    auto set = [h, space, axis](Vector3 v) {
        Transform* tr = h.get();
        if (!tr) return;
        Vector3 p = v;
        if (axis >= 0) {
            // One axis only: the others keep what they are now.
            p = space == Space::World ? tr->position() : tr->localPosition();
            p[axis] = v[axis];
        }
        if (space == Space::World)
            tr->SetPosition(p);
        else
            tr->SetLocalPosition(p);
    };
    // Driving one float lets an X tween and a Y tween run on the same transform without
    // overwriting each other.
    if (axis >= 0) {
        // The other axes of `end` follow the start value so that relative mode adds 0 to them.
        auto plugin = std::make_unique<ValuePlugin<float>>([get, axis]() { return get()[axis]; },
                                                           [set, axis](float v) {
                                                               // Only p[axis] counts here, since set takes the
                                                               // other components from the transform itself.
                                                               Vector3 p;
                                                               p[axis] = v;
                                                               set(p);
                                                           },
                                                           end[axis]);
        return Register(std::move(plugin), duration, t);
    }
    return Register(std::make_unique<ValuePlugin<Vector3>>(get, set, end), duration, t);
}

// Turns by Euler angles. Startup reduces every mode to a start rotation plus m_change, the angles
// covered by one loop, and Apply scales that change, so turns of more than 360 degrees survive
// where a quaternion blend would lose them.
class EulerPlugin : public Plugin {
public:
    EulerPlugin(Handle<Transform> t, Space space, Vector3 end, RotateMode mode)
        : m_t(t), m_space(space), m_end(end), m_mode(mode) {}

    void Startup(bool relative) override {
        Transform* t = m_t.get();
        if (!t) return;
        m_fromQ = ReadRotation(t, m_space);
        m_fromEuler = m_fromQ.eulerAngles();
        // In the axis-add modes the end value is already an amount to turn by, so the relative
        // flag makes no difference.
        if (m_mode == RotateMode::WorldAxisAdd || m_mode == RotateMode::LocalAxisAdd) {
            m_change = m_end;
        } else if (relative) {
            m_change = m_end;
        } else if (m_mode == RotateMode::FastBeyond360) {
            // Keeps the full difference: from 0 to 720 makes two whole turns.
            m_change = m_end - m_fromEuler;
        } else {
            // Takes the short way round on each axis: from 350 to 10 the change is +20, not -340.
            for (int i = 0; i < 3; ++i) m_change[i] = Mathf::DeltaAngle(m_fromEuler[i], m_end[i]);
        }
    }

    void Apply(float eased, int incrementalLoops) override {
        Transform* t = m_t.get();
        if (!t) return;
        // Finished incremental loops add whole changes: a change of 90 in loop 2 at eased 0.5
        // gives 90 * 2.5 = 225.
        Vector3 angles = m_change * (eased + static_cast<float>(incrementalLoops));
        Quaternion q;
        switch (m_mode) {
            case RotateMode::WorldAxisAdd:
                // The order of the product matters: on the left the turn is about the axes outside
                // the start rotation, on the right, as in the next case, about the transform's own
                // axes.
                q = Quaternion::Euler(angles) * m_fromQ;
                break;
            case RotateMode::LocalAxisAdd:
                q = m_fromQ * Quaternion::Euler(angles);
                break;
            default:
                q = Quaternion::Euler(m_fromEuler + angles);
                break;
        }
        WriteRotation(t, m_space, q);
    }

private:
    Handle<Transform> m_t;
    Space m_space;
    Vector3 m_end;
    RotateMode m_mode;
    Quaternion m_fromQ;
    Vector3 m_fromEuler, m_change;
};

class QuaternionPlugin : public Plugin {
public:
    QuaternionPlugin(Handle<Transform> t, Space space, Quaternion end) : m_t(t), m_space(space), m_end(end) {}

    void Startup(bool relative) override {
        Transform* t = m_t.get();
        if (!t) return;
        m_from = ReadRotation(t, m_space);
        // A relative end is multiplied on the right, so it is a turn about the axes of the start
        // rotation.
        m_to = relative ? m_from * m_end : m_end;
    }

    void Apply(float eased, int) override {
        if (Transform* t = m_t.get()) WriteRotation(t, m_space, SlerpUnclamped(m_from, m_to, eased));
    }

protected:
    Handle<Transform> m_t;
    Space m_space;
    Quaternion m_end, m_from, m_to;
};

// Replaces Startup to work out the end rotation and inherits Apply. The direction is taken once,
// when the tween starts, so moving the transform later does not re-aim it. The identity given to
// the base as end value is not read.
class LookAtPlugin : public QuaternionPlugin {
public:
    LookAtPlugin(Handle<Transform> t, Vector3 point, AxisConstraint constraint, Vector3 up)
        : QuaternionPlugin(t, Space::World, Quaternion::identity()),
          m_point(point),
          m_constraint(constraint),
          m_up(up) {}

    void Startup(bool) override {
        Transform* t = m_t.get();
        if (!t) return;
        m_from = t->rotation();
        Vector3 dir = m_point - t->position();
        // Closer than 1e-6 units to the point there is no usable direction, so the tween holds the
        // start rotation.
        if (dir.sqrMagnitude() < 1e-12f) {
            m_to = m_from;
            return;
        }
        m_to = Quaternion::LookRotation(dir, m_up);
        if (m_constraint != AxisConstraint::None) {
            int keep = m_constraint == AxisConstraint::X ? 0 : (m_constraint == AxisConstraint::Y ? 1 : 2);
            Vector3 angles = m_from.eulerAngles();
            // The constraint names the one angle that changes. With Y, a start of (10, 20, 30) and
            // a look rotation of (40, 90, 0) end at (10, 90, 30).
            angles[keep] = m_to.eulerAngles()[keep];
            m_to = Quaternion::Euler(angles);
        }
    }

private:
    Vector3 m_point;
    AxisConstraint m_constraint;
    Vector3 m_up;
};

}  // namespace

Tween DOMove(Transform* t, Vector3 end, float duration) {
    return Check(t, "DOMove") ? MoveTween(t, Space::World, -1, end, duration) : Tween();
}
// The zeros in the end vector are only filler: MoveTween reads end[axis] alone. The other
// single-axis factories work the same way.
Tween DOMoveX(Transform* t, float end, float duration) {
    return Check(t, "DOMoveX") ? MoveTween(t, Space::World, 0, {end, 0, 0}, duration) : Tween();
}
Tween DOMoveY(Transform* t, float end, float duration) {
    return Check(t, "DOMoveY") ? MoveTween(t, Space::World, 1, {0, end, 0}, duration) : Tween();
}
Tween DOMoveZ(Transform* t, float end, float duration) {
    return Check(t, "DOMoveZ") ? MoveTween(t, Space::World, 2, {0, 0, end}, duration) : Tween();
}
Tween DOLocalMove(Transform* t, Vector3 end, float duration) {
    return Check(t, "DOLocalMove") ? MoveTween(t, Space::Local, -1, end, duration) : Tween();
}
Tween DOLocalMoveX(Transform* t, float end, float duration) {
    return Check(t, "DOLocalMoveX") ? MoveTween(t, Space::Local, 0, {end, 0, 0}, duration) : Tween();
}
Tween DOLocalMoveY(Transform* t, float end, float duration) {
    return Check(t, "DOLocalMoveY") ? MoveTween(t, Space::Local, 1, {0, end, 0}, duration) : Tween();
}
Tween DOLocalMoveZ(Transform* t, float end, float duration) {
    return Check(t, "DOLocalMoveZ") ? MoveTween(t, Space::Local, 2, {0, 0, end}, duration) : Tween();
}

Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    if (!Check(t, "DORotate")) return {};
    return Register(std::make_unique<EulerPlugin>(t, Space::World, endEuler, mode), duration, t);
}

Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    if (!Check(t, "DOLocalRotate")) return {};
    return Register(std::make_unique<EulerPlugin>(t, Space::Local, endEuler, mode), duration, t);
}

Tween DORotateQuaternion(Transform* t, Quaternion end, float duration) {
    if (!Check(t, "DORotateQuaternion")) return {};
    return Register(std::make_unique<QuaternionPlugin>(t, Space::World, end), duration, t);
}

Tween DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
    if (!Check(t, "DOLocalRotateQuaternion")) return {};
    return Register(std::make_unique<QuaternionPlugin>(t, Space::Local, end), duration, t);
}

Tween DOLookAt(Transform* t, Vector3 worldPoint, float duration, AxisConstraint constraint, Vector3 up) {
    if (!Check(t, "DOLookAt")) return {};
    return Register(std::make_unique<LookAtPlugin>(t, worldPoint, constraint, up), duration, t);
}

Tween DOScale(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "DOScale")) return {};
    Handle<Transform> h(t);
    // The fallback scale only stands in when the transform is gone; set then writes nothing.
    auto get = [h]() { return h ? h->localScale() : Vector3::one(); };
    auto set = [h](Vector3 v) {
        if (Transform* tr = h.get()) tr->SetLocalScale(v);
    };
    return Register(std::make_unique<ValuePlugin<Vector3>>(get, set, end), duration, t);
}

Tween DOScale(Transform* t, float end, float duration) {
    return DOScale(t, Vector3{end, end, end}, duration);
}

// A null target matches no tween, so the result is 0.
int DOKill(Object* target, bool complete) {
    return DOTween::Kill(target, complete);
}
