#pragma once
// The developer layer's analytics call and its timed start-up checks.
#include <map>
#include <memory>
#include <string>

#include "common/Singleton.h"
#include "engine/routine/Routine.h"

class PromoGameOb;

class FIRhelper : public Singleton<FIRhelper> {
public:
    std::string gcmId;

    // A custom analytics event; every event of the developer layer and of the game screens goes here.
    static void logEvent(const std::string& title);
    static void logEvent(const std::string& name, const std::map<std::string, std::string>& dicParams);

    // Cross-promotion (the list in "cf_game_promo"): the game shown now, chosen on first use.
    std::shared_ptr<PromoGameOb> gamePromoCurr;
    std::shared_ptr<PromoGameOb> getGamePromo();
    // Drops the current game and chooses again: the rotation's next game.
    std::shared_ptr<PromoGameOb> nextGamePromo();
    // A listed game whose first picture is in the image cache (unclicked first); not made current.
    std::shared_ptr<PromoGameOb> getGameHasIcon();
    void onClickPromoGame(std::shared_ptr<PromoGameOb> game);  // by value: it may be gamePromoCurr itself
    // Click records older than a day are dropped.
    void checkOvertimePromoClick();
    // Fills the image cache with the first picture of every listed game.
    void downLoadIconPromoGame();
    // Copies the remote configuration's promotion list into "cf_game_promo" when it has one.
    void fetchRemotePromoList();

    void Awake() override;
    void Start() override;

    // A device in the blocked region stops the game.
    void checkCoty();
    void checkUpdate();

private:
    Routine DelayedChecks();
    Routine DelayedPromoIcons();
    bool m_isInstance = false;
};
