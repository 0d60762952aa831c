#pragma once
// A star-rating popup that wires its own controls and starts with no star each time it shows.
// Confirming with more than three stars asks the device for the store rating.
#include <vector>

#include "engine/core/Component.h"

class Button;
class GameObject;

class PopupRateCtl : public Component {
public:
    std::vector<Handle<GameObject>> stars;  // five, in order
    int countStar = 0;
    Handle<Button> star1, star2, star3, star4, star5, Rate, Close;

    void Awake() override;
    void OnEnable() override;

    void onclickStar(int count);
    void onClickRate();
    void onClose();
};
