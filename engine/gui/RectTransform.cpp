/*
 * Turns anchors, pivot, size delta and anchored position into a Transform's local position, and
 * reads moves made on the Transform back into the anchored position. A setter first takes in such
 * a move, then changes its field and puts the element on a shared list through Mark. LayOutMarked
 * works that list off for a frame, while queries settle what they need through Sync or SyncChain.
 * SyncIn does the placing, and m_written lets it tell an outside move from its own write. The list
 * and the walk buffers are static and unlocked, so calls must stay on one thread.
 */
#include "engine/gui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Screen.h"

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Marked elements, each once, in no particular order (each is laid out on its own); hidden ones
// stay until shown.
std::vector<RectTransform*>& MarkedList() {
    static std::vector<RectTransform*> list;
    return list;
}

// An element of a layout walk with its parent's frame.
struct WalkItem {
    Transform* t;
    Vector2 size, pivot;
};

}  // namespace

RectTransform* RectTransform::CreateObject(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    return go ? go->AddComponent<RectTransform>() : nullptr;
}

// Before any element exists: a builder sets values before the elements wake.
const bool RectTransform::s_hooked = (Transform::SetLayoutHooks(&ResolveHook, &MovedHook), true);

void RectTransform::Awake() {
    Mark(true);  // its first layout
}

RectTransform::~RectTransform() {
    // The list holds raw pointers, so an element must leave it before it dies.
    Unlist();
}

// Removes in constant time by moving the last entry into the gap: taking A out of A, B, C leaves
// C, B with C's index now 0. The own index is reset last, which also covers an element that is
// itself the last entry.
void RectTransform::Unlist() const {
    if (m_listIndex < 0) return;
    auto& list = MarkedList();
    RectTransform* last = list.back();
    list[m_listIndex] = last;
    last->m_listIndex = m_listIndex;
    list.pop_back();
    m_listIndex = -1;
}

void RectTransform::ResolveHook(Transform* t, bool) {
    if (auto* rt = t->gameObject->GetComponent<RectTransform>()) rt->Sync();
}

void RectTransform::MovedHook(Transform* t, bool reparented) {
    // A new parent means a new frame, so the elements below are marked as well; a plain move
    // concerns this element alone.
    if (auto* rt = t->gameObject->GetComponent<RectTransform>()) rt->Mark(reparented);
}

