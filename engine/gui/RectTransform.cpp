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

}  // namespace

RectTransform* RectTransform::CreateObject(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    return go ? go->AddComponent<RectTransform>() : nullptr;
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
    return Mul(parentSize, m_anchorMax - m_anchorMin) + m_sizeDelta;
}

// The parent's size and pivot in its own units. Outside any interface tree the parent frame
// is the screen with its origin at the lower-left corner.
void RectTransform::ParentFrame(Vector2& size, Vector2& pivot) const {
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

Vector2 RectTransform::AnchorReferenceIn(Vector2 parentSize, Vector2 parentPivot) const {
    Vector2 parentMin = Mul(parentPivot, parentSize) * -1.0f;
    Vector2 anchor = m_anchorMin + Mul(m_anchorMax - m_anchorMin, m_pivot);
    return parentMin + Mul(parentSize, anchor);
}

void RectTransform::Sync() const {
    if (DrivingCanvas()) return;  // the canvas places its own Transform
    Vector2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    SyncIn(parentSize, parentPivot);
}

void RectTransform::SyncIn(Vector2 parentSize, Vector2 parentPivot) const {
    Vector3 local = transform->localPosition();
    Vector2 ref = AnchorReferenceIn(parentSize, parentPivot);
    if (m_hasWritten && !(local == m_written)) m_anchoredPosition = {local.x - ref.x, local.y - ref.y};
    Vector3 want{ref.x + m_anchoredPosition.x, ref.y + m_anchoredPosition.y, local.z};
    if (!(want == local)) transform->SetLocalPosition(want);
    m_written = transform->localPosition();
    m_hasWritten = true;
}

void RectTransform::SyncChain() const {
    std::vector<Transform*> chain;
    for (Transform* t = transform; t; t = t->parent()) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* go = (*it)->gameObject;
        if (Canvas* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            c->DriveRootTransform();
        } else if (auto* rt = go->GetComponent<RectTransform>()) {
            rt->Sync();
        }
    }
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return m_anchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    m_anchorMin = v;
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    m_anchorMax = v;
    Sync();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    m_anchorMin = min;
    m_anchorMax = max;
    Sync();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    m_pivot = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    m_sizeDelta = v;
    Sync();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    m_anchoredPosition = v;
    Sync();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(m_sizeDelta, Vector2::one() - m_pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 off = v - offsetMin();
    m_sizeDelta = m_sizeDelta - off;
    m_anchoredPosition = m_anchoredPosition + Mul(off, Vector2::one() - m_pivot);
    Sync();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 off = v - offsetMax();
    m_sizeDelta = m_sizeDelta + off;
    m_anchoredPosition = m_anchoredPosition + Mul(off, m_pivot);
    Sync();
}

void RectTransform::SetAnchorsStretch() {
    Sync();
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    Vector2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    Vector2 span = Mul(parentSize, m_anchorMax - m_anchorMin);
    if (axis == Axis::Horizontal)
        m_sizeDelta.x = size - span.x;
    else
        m_sizeDelta.y = size - span.y;
    Sync();
}

Rect RectTransform::rect() const {
    Vector2 size = ComputeSize();
    Vector2 pivot = DrivingCanvas() ? Vector2{0.5f, 0.5f} : m_pivot;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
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
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}
