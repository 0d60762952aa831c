#pragma once
// Layout of an interface object inside its parent's rectangle (anchors, pivot, size delta,
// anchored position), next to the object's Transform.
//
// The anchored position is the truth; the Transform's local position is kept equal to it
// (x, y of the pivot relative to the parent's pivot, in canvas units), so tweens and code that
// move the Transform move the element too: a change made through the Transform is taken into
// the anchored position at the next layout query. Under a root Canvas, Transform positions are
// screen pixels. Everything is computed on demand from the current screen and canvas scale.
// The first layout places the object from its anchored position (zero unless set), whatever
// its Transform held before the RectTransform was added.
//
// Layout is lazy: a setter only marks the element; its Transform is placed when it is read (a
// query here, or its position through the Transform), caught up (Presentation::CatchUp) or
// drawn. A drawn frame lays out only what changed: marked elements, the subtrees of elements
// whose size or pivot changed, and everything after a change of the screen or the canvas scale.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gui/Rect.h"

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // A new object under `parent` with a RectTransform (the usual start of an interface element).
    static RectTransform* CreateObject(std::string name, Transform* parent = nullptr);

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Anchors (0,0)-(1,1), zero size delta and position: fills the parent.
    void SetAnchorsStretch();
    // Keeps the anchors; sets the size along one axis (canvas units).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The local rectangle around the pivot, in canvas units.
    Rect rect() const;
    // Screen pixels (y up from the bottom): the bounds of the four corners, with the scale,
    // position and rotation of every Transform above applied.
    Rect GetWorldRect() const;
    // Lower-left, upper-left, upper-right, lower-right, in screen pixels.
    void GetWorldCorners(Vector3 corners[4]) const;

    // Brings the Transforms of this element and of every interface element above it in line
    // with the layout (done by every query above; Canvas does it for what changed each frame).
    void ForceUpdate() const { SyncChain(); }

    // Lays out every marked element that is shown (a drawn frame's pass); hidden ones wait.
    static void LayOutMarked();
    // Lays out `top` and what hangs below it, `top` in its parent's frame (size, pivot).
    static void LayOutSubtree(Transform* top, Vector2 parentSize, Vector2 parentPivot);

    void Awake() override;
    ~RectTransform() override;

private:
    friend class Canvas;
    // `tree`: the size or pivot changed, so the elements below are in a new frame too.
    void Mark(bool tree) const;
    // A move of the Transform from outside, not yet taken in, is taken in against the layout
    // before a setter changes it.
    void BeforeChange();
    void AfterChange(bool tree);
    static void ResolveHook(Transform* t, bool reparented);
    static void MovedHook(Transform* t, bool reparented);
    static void MarkHidden(Transform* t);
    static const bool s_hooked;
    void Unlist() const;
    Vector2 ComputeSize() const;
    void ParentFrame(Vector2& size, Vector2& pivot) const;
    Vector2 AnchorReference() const;
    Canvas* DrivingCanvas() const;
    void Sync() const;
    // Sync with the parent's size and pivot already known (Canvas::SyncTree hands them down, so
    // a tree costs one visit an element instead of a walk up from each).
    void SyncIn(Vector2 parentSize, Vector2 parentPivot) const;
    Vector2 SizeIn(Vector2 parentSize) const;
    Vector2 AnchorReferenceIn(Vector2 parentSize, Vector2 parentPivot) const;
    void SyncChain() const;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};
    mutable Vector2 m_anchoredPosition;
    // The local position last written to the Transform: anything else there came from outside.
    mutable Vector3 m_written;
    mutable bool m_hasWritten = false;
    mutable bool m_marked = false;      // needs laying out
    mutable bool m_treeMarked = false;  // and so does everything below it
    mutable int m_listIndex = -1;       // its place on the list of marked elements
};
