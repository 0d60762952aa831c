#pragma once
// The root of an interface tree, drawn over the 3D view (overlay only). Its RectTransform is
// driven to cover the screen; its scale follows the screen size against a reference resolution.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Graphic;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws on top (and is hit first). A nested canvas uses its root's order unless it
    // overrides sorting.
    int sortingOrder = 0;
    bool overrideSorting = false;

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height, in between blends them logarithmically.
    float matchWidthOrHeight = 0.5f;
    // Used by ConstantPixelSize.
    float constantScaleFactor = 1.0f;

    // Screen pixels per canvas unit of the root canvas.
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order this canvas is drawn at: its own when it sorts by itself, else its root's.
    int effectiveSortingOrder() const;

    // Every enabled Graphic under active, enabled canvases, in draw order (bottom first): canvases
    // by sorting order then hierarchy, each tree depth first, later siblings above earlier ones.
    static std::vector<Graphic*> CollectGraphics();
    // Canvases that sort on their own (roots and overrides), in draw order.
    static std::vector<Canvas*> SortedCanvases();
    // Lays out every interface tree now, whole (after a screen change, or before reading
    // Transforms headless).
    static void ForceUpdateCanvases();

    // Places a root canvas over the screen: its Transform at the screen centre, scaled by the
    // scale factor, unrotated (interface layout calls this; game code need not).
    void DriveRootTransform();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    ~Canvas() override;

private:
    friend class RectTransform;
    bool sortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    void SyncTree();

    // The scale factor for the inputs it was last computed from (screen size and the fields
    // above); a change of them means a new frame for the whole tree.
    mutable float m_scale = 1;
    mutable int m_scaleW = -1, m_scaleH = -1;
    mutable ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    mutable Vector2 m_scaleRef;
    mutable float m_scaleMatch = 0, m_scaleConstant = 0;
    // The tree's frame changed since it was last laid out whole.
    mutable bool m_frameChanged = true;
};
