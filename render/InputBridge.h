#pragma once
// Turns window events (already decoded from SDL) into the engine's Input: the mouse and the first
// finger are the primary pointer, further fingers are extra touches, and Space holds the pointer
// down as a finger on the screen would. Window coordinates have y down; the engine's have y up.
#include <map>

#include "engine/core/Math.h"
#include "engine/gui/KeyCode.h"

class InputBridge {
public:
    enum class Action { None, Back, Screenshot };

    // Window size in its own coordinates and in pixels (they differ on high-density screens).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    void MouseButton(bool down, int x, int y);
    void MouseMove(int x, int y);
    // Normalized 0..1 window coordinates, as SDL reports fingers.
    void Finger(long long fingerId, bool down, float nx, float ny);
    void FingerMove(long long fingerId, float nx, float ny);
    // Wheel notches as SDL reports them; `flipped` when the system inverts the direction.
    void Wheel(float x, float y, bool flipped);
    // Returns what the window should do beyond feeding the key.
    Action Key(KeyCode key, bool down, bool repeat);
    // The window lost focus: nothing stays held.
    void ReleaseAll();

    // Where Space presses, as a fraction of the screen (y up): the lower middle, away from the
    // menu's buttons.
    Vector2 spaceHoldPoint{0.5f, 0.3f};

    bool pointerDown() const { return m_mouseDown || m_spaceDown || m_primaryFinger != kNoFinger; }

private:
    Vector2 ToScreen(float x, float y) const;  // window coordinates to pixels, y up
    Vector2 HoldPoint() const;
    void FeedPrimary();

    static constexpr long long kNoFinger = -1;
    int m_windowW = 540, m_windowH = 960, m_pixelW = 540, m_pixelH = 960;
    bool m_mouseDown = false;
    bool m_spaceDown = false;
    long long m_primaryFinger = kNoFinger;
    std::map<long long, int> m_extraFingers;  // SDL finger id -> engine finger id
    Vector2 m_pointer;
    bool m_wasDown = false;
};
