#pragma once
// A star-rating popup whose controls are bound by the scene; it keeps the last choice between
// showings and plays a click on confirm and close.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class GameObject;

class RatePopupCtl : public Component {
public:
    std::vector<Handle<GameObject>> stars;  // five, in order
    int countStar = 0;
    // Plays a one-shot sound by name (the scene hands in its audio manager).
    std::function<void(const std::string&)> playSound;

    void OnEnable() override;

    void onclickStar(int count);
    void onClickRate();
    void onClose();
};
