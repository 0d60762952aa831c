/*
 * Sizes and places interface trees over the screen and decides the order their graphics are drawn
 * in. Enabled canvases sit in one shared registry, which both layout and sorting read. In a drawn
 * frame a root canvas drives its own transform from the scale factor; a change of a scale input
 * raises m_frameChanged, which makes LateUpdate lay out the whole tree. For drawing, canvases that
 * sort on their own are ordered first, and each then contributes its graphics as one run, leaving
 * out nested canvases that have their own place.
 */
#include "engine/gui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Presentation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"

namespace {

// Enabled canvases, in the order they were enabled.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}

bool Near(float a, float b) {
    // The tolerance grows with `b` but is at least 1e-4: around 960 it is 0.096, around 0.5 it is
    // 0.0001.
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(b));
}

bool Near(Vector3 a, Vector3 b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}

// Hierarchy position for ties in sorting order: the active scene first, then sibling indices.
std::vector<int> HierarchyKey(const Canvas* c) {
    // Built from the canvas upward and then reversed, so comparison starts at the scene: child 2
    // of root 3 in the active scene gives {0, 3, 2}. A parent's key is a prefix of its
    // descendants' keys, which puts it below them.
    std::vector<int> key;
    for (Transform* t = c->transform; t; t = t->parent()) {
        if (t->parent()) {
            key.push_back(t->GetSiblingIndex());
            continue;
        }
        Scene* s = t->gameObject->scene();
        int rootIndex = 0;
        if (s) {
            const auto& roots = s->RootTransforms();
            rootIndex = static_cast<int>(std::find(roots.begin(), roots.end(), t) - roots.begin());
        }
        key.push_back(rootIndex);
        key.push_back(s == SceneManager::GetActiveScene() ? 0 : 1);
    }
    std::reverse(key.begin(), key.end());
    return key;
}

void CollectUnder(Transform* t, const Canvas* owner, std::vector<Graphic*>& out) {
    GameObject* go = t->gameObject;
    if (!go->activeInHierarchy() || go->isDestroyed()) return;
    // The owner is exempt from the test below, otherwise an overriding canvas would cut off its
    // own tree.
    if (t != owner->transform) {
        // A nested canvas that sorts on its own is drawn in its own place; a disabled one hides.
        if (Canvas* c = go->GetComponent<Canvas>(); c && (!c->enabled() || c->overrideSorting)) return;
    }
    for (auto& comp : go->components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    for (Transform* child : t->children()) CollectUnder(child, owner, out);
}

}  // namespace

Canvas::~Canvas() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::OnEnable() {
    // A static initializer runs once per process, so the first canvas enabled adds the catch-up
    // hook and later ones do not.
    static const bool hooked = (Presentation::AddCatchUp(&Canvas::ForceUpdateCanvases), true);
    (void)hooked;
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    m_frameChanged = true;
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::LateUpdate() {
    // Headless, layout waits for whoever reads it: every query lays out what it reads. A drawn
    // frame lays out what changed, and the whole tree when its frame did.
    if (!Presentation::Drawn() || !isRootCanvas()) return;
    DriveRootTransform();
    // Tested after DriveRootTransform because the scaleFactor call in there may have raised the
    // flag.
    if (m_frameChanged) SyncTree();
    RectTransform::LayOutMarked();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform->parent(); t; t = t->parent())
        if (t->gameObject->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    for (Transform* t = transform->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject->GetComponent<Canvas>()) top = c;
    return top;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // Nested canvases ask the root, so the whole tree shares one factor and one cache.
    if (root != this) return root->scaleFactor();
    const int sw = Screen::width(), sh = Screen::height();
    if (sw == m_scaleW && sh == m_scaleH && scaleMode == m_scaleMode && referenceResolution == m_scaleRef &&
        matchWidthOrHeight == m_scaleMatch && constantScaleFactor == m_scaleConstant)
        return m_scale;
    m_scaleW = sw;
    m_scaleH = sh;
    m_scaleMode = scaleMode;
    m_scaleRef = referenceResolution;
    m_scaleMatch = matchWidthOrHeight;
    m_scaleConstant = constantScaleFactor;
    m_frameChanged = true;
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        m_scale = constantScaleFactor > 0 && std::isfinite(constantScaleFactor) ? constantScaleFactor : 1.0f;
    } else if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) {
        // The negated tests above also catch NaN, which would otherwise reach the logarithm.
        m_scale = 1.0f;
    } else {
        float w = std::log2(static_cast<float>(sw) / referenceResolution.x);
        float h = std::log2(static_cast<float>(sh) / referenceResolution.y);
        // Blending logarithms lets a doubling and a halving cancel out. A 2160x1920 screen against
        // 1080x1920 gives w = 1 and h = 0, and at a match of 0.5 a scale of 2^0.5, about 1.41.
        m_scale = std::exp2(Mathf::Lerp(w, h, matchWidthOrHeight));
    }
    return m_scale;
}

