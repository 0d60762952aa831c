/*
 * Holds the screen's size, density and safe area in file-level variables that the static methods
 * share. The safe area is worked out on each read: a rectangle set explicitly wins, otherwise the
 * top and bottom insets are cut from the current size, and with zero insets that is the full
 * screen. Setters check their input first and log an error when they refuse it.
 */
#include "engine/gui/Screen.h"

#include <cmath>

#include "engine/gui/Canvas.h"
#include "engine/log/Debug.h"

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_dpi = Screen::kDefaultDpi;
bool g_hasSafeArea = false;
Rect g_safeArea;
float g_insetTop = 0, g_insetBottom = 0;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError(
            fmt::format("Screen.SetResolution({}, {}) refused: sizes must be positive", width, height));
        return;
    }
    g_width = width;
    g_height = height;
    // An explicit rectangle was given for the old size, so it is dropped; the insets stay and
    // apply to the new height.
    g_hasSafeArea = false;
    // Interface transforms follow at once, so code that reads them sees the new layout.
    Canvas::ForceUpdateCanvases();
}

Rect Screen::safeArea() {
    if (g_hasSafeArea) return g_safeArea;
    const float h = static_cast<float>(g_height);
    // Strips that no longer fit a smaller screen are dropped rather than giving a negative area.
    if (g_insetTop + g_insetBottom >= h) return {0, 0, static_cast<float>(g_width), h};
    // On the default 540x960 screen, insets of 40 at the top and 20 at the bottom give {0, 20,
    // 540, 900}.
    return {0, g_insetBottom, static_cast<float>(g_width), h - g_insetTop - g_insetBottom};
}

void Screen::SetSafeArea(Rect area) {
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height) || area.width < 0 || area.height < 0) {
        Debug::LogError("Screen.SetSafeArea refused a malformed rectangle; keeping the full screen");
        g_hasSafeArea = false;
        return;
    }
    g_safeArea = area;
    g_hasSafeArea = true;
}

void Screen::SetSafeAreaInsets(float top, float bottom) {
    if (!std::isfinite(top) || !std::isfinite(bottom) || top < 0 || bottom < 0 ||
        top + bottom >= static_cast<float>(g_height)) {
        Debug::LogError(fmt::format("Screen.SetSafeAreaInsets({}, {}) refused; no cut-outs", top, bottom));
        // A refused call also clears insets set earlier.
        g_insetTop = g_insetBottom = 0;
        return;
    }
    g_insetTop = top;
    g_insetBottom = bottom;
    Canvas::ForceUpdateCanvases();
}

float Screen::dpi() {
    return g_dpi;
}

void Screen::SetDpi(float dpi) {
    // Written as !(dpi > 0) so that NaN is refused too; isfinite then stops infinity.
    if (!(dpi > 0) || !std::isfinite(dpi)) {
        Debug::LogError(fmt::format("Screen.SetDpi({}) refused", dpi));
        return;
    }
    g_dpi = dpi;
}

void Screen::Reset() {
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
    g_dpi = kDefaultDpi;
    g_hasSafeArea = false;
    g_insetTop = g_insetBottom = 0;
}
