#pragma once
// The board display of the game scene's interface: the joystick (its display is the joystick's
// grandparent) and the done button, shown while the runner stands on a building board.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class Button;
class GameObject;
class Joystick;
class Transform;

class BoardPanel : public Component {
public:
    Joystick* joystick = nullptr;
    Button* doneButton = nullptr;

    static BoardPanel* Instance();
    void Awake() override;
    void OnDestroy() override;
};

namespace Screens {
// "Canvas/BoardDisplay/JoystickDisplay/...", with "BtnDone" and the stick.
void BuildBoardPanel(Transform* canvas);
// The board's set pieces: "BuildingBoard" (floor, walls, entry, hint), "BuildingPlot0" to
// "BuildingPlot3" (plot 3 the one-stage court), and the board the finish block carries past its
// top cube (a board with its four plots under `parent`).
using AddSetPiece = std::function<void(const std::string& name, std::function<GameObject*()> build)>;
void AddBoardTemplates(const AddSetPiece& add);
GameObject* BuildBoardWithPlots(Transform* parent, float width, float length);
}  // namespace Screens