int Canvas::effectiveSortingOrder() const {
    for (const Canvas* c = this; c;) {
        // The nearest enclosing canvas that sorts on its own decides, so one nested below an
        // override takes the override's order. A root passes this test, which ends the climb.
        if (c->sortsOnItsOwn()) return c->sortingOrder;
        Canvas* up = nullptr;
        for (Transform* t = c->transform->parent(); t && !up; t = t->parent())
            up = t->gameObject->GetComponent<Canvas>();
        c = up;
    }
    return sortingOrder;
}

void Canvas::DriveRootTransform() {
    const float sf = scaleFactor();
    Vector3 pos{Screen::width() * 0.5f, Screen::height() * 0.5f, transform->position().z};
    if (!Near(transform->position(), pos)) transform->SetPosition(pos);
    if (!(transform->rotation() == Quaternion::identity())) transform->SetRotation(Quaternion::identity());
    Vector3 parentScale = transform->parent() ? transform->parent()->lossyScale() : Vector3::one();
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
    // The parent's scale is divided out so that the world scale comes to sf: under a parent scaled
    // 2, a factor of 1 needs a local 0.5. An axis where the parent is near zero is left undivided.
    Vector3 scale{safeDiv(sf, parentScale.x), safeDiv(sf, parentScale.y), safeDiv(sf, parentScale.z)};
    if (!Near(transform->localScale(), scale)) transform->SetLocalScale(scale);
}

void Canvas::SyncTree() {
    DriveRootTransform();
    // Each element is placed in its parent's frame (size and pivot), handed down the walk as
    // RectTransform::ParentFrame would find it.
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Vector2 canvasSize = screen / scaleFactor();
    // Cleared only after the scaleFactor calls above, since they may raise it.
    m_frameChanged = false;
    for (Transform* child : transform->children())
        RectTransform::LayOutSubtree(child, canvasSize, {0.5f, 0.5f});
}

void Canvas::ForceUpdateCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Registry())
        if (c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) c->SyncTree();
}

std::vector<Canvas*> Canvas::SortedCanvases() {
    struct Entry {
        Canvas* canvas;
        int order;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    for (Canvas* c : Registry()) {
        if (!c->isActiveAndEnabled() || !c->sortsOnItsOwn()) continue;
        // A canvas under a hidden (disabled) canvas stays hidden even if it sorts by itself.
        bool hidden = false;
        for (Transform* t = c->transform->parent(); t && !hidden; t = t->parent())
            if (Canvas* up = t->gameObject->GetComponent<Canvas>(); up && !up->enabled()) hidden = true;
        if (!hidden) entries.push_back({c, c->sortingOrder, HierarchyKey(c)});
    }
    // Lowest order first, so the last canvas is on top; full ties keep the order of enabling.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

std::vector<Graphic*> Canvas::CollectGraphics() {
    std::vector<Graphic*> out;
    for (Canvas* c : SortedCanvases()) CollectUnder(c->transform, c, out);
    return out;
}
