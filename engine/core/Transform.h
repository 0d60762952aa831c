#pragma once
// Position, rotation and scale in a hierarchy. A change stamps only the transform changed; world
// values are cached and recomputed when a stamp on the way up is newer than the cache, so a move
// costs the same whatever hangs below.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Transform : public Component {
public:
    ~Transform() override;

    Vector3 position() const {
        if (m_layout & kLayoutPending) ResolveLayout();
        return m_parent ? m_parent->localToWorldMatrix().MultiplyPoint(m_localPosition) : m_localPosition;
    }
    void SetPosition(Vector3 p);
    Vector3 localPosition() const {
        if (m_layout & kLayoutPending) ResolveLayout();
        return m_localPosition;
    }
    void SetLocalPosition(Vector3 p);

    Quaternion rotation() const {
        Quaternion q = m_localRotation;
        for (const Transform* t = m_parent; t; t = t->m_parent) q = t->m_localRotation * q;
        return q;
    }
    void SetRotation(Quaternion q);
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q);

    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 lossyScale() const;

    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(m_localRotation * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

    const Matrix4x4& localToWorldMatrix() const { return m_worldStamp == changeStamp() ? m_world : World(); }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    // "a/b/c": a path of child names below this transform.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Grows on every change of this transform or one above it (read up the parent chain); lets
    // physics and the renderer skip objects that did not move.
    uint64_t changeStamp() const {
        uint64_t s = m_localStamp;
        for (const Transform* t = m_parent; t; t = t->m_parent) s = s > t->m_localStamp ? s : t->m_localStamp;
        return s;
    }
    // Grows on every change of this transform's own position, rotation, scale or parent.
    uint64_t localStamp() const { return m_localStamp; }

    // Watched transforms (physics watches those of its colliders and bodies): a change at or above
    // one puts the transform changed on one list, once until the list is taken, so that a step
    // looks only at what moved. `watchedBelow()` counts the watches at and below this transform.
    void Watch();
    void Unwatch();
    int watchedHere() const { return m_watchHere; }
    int watchedBelow() const { return m_watchBelow; }
    static void TakeMoved(std::vector<Transform*>& out);

    // Interface layout (engine/gui) places some transforms from values of its own, lazily: a
    // transform whose layout waits lays itself out before its position is read or written (and
    // before anything below it is read: marking it stamps it), and one the layout placed reports
    // a move from outside, so the layout takes the move in.
    using LayoutHook = void (*)(Transform* t, bool reparented);
    static void SetLayoutHooks(LayoutHook resolve, LayoutHook movedFromOutside);
    void MarkLayoutPending();
    bool layoutPending() const { return m_layout & kLayoutPending; }
    // The layout's own read and write (it is placing the transform now): no wait, no report.
    Vector3 LocalPositionForLayout() const {
        m_layout &= ~kLayoutPending;
        return m_localPosition;
    }
    void SetLocalPositionFromLayout(Vector3 p);
    void SetLayoutManaged(bool managed);

private:
    friend class GameObject;
    friend class Scene;
    void Touch();
    static constexpr uint8_t kLayoutPending = 1, kLayoutManaged = 2;
    void ResolveLayout() const;
    void MovedFromOutside(bool reparented) {
        if (m_layout & kLayoutManaged) ReportLayoutMove(reparented);
    }
    void ReportLayoutMove(bool reparented);
    void DetachFromParent();
    void AddWatchUp(int delta);
    const Matrix4x4& World() const;

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable Matrix4x4 m_world;
    mutable uint64_t m_worldStamp = ~0ull;  // the chain's stamp m_world was made at
    uint64_t m_localStamp = 0;
    int m_watchHere = 0;
    int m_watchBelow = 0;  // this one's and its descendants'
    bool m_listedMoved = false;
    mutable uint8_t m_layout = 0;
};
