#pragma once
// Pointer, touches, keys and axes. The front-end (or a script or test) feeds raw events at any
// time; BeginFrame latches them, so every component sees the same state for the whole frame.
// At most one press/release edge per finger and per key is taken in a frame: a press and a
// release fed between two frames give one frame with the press and the next with the release.
// Main thread only (the desktop front-end feeds it from its event loop).
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/gui/KeyCode.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame; zero in the Began frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
public:
    // The primary pointer (mouse, first finger) is finger 0. Feeding the current state again
    // only moves the pointer.
    static void FeedPointer(bool down, Vector2 screenPos);
    static void FeedPointerMove(Vector2 screenPos);
    // Further fingers (pinch gestures); fingerId 0 is the primary pointer.
    static void FeedTouch(int fingerId, bool down, Vector2 screenPos);
    static void FeedKey(KeyCode key, bool down);
    // Mouse wheel notches (y > 0: away from the user), summed until the next frame.
    static void FeedScroll(Vector2 notches);
    // Added to the key axes of the same name and clamped to [-1, 1]; on-screen joysticks set it.
    static void SetVirtualAxis(std::string_view name, float value);

    // Off: a second finger is ignored while one is down, and at most one touch is reported.
    static bool multiTouchEnabled;

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, y up from the bottom; z is always 0.
    static Vector3 mousePosition();
    // Wheel notches fed since the previous frame (zero in a frame without any).
    static Vector2 mouseScrollDelta();

    static int touchCount();
    // Touches in the order the fingers went down; an out-of-range index logs and gives a default.
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or the primary pointer.
    static bool anyKey();
    static bool anyKeyDown();

    // "Horizontal" (arrows, A/D) and "Vertical" (arrows, W/S), -1..1 without smoothing, plus the
    // virtual axis value. Unknown names log once and read 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    // Frame loop only: latches what was fed in since the last frame.
    static void BeginFrame();
    // Back to a fresh device: no input, multi-touch on, default screen (see Screen).
    static void Reset();
};
