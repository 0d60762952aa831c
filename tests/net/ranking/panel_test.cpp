// The leaderboard panel and the results panel's ranking on the real game scene, fed by HTTP
// servers on loopback: a scripted peer for exact lists, the real leaderboard server end to end.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "data/PrefsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "net/ApiManager.h"
#include "net/ranking/RankObject.h"
#include "net/ranking/RankPanel.h"
#include "server/HttpServer.h"
#include "tests/levels/LevelRun.h"
#include "tests/support/LoopbackServer.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"
#include "ui/results/GameCompleted.h"
#include "wire/Leaderboard.h"

namespace {

const char* kPanel = "Canvas/PanelRanking";

class PanelTest : public LevelRunTest {
protected:
    void Boot() {
        LevelRunTest::Boot({.level = 3, .autoplay = false});
        Step(30);
        ui = UIController::Instance();
        ASSERT_TRUE(ui && ui->rankingPanel);
        panel = ui->rankingPanel->GetComponent<RankPanel>();
        ASSERT_TRUE(panel);
    }
    void Open() {
        SideScreens::Open(SideScreenId::Ranking);
        Step(2);
    }
    bool Until(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void Click(const std::string& path) {
        ASSERT_TRUE(EventSystem::Click(path)) << path;
        Step(1);
    }
    std::vector<RankObject*> Shown() const {
        std::vector<RankObject*> out;
        for (RankObject* r : panel->Rows())
            if (r->gameObject->activeSelf()) out.push_back(r);
        return out;
    }
    static std::string Entries(int n, int mineAt, const std::string& me) {
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < n; ++i) {
            bool mine = i + 1 == mineAt;
            rows.push_back({{"userId", mine ? me : "p" + std::to_string(i)},
                            {"name", i == 0 ? "abcdefghijklmno" : "P" + std::to_string(i + 1)},
                            {"country", i % 3 ? "de" : "zz"},
                            {"money", 100000 - 500 * i},
                            {"level", 50 - i / 4}});
        }
        return nlohmann::json{{"top_global", mineAt}, {"top_country", 7}, {"status", 0}, {"data", rows}}
            .dump();
    }

    UIController* ui = nullptr;
    RankPanel* panel = nullptr;
};

TEST_F(PanelTest, AHundredRowsOfALongListAndTheOwnRowOutsideThem) {
    GameRes::SetPlayerName("Me");
    GameRes::SetPlayerId("Me");
    GameRes::SetGold(40000);  // the server says 100000 - 500 * 119 = 40500; the local balance wins
    LoopbackServer peer;
    std::string me = GameRes::PlayerId();
    peer.Post(".*", [&](const LoopbackRequest&) {
        return LoopbackReply{200, Entries(150, 120, me), "application/json"};
    });
    ASSERT_TRUE(peer.Start());
    ApiManager::SetServerUrl(peer.Url(""));
    Boot();
    Open();
    ASSERT_TRUE(Until([&] { return panel->isRankCountryLoadOk; }));
    EXPECT_EQ(GameRes::PlayerTopCountry(), 7);
    Click(std::string(kPanel) + "/Window/BtnRefresh");
    EXPECT_TRUE(panel->loadingPanel->activeSelf());
    const float clickedAt = Time::time();
    ASSERT_TRUE(Until([&] { return Shown().size() == 100; }));
    // At least half a second of loading cover, then it goes (the reply may come before or after
    // that half second, depending on how busy the machine is).
    ASSERT_TRUE(Until([&] { return !panel->loadingPanel->activeSelf(); }, 60));
    EXPECT_GE(Time::time() - clickedAt, 0.5f - 0.02f);
    std::vector<RankObject*> rows = Shown();
    EXPECT_EQ(rows[0]->nameTxt->text, "abcdefghi...");
    EXPECT_EQ(rows[0]->shownFlag, "Flags/us");  // "zz" has no flag
    EXPECT_EQ(rows[1]->shownFlag, "Flags/de");
    EXPECT_EQ(rows[3]->indexTxt->text, "4");
    // The player, sorted with the local balance, is at 121 now: not in the list; the own row shows
    // the simulated rank on the global tab and the stored country rank on the country tab.
    EXPECT_EQ(panel->user->indexTxt->text, RankObject::Convert(GameManager::Instance()->topFake));
    EXPECT_EQ(panel->user->moneyTxt->text, "<color=#385E98>40k $</color>");
    Click(std::string(kPanel) + "/Window/BtnCountry");
    EXPECT_EQ(panel->state, 1);
    EXPECT_EQ(GameManager::Instance()->rankCountry.data.size(), 150u);
    EXPECT_EQ(panel->user->indexTxt->text, "7");
    // A short list hides the rows it does not need; none is destroyed.
    PlayerData few;
    few.data.push_back({"x", "X", "us", 5, 1, 0});
    panel->UpdateListPlayer(few, 0);
    EXPECT_EQ(panel->Rows().size(), 100u);
    EXPECT_EQ(Shown().size(), 2u);               // X and the player appended
    EXPECT_FALSE(panel->user->indexTxt->enabled());  // rank 1: the medal shows it
    EXPECT_TRUE(panel->user->topIcon->activeSelf());
}

TEST_F(PanelTest, TheOwnEntryShowsTheLocalBalanceAndSortsWithIt) {
    GameRes::SetPlayerName("Me");
    GameRes::SetPlayerId("Me");
    GameRes::SetGold(99800);  // the server has 50
    Boot();
    PlayerData list;
    list.data = {{"a", "A", "us", 99900, 9, 0},
                 {"b", "B", "us", 99700, 9, 0},
                 {GameRes::PlayerId(), "Me", "us", 50, 3, 0}};
    panel->UpdateListPlayer(list, 0);
    std::vector<RankObject*> rows = Shown();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->nameTxt->text, "Me");
    EXPECT_EQ(rows[1]->moneyTxt->text, "99.8k $");
    EXPECT_EQ(rows[2]->nameTxt->text, "B");
    EXPECT_TRUE(rows[1]->topIcon->activeSelf());  // rank 2: the silver medal row
    EXPECT_EQ(panel->user->moneyTxt->text, "99.8k $");
}

