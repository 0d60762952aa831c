#pragma once
// The device screen: size in pixels (portrait 540x960 by default), safe area and density.
#include "engine/gui/Rect.h"

class Screen {
public:
    static int width();
    static int height();
    // Non-positive sizes are refused with an error. The safe area returns to the full screen.
    static void SetResolution(int width, int height);

    // Pixels, y up from the bottom edge; the full screen unless a device cut-out is set.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    // A device's cut-outs as pixel strips at the top (a notch) and at the bottom (a gesture bar); kept
    // across resolution changes, they give the safe area whenever no rectangle was set. Negative or
    // non-finite strips, or strips taller than the screen together, are refused.
    static void SetSafeAreaInsets(float top, float bottom);

    static float dpi();
    static void SetDpi(float dpi);

    // Defaults again (Input::Reset calls this at engine start and shutdown).
    static void Reset();

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 160.0f;
};
