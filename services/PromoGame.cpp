/*
 * Runs one tile through its life: intitGame stores the game and wires the tap, show puts up the
 * first picture, loadNextImgs fetches the rest and aniGame cycles through them. The pictures live
 * in the game object's ListTT, which the download callbacks fill and the routine reads. Callbacks
 * can outlive the tile or its current game, so each checks a handle and the generation it was
 * started with before touching anything.
 */
#include "services/PromoGame.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Texture2D.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "services/FIRhelper.h"
#include "services/ImageLoader.h"
#include "services/PromoGameOb.h"

void PromoGame::intitGame(Button* bt, Image* img, std::shared_ptr<PromoGameOb> game) {
    uiBt = bt;
    uiImg = img;
    intitGame(std::move(game));
}

void PromoGame::intitGame(std::shared_ptr<PromoGameOb> game) {
    gameOb = std::move(game);
    idxImg = 0;
    ++m_generation;
    Button* bt = uiBt.get();
    if (!bt) return;
    // Without this, every game handed over would add one more listener and a single tap would
    // count several times.
    bt->onClick.RemoveAllListeners();
    Handle<PromoGame> self(this);
    bt->onClick.AddListener([self] {
        if (PromoGame* tile = self.get()) tile->onclickOtherGame();
    });
}

void PromoGame::onclickOtherGame() {
    if (!gameOb) return;
    if (FIRhelper* fir = FIRhelper::Instance()) fir->onClickPromoGame(gameOb);
    if (afterClick) afterClick();
}

void PromoGame::ShowSprite(const std::shared_ptr<Sprite>& sprite) {
    if (Image* img = uiImg.get()) img->picture = sprite;
}

void PromoGame::show(std::shared_ptr<Sprite> sprite) {
    // Without an image, a game or a first address, the tile's active state is left as it was.
    if (!uiImg.get() || !gameOb || gameOb->getImg(0).empty()) return;
    if (sprite) {
        ShowSprite(sprite);
        // The list restarts with one entry, so the slots that loadNextImgs appends line up with
        // the indices of listImgs.
        gameOb->ListTT = {sprite};
        gameObject->SetActive(true);
        loadNextImgs();
        return;
    }
    Handle<PromoGame> self(this);
    const int generation = m_generation;
    ImageLoader::LoadImageSprite(gameOb->getImg(0), 100, 100,
                                 [self, generation](std::shared_ptr<Sprite> first) {
                                     PromoGame* tile = self.get();
                                     if (!tile || tile->m_generation != generation || !tile->gameOb || !first)
                                         return;
                                     tile->gameObject->SetActive(true);
                                     tile->ShowSprite(first);
                                     tile->gameOb->ListTT = {first};
                                     tile->loadNextImgs();
                                 });
}

void PromoGame::loadNextImgs() {
    isani = false;
    std::shared_ptr<PromoGameOb> game = gameOb;
    if (!game || game->listImgs.size() < 2) return;
    Handle<PromoGame> self(this);
    const int generation = m_generation;
    for (size_t i = 1; i < game->listImgs.size(); ++i) {
        // A null entry marks the slot as pending. Each picture goes to its own index, whatever
        // order the downloads finish in.
        game->ListTT.push_back(nullptr);
        ImageLoader::LoadImageSprite(
            game->listImgs[i], 100, 100, [self, generation, game, i](std::shared_ptr<Sprite> sp) {
                PromoGame* tile = self.get();
                if (!tile || tile->m_generation != generation || tile->gameOb != game || !sp) return;
                if (i < game->ListTT.size())
                    game->ListTT[i] = sp;
                else
                    game->ListTT.push_back(sp);
                // One slot still empty puts off the animation. A download that fails never fills
                // its slot, so the tile then stays on its first picture.
                for (const std::shared_ptr<Sprite>& s : game->ListTT)
                    if (!s) return;
                if (tile->isani) return;
                tile->isani = true;
                tile->idxImg = 0;
                if (!tile->gameObject->activeInHierarchy()) return;
                // Ends an earlier loop first; two of them would both advance idxImg.
                tile->StopAllCoroutines();
                tile->StartCoroutine(tile->aniGame());
            });
    }
}

Routine PromoGame::aniGame() {
    for (;;) {
        if (!gameOb || gameOb->ListTT.empty()) co_return;
        // The game may have been exchanged during a wait for one with fewer pictures, so the index
        // is checked before use.
        if (idxImg >= static_cast<int>(gameOb->ListTT.size())) idxImg = 0;
        ShowSprite(gameOb->ListTT[static_cast<size_t>(idxImg)]);
        co_await WaitForSeconds{kFrameSeconds};
        ++idxImg;
        if (idxImg >= static_cast<int>(gameOb->ListTT.size())) {
            idxImg = 0;
            // Comes on top of the last picture's own wait: three pictures take 0.3 + 0.3 + 3.8 =
            // 4.4 seconds a round.
            co_await WaitForSeconds{kCyclePauseSeconds};
        }
    }
}