TEST_F(PanelTest, TheNameDialogTakesElevenCharactersAndRefusesTwelve) {
    PlayerPrefs::SetInt(PrefKeys::kCountPlay.name, 2);  // not the first launch: no close control
    Boot();
    Open();
    ASSERT_TRUE(panel->inputNameDialog->activeSelf());  // no name yet
    EXPECT_FALSE(panel->m_CloseInputBtn->activeSelf());
    std::string keys = std::string(kPanel) + "/NameDialog/Box/Keys/Key";
    Click(std::string(kPanel) + "/NameDialog/Box/BtnOk");
    Text* warning =
        panel->m_WarningName->transform()->GetChild(0)->GetChild(0)->gameObject->GetComponent<Text>();
    EXPECT_TRUE(panel->m_WarningName->activeSelf());
    EXPECT_EQ(warning->text, "Please enter your name");
    for (char c : std::string("ABCDEFGHIJKL")) Click(keys + c);
    Click(std::string(kPanel) + "/NameDialog/Box/BtnOk");
    EXPECT_EQ(warning->text, "Need to be less than 12 characters");
    EXPECT_TRUE(GameRes::PlayerName().empty());
    Step(2 * 60 + 5);
    EXPECT_FALSE(panel->m_WarningName->activeSelf());  // two seconds
    Click(keys + "Del");
    Click(std::string(kPanel) + "/NameDialog/Box/BtnOk");
    EXPECT_EQ(GameRes::PlayerName(), "ABCDEFGHIJK");
    EXPECT_EQ(GameRes::PlayerId().rfind("ABCDEFGHIJK", 0), 0u);
    EXPECT_EQ(GameRes::PlayerId().size(), 11u + 36u);
    EXPECT_FALSE(panel->inputNameDialog->activeSelf());
    EXPECT_EQ(panel->user->nameTxt->text, "ABCDEFGHIJK");
}

TEST_F(PanelTest, TheCachedListServesAgainWithinThreeMinutes) {
    GameRes::SetPlayerName("Me");
    GameRes::SetPlayerId("Me");
    LoopbackServer peer;
    peer.Post(".*", [](const LoopbackRequest&) {
        return LoopbackReply{200, Entries(5, 0, ""), "application/json"};
    });
    ASSERT_TRUE(peer.Start());
    ApiManager::SetServerUrl(peer.Url(""));
    Boot();
    Open();
    // The country list (start), the record (shown), then the global list after it.
    ASSERT_TRUE(Until([&] { return panel->isRankCountryLoadOk && peer.Answered() == 3; }));
    Step(5);
    int before = peer.Received();
    panel->Refresh();
    ASSERT_TRUE(Until([&] { return panel->preloadTime > 0; }));
    EXPECT_EQ(peer.Received(), before + 1);
    panel->Refresh();  // within 180 s: the cache, no request
    EXPECT_EQ(peer.Received(), before + 1);
    EXPECT_TRUE(panel->isLoadGlobalData);
    panel->Refresh();  // already from the cache: nothing at all
    EXPECT_EQ(peer.Received(), before + 1);
    // The loading cover of a cached look goes after its 3 seconds.
    Step(3 * 60 + 2);
    EXPECT_FALSE(panel->loadingPanel->activeSelf());
}

TEST_F(PanelTest, RealServerEndToEndAndTheResultsRanking) {
    TempDir store;
    server::ServerConfig config;
    config.store = "sqlite:" + store / "board.db";
    config.rivals = 30;
    config.keepAliveSeconds = 1;
    config.options.clientPerSecond = 0;
    config.log = [](const std::string&) {};
    std::string error;
    auto srv = server::LeaderboardServer::Start(config, error);
    ASSERT_TRUE(srv) << error;
    ApiManager::SetServerUrl(srv->Url());
    GameRes::SetPlayerName("Winner");
    GameRes::SetPlayerId("Winner");
    GameRes::SetGold(900000);  // more than any rival
    Boot();
    Open();  // the panel sends the record, then the global list comes back with it
    ASSERT_TRUE(Until([&] { return GameManager::Instance()->rankGlobal.data.size() == 31; }));
    EXPECT_EQ(GameRes::PlayerTopGlobal(), 1);
    Click(std::string(kPanel) + "/Window/BtnRefresh");
    ASSERT_TRUE(Until([&] { return Shown().size() == 31; }));
    EXPECT_EQ(Shown()[0]->nameTxt->text, "Winner");
    EXPECT_EQ(panel->user->topIcon->activeSelf(), true);
    Click(std::string(kPanel) + "/BtnBack");
    EXPECT_FALSE(ui->rankingPanel->activeSelf());

    // A won level: the results panel ranks on the server's list, the player's own row first.
    LoadMap::Instance()->idFinishCube = 2;
    GameManager::Instance()->WinGame(0);
    ASSERT_TRUE(Until([&] { return ui->m_PanelWin->activeInHierarchy(); }, 600));
    auto* win = ui->m_PanelWin->GetComponent<GameCompleted>();
    ASSERT_TRUE(win && win->user);
    EXPECT_EQ(win->user->indexTxt->text, "#1");
    EXPECT_EQ(win->user->nameTxt->text, "Winner");
    int shown = 0;
    for (Transform* c : win->content->transform->children()) shown += c->gameObject->activeSelf();
    EXPECT_EQ(shown, 31);
}

}  // namespace
