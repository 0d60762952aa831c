#pragma once
// The arena's screen on the canvas ("PanelMiniGame"): built with the menu, it waits for the
// pooled arena, which takes these parts when it is shown.
#include "engine/core/Component.h"

class Button;
class GameObject;
class Image;
class Joystick;
class RectTransform;
class Text;
class Transform;
struct SideScreenDef;

class MiniGameHud : public Component {
public:
    Joystick* joystick = nullptr;
    Text* clockSeconds = nullptr;
    Text* clockHundredths = nullptr;
    Text* banked = nullptr;
    RectTransform* handsBar = nullptr;  // follows the player's head
    Image* handsFill = nullptr;
    GameObject* hint = nullptr;
    Text* countdown = nullptr;
    GameObject* popup = nullptr;
    Text* reward = nullptr;
    Text* total = nullptr;  // the banked money after the reward, counted up with the bonus
    Button* bonus = nullptr;
    Button* next = nullptr;
    Button* back = nullptr;
};

namespace Screens {
// The panel: the joystick over the whole screen, the top bar with the back control, the clock and
// the banked money, the hands' bar, the hint, the countdown and the end popup.
GameObject* BuildMiniGamePanel(Transform* canvas, const SideScreenDef& screen);
}  // namespace Screens
