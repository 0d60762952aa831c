#pragma once
// The missions panel "PanelMission": a row per mission on offer (eight rows), each with its
// picture, description, bar, counter and reward, and its claim button once the counter reached
// the requirement. The back control is the side screen's.
//
// Scene must set: holderItem (its children are the rows, each with a MissionItemUI).
#include "engine/core/Component.h"

class GameObject;
class MissionController;
class MissionItemUI;
class Text;
class Transform;

class MissionPanel : public Component {
public:
    Transform* holderItem = nullptr;
    GameObject* closeBtn = nullptr;
    Text* m_GoldTxt = nullptr;  // the banked money on the panel (optional)

    void Awake() override;
    void OnEnable() override;

    // Fills the rows from the missions on offer.
    void Refresh();
    // A row's claim button.
    void Claim(MissionItemUI& row);

private:
    MissionController* missionController() const;
};
