// What playing the menu brought up, on the real game scene: the troll button after a trip to troll
// mode, the runner's status bar over the hub and the arena, leaving the hub under the clouds, the
// starts offline and as Decent, and a level whose map did not build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Text.h"
#include "engine/resources/Resources.h"
#include "game/GameManager.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatus.h"
#include "game/player/StatusTable.h"
#include "publisher/DesktopSdkConfig.h"
#include "services/SdkUtil.h"
#include "tests/ui/MenuSceneTest.h"
#include "ui/AttentionPulse.h"
#include "ui/menu/StarStatus.h"
#include "ui/menu/UIController.h"

namespace {

constexpr int kSecond = 60;
constexpr const char* kTroll = "Canvas/MainPanel/NormalBlock/BtnTrollMode";

class MenuPlayTest : public MenuSceneTest {
protected:
    // The game closed and opened again on the same store.
    void Relaunch(int level) {
        StopGame();
        Open(level);
    }
    // The hub's first visit ends with an upgrade, not with back; with money enough, it offers no
    // upgrade for an ad either.
    static void PastTheHubsFirstVisit() {
        GameRes::SetFirstBuilding(1);
        GameRes::SetGold(100000);
    }
    // One trip into troll mode and back, through the buttons.
    void TripToTrollMode() {
        ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnTrollMode"));
        Step(90);
        ASSERT_TRUE(GameManager::Instance()->isTrollMode);
        ASSERT_TRUE(Click("MainPanel/HubBlock/BtnBackTroll"));
        Step(90);
        ASSERT_FALSE(GameManager::Instance()->isTrollMode);
    }
    static PlayerController* Runner() { return PlayerController::Instance(); }
};

TEST_F(MenuPlayTest, TheTrollButtonStaysAfterATripToTrollModeAndOnLaterLaunches) {
    Open(10);
    ASSERT_TRUE(Active(kTroll));
    TripToTrollMode();
    EXPECT_TRUE(Active(kTroll));
    ui->SetLevel(10, true);  // the next build
    EXPECT_TRUE(Active(kTroll));
    // The tutorial was seen: the button stays, its pointer and pulse do not come back.
    Relaunch(11);
    EXPECT_TRUE(Active(kTroll));
    EXPECT_FALSE(Active(std::string(kTroll) + "/TutTroll"));
    EXPECT_FALSE(ui->m_TrollModeBtn->GetComponent<AttentionPulse>()->enabled());
    // Below the remote level it is hidden all the same.
    Prefs().setInt("cf_show_troll_mode", 12);
    ui->SetLevel(11, true);
    EXPECT_FALSE(Active(kTroll));
}

TEST_F(MenuPlayTest, TheRunnersStatusBarLeavesWithTheCharacterForTheHubAndTheArena) {
    PastTheHubsFirstVisit();
    Open(6);
    ASSERT_TRUE(Active("Canvas/StatusBar"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnBuilding"));
    Step(90);  // the menu's clouds, then the hub's
    ASSERT_NE(ui->building(), nullptr);
    EXPECT_FALSE(Active("Canvas/StatusBar"));
    ASSERT_TRUE(Click("PanelBuilding/BtnBack"));
    Step(90);
    EXPECT_TRUE(Active("Canvas/StatusBar"));

    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnMiniGame"));
    Step(45);
    ASSERT_TRUE(Active("Canvas/PanelMiniGame"));
    EXPECT_FALSE(Active("Canvas/StatusBar"));
    ASSERT_TRUE(Click("PanelMiniGame/BtnBack"));
    EXPECT_TRUE(Active("Canvas/StatusBar"));
}

TEST_F(MenuPlayTest, LeavingTheHubCoversTheScreenFirstAndReturnsTheHubToThePoolAfterTheClouds) {
    PastTheHubsFirstVisit();
    Open(6);
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnBuilding"));
    Step(90);
    GameObject* hub = ui->building();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(Click("PanelBuilding/BtnBack"));
    // Every frame until the road is back: either the hub or the clouds cover the screen.
    for (int frame = 0; frame < 41; ++frame) {
        EXPECT_TRUE(Active("Canvas/CloudsTransition")) << frame;
        EXPECT_TRUE(hub->activeInHierarchy()) << frame;
        EXPECT_FALSE(ui->GameMng->activeSelf()) << frame;
        Step(1);
    }
    Step(3);  // 0.7 s
    EXPECT_EQ(ui->building(), nullptr);
    EXPECT_FALSE(hub->activeInHierarchy());
    EXPECT_TRUE(ui->GameMng->activeSelf());
    EXPECT_TRUE(Active("Canvas/CloudsTransition"));  // parting
    Step(45);
    EXPECT_FALSE(Active("Canvas/CloudsTransition"));
    EXPECT_TRUE(Active("Canvas/MainPanel"));
}

TEST_F(MenuPlayTest, OfflineTheDecentStartIsNotUsedUp) {
    DesktopSdkOptions o;
    o.offline = true;
    Sdk(o);
    Open(6);  // past the levels that play on without a network
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStartStatus"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/StartStatus/BtnDecent"));
    EXPECT_EQ(State(), StateGame::Ready);
    EXPECT_EQ(PlayerPrefsUtil::FirstTutChooseDecent(), 0);
    EXPECT_TRUE(Active("Canvas/MainPanel/NormalBlock/StartStatus/BtnDecent/Free"));
    EXPECT_EQ(Runner()->m_MoneyEarn, 0);
    EXPECT_TRUE(Runner()->m_ListMoney.empty());
    EXPECT_EQ(Events("choose_startstatus_decent"), 0);

    // Once the free start is gone, offline asks for no ad either.
    PlayerPrefsUtil::SetFirstTutChooseDecent(1);
    ASSERT_TRUE(Click("MainPanel/NormalBlock/StartStatus/BtnDecent"));
    Step(10 * kSecond);
    EXPECT_EQ(GetDesktopSdkStatus().rewardedShown, 0);
    EXPECT_EQ(State(), StateGame::Ready);
    EXPECT_EQ(Runner()->m_MoneyEarn, 0);
}

TEST_F(MenuPlayTest, TheDecentStartStartsInTheDecentStatus) {
    Open(2);
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStartStatus"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/StartStatus/BtnDecent"));
    ASSERT_EQ(State(), StateGame::InGame);
    EXPECT_EQ(Runner()->m_PlayerStatus, PlayerStatus::平民);
    EXPECT_EQ(Runner()->m_MoneyEarn, kDecentStartBonus);
    EXPECT_EQ(static_cast<int>(Runner()->m_ListMoney.size()), kDecentStartBonus / 10);
    EXPECT_EQ(EvaluateStatus(kDecentStartBonus - 10).status, 2);  // a note of flight keeps it
}

