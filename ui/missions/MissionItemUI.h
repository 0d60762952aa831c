#pragma once
// One row of the missions panel: what a mission asks, how far it is, what it pays, and its claim
// button. Scene must set the fields; `icons` are the row's pictures, one per MissionType.
#include <vector>

#include "engine/core/Component.h"

class Button;
class GameObject;
class Image;
class MissionPanel;
class ProcessIcon;
class Text;
struct Mission;

class MissionItemUI : public Component {
public:
    Image* process = nullptr;
    Text* descriptionText = nullptr;
    Text* processText = nullptr;
    Text* textGoldReward = nullptr;
    Button* claimBtn = nullptr;
    std::vector<ProcessIcon*> icons;

    Mission* mission = nullptr;
    MissionPanel* panel = nullptr;

    void Awake() override;
    void Show(Mission* m, MissionPanel* owner);
    bool claimable() const;
};
