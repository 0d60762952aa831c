#pragma once
// Clips the Graphics below it to its rectangle, for drawing and for pointer hits (scroll views).
#include "engine/core/Component.h"
#include "engine/gui/Rect.h"

class GameObject;

class RectMask2D : public Component {
public:
    // The intersection of every enabled mask at and above `obj`; false when there is none.
    static bool ClipRectFor(const GameObject* obj, Rect& clip);
};
