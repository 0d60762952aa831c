#pragma once
// One finish-action button of the chooser (option 2 of the bonus bar).
// Scene must set: m_NumChosen (1..10), m_LevelUnlock; m_Tut optional; the button's onClick is
// bound to OnClick. Children 0 and 1 each hold a man (child 0) and a woman (child 1) picture;
// the button's own child 1 is the ad marker.
#include "engine/core/Component.h"

class GameObject;

class BtnChooseOpt : public Component {
public:
    int m_NumChosen = 1;
    int m_LevelUnlock = 0;
    GameObject* m_Tut = nullptr;

    void OnEnable() override;
    void OnClick();

private:
    void FreePress();
};
