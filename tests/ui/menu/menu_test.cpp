// The main menu on the real game scene, headless: labels, the building and stock rules, the starts,
// side screens, transitions and tutorials, pressed by path like a player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/GameRes.h"
#include "data/PlayerPrefsBase.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/gui/Button.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/StatusTable.h"
#include "publisher/DesktopSdkConfig.h"
#include "publisher/MRXSDKManager.h"
#include "services/FIRhelper.h"
#include "services/ImageLoader.h"
#include "services/PromoGame.h"
#include "services/PromoGameOb.h"
#include "tests/services/Pictures.h"
#include "tests/ui/MenuSceneTest.h"
#include "ui/AttentionPulse.h"
#include "ui/menu/StarStatus.h"
#include "ui/menu/UIController.h"

namespace {

using MenuTest = MenuSceneTest;

// Presses the main menu's controls by path in the running game scene and checks what they leave
// behind: visible panels, stored preferences, logged events and the game state. Tests usually put
// SDK options, saved counters or a fixed clock in place, call Open with a level, then click and
// step frames, 60 to the second. Later changes to levels and flags are applied through
// ui->SetLevel, which works out again what the menu shows. Table-driven tests keep one opened menu
// and reset the flags they look at for each row.
TEST(MenuConvert, MoneyTextFollowsTheShortFormRules) {
    // Amounts below 100 million are printed whole. Larger ones are cut to one decimal, not
    // rounded, so 123456789 gives 123.4M. A zero decimal is dropped for millions but kept for
    // billions, hence 100M beside 1.0B.
    struct Case {
        int money;
        const char* text;
    } cases[] = {{0, "0"},
                 {99999999, "99999999"},
                 {100000000, "100M"},
                 {100050000, "100M"},
                 {100099999, "100M"},
                 {100100000, "100.1M"},
                 {123456789, "123.4M"},
                 {999999999, "999.9M"},
                 {1000000000, "1.0B"},
                 {2147483647, "2.1B"}};
    for (const Case& c : cases) EXPECT_EQ(UIController::Convert(c.money), c.text) << c.money;
}

TEST_F(MenuTest, TheMenuShowsTheLevelAndTheBankedMoney) {
    GameRes::AddGold(123456789, "test", false, 0);
    Open(7);
    EXPECT_EQ(ui->m_Level->text, "关卡7");
    EXPECT_EQ(ui->m_LevelInGame->text, "7");
    EXPECT_EQ(ui->m_Money->text, "123.4M");
    EXPECT_TRUE(Active("Canvas/MainPanel/HubBlock/TapToPlay/Hint"));
    EXPECT_FALSE(Active("Canvas/PanelInGame"));
    EXPECT_FALSE(Active("Canvas/MainPanel/NormalBlock/StartStatus"));
}

TEST_F(MenuTest, BuildingButtonFollowsLevelStoredFlagAndRemoteFlag) {
    // Below level 6 the button stays hidden and nothing is stored. From 6 on, an unset flag, -1 or
    // 1 shows it whatever the remote flag says, and 1 is stored. A stored 2 hands the choice to
    // the remote flag: 1 shows the button and turns the 2 into 1, 0 keeps it hidden and leaves the
    // 2.
    struct Case {
        int level;
        int stored;  // "has_enable_building"; -2 leaves it unset
        int remote;  // "cf_show_building"
        bool shown;
        int storedAfter;
    } cases[] = {
        {5, -2, 1, false, -1}, {6, -2, 0, true, 1}, {6, 1, 0, true, 1},
        {6, 2, 1, true, 1},    {6, 2, 0, false, 2}, {9, -1, 0, true, 1},
    };
    Open(1);
    for (const Case& c : cases) {
        // Deleting first makes the unset rows really unset; the -1 they may end with is the
        // default of the read below.
        PlayerPrefs::DeleteKey("has_enable_building");
        if (c.stored != -2) Prefs().setInt("has_enable_building", c.stored);
        Prefs().setInt("cf_show_building", c.remote);
        GameRes::SetLevel(c.level);
        // Hidden by hand, so a button that is up afterwards was shown by this very SetLevel.
        ui->m_BtnBuilding->SetActive(false);
        ui->SetLevel(c.level, true);
        EXPECT_EQ(ui->m_BtnBuilding->activeSelf(), c.shown) << c.level << " " << c.stored << " " << c.remote;
        EXPECT_EQ(Prefs().getInt("has_enable_building", -1), c.storedAfter) << c.level << " " << c.stored;
    }
}

TEST_F(MenuTest, TheFirstLaunchLeavesTheBuildingButtonToTheRemoteFlag) {
    Open(1);
    ASSERT_EQ(Prefs().getInt("mem_gl_count_play", 0), 1);
    Step(2);
    // 2 is the stored value that leaves the button to cf_show_building, as the table in the test
    // above shows.
    EXPECT_EQ(Prefs().getInt("has_enable_building", -1), 2);
}

TEST_F(MenuTest, StockPointerShowsOnceGoldAndTheFirstHubVisitAllowIt) {
    // The pointer needs at least 500 gold, a first hub visit and a counter of 0. Showing it moves
    // the counter to 1, so the last row, already at 1, stays hidden even with 9000 gold.
    struct Case {
        int gold, firstBuilding, counter;
        bool shown;
        int counterAfter;
    } cases[] = {{499, 1, 0, false, 0}, {500, 0, 0, false, 0}, {500, 1, 0, true, 1}, {9000, 1, 1, false, 1}};
    Open(3);
    for (const Case& c : cases) {
        GameRes::SetGold(c.gold);
        GameRes::SetFirstBuilding(c.firstBuilding);
        PlayerPrefsUtil::SetFirstTutStock(c.counter);
        ui->m_TutStock->SetActive(false);
        ui->SetLevel(3, true);
        EXPECT_EQ(ui->m_TutStock->activeSelf(), c.shown)
            << c.gold << " " << c.firstBuilding << " " << c.counter;
        EXPECT_EQ(PlayerPrefsUtil::FirstTutStock(), c.counterAfter) << c.gold;
    }
    // Opening the stock screen at counter 1 hides the pointer and moves on to 2; later openings count.
    ui->m_TutStock->SetActive(true);
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStock"));
    EXPECT_FALSE(ui->m_TutStock->activeSelf());
    EXPECT_EQ(PlayerPrefsUtil::FirstTutStock(), 2);
    EXPECT_TRUE(Active("Canvas/PanelStock"));
    ASSERT_TRUE(Click("PanelStock/BtnBack"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStock"));
    EXPECT_EQ(PlayerPrefsUtil::FirstTutStock(), 3);
    EXPECT_EQ(Events("Click_Stock"), 2);
}

TEST_F(MenuTest, TapToPlayStartsTheRunAndNamesTheLevel) {
    Open(4);
    ASSERT_TRUE(Click("MainPanel/HubBlock/TapToPlay"));
    EXPECT_EQ(State(), StateGame::InGame);
    EXPECT_FALSE(Active("Canvas/MainPanel"));
    EXPECT_TRUE(Active("Canvas/PanelInGame"));
    EXPECT_EQ(Events("level_start:normal_4"), 1);
}

TEST_F(MenuTest, TapToPlayWithoutNetworkChangesNothing) {
    DesktopSdkOptions o;
    o.offline = true;
    Sdk(o);
    Open(6);  // past the levels that play on without a network
    // The click itself must be delivered, so the unchanged state below comes from the game
    // refusing to start and not from a missing button.
    ASSERT_TRUE(Click("MainPanel/HubBlock/TapToPlay"));
    EXPECT_EQ(State(), StateGame::Ready);
    EXPECT_TRUE(Active("Canvas/MainPanel"));
    EXPECT_FALSE(Active("Canvas/PanelInGame"));
}

TEST_F(MenuTest, DecentStartIsFreeOnceAndThenNeedsAGrantedReward) {
    Open(2);
    ASSERT_TRUE(Active("Canvas/MainPanel/NormalBlock/BtnStartStatus"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStartStatus"));
    EXPECT_TRUE(Active("Canvas/MainPanel/NormalBlock/StartStatus/BtnDecent/Free"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/StartStatus/BtnDecent"));
    EXPECT_EQ(State(), StateGame::InGame);
    EXPECT_EQ(PlayerPrefsUtil::FirstTutChooseDecent(), 1);
    EXPECT_EQ(PlayerController::Instance()->m_MoneyEarn, kDecentStartBonus);
    EXPECT_EQ(Events("choose_startstatus_decent"), 1);
    // The free start goes straight into the run without an ad.
    EXPECT_EQ(GetDesktopSdkStatus().rewardedShown, 0);

    // The next one waits for a rewarded ad that pays.
    GameManager::Instance()->Restart();
    Step(2);
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStartStatus"));
    EXPECT_FALSE(Active("Canvas/MainPanel/NormalBlock/StartStatus/BtnDecent/Free"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/StartStatus/BtnDecent"));
    // Still Ready straight after the click: the start hangs on the ad's result, which gets up to
    // 3600 frames, one minute, to arrive.
    EXPECT_EQ(State(), StateGame::Ready);
    StepUntil([this] { return State() == StateGame::InGame; }, 60 * 60);
    EXPECT_EQ(State(), StateGame::InGame);
    EXPECT_EQ(GetDesktopSdkStatus().rewardsPaid, 1);
    EXPECT_EQ(Events("choose_startstatus_decent"), 2);
    // A start paid for by an ad leaves this counter alone; it marks the free one as used.
    EXPECT_EQ(PlayerPrefsUtil::FirstTutChooseDecent(), 1);
}

TEST_F(MenuTest, DecentStartWithARefusedRewardStartsNothing) {
    DesktopSdkOptions o;
    o.adReward = false;
    Sdk(o);
    // The free start is marked as used, otherwise the click would start the run without asking for
    // the reward.
    PlayerPrefsUtil::SetFirstTutChooseDecent(1);
    Open(2);
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStartStatus"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/StartStatus/BtnDecent"));
    // All of the minute is stepped, so a start or bonus that came late would still be caught.
    Step(60 * 60);
    EXPECT_EQ(State(), StateGame::Ready);
    EXPECT_EQ(PlayerController::Instance()->m_MoneyEarn, 0);
    EXPECT_EQ(Events("choose_startstatus_decent"), 0);
}

TEST_F(MenuTest, SideScreensOpenAndTheirBackControlBringsTheMenuBack) {
    struct Case {
        const char* button;
        const char* panel;
        // True where the side screen replaces the menu, false where it opens with the menu still
        // active behind it.
        bool menuHidden;
        const char* event;
    } cases[] = {
        {"HubBlock/BtnRank", "PanelRanking", false, nullptr},
        {"NormalBlock/BtnSpin", "PanelSpin", true, "Click_Luck"},
        {"NormalBlock/BtnMission", "PanelMission", true, "Click_Mission"},
        {"NormalBlock/BtnStock", "PanelStock", false, "Click_Stock"},
        {"NormalBlock/BtnShop", "PanelShop", true, "Click_Cloth"},
        {"HubBlock/BtnSetting", "PanelSettings", false, nullptr},
    };
    Open(3);
    for (const Case& c : cases) {
        ASSERT_TRUE(Click(std::string("MainPanel/") + c.button)) << c.button;
        EXPECT_TRUE(Active(std::string("Canvas/") + c.panel)) << c.button;
        EXPECT_EQ(Active("Canvas/MainPanel"), !c.menuHidden) << c.button;
        // Rows without an event skip this check. The log runs on through the loop, and one entry
        // is right because each screen is opened once in it.
        if (c.event) EXPECT_EQ(Events(c.event), 1) << c.button;
        // The back key closes it like its own control.
        ASSERT_TRUE(ui->OnBack()) << c.button;
        EXPECT_FALSE(Active(std::string("Canvas/") + c.panel)) << c.button;
        EXPECT_TRUE(Active("Canvas/MainPanel")) << c.button;
    }
    // In the menu itself the back key is left to the window (it quits).
    EXPECT_FALSE(ui->OnBack());
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnSpin"));
    ASSERT_TRUE(Click("PanelSpin/BtnBack"));
    EXPECT_TRUE(Active("Canvas/MainPanel"));
}

TEST_F(MenuTest, BuildingHubIsEnteredAndLeftBehindCloudsOfPointSevenSeconds) {
    GameRes::SetFirstBuilding(1);  // the first visit does not let the player leave before an upgrade
    GameRes::SetGold(100000);      // nothing to offer for an ad
    Open(6);
    ASSERT_TRUE(Active("Canvas/MainPanel/NormalBlock/BtnBuilding"));
    // At half speed 82 frames are 82 / 60 * 0.5 = 0.68 s and 86 are 0.72 s, just either side of
    // the 0.7 s clouds. Clouds running on real time would be gone after 42 frames and fail the
    // checks at 82.
    Time::SetTimeScale(0.5f);  // the steps count game time
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnBuilding"));
    EXPECT_EQ(Events("click_building"), 1);
    EXPECT_EQ(PlayerPrefsUtil::CountTutBuilding(), 1);
    EXPECT_TRUE(Active("Canvas/CloudsTransition"));
    EXPECT_FALSE(Active("Canvas/MainPanel"));
    Step(82);  // 0.68 s of game time
    // The hub does not exist until the clouds have run their time, so nothing may use
    // ui->building() before that.
    EXPECT_EQ(ui->building(), nullptr);
    EXPECT_TRUE(Active("Canvas/CloudsTransition"));
    Step(4);
    ASSERT_NE(ui->building(), nullptr);
    EXPECT_TRUE(ui->building()->activeInHierarchy());
    EXPECT_FALSE(Active("Canvas/CloudsTransition"));
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_FALSE(ui->GameMng->activeSelf());
    // The hub's own clouds part over another 0.7 s before its panel shows.
    EXPECT_TRUE(Active("Canvas/BuildingClouds"));
    Step(86);
    EXPECT_TRUE(Active("Canvas/PanelBuilding"));

    // Leaving takes two steps: the menu comes back after 1.4 s.
    ASSERT_TRUE(Click("PanelBuilding/BtnBack"));
    Step(86);
    // Halfway out, the road scene and its fog are back while the menu is still held back for the
    // second stretch of clouds.
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_TRUE(ui->GameMng->activeSelf());
    EXPECT_FALSE(Active("Canvas/MainPanel"));
    Step(86);
    EXPECT_TRUE(Active("Canvas/MainPanel"));
    EXPECT_FALSE(Active("Canvas/CloudsTransition"));
    // The time scale is global, so it is put back to normal at the end.
    Time::SetTimeScale(1);
}

TEST_F(MenuTest, TrollModeToggleRebuildsTheLevelAndSwapsTheMenuBlocks) {
    Open(10);
    ASSERT_TRUE(Active("Canvas/MainPanel/NormalBlock/BtnTrollMode"));
    EXPECT_TRUE(Active("Canvas/MainPanel/NormalBlock/BtnTrollMode/TutTroll"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnTrollMode"));
    EXPECT_EQ(PlayerPrefsUtil::FirstTutTrollMode(), 1);
    EXPECT_FALSE(Active("Canvas/MainPanel/HubBlock"));
    // 43 frames are 0.72 s, just past one 0.7 s transition. The mode changes at the end of the
    // first stretch, and the menu blocks return after the second.
    Step(43);
    EXPECT_TRUE(GameManager::Instance()->isTrollMode);
    Step(43);
    EXPECT_TRUE(Active("Canvas/MainPanel/HubBlock"));
    EXPECT_FALSE(Active("Canvas/MainPanel/NormalBlock"));
    EXPECT_TRUE(Active("Canvas/MainPanel/HubBlock/BtnBackTroll"));

    ASSERT_TRUE(Click("MainPanel/HubBlock/BtnBackTroll"));
    Step(90);
    EXPECT_FALSE(GameManager::Instance()->isTrollMode);
    EXPECT_TRUE(Active("Canvas/MainPanel/NormalBlock"));
    EXPECT_FALSE(Active("Canvas/MainPanel/HubBlock/BtnBackTroll"));
    // Going in and coming back are logged under the same event name.
    EXPECT_EQ(Events("click_troll_mode"), 2);
}

TEST_F(MenuTest, TrollButtonWaitsForItsRemoteLevel) {
    Open(9);
    EXPECT_FALSE(Active("Canvas/MainPanel/NormalBlock/BtnTrollMode"));
    Prefs().setInt("cf_show_troll_mode", 5);
    // The remote value is compared when the level is set, so writing the preference alone does not
    // bring the button up. Level 9 is enough once the threshold is 5.
    ui->SetLevel(9, true);
    EXPECT_TRUE(Active("Canvas/MainPanel/NormalBlock/BtnTrollMode"));
}

TEST_F(MenuTest, SwitchingSexCountsLogsAndRebuildsForTheOtherCharacter) {
    Open(2);
    // Turned on by hand so that the check below shows the click hiding it.
    ui->m_TutSwitch->SetActive(true);
    ASSERT_TRUE(Active("Canvas/MainPanel/NormalBlock/BtnSwitch/Man"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnSwitch"));
    EXPECT_EQ(GameRes::FirstSwitch(), 1);
    EXPECT_FALSE(ui->m_TutSwitch->activeSelf());
    EXPECT_EQ(GameRes::IsMan(), 0);
    EXPECT_FALSE(Active("Canvas/MainPanel/NormalBlock/BtnSwitch/Man"));
    EXPECT_TRUE(Active("Canvas/MainPanel/NormalBlock/BtnSwitch/Woman"));
    EXPECT_EQ(Events("choose_button_switch_woman"), 1);
    // One build came from opening the menu and the second from the switch, since the level is
    // built again for the other character.
    EXPECT_EQ(LoadMap::Instance()->countLoadmap, 2);
}

TEST_F(MenuTest, HoldPromptStopsGameTimeUntilItIsTapped) {
    Open(1);
    ui->ShowHoldToMoveUp();
    EXPECT_EQ(Time::timeScale(), 0);
    double before = Time::timeAsDouble();
    Step(30);
    // Exact equality is meant: with a scale of 0, thirty frames add nothing at all to game time.
    EXPECT_EQ(Time::timeAsDouble(), before);
    ASSERT_TRUE(Click("HoldToMoveUp"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Active("Canvas/HoldToMoveUp"));
}

TEST_F(MenuTest, RatingPanelShowsOncePerInstallation) {
    Open(1);
    ui->ShowPanelRating();
    EXPECT_FALSE(Active("Canvas/PanelRating"));  // the next frame
    Step(1);
    EXPECT_TRUE(Active("Canvas/PanelRating"));
    // Putting the rating off counts as having been asked, so the second request below shows
    // nothing.
    ASSERT_TRUE(Click("PanelRating/Window/BtnLater"));
    ui->ShowPanelRating();
    Step(2);
    EXPECT_FALSE(Active("Canvas/PanelRating"));
}

TEST_F(MenuTest, DailySpinRefillAndItsBadge) {
    PlayerPrefsUtil::SetCountXnSpin(0);
    // The stored day is long past, so opening the menu counts as a new day and refills the spins
    // from 0.
    PlayerPrefsUtil::SetDaySpin(20000101);
    Open(1);
    EXPECT_EQ(PlayerPrefsUtil::CountXnSpin(), UIController::freeSpinCount);
    EXPECT_TRUE(Active("Canvas/MainPanel/NormalBlock/BtnSpin/Notify"));
}

// The desktop's own promotion list (assets/sdk/remote_config.json): Sky Hopper, Coin Tower, Star
// Drift, three drawn pictures each.
class MenuPromoTest : public MenuSceneTest {
protected:
    PromoGame* Tile() { return ui->gameOther->GetComponent<PromoGame>(); }
    // The game the menu has chosen, as against TileGame, the one whose picture the tile carries.
    // The two differ while a newly chosen game's picture is still loading. The placeholder text
    // lets a missing game fail a comparison instead of reading through null.
    std::string Shown() { return ui->gameProCurr ? ui->gameProCurr->pkg : "<none>"; }
    std::string TileGame() { return Tile()->gameOb ? Tile()->gameOb->pkg : "<none>"; }
    bool TileUp() { return ui->gameOther->activeInHierarchy(); }
};

TEST_F(MenuPromoTest, AFirstLaunchShowsTheTileAnimatingThroughItsPictures) {
    Open(1);
    EXPECT_EQ(Shown(), "com.notedash.skyhopper");
    // Pictures arrive through the loader in their own time, so frames are pumped until the
    // animation runs rather than for a fixed count.
    ASSERT_TRUE(PumpUntil(*engine, [&] { return Tile()->isani; }));
    EXPECT_TRUE(TileUp());
    Image* icon = Tile()->uiImg.get();
    ASSERT_NE(icon->picture, nullptr);
    std::vector<const Sprite*> seen;
    for (int f = 0; f < 60 * 5; ++f) {
        // A picture is noted when it differs from the last one noted. Three pictures in a loop
        // therefore give 0, 1, 2, 0, and entry 3 must be the same sprite object as entry 0.
        if (seen.empty() || seen.back() != icon->picture.get()) seen.push_back(icon->picture.get());
        Step(1);
    }
    EXPECT_GE(seen.size(), 4u);  // 0, 1, 2 and round again
    EXPECT_EQ(seen[0], seen[3]);
    EXPECT_NE(seen[0], seen[1]);
}

TEST_F(MenuPromoTest, TheChosenGameStaysForNinetySecondsThenTheRotationMovesOn) {
    // With the clock fixed, the 90 seconds pass through Advance alone, however long the pictures
    // take to load.
    Clock::SetFixed(LocalMillis(2026, 12, 1));
    Open(1);
    EXPECT_EQ(Shown(), "com.notedash.skyhopper");
    // Waiting for the loader to fall idle as well leaves the first picture cached and no load
    // under way before time is moved.
    ASSERT_TRUE(PumpUntil(*engine, [&] { return TileUp() && !ImageLoader::Instance()->isloading; }));
    Clock::Advance(89999);
    ui->showPromoGame();
    EXPECT_EQ(Shown(), "com.notedash.skyhopper");
    EXPECT_TRUE(TileUp());  // its first picture is cached now: up at once
    // This millisecond makes it exactly 90000, and the rotation already moves on at the limit, not
    // after it.
    Clock::Advance(1);
    ui->showPromoGame();
    EXPECT_EQ(Shown(), "com.notedash.cointower");
    // Coin Tower's picture is not cached yet: the cached Sky Hopper stands in while it is.
    EXPECT_EQ(TileGame(), "com.notedash.skyhopper");
    EXPECT_TRUE(TileUp());
}

TEST_F(MenuPromoTest, ATapRecordsTheClickOpensTheLinkAndShowsTheNextGame) {
    Open(1);
    ASSERT_TRUE(PumpUntil(*engine, [&] { return TileUp(); }));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/GameOther"));
    EXPECT_NE(Prefs().getString("mem_game_promo_click", "").find("com.notedash.skyhopper,"),
              std::string::npos);
    EXPECT_TRUE(log->Contains("mysdk: gotoLink url=https://games.notedash.example/sky-hopper"));
    EXPECT_EQ(Events("click_promo"), 1);
    // The click moves the choice on at once without waiting out the 90 seconds. The tile itself
    // follows when the next picture is there.
    EXPECT_EQ(Shown(), "com.notedash.cointower");
    ASSERT_TRUE(PumpUntil(*engine, [&] { return TileUp() && TileGame() == "com.notedash.cointower"; }));
}

TEST_F(MenuPromoTest, WithoutAListTheTileStaysHidden) {
    Open(1);
    // Opening the menu has already picked a game. The list, the helper's pick, the menu's pick and
    // its time are all cleared, or the earlier choice could still be shown.
    Prefs().setString("cf_game_promo", "");
    FIRhelper::Instance()->gamePromoCurr = nullptr;
    ui->gameProCurr = nullptr;
    ui->timeShoPromogame = 0;
    ui->showPromoGame();
    Step(10);
    EXPECT_FALSE(TileUp());
    EXPECT_EQ(Shown(), "<none>");
}

TEST_F(MenuTest, TheRatingPanelAsksOnceWhenTheMenuReachesLevelFive) {
    Open(UIController::kRatingPanelLevel - 1);
    Step(2);
    EXPECT_FALSE(Active("Canvas/PanelRating"));
    // The saved level and the menu's level are moved together, as a finished level would leave
    // them.
    GameRes::SetLevel(UIController::kRatingPanelLevel);
    ui->SetLevel(UIController::kRatingPanelLevel, true);
    Step(3);
    ASSERT_TRUE(Active("Canvas/PanelRating"));
    EXPECT_FALSE(Active("Canvas/PanelRating/Window/Stars/Star1/On"));
    ASSERT_TRUE(Click("PanelRating/Window/Stars/Star4"));
    // Pressing the fourth star lights it and leaves the fifth dark.
    EXPECT_TRUE(Active("Canvas/PanelRating/Window/Stars/Star4/On"));
    EXPECT_FALSE(Active("Canvas/PanelRating/Window/Stars/Star5/On"));
    // The row was laid out: the stars stand side by side.
    auto x = [](int i) {
        return GameObject::Find("Canvas/PanelRating/Window/Stars/Star" + std::to_string(i))
            ->GetComponent<RectTransform>()
            ->GetWorldRect()
            .x;
    };
    EXPECT_LT(x(1), x(2));
    EXPECT_LT(x(4), x(5));
    ASSERT_TRUE(Click("PanelRating/Window/BtnRate"));
    EXPECT_FALSE(Active("Canvas/PanelRating"));
    EXPECT_TRUE(log->Contains("mysdk: rate"));
    EXPECT_EQ(PlayerPrefsUtil::isShowRate(), 1);
    ui->SetLevel(UIController::kRatingPanelLevel + 1, true);
    Step(3);
    EXPECT_FALSE(Active("Canvas/PanelRating"));  // once per installation
}

TEST_F(MenuTest, BannerStripFillsTheAreaBelowTheSafeArea) {
    Open(1);
    // Anchors of 0 and 1 across tie the strip to both screen edges, so it keeps the full width at
    // any resolution.
    EXPECT_EQ(ui->bgbanner->anchorMin(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(ui->bgbanner->anchorMax().x, 1);
}

}  // namespace

namespace {

TEST_F(MenuTest, BuildingReminderPulsesAfterFourWinsAndPointsFromLevelSeven) {
    // The pulse needs four wins, and the hand needs level 7 on top of that. Level 12 with a single
    // win shows neither, so a high level does not make up for missing wins.
    struct Case {
        int level, wins;
        bool pulse, hand;
    } cases[] = {{6, 3, false, false}, {6, 4, true, false}, {7, 4, true, true}, {12, 1, false, false}};
    Open(6);
    GameObject* button = ui->m_BtnBuilding;
    for (const Case& c : cases) {
        GameRes::SetLevel(c.level);
        PlayerPrefsUtil::SetCountTutBuilding(c.wins);
        // The button decides on pulse and hand when it is enabled, so each row switches it off and
        // on after writing its values.
        button->SetActive(false);
        button->SetActive(true);
        EXPECT_EQ(button->GetComponent<AttentionPulse>()->enabled(), c.pulse) << c.level << " " << c.wins;
        EXPECT_EQ(button->transform()->Find("Hand")->gameObject->activeSelf(), c.hand)
            << c.level << " " << c.wins;
    }
}

TEST_F(MenuTest, StartStatusChooserGivesTheDecentBonusOnlyForAGrantedReward) {
    Open(3);
    GameObject* go = GameObject::Create("Chooser");
    auto* chooser = go->AddComponent<StarStatus>();
    chooser->m_Hobo = GameObject::Create("Hobo", go->transform())->AddComponent<Button>();
    chooser->m_Decent = GameObject::Create("Decent", go->transform())->AddComponent<Button>();
    // The pulses start the wrong way round, on for Hobo and off for Decent, so both must change
    // before the checks below can pass.
    chooser->m_Hobo->gameObject->AddComponent<AttentionPulse>();
    chooser->m_Decent->gameObject->AddComponent<AttentionPulse>()->SetEnabled(false);
    // The new component gets a frame before the first click reaches its buttons.
    Step(1);
    ASSERT_TRUE(EventSystem::Click("Chooser/Decent"));
    StepUntil([] { return PlayerController::Instance()->m_MoneyEarn > 0; }, 60 * 30);
    EXPECT_EQ(PlayerController::Instance()->m_MoneyEarn, kDecentStartBonus);
    EXPECT_EQ(Events("choose_startstatus_decent"), 1);
    EXPECT_FALSE(chooser->m_Hobo->gameObject->GetComponent<AttentionPulse>()->enabled());
    EXPECT_TRUE(chooser->m_Decent->gameObject->GetComponent<AttentionPulse>()->enabled());
    EXPECT_EQ(State(), StateGame::Ready);  // choosing is not starting
    ASSERT_TRUE(EventSystem::Click("Chooser/Hobo"));
    // Choosing Hobo takes back the bonus that Decent had given.
    EXPECT_EQ(PlayerController::Instance()->m_MoneyEarn, 0);
}

}  // namespace

namespace {

TEST_F(MenuTest, ArenaIsEnteredAndLeftBehindTheClouds) {
    Open(3);
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnMiniGame"));
    EXPECT_FALSE(Active("Canvas/MainPanel"));
    Step(43);
    EXPECT_TRUE(Active("Canvas/PanelMiniGame"));
    EXPECT_FALSE(Active("Canvas/CloudsTransition"));
    ASSERT_TRUE(Click("PanelMiniGame/BtnBack"));
    // Unlike the hub, the arena gives the menu back in the same click, and the clouds clear over
    // the next 0.7 s.
    EXPECT_TRUE(Active("Canvas/MainPanel"));
    EXPECT_FALSE(Active("Canvas/PanelMiniGame"));
    Step(43);
    EXPECT_FALSE(Active("Canvas/CloudsTransition"));
}

}  // namespace
