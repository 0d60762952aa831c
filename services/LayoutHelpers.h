#pragma once
// Small helpers the scenes put on interface panels: a panel kept below a screen cut-out, a row laid
// out again shortly after it shows, and the empty screen of the screen framework.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class LayoutGroup;

// When it starts, a safe canvas moves its upper anchor to (1, safe area top / screen height).
class CanvasPropertyOverrider : public Component {
public:
    bool isSafeCanvas = false;
    void Start() override;
};

// Lays its group out again `delay` seconds after each showing (rows whose sizes were set in the
// frame they showed would otherwise keep stale positions).
class RefreshLayoutGroup : public Component {
public:
    bool refreshOnEnable = true;
    float delay = 0.05f;
    Handle<LayoutGroup> group;

    void Awake() override;
    void OnEnable() override;

private:
    Routine Refresh();
};

// A screen of the screen framework with nothing of its own.
class TmpScreen : public Component {};
