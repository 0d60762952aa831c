/*
 * Shifts the element once, in Start, by an amount worked out in screen pixels and then converted
 * to canvas units.
 */
#include "game/scenery/SafeAreaAdjust.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Screen.h"

void SafeAreaAdjust::Start() {
    Rect safe = Screen::safeArea();
    // On a screen 2400 pixels high whose safe area ends at 2310, the second case gives -60, a move
    // down.
    float pixels = posAdjust ? safe.y : -2.0f / 3.0f * (static_cast<float>(Screen::height()) - safe.yMax());
    // Under a canvas a local position is in canvas units.
    float scale = 1;
    if (Canvas* c = gameObject->GetComponentInParent<Canvas>())
        if (Canvas* root = c->rootCanvas(); root && root->scaleFactor() > 0) scale = root->scaleFactor();
    Vector3 p = transform->localPosition();
    p.y += pixels / scale;
    transform->SetLocalPosition(p);
}
