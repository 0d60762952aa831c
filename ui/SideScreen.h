#pragma once
// The panel of a side screen of the menu hub (see ui/SideScreens.h). Its back control closes it
// and brings the menu back the way the screen's opener left it.
#include "engine/core/Component.h"

struct SideScreenDef;

class SideScreen : public Component {
public:
    const SideScreenDef* screen = nullptr;

    // What the back control does: the screen's own back (see SideScreenDef::back), else Hide.
    void Close();
    // The standard close: "Button", the panel down, what opening switched undone.
    void Hide();
    // Closes the open side screen or popup nearest the top (Escape / the back key); false when
    // none is open.
    static bool CloseTopmost();
};
