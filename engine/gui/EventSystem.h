#pragma once
// Turns pointer input into interface events. Each frame (its Update) it hit-tests the touches
// against the raycast-target Graphics under active canvases, topmost first, and delivers
// press, release, click and drag events. Disabling it (or its object) switches all interface
// input off; presses held at that moment are released.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gui/PointerEvents.h"

class EventSystem : public Component {
public:
    EventSystem();
    ~EventSystem() override;

    // The first enabled event system, or null.
    static EventSystem* current();

    // Pixels a pointer must travel after a press before a drag begins.
    float pixelDragThreshold = 10.0f;

    // Whether the pointer (-1 or 0: the primary one; else a finger id) is over an interface
    // element that takes hits.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // The topmost raycast target at a screen point, or null.
    static GameObject* RaycastTop(Vector2 screenPoint);

    // Script and test entries by object path ("Canvas/MainPanel/BtnSpin"). Each logs an error and
    // returns false when the object is missing, inactive or has no handler for the event, when
    // the control is not interactable, or when the scene's event systems are all switched off.
    // Click runs the click handlers on that object (a Button's onClick); Press and Release deliver
    // pointer down and up to that object's handlers, without a click. Release works while input
    // is off, so that nothing stays held.
    static bool Click(const std::string& path);
    static bool Press(const std::string& path);
    static bool Release(const std::string& path);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct PointerState {
        Handle<GameObject> press;  // took the down (and gets the up)
        Handle<GameObject> click;  // the click handler found at the press
        Handle<GameObject> drag;
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging = false;
    };
    void ReleaseAll();
    // Pointer up (and drag end) for a press that ends without a release.
    static void Deliver(int pointerId, const PointerState& state);
    std::map<int, PointerState> m_pointers;
};