TEST_F(MenuPlayTest, TheChoosersDecentIsDecentAndItsHoboTakesItBack) {
    Open(3);
    GameObject* go = GameObject::Create("Chooser");
    auto* chooser = go->AddComponent<StarStatus>();
    chooser->m_Hobo = GameObject::Create("Hobo", go->transform())->AddComponent<Button>();
    chooser->m_Decent = GameObject::Create("Decent", go->transform())->AddComponent<Button>();
    Step(1);
    ASSERT_TRUE(EventSystem::Click("Chooser/Decent"));
    StepUntil([] { return Runner()->m_MoneyEarn > 0; }, 30 * kSecond);
    EXPECT_EQ(Runner()->m_PlayerStatus, PlayerStatus::平民);
    ASSERT_TRUE(EventSystem::Click("Chooser/Hobo"));
    EXPECT_EQ(Runner()->m_MoneyEarn, 0);
    EXPECT_EQ(Runner()->m_PlayerStatus, PlayerStatus::拾荒者);
    EXPECT_TRUE(Runner()->m_ListMoney.empty());
}

TEST_F(MenuPlayTest, ASpentFreeSpinCounterBelowZeroShowsNoBadge) {
    PlayerPrefsUtil::SetDaySpin(SdkUtil::TodayKey());  // refilled today already
    PlayerPrefsUtil::SetCountXnSpin(-1);
    Open(2);
    EXPECT_EQ(PlayerPrefsUtil::CountXnSpin(), -1);
    EXPECT_FALSE(ui->iconNotifySpin->activeSelf());
}

class BadMapTest : public MenuPlayTest {
protected:
    void SetUp() override {
        MenuPlayTest::SetUp();
        overlay = std::make_unique<TempDir>();
        std::filesystem::create_directories(*overlay / "Map");
        Resources::SetRoots({Resources::DefaultAssetsDir(), overlay->path()});
    }
    void WriteMap(int level, const std::string& text) {
        std::ofstream(*overlay / ("Map/Map " + std::to_string(level) + ".json")) << text;
    }
    std::unique_ptr<TempDir> overlay;
};

TEST_F(BadMapTest, ALevelWhoseMapDidNotBuildSaysSoAndCannotBeStarted) {
    WriteMap(3, "{\"m_ListObjects\": [ ");
    Open(3);
    ASSERT_FALSE(LoadMap::Instance()->lastBuildOk());
    EXPECT_TRUE(Active("Canvas/MainPanel/HubBlock/TapToPlay/LevelError"));
    EXPECT_FALSE(Active("Canvas/MainPanel/HubBlock/TapToPlay/Hint"));

    // Neither a tap, nor a start as Decent or Hobo, nor the hold control starts a run.
    ASSERT_TRUE(Click("MainPanel/HubBlock/TapToPlay"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStartStatus"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/StartStatus/BtnDecent"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/StartStatus/BtnHobo"));
    EventSystem::Press("Canvas/HoldArea");
    Step(5 * kSecond);
    EventSystem::Release("Canvas/HoldArea");
    EXPECT_EQ(State(), StateGame::Ready);
    EXPECT_TRUE(Active("Canvas/MainPanel"));
    EXPECT_EQ(PlayerPrefsUtil::FirstTutChooseDecent(), 0);
    EXPECT_EQ(Runner()->m_MoneyEarn, 0);
    EXPECT_EQ(Events("level_start:normal_3"), 0);
    EXPECT_EQ(Events("start_game_lv003"), 0);
    EXPECT_EQ(Events("over_game_lv003_at_"), 0);
    EXPECT_FALSE(ui->loseShown);

    // A map that builds again makes the level playable.
    std::filesystem::remove(*overlay / "Map/Map 3.json");
    GameManager::Instance()->Restart();
    ASSERT_TRUE(LoadMap::Instance()->lastBuildOk());
    EXPECT_FALSE(Active("Canvas/MainPanel/HubBlock/TapToPlay/LevelError"));
    EXPECT_TRUE(Active("Canvas/MainPanel/HubBlock/TapToPlay/Hint"));
    ASSERT_TRUE(Click("MainPanel/HubBlock/TapToPlay"));
    EXPECT_EQ(State(), StateGame::InGame);
}

}  // namespace
