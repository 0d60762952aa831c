#pragma once
// The menu's cross-promotion tile: the promoted game's icon, animated through its pictures (0.3 s
// each, the last one 3.8 s), and a tap that records the click and opens the game.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Button;
class Image;
class PromoGameOb;
struct Sprite;

class PromoGame : public Component {
public:
    std::shared_ptr<PromoGameOb> gameOb;
    Handle<Button> uiBt;
    Handle<Image> uiImg;
    int idxImg = 0;
    bool isani = false;
    // Runs after a tap was handed to FIRhelper (the menu moves its tile on).
    std::function<void()> afterClick;

    void intitGame(Button* bt, Image* img, std::shared_ptr<PromoGameOb> game);
    void intitGame(std::shared_ptr<PromoGameOb> game);
    // Shows the game with this first picture, or for none once its first picture is downloaded.
    void show(std::shared_ptr<Sprite> sprite);

    static constexpr float kFrameSeconds = 0.3f;
    static constexpr float kCyclePauseSeconds = 3.5f;

private:
    void ShowSprite(const std::shared_ptr<Sprite>& sprite);
    void loadNextImgs();
    void onclickOtherGame();
    Routine aniGame();
    // Moves with every game handed over, so a picture of the previous game arriving late is dropped.
    int m_generation = 0;
};
