#pragma once
// The hub's free-upgrade popup: a rewarded ad upgrades the building it offers (BuildingScreen's
// items[currentID - 1]). It grows from scale 0 over 0.5 s and shrinks back when closed; while it
// scales or stands, the hub camera takes no input.
#include "engine/core/Component.h"

class Text;

class UpGradeFreePopup : public Component {
public:
    Text* itemName = nullptr;  // what the ad would make of the building

    void Show();
    void Close();
    void OnButtonAds();
    bool shown() const;
};