void RectTransform::Mark(bool tree) const {
    m_marked = true;
    // Sync does not clear this mark, so a query that settles this element still leaves its subtree
    // due for LayOutMarked.
    if (tree) m_treeMarked = true;
    if (m_listIndex < 0) {
        auto& list = MarkedList();
        m_listIndex = static_cast<int>(list.size());
        list.push_back(const_cast<RectTransform*>(this));
    }
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* c = gameObject->GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Vector2 RectTransform::ComputeSize() const {
    if (Canvas* c = DrivingCanvas()) return ScreenSize() / c->scaleFactor();
    Vector2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    return SizeIn(parentSize);
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    // In a parent 400 wide, anchors 0 and 1 with delta -20 give 380; equal anchors make the size
    // the delta itself.
    return Mul(parentSize, m_anchorMax - m_anchorMin) + m_sizeDelta;
}

// The parent's size and pivot in its own units. Outside any interface tree the parent frame
// is the screen with its origin at the lower-left corner.
void RectTransform::ParentFrame(Vector2& size, Vector2& pivot) const {
    // Looks at the direct parent only. A parent with neither component gives the screen frame,
    // even if a canvas sits higher up. Otherwise the size is found by recursion through
    // ComputeSize.
    Transform* p = transform->parent();
    if (p) {
        if (auto* prt = p->gameObject->GetComponent<RectTransform>()) {
            size = prt->ComputeSize();
            pivot = prt->DrivingCanvas() ? Vector2{0.5f, 0.5f} : prt->m_pivot;
            return;
        }
        if (auto* c = p->gameObject->GetComponent<Canvas>()) {
            size = ScreenSize() / c->scaleFactor();
            pivot = {0.5f, 0.5f};
            return;
        }
    }
    size = ScreenSize();
    pivot = {0, 0};
}

Vector2 RectTransform::AnchorReference() const {
    Vector2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    return AnchorReferenceIn(parentSize, parentPivot);
}

// Finds the point, relative to the parent's pivot, from which the anchored position is measured.
// For a parent 400 wide with pivot 0.5, anchors 0 and 1 and an own pivot of 0.25 give -200 + 100 =
// -100.
Vector2 RectTransform::AnchorReferenceIn(Vector2 parentSize, Vector2 parentPivot) const {
    Vector2 parentMin = Mul(parentPivot, parentSize) * -1.0f;
    Vector2 anchor = m_anchorMin + Mul(m_anchorMax - m_anchorMin, m_pivot);
    return parentMin + Mul(parentSize, anchor);
}

void RectTransform::Sync() const {
    if (DrivingCanvas()) {  // the canvas places its own Transform
        m_marked = false;
        transform->LocalPositionForLayout();
        return;
    }
    Vector2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    SyncIn(parentSize, parentPivot);
}

void RectTransform::SyncIn(Vector2 parentSize, Vector2 parentPivot) const {
    Vector3 local = transform->LocalPositionForLayout();
    Vector2 ref = AnchorReferenceIn(parentSize, parentPivot);
    // A position other than the last one written came from outside and wins. With the reference at
    // 100 and 120 written, a Transform now at 150 makes the anchored x 50. Before the first write
    // there is nothing to compare with, so the Transform's old position is ignored.
    if (m_hasWritten && !(local == m_written)) m_anchoredPosition = {local.x - ref.x, local.y - ref.y};
    // Layout governs x and y; z stays as the Transform has it.
    Vector3 want{ref.x + m_anchoredPosition.x, ref.y + m_anchoredPosition.y, local.z};
    if (!(want == local)) {
        transform->SetLocalPositionFromLayout(want);
        m_written = want;
    } else {
        m_written = local;
    }
    if (!m_hasWritten) transform->SetLayoutManaged(true);
    m_hasWritten = true;
    m_marked = false;
}

// Elements whose layout is current are skipped: below an element whose frame changed (or the
// canvas's), everything on the way is laid out again.
void RectTransform::SyncChain() const {
    static std::vector<Transform*> chain;  // kept: a query allocates nothing once warm
    chain.clear();
    for (Transform* t = transform; t; t = t->parent()) chain.push_back(t);
    bool frameChanged = true;  // above any canvas, the frame is the screen's
    // Goes from the root down, because a changed frame has to reach every element below it on the
    // chain.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* go = (*it)->gameObject;
        if (Canvas* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            c->DriveRootTransform();
            frameChanged = c->m_frameChanged;
        } else if (auto* rt = go->GetComponent<RectTransform>()) {
            if (frameChanged || rt->m_marked || !rt->m_hasWritten) rt->Sync();
            // The mark is read but left set: siblings off this chain are still to be laid out.
            if (rt->m_treeMarked) frameChanged = true;
        }
    }
}

void RectTransform::BeforeChange() {
    // Has to run before the fields change, since a move is converted by subtracting the anchor
    // reference. With the reference at 0 and the Transform moved to 30, switching to anchors whose
    // reference is 200 first would turn 30 into -170.
    if (m_hasWritten && !transform->layoutPending() && !(transform->localPosition() == m_written)) Sync();
}

