#pragma once
// A picture (a sprite by name, or a flat colour) with an optional fill for bars and timers.
#include <memory>
#include <string>

#include "engine/gui/Graphic.h"

struct Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };
    // The outline the renderer gives the picture (its stand-in for the sprite's own shape).
    enum class Shape { Rect, RoundedRect, Ellipse };

    std::string sprite;  // the picture's name; empty: a flat area of `color`
    Shape shape = Shape::Rect;
    // A loaded picture (downloaded, decoded); drawn tinted by `color` in place of the named sprite.
    std::shared_ptr<Sprite> picture;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1; a non-number reads as 0.
    void SetFillAmount(float amount);

    // The part of the rectangle a linear fill shows (the whole rectangle for other types and
    // for radial fills, which the renderer cuts as a pie).
    Rect FilledWorldRect() const;
    // The corners of that part in screen pixels (lower-left, upper-left, upper-right, lower-right),
    // turned with every rotation above: a rotated picture is drawn as this quad, and
    // FilledWorldRect is only its bounds. False when the picture is not turned.
    bool FilledWorldQuad(Vector2 corners[4]) const;
    static Rect LinearFill(Rect full, FillMethod method, int origin, float amount);

private:
    float m_fillAmount = 1.0f;
};
