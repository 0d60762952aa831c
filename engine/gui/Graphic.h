#pragma once
// Something drawn on a canvas: a colour, a rectangle (the object's RectTransform) and whether
// pointer hits stop on it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gui/Rect.h"

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Set by a Selectable for its pressed/disabled look; multiplies color.
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // color x tint, alpha scaled by the canvas groups above: what the renderer draws.
    Color DrawColor() const;
    // Screen pixels; empty without a RectTransform.
    Rect GetWorldRect() const;
    // The clip of the masks above, if any.
    bool GetClipRect(Rect& clip) const;
    // Hit by a pointer at `screenPoint`: a raycast target, not let through by a canvas group,
    // inside its rectangle and inside every mask above.
    virtual bool Raycast(Vector2 screenPoint) const;
};