void RectTransform::AfterChange(bool tree) {
    Mark(tree);
    transform->MarkLayoutPending();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return m_anchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    BeforeChange();
    m_anchorMin = v;
    AfterChange(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    BeforeChange();
    m_anchorMax = v;
    AfterChange(true);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    BeforeChange();
    m_anchorMin = min;
    m_anchorMax = max;
    AfterChange(true);
}

void RectTransform::SetPivot(Vector2 v) {
    BeforeChange();
    m_pivot = v;
    AfterChange(true);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    BeforeChange();
    m_sizeDelta = v;
    AfterChange(true);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Without this, an outside move still waiting would overwrite the new value at the next
    // SyncIn.
    BeforeChange();
    m_anchoredPosition = v;
    // The elements below are placed relative to this pivot, so a move leaves their layout as it
    // is.
    AfterChange(false);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(m_sizeDelta, Vector2::one() - m_pivot);
}

// Moves the lower-left corner and keeps the upper-right one. With delta 100, pivot 0.5 and
// position 20 the offsets are -30 and 70; setting -10 gives delta 80 and position 30, so the upper
// offset stays 70. Reading offsetMin syncs first, which stands in for BeforeChange.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 off = v - offsetMin();
    m_sizeDelta = m_sizeDelta - off;
    m_anchoredPosition = m_anchoredPosition + Mul(off, Vector2::one() - m_pivot);
    AfterChange(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 off = v - offsetMax();
    m_sizeDelta = m_sizeDelta + off;
    m_anchoredPosition = m_anchoredPosition + Mul(off, m_pivot);
    AfterChange(true);
}

void RectTransform::SetAnchorsStretch() {
    BeforeChange();
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
    AfterChange(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    BeforeChange();
    Vector2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    Vector2 span = Mul(parentSize, m_anchorMax - m_anchorMin);
    // The delta is what the anchor span lacks: anchors 0.25 and 0.75 in a parent of 400 span 200,
    // so a size of 150 stores -50.
    if (axis == Axis::Horizontal)
        m_sizeDelta.x = size - span.x;
    else
        m_sizeDelta.y = size - span.y;
    AfterChange(true);
}

Rect RectTransform::rect() const {
    Vector2 size = ComputeSize();
    Vector2 pivot = DrivingCanvas() ? Vector2{0.5f, 0.5f} : m_pivot;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // The matrix includes the Transforms above, so those must be in line with the layout before it
    // is read.
    SyncChain();
    Rect r = rect();
    const Matrix4x4& m = transform->localToWorldMatrix();
    corners[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    corners[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    corners[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    corners[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::GetWorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Taking the extremes matters under rotation: a square of 100 turned by 45 degrees has bounds
    // about 141 wide.
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// A hidden subtree keeps its layout for when it is shown: its top elements are marked.
void RectTransform::MarkHidden(Transform* t) {
    if (auto* rt = t->gameObject->GetComponent<RectTransform>()) {
        rt->Mark(true);
        // The tree mark covers everything below, so the descent stops here; objects without a
        // RectTransform are passed through.
        return;
    }
    for (Transform* child : t->children()) MarkHidden(child);
}

void RectTransform::LayOutSubtree(Transform* top, Vector2 parentSize, Vector2 parentPivot) {
    static std::vector<WalkItem> stack;  // kept: the walk allocates nothing once warm
    // The stack is shared, so a nested call works only down to the height it found and leaves the
    // outer walk's items alone.
    const size_t base = stack.size();
    const Vector2 screen = ScreenSize();
    stack.push_back({top, parentSize, parentPivot});
    while (stack.size() > base) {
        WalkItem item = stack.back();
        stack.pop_back();
        GameObject* go = item.t->gameObject;
        // Hidden panels are laid out when they are shown again (or when their layout is read).
        if (!go->activeInHierarchy()) {
            MarkHidden(item.t);
            continue;
        }
        // Below a root canvas every element, nested canvases included, follows its layout.
        Vector2 size = screen, pivot{0, 0};
        if (auto* rt = go->GetComponent<RectTransform>()) {
            rt->SyncIn(item.size, item.pivot);
            // Can be cleared here because the children are pushed below with the new frame.
            rt->m_treeMarked = false;
            size = rt->SizeIn(item.size);
            pivot = rt->m_pivot;
        } else if (Canvas* c = go->GetComponent<Canvas>()) {
            size = screen / c->scaleFactor();
            pivot = {0.5f, 0.5f};
        }
        const auto& children = item.t->children();
        // Pushed in reverse so that they are popped in child order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, size, pivot});
    }
}

void RectTransform::LayOutMarked() {
    auto& list = MarkedList();
    size_t i = 0;
    // The size is read anew each turn, as entries leave and MarkHidden may append more during the
    // loop.
    while (i < list.size()) {
        RectTransform* rt = list[i];
        if (!rt->m_marked && !rt->m_treeMarked) {  // laid out since, by a query
            // The index stays put after a removal, because another entry now fills this slot.
            rt->Unlist();
            continue;
        }
        GameObject* go = rt->gameObject;
        if (!go->activeInHierarchy() || go->isDestroyed()) {
            ++i;  // waits, with its marks, for the frame it is shown in
            continue;
        }
        rt->Unlist();               // the last one takes its place
        if (rt->DrivingCanvas()) {  // its frame is the screen's: the canvas sees to it
            rt->m_marked = rt->m_treeMarked = false;
            rt->transform->LocalPositionForLayout();
        } else if (rt->m_treeMarked) {
            Vector2 size, pivot;
            rt->ParentFrame(size, pivot);
            // Marked elements reached by this walk lose their marks, so their own turn in the list
            // just drops them.
            LayOutSubtree(rt->transform, size, pivot);
        } else {
            // Only the position changed, so the subtree needs no visit.
            rt->Sync();
        }
    }
}
