#pragma once
// A side screen of the menu hub (ranking, spin wheel, missions, stock game, skin shop, building
// hub, arena). Its back control closes it and brings the menu back the way its opener left it.
// Screens still to be filled are only this: a title and a back control.
#include "engine/core/Component.h"

class SideScreen : public Component {
public:
    enum class Kind { Ranking, Spin, Mission, Stock, Shop, Building, MiniGame };
    Kind kind = Kind::Spin;

    void Close();
    // Closes the open side screen or popup nearest the top (Escape / the back key); false when
    // none is open.
    static bool CloseTopmost();
};
