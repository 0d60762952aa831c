#pragma once
// The fight's end panel, for a caller that wants one (the battle itself reports its result to the
// game manager and shows no panel): the win panel fades to black over 2 s, its button held back
// until then; the lose panel fades in over 1 s while its image turns a dark red.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Button;
class CanvasGroup;
class GameObject;
class Image;

namespace FT {

class FTEndUI : public Component {
public:
    GameObject* winPanel = nullptr;
    Image* winImage = nullptr;
    Button* winButton = nullptr;
    GameObject* losePanel = nullptr;
    CanvasGroup* loseGroup = nullptr;
    Image* loseImage = nullptr;

    void ShowUI(bool isWin);

private:
    Routine WinFade();
};

}  // namespace FT
