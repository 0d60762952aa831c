// The built-in player of the stock game on the real game scene, headless: the driver opens the
// game from the menu's hub button, the player starts a run (free, else for an ad), trades on what
// the line has shown so far and closes the result; a run repeats for its seed.
#include <gtest/gtest.h>

#include "autoplay/SideGames.h"
#include "autoplay/StockPlayer.h"
#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/gui/RectTransform.h"
#include "publisher/MRXSDKManager.h"
#include "tests/ui/MenuSceneTest.h"
#include "ui/stock/UpdateStock.h"

namespace {

class StockPlayerTest : public MenuSceneTest {
protected:
    // The game scene with the driver of --side stock (--autoplay), played to the end of one game.
    SideGameResult Play(uint64_t seed, int gold) {
        GameRes::SetGold(gold);
        Boot({.level = 1, .seed = seed, .autoplay = false});
        MRXSDKManager::Instance()->InitSDK(nullptr);
        driver = GameObject::Create("SideGameDriver")->AddComponent<SideGameDriver>();
        driver->game = SideGames::Find("stock");
        driver->autoplay = true;
        driver->seed = seed;
        frames = StepUntil([this] { return driver->game->ended(); }, 60 * 120);
        return driver->game->read();
    }
    static UpdateStock* Stock() { return GameObject::Find("Canvas/PanelStock")->GetComponent<UpdateStock>(); }
    static int64_t Figure(const SideGameResult& r, const std::string& name) {
        for (const auto& [n, v] : r.figures)
            if (n == name) return v;
        return -1;
    }

    SideGameDriver* driver = nullptr;
    int frames = 0;
};

TEST_F(StockPlayerTest, ItOpensTheGameFromTheMenuPlaysOneRunAndClosesTheResult) {
    SideGameResult r = Play(1, 5000);
    ASSERT_GT(frames, 0) << "the game never ended";
    EXPECT_TRUE(driver->opened());
    EXPECT_EQ(Events("Click_Stock"), 1);  // through the hub button
    EXPECT_EQ(Events("Stock_Start"), 1);
    EXPECT_TRUE(r.opened);
    EXPECT_TRUE(r.ended);
    EXPECT_TRUE(r.reason.empty());
    UpdateStock* s = Stock();
    EXPECT_EQ(s->runsFinished(), 1);
    EXPECT_FALSE(s->popupShown());
    EXPECT_EQ(r.banked, s->lastResult());
    EXPECT_EQ(r.result, s->lastResult() >= 0 ? "win" : "lose");
    EXPECT_EQ(GameRes::Gold(), 5000 + r.banked);
    EXPECT_GT(Figure(r, "lots"), 0);
    EXPECT_EQ(Figure(r, "bought"), Figure(r, "lots") * 500);
    EXPECT_EQ(PlayerPrefsUtil::CountShowAdStock(), 1);  // the OK went through its interstitial
    // Nothing more once the game is over.
    Step(60 * 20);
    EXPECT_EQ(s->runsFinished(), 1);
}

TEST_F(StockPlayerTest, WithNoFreeRunLeftItPlaysForAnAd) {
    PlayerPrefsUtil::SetCountXnStock(0);
    PlayerPrefsUtil::SetDayStock(99991231);  // no new day brings the free run back
    SideGameResult r = Play(2, 3000);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(Events("on_ad_stock"), 1);
    EXPECT_EQ(Figure(r, "runs"), 1);
    EXPECT_EQ(PlayerPrefsUtil::CountXnStock(), -1);
}

TEST_F(StockPlayerTest, WithoutTheStakeItGivesUpAndSaysWhy) {
    SideGameResult r = Play(1, 300);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.result, "none");
    EXPECT_EQ(r.reason, "fewer than 500 banked");
    EXPECT_EQ(Events("Stock_Start"), 0);
    EXPECT_EQ(GameRes::Gold(), 300);
}

TEST_F(StockPlayerTest, AHubButtonHiddenByItsRemoteFlagStillLetsTheRunPlayTheGame) {
    Prefs().setInt(SideScreens::Get(SideScreenId::Stock).remoteFlag->name, 0);
    SideGameResult r = Play(1, 5000);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(Figure(r, "runs"), 1);
    EXPECT_EQ(Events("Click_Stock"), 1);  // opened through the registry, as the button would
}

TEST_F(StockPlayerTest, ItBuysIntoTheRisingFirstPathAndGains) {
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        PlayerPrefsUtil::SetFirstTutStock(1);  // the menu moves it to 2 as the screen opens
        SideGameResult r = Play(seed, 5000);
        EXPECT_GT(r.banked, 0);
        EXPECT_GT(Figure(r, "lots"), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(StockPlayerTest, OnTheWalkingPathItBuysLowAndSellsHighMoreOftenThanNot) {
    int wins = 0, total = 0, trades = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SideGameResult r = Play(seed, 5000);
        ASSERT_TRUE(r.ended) << seed;
        wins += r.banked > 0;
        total += r.banked;
        trades += Figure(r, "buy_decisions") > 0;
        // It buys only once the line has shown a few steps, and never in the last few.
        UpdateStock* s = Stock();
        if (s->m_LineBuy->gameObject->activeSelf()) {
            float at = s->m_LineBuy->transform->GetChild(0)
                           ->gameObject->GetComponent<RectTransform>()
                           ->anchoredPosition()
                           .x /
                       s->stepWidth();
            EXPECT_GE(at, 3) << seed;
            EXPECT_LT(at, 34) << seed;
        }
        TearDown();
        SetUp();
    }
    EXPECT_GE(wins, 7);
    EXPECT_GT(total, 0);
    EXPECT_GE(trades, 8);
}

TEST_F(StockPlayerTest, ARunRepeatsForItsSeed) {
    SideGameResult a = Play(7, 5000);
    std::vector<int> heights = Stock()->heights();
    int framesA = frames;
    TearDown();
    SetUp();
    SideGameResult b = Play(7, 5000);
    EXPECT_EQ(frames, framesA);
    EXPECT_EQ(Stock()->heights(), heights);
    EXPECT_EQ(a.banked, b.banked);
    EXPECT_EQ(a.figures, b.figures);
}

}  // namespace
