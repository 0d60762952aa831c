/*
 * Keeps local position, rotation and scale in a tree and derives world values on demand. Setters
 * write the local values and call Touch, which takes a stamp from one global counter; World
 * compares stamps along the parent chain to decide whether a cached matrix still holds. Touch also
 * feeds a global list of moved transforms, gated by watch counts that Watch, Unwatch and SetParent
 * keep summed up the chain. A position waiting for layout is resolved through a hook before it is
 * read or written.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
// One counter serves all transforms, so stamps of different objects compare directly and a later
// change has the larger one.
uint64_t g_changeCounter = 0;
// Changed transforms with watches at or below them, until taken.
std::vector<Transform*> g_moved;
Transform::LayoutHook g_resolveLayout = nullptr;
Transform::LayoutHook g_layoutMoved = nullptr;
}  // namespace

void Transform::SetLayoutHooks(LayoutHook resolve, LayoutHook movedFromOutside) {
    g_resolveLayout = resolve;
    g_layoutMoved = movedFromOutside;
}

void Transform::MarkLayoutPending() {
    // ResolveLayout calls the hook unchecked, so the flag is not raised while there is none.
    if (!g_resolveLayout) return;
    m_layout |= kLayoutPending;
    // The new stamp makes cached matrices below stale; their rebuild climbs through World, which
    // resolves this layout on the way.
    Touch();
}

void Transform::ResolveLayout() const {
    // Cleared before the hook runs, so a position read inside it does not start the resolve again.
    m_layout &= ~kLayoutPending;
    g_resolveLayout(const_cast<Transform*>(this), false);
}

void Transform::ReportLayoutMove(bool reparented) {
    if (g_layoutMoved) g_layoutMoved(this, reparented);
}

void Transform::SetLayoutManaged(bool managed) {
    m_layout = managed ? (m_layout | kLayoutManaged) : (m_layout & ~kLayoutManaged);
}

void Transform::SetLocalPositionFromLayout(Vector3 p) {
    // A flag left set would run the layout again at the next read, over the value written here.
    m_layout &= ~kLayoutPending;
    m_localPosition = p;
    Touch();
}

Transform::~Transform() {
    // The flag is true exactly while g_moved holds this pointer, so unlisted transforms skip the
    // search.
    if (m_listedMoved) g_moved.erase(std::remove(g_moved.begin(), g_moved.end(), this), g_moved.end());
}

void Transform::Touch() {
    m_localStamp = ++g_changeCounter;
    if (m_watchBelow > 0 && !m_listedMoved) {
        m_listedMoved = true;
        g_moved.push_back(this);
    }
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    // The swap hands the emptied buffer back to g_moved for reuse. The destructor does not clean
    // `out`, so its pointers must be used while the transforms live.
    out.swap(g_moved);
    for (Transform* t : out) t->m_listedMoved = false;
}

// Keeps m_watchBelow equal to the transform's own watches plus the m_watchBelow of its children,
// at a cost of one step per ancestor.
void Transform::AddWatchUp(int delta) {
    for (Transform* t = this; t; t = t->m_parent) t->m_watchBelow += delta;
}

void Transform::Watch() {
    ++m_watchHere;
    AddWatchUp(1);
}

void Transform::Unwatch() {
    // An Unwatch without a matching Watch is ignored, which keeps the counts from going negative.
    if (m_watchHere <= 0) return;
    --m_watchHere;
    AddWatchUp(-1);
}

// The parent's matrix first: its stamp then holds the newest stamp above this transform.
const Matrix4x4& Transform::World() const {
    if (m_layout & kLayoutPending) ResolveLayout();
    if (!m_parent) {
        // The cache stamp starts at ~0 and the local stamp at 0, so the first call builds the
        // matrix even if nothing was ever set.
        if (m_worldStamp != m_localStamp) {
            m_world = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
            m_worldStamp = m_localStamp;
        }
        return m_world;
    }
    const Matrix4x4& parentWorld = m_parent->World();
    // With a cache made at 5, an own stamp of 5 and a parent now at 8, the result is 8 and the
    // matrix is rebuilt.
    uint64_t stamp = m_localStamp > m_parent->m_worldStamp ? m_localStamp : m_parent->m_worldStamp;
    if (m_worldStamp != stamp) {
        m_world = parentWorld * Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        m_worldStamp = stamp;
    }
    return m_world;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

void Transform::SetLocalPosition(Vector3 p) {
    // Settles a waiting layout first; otherwise the next read would run it and could replace p.
    if (m_layout & kLayoutPending) ResolveLayout();
    m_localPosition = p;
    Touch();
    MovedFromOutside(false);
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's is undone from the left: 120 degrees
    // wanted under a parent at 90 on the same axis leaves 30.
    SetLocalRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * q : q);
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalizing keeps rounding errors from building up over repeated products, as in Rotate.
    m_localRotation = q.normalized();
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    m_localScale = s;
    Touch();
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate below a rotated,
// unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    for (Transform* t = m_parent; t; t = t->m_parent) s = Vector3::Scale(s, t->m_localScale);
    return s;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (m_layout & kLayoutPending) ResolveLayout();
    if (m_parent) {
        m_localPosition = m_parent->InverseTransformPoint(p);
        m_localRotation = (Quaternion::Inverse(m_parent->rotation()) * q).normalized();
    } else {
        m_localPosition = p;
        m_localRotation = q.normalized();
    }
    Touch();
    MovedFromOutside(false);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 d = worldPoint - position();
    // Points within about 1e-6 units give no usable direction; the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

// Unlinks only; the caller must adjust watch counts beforehand, while m_parent is still known, and
// call Touch afterwards.
void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    m_parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    // A parent inside our own subtree would make a cycle.
    if (newParent && newParent->IsChildOf(this)) return;
    // World values must be read while the old parent is still linked.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasRoot = m_parent == nullptr;
    if (m_watchBelow && m_parent) m_parent->AddWatchUp(-m_watchBelow);
    DetachFromParent();
    m_parent = newParent;
    if (newParent) newParent->m_children.push_back(this);
    if (m_watchBelow && newParent) newParent->AddWatchUp(m_watchBelow);
    if (worldPositionStays) {
        if (newParent) {
            m_localPosition = newParent->InverseTransformPoint(wp);
            m_localRotation = (Quaternion::Inverse(newParent->rotation()) * wr).normalized();
            Vector3 ps = newParent->lossyScale();
            // A world scale of 6 under a parent scale of 3 becomes 2; an axis the parent flattens
            // to 0 gets 0 instead of a division by zero.
            m_localScale = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                            ps.z != 0 ? ws.z / ps.z : 0};
        } else {
            m_localPosition = wp;
            m_localRotation = wr;
            m_localScale = ws;
        }
    }
    // Needed even if no local value changed: with an own stamp of 9, moving from a parent at 4 to
    // one at 6 leaves the maximum at 9, and the old matrix would pass as current.
    Touch();
    gameObject->OnParentChanged(wasRoot);
    MovedFromOutside(true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[index];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (m_parent) {
        list = &m_parent->m_children;
    } else if (gameObject && gameObject->scene()) {
        roots = gameObject->scene()->RootTransforms();
        list = &roots;
    }
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) {
        if (gameObject && gameObject->scene()) gameObject->scene()->SetRootSiblingIndex(this, index);
        return;
    }
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so index is the final place: moving A to 2 in A, B, C gives B, C,
    // A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

// A transform counts as a child of itself, which also makes SetParent refuse a transform as its
// own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

// Takes the first child with a matching name at each level and never backtracks to a namesake. An
// empty path returns this transform, and "a/" finds the same one as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* c : cur->m_children)
            if (c->gameObject->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // SetParent erases from m_children, so the loop needs a copy.
    auto copy = m_children;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}
