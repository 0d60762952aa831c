// The panels between runs on the real game scene: results reward and bonus, the ranking, the lost
// panel's continue offer, the revive overlay, the coin effect and the floating money label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/TextMesh.h"
#include "engine/gui/Button.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/prefs/PlayerPrefs.h"
#include "net/ranking/RankObject.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MRXUtils.h"
#include "tests/levels/LevelRun.h"
#include "tests/support/EngineFixture.h"
#include "ui/menu/UIController.h"
#include "ui/results/AddMoney.h"
#include "ui/results/GameCompleted.h"
#include "ui/results/GameWaitContinue.h"
#include "ui/results/MoneyFx.h"

namespace {

// One second of game time in frames, the unit that Step and StepUntil count in.
constexpr int kSecond = 60;

// Boots a real level and drives it to a win or a loss through GameManager. Tests then press
// buttons by their path and compare the panel's fields with the stored gold, level and events.
class ResultsTest : public LevelRunTest {
protected:
    // The pointers are fetched anew on every call because some tests tear the game down and start
    // it again inside a loop. Autoplay is off, so the run ends only when a test calls Win or Lose.
    void Start(int level, DesktopSdkOptions sdk = {}, bool troll = false) {
        // Ads last one second unless the test sets its own length, which keeps them well inside
        // the waiting limits below.
        if (!sdk.adSeconds) sdk.adSeconds = 1.0f;
        ConfigureSdk(sdk);
        Boot({.level = level, .troll = troll, .autoplay = false});
        MRXSDKManager::Instance()->InitSDK(nullptr);
        Step(kSecond);
        ui = UIController::Instance();
        gm = GameManager::Instance();
        ASSERT_TRUE(ui && gm && ui->m_PanelWin && ui->m_PanelLose);
        win = ui->m_PanelWin->GetComponent<GameCompleted>();
        lose = ui->m_PanelLose->GetComponent<GameWaitContinue>();
        ASSERT_TRUE(win && lose);
    }
    // The level is won on finish cube `cube` and the results panel comes up.
    void Win(int cube) {
        // Must be read before WinGame, since the reward is banked by the time the panel is up.
        goldBefore = GameRes::Gold();
        // The cube index sets the size of the reward, so it has to be in place before the win:
        // cube 4 gives (4 + 1)^2 = 25 on top of the level part.
        LoadMap::Instance()->idFinishCube = cube;
        gm->WinGame(0);
        // StepUntil gives back the frames it used, so a result below the limit means the panel
        // really came up. The ASSERT macros also need a function returning void, as this one does.
        ASSERT_LT(StepUntil([&] { return ui->m_PanelWin->activeInHierarchy(); }, kSecond), kSecond);
    }
    void Lose() {
        gm->GameOver("Dead");
        ASSERT_LT(StepUntil([&] { return ui->m_PanelLose->activeInHierarchy(); }, 3 * kSecond), 3 * kSecond);
    }
    // A frame runs after each switch so that the panel goes through a full hide and show. Tests
    // use it to prove that showing the panel again pays nothing.
    void ReShowWin() {
        ui->SetWinGame(false);
        Step(1);
        ui->SetWinGame(true);
        Step(1);
    }
    // Counts how often an event was logged, because several tests must tell once from twice.
    static int Count(const std::string& event) {
        auto names = AnalyticsLog::EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
    static GameObject* Find(const std::string& path) { return GameObject::Find(path); }
    void PutLeaderboard(int n) {
        gm->rankGlobal.data.clear();
        // Row i has rank i + 1 and 10000 - 100 * i money, so the sixth entry is P6 from "vn" with
        // 9500.
        for (int i = 0; i < n; ++i)
            gm->rankGlobal.data.push_back({"id" + std::to_string(i), "P" + std::to_string(i + 1),
                                           i % 2 ? "vn" : "de", 10000 - 100 * i, 30 - i, i + 1});
    }
    std::vector<RankObject*> Rows() const {
        std::vector<RankObject*> out;
        // Hidden children are skipped, and the rest keep their child order, so the first element
        // is the top row.
        for (Transform* c : win->content->transform->children())
            if (c->gameObject->activeSelf()) out.push_back(c->gameObject->GetComponent<RankObject>());
        return out;
    }
    float OwnRowY() const { return win->user->GetComponent<RectTransform>()->anchoredPosition().y; }

    UIController* ui = nullptr;
    GameManager* gm = nullptr;
    GameCompleted* win = nullptr;
    GameWaitContinue* lose = nullptr;
    int goldBefore = 0;
};

TEST_F(ResultsTest, TheRewardAndTheBonusAreBankedOnce) {
    Start(9);
    Win(4);
    EXPECT_EQ(GameRes::Level(), 10);
    EXPECT_EQ(win->m_MoneyEarn, 35);  // 10 + (4 + 1)^2
    EXPECT_EQ(win->m_TextMoneyEarn->text, "+35");
    EXPECT_EQ(win->m_Satus->text, gm->player->GetStatus() + "!");
    EXPECT_EQ(GameRes::Gold(), goldBefore + 35);
    EXPECT_EQ(Count("level_end:normal_9:win"), 1);
    // The bonus is offered at once, while the continue button only turns up about three seconds
    // later.
    EXPECT_TRUE(Find("Canvas/PanelWin/BtnBonus"));
    EXPECT_FALSE(Find("Canvas/PanelWin/BtnContinue"));

    // A second showing must neither bank the 35 again nor log the level end again.
    ReShowWin();
    EXPECT_EQ(GameRes::Gold(), goldBefore + 35);
    EXPECT_EQ(win->BankedTotal(), 35);
    EXPECT_EQ(Count("level_end:normal_9:win"), 1);

    // Pressed twice: one reward counts.
    ASSERT_TRUE(EventSystem::Click("Canvas/PanelWin/BtnBonus"));
    EventSystem::Click("Canvas/PanelWin/BtnBonus");
    // The bonus adds twice the reward to what is already banked: 35 + 2 * 35 = 105.
    StepUntil([&] { return win->BankedTotal() == 105; }, 15 * kSecond);
    EXPECT_EQ(win->BankedTotal(), 105);
    EXPECT_EQ(win->m_TextMoneyEarn->text, "+105");
    EXPECT_EQ(ui->m_Money->text, UIController::Convert(GameRes::Gold()));
    EXPECT_FALSE(Find("Canvas/PanelWin/BtnBonus"));
    // One burst of coins, although the button was pressed twice.
    EXPECT_EQ(MoneyFx::Instance()->playCount, 1);
    // A later press that gets through (the button is hidden) earns nothing more.
    win->OnClickBonus();
    Step(10 * kSecond);
    ReShowWin();
    EXPECT_EQ(GameRes::Gold(), goldBefore + 105);
    EXPECT_EQ(win->m_TextMoneyEarn->text, "+105");
    EXPECT_FALSE(Find("Canvas/PanelWin/BtnBonus"));
    EXPECT_EQ(Count("click_x2_money"), 1);
}

TEST_F(ResultsTest, ATrollWinRewardsOnTheNormalLevel) {
    Start(3, {}, true);
    Win(1);
    EXPECT_EQ(GameRes::LevelTroll(), 4);
    // The level part comes from the normal level, which is still 1, and not from troll level 3: 1
    // + (1 + 1)^2 = 5.
    EXPECT_EQ(win->m_MoneyEarn, 1 + 4);
    EXPECT_EQ(win->m_Satus->text, "WIN!");
    EXPECT_EQ(Count("level_end:hard_3:win"), 1);
}

TEST_F(ResultsTest, TheBonusCountsUpThreeQuartersThenJumpsToTheTotal) {
    Start(3);
    Win(0);
    const int r = win->m_MoneyEarn;  // 4 + 1
    // This balance already includes the reward r, so only the 2r of the bonus is still to come.
    const int banked = GameRes::Gold();
    win->OnClickBonus();
    // The flag goes up when the ad has paid. The count-up has not moved the label yet at that
    // point.
    ASSERT_LT(StepUntil([&] { return win->m_CheckReward; }, 10 * kSecond), 10 * kSecond);
    // Before the count-up the label still shows the balance; during it, plain numbers short of 2R more.
    EXPECT_EQ(ui->m_Money->text, UIController::Convert(banked));
    int highest = banked;
    StepUntil(
        [&] {
            // The banked total stays at r while the label counts and becomes 3r with the final
            // jump, so only values from before the jump are sampled.
            if (win->BankedTotal() == r) highest = std::max(highest, std::stoi(ui->m_Money->text));
            return win->BankedTotal() == 3 * r;
        },
        5 * kSecond);
    EXPECT_GT(highest, banked);
    // With r = 5 the bonus is 10 and three quarters of it is 7.5. The factor 0.8 allows 8, which
    // leaves room for rounding but not for the full amount.
    EXPECT_LE(highest, banked + 2 * r * 0.8);
    EXPECT_EQ(GameRes::Gold(), banked + 2 * r);
}

TEST_F(ResultsTest, TheBonusCountsAndTheCoinsLandWhereThePlayerLooks) {
    Start(3);
    // Starting the run hides the menu block together with its money label, the situation in which
    // a player sees this panel.
    ASSERT_TRUE(EventSystem::Click("Canvas/MainPanel/HubBlock/TapToPlay"));
    Win(0);
    const int r = win->m_MoneyEarn;
    const int banked = GameRes::Gold();
    // The panel shows the banked money itself: the menu's label is hidden under it.
    ASSERT_FALSE(ui->m_Money->gameObject->activeInHierarchy());
    ASSERT_NE(win->m_TextGold, nullptr);
    EXPECT_TRUE(win->m_TextGold->gameObject->activeInHierarchy());
    EXPECT_EQ(win->m_TextGold->text, UIController::Convert(banked));
    // Showing the panel also moves the target of the coins to the label that can be seen.
    EXPECT_EQ(MoneyFx::Instance()->endPos, win->m_TextGold->transform);

    win->OnClickBonus();
    ASSERT_LT(StepUntil([&] { return win->m_CheckReward; }, 10 * kSecond), 10 * kSecond);
    // MoneyFx has two children of its own at rest, so the running burst is the third.
    Transform* coins = MoneyFx::Instance()->transform->GetChild(2);
    int highest = banked;
    StepUntil(
        [&] {
            if (win->BankedTotal() == r) highest = std::max(highest, std::stoi(win->m_TextGold->text));
            return win->BankedTotal() == 3 * r;
        },
        5 * kSecond);
    EXPECT_GT(highest, banked);
    // Once the bonus is banked the label must show the exact new balance, however far the count-up
    // got.
    EXPECT_EQ(win->m_TextGold->text, UIController::Convert(banked + 2 * r));
    Step(kSecond);  // the last coins arrive
    Vector3 label = win->m_TextGold->transform->position();
    for (Transform* coin : coins->children()) {
        EXPECT_NEAR(coin->position().x, label.x, 1);
        EXPECT_NEAR(coin->position().y, label.y, 1);
    }
    // Back in the menu, coins fly to the menu's label again.
    ui->SetWinGame(false);
    EXPECT_EQ(MoneyFx::Instance()->endPos, ui->m_Money->transform);
}

TEST_F(ResultsTest, ARefusedRewardGivesNothing) {
    for (DesktopSdkOptions sdk :
         {DesktopSdkOptions{.adsFill = false}, DesktopSdkOptions{.adReward = false}}) {
        // Only the first option set fills in adsFill, so has_value is enough to tell the two cases
        // apart.
        SCOPED_TRACE(sdk.adsFill.has_value() ? "no fill" : "no reward");
        Start(5, sdk);
        Win(1);
        ASSERT_TRUE(EventSystem::Click("Canvas/PanelWin/BtnBonus"));
        // Far longer than the one-second ad, so a late reward would show up in the checks.
        Step(8 * kSecond);
        EXPECT_EQ(win->BankedTotal(), win->m_MoneyEarn);
        EXPECT_EQ(GameRes::Gold(), goldBefore + win->m_MoneyEarn);
        // The button stays, so the player can try the bonus again.
        EXPECT_TRUE(Find("Canvas/PanelWin/BtnBonus"));

        Lose();
        ASSERT_TRUE(EventSystem::Click("Canvas/PanelLose/BtnWatchAd"));
        Step(8 * kSecond);
        EXPECT_TRUE(ui->m_PanelLose->activeInHierarchy());
        EXPECT_EQ(gm->m_StateGame, StateGame::GameOver);
        // The refused ad left the offer to its countdown, which closed it; the other button works.
        EXPECT_FALSE(lose->canClickAds);
        ASSERT_TRUE(EventSystem::Click("Canvas/PanelLose/BtnNoThanks"));
        StepUntil([&] { return !ui->m_PanelLose->activeInHierarchy(); }, 10 * kSecond);
        EXPECT_FALSE(ui->m_PanelLose->activeInHierarchy());
        // Each pass needs a fresh game, so the fixture is torn down and set up by hand. The SetUp
        // after the last pass is matched by the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(ResultsTest, ContinueHidesThePanelAndBuildsTheNextLevel) {
    Start(2);
    Win(2);
    // The continue button appears after three seconds, and the two extra frames give it time to do
    // so.
    Step(3 * kSecond + 2);
    ASSERT_TRUE(Find("Canvas/PanelWin/BtnContinue"));
    // It is fully transparent at this moment and yet already takes the click below.
    EXPECT_FLOAT_EQ(win->btnContinue->GetComponent<Image>()->color.a, 0);
    ASSERT_TRUE(EventSystem::Click("Canvas/PanelWin/BtnContinue"));
    StepUntil([&] { return !ui->m_PanelWin->activeInHierarchy(); }, 10 * kSecond);
    EXPECT_FALSE(ui->m_PanelWin->activeInHierarchy());
    EXPECT_EQ(gm->m_StateGame, StateGame::Ready);
    // Winning level 2 moved the player on, so the module built last belongs to map 3.
    EXPECT_EQ(LoadMap::Instance()->lastModules().back(), "Map/Map 3");
    // Level 2 was just played: the store review is asked for once.
    EXPECT_EQ(MRXUtils::GetPlayerPrefsIntByKey("hasshowreview", 0), 1);
}

TEST_F(ResultsTest, TheRankingIsRealUpToRank100AndSimulatedBelow) {
    struct Case {
        int storedRank;
        bool simulated;
        float listEndY;
        float ownRowY;
    };
    // The height of one row, used to turn a number of ranks into a scroll distance.
    const float row = GameCompleted::kListEnd / GameCompleted::kListRows;
    // The list scrolls only for stored rank 100, and then stops 97 rows down, three short of the
    // rank. The own row has three places 73 apart: 96 for rank 2, 23 for rank 3 and -50 for the
    // others.
    for (Case c : {Case{-1, false, 0, -50}, Case{2, false, 0, 96}, Case{3, false, 0, 23},
                   Case{100, false, 97 * row, -50}, Case{101, true, 0, -50}}) {
        SCOPED_TRACE(c.storedRank);
        Start(4);
        GameRes::SetPlayerTopGlobal(c.storedRank);
        GameRes::SetPlayerName("Me");
        PlayerPrefs::SetString("mem_countryCode", "fr");
        // Gives the simulated rank a known start, so that the climb after the win can be measured.
        gm->topFake = 500;
        PutLeaderboard(6);
        Win(0);
        const int gold = GameRes::Gold();
        // One frame into the 3 s scroll: still next to where it starts.
        const float start =
            c.simulated ? static_cast<float>(500 - gm->topFake) * row : GameCompleted::kListEnd;
        // Allows for the one frame of scrolling that has already happened: five percent of the
        // whole way plus half a unit.
        EXPECT_NEAR(win->content->anchoredPosition().y, start, 0.05f * std::fabs(start - c.listEndY) + 0.5f);
        std::vector<RankObject*> rows = Rows();
        ASSERT_EQ(rows.size(), 6u);
        if (c.simulated) {
            // A win improves the simulated rank by one to nine places.
            EXPECT_GE(gm->topFake, 491);
            EXPECT_LE(gm->topFake, 499);
            EXPECT_EQ(rows[3]->nameTxt->text, "<color=#385E98>YOU</color>");
            // The player sits in the fourth row, so the top row is three ranks better and shows 3
            // * 255 more money.
            EXPECT_EQ(rows[0]->indexTxt->text, "#" + std::to_string(gm->topFake - 3));
            EXPECT_NE(rows[0]->moneyTxt->text.find(RankObject::Convert(gold + 3 * 255)), std::string::npos);
            EXPECT_EQ(rows[0]->nameTxt->text, "<color=#385E98>P1</color>");
        } else {
            // With a real rank, or with none, the simulated one must not move.
            EXPECT_EQ(gm->topFake, 500);
            EXPECT_EQ(rows[0]->nameTxt->text, "P1");
            EXPECT_EQ(rows[0]->indexTxt->text, "#1");
            // The sixth entry has 10000 - 500 = 9500, shortened to 9.5k. It is coloured, unlike
            // the name in the first row.
            EXPECT_EQ(rows[5]->moneyTxt->text, "<color=#385E98>9.5k $</color>");
        }
        Step(3 * kSecond + 5);
        EXPECT_NEAR(win->content->anchoredPosition().y, c.listEndY, 0.5f);
        EXPECT_NEAR(OwnRowY(), c.ownRowY, 0.5f);
        const int ownRank = c.simulated ? gm->topFake : c.storedRank;
        // A stored rank of -1 means that there is none, and a fixed number is shown in its place.
        EXPECT_EQ(win->user->indexTxt->text, ownRank == -1 ? "#15423" : "#" + std::to_string(ownRank));
        TearDown();
        SetUp();
    }
}

TEST_F(ResultsTest, WithoutLeaderboardDataTheRankingIsLeftAsItWas) {
    Start(6);
    Win(3);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(win->user->gameObject->activeSelf());
    // The reward does not depend on the ranking: level 7 after the win plus (3 + 1)^2 = 16.
    EXPECT_EQ(GameRes::Gold(), goldBefore + 7 + 16);
    // Data that arrives later shows the next time; an empty list later leaves those rows alone.
    PutLeaderboard(3);
    ReShowWin();
    EXPECT_EQ(Rows().size(), 3u);
    gm->rankGlobal.data.clear();
    ReShowWin();
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_TRUE(win->user->gameObject->activeSelf());
}

TEST_F(ResultsTest, TheLostOfferClosesAtSixSecondsUnlessAnAdWasRequested) {
    // The same timeline runs twice, and the only difference is whether an ad was asked for at the
    // start.
    for (bool requestAd : {false, true}) {
        SCOPED_TRACE(requestAd);
        Start(7, {.adSeconds = 10.0f});  // a requested ad is still on screen at six seconds
        Lose();
        EXPECT_EQ(lose->txtLevel->text, "关卡7");
        EXPECT_EQ(lose->txtStatus->text, "失败");
        EXPECT_EQ(Count("level_end:normal_7:lose"), 1);
        if (requestAd) ASSERT_TRUE(EventSystem::Click("Canvas/PanelLose/BtnWatchAd"));
        Step(3 * kSecond);
        EXPECT_EQ(lose->txtTimeCountDown->text, "3");
        // With three seconds left the bar stands at 3 / 5 = 0.6, not at one half, although the
        // offer lasts six seconds.
        EXPECT_NEAR(lose->filAmountTimeDown->fillAmount(), 0.6f, 0.02f);
        EXPECT_TRUE(lose->canClickAds);
        // Two frames past the six seconds, so the closing has been handled when the checks run.
        Step(3 * kSecond + 2);
        EXPECT_EQ(lose->txtTimeCountDown->text, "0");
        // A requested ad keeps the offer open past its time, and without one it closes.
        EXPECT_EQ(lose->canClickAds, requestAd);
        if (!requestAd) {
            EXPECT_NEAR(lose->filAmountTimeDown->fillAmount(), 0, 0.02f);
            // Closed: the button is greyed out and no longer asks for an ad.
            EXPECT_FALSE(lose->btnWatchAd->interactable);
            EventSystem::Click("Canvas/PanelLose/BtnWatchAd");
            EXPECT_FALSE(lose->isShowAds);
        } else {
            EXPECT_TRUE(lose->btnWatchAd->interactable);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ResultsTest, ARefusedAdClosesTheOfferOnceItsTimeIsUp) {
    struct Case {
        const char* name;
        DesktopSdkOptions sdk;
        float clickAt;  // seconds into the offer
    } cases[] = {
        // The ad reports after the six seconds: the offer closes when it does.
        {"refused late", {.adReward = false}, 5.5f},
        {"no fill late", {.adsFill = false}, 5.5f},
        // Refused early: the countdown closes the offer at six seconds as if none was asked.
        {"refused early", {.adReward = false}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, c.sdk);
        Lose();
        Step(static_cast<int>(c.clickAt * kSecond));
        ASSERT_TRUE(EventSystem::Click("Canvas/PanelLose/BtnWatchAd"));
        ASSERT_TRUE(lose->isShowAds);
        // Even the earliest click is then nine seconds into the offer, past both the countdown and
        // the answer of the ad.
        Step(8 * kSecond);
        EXPECT_FALSE(lose->canClickAds);
        EXPECT_FALSE(lose->isShowAds);
        EXPECT_FALSE(lose->btnWatchAd->interactable);
        EXPECT_EQ(lose->txtTimeCountDown->text, "0");
        EXPECT_EQ(gm->m_StateGame, StateGame::GameOver);
        // No thanks still goes on.
        ASSERT_TRUE(EventSystem::Click("Canvas/PanelLose/BtnNoThanks"));
        StepUntil([&] { return !ui->m_PanelLose->activeInHierarchy(); }, 10 * kSecond);
        EXPECT_EQ(gm->m_StateGame, StateGame::Ready);
        TearDown();
        SetUp();
    }
}

TEST_F(ResultsTest, AnAdStillShowingWhenTheTimeIsUpKeepsTheOfferUntilItPays) {
    Start(7, {.adSeconds = 3.0f});
    Lose();
    // The three-second ad starts at five seconds and ends at about eight, so the check two seconds
    // later falls between the deadline and the reward.
    Step(5 * kSecond);
    ASSERT_TRUE(EventSystem::Click("Canvas/PanelLose/BtnWatchAd"));
    Step(2 * kSecond);  // past six seconds, the ad still on screen
    EXPECT_TRUE(lose->canClickAds);
    StepUntil([&] { return gm->m_StateGame == StateGame::GameContinue; }, 5 * kSecond);
    EXPECT_EQ(gm->m_StateGame, StateGame::GameContinue);
}

TEST_F(ResultsTest, WatchingTheAdRevivesTheRunner) {
    Start(8);
    Lose();
    ASSERT_TRUE(EventSystem::Click("Canvas/PanelLose/BtnWatchAd"));
    // The reward alone changes the state. No further press is needed to go on.
    StepUntil([&] { return gm->m_StateGame == StateGame::GameContinue; }, 10 * kSecond);
    EXPECT_EQ(gm->m_StateGame, StateGame::GameContinue);
    EXPECT_FALSE(ui->m_PanelLose->activeInHierarchy());
    // The revive overlay hands control back, then hides itself.
    EXPECT_TRUE(ui->panelContinueDead->activeInHierarchy());
    Step(kSecond + 5);
    EXPECT_FALSE(ui->panelContinueDead->activeInHierarchy());
    // Reviving must not be logged as a refusal of the offer.
    EXPECT_EQ(Count("click_btn_no_continue"), 0);
}

TEST_F(ResultsTest, NoThanksRestartsTheSameLevel) {
    Start(8);
    Lose();
    ASSERT_TRUE(EventSystem::Click("Canvas/PanelLose/BtnNoThanks"));
    StepUntil([&] { return !ui->m_PanelLose->activeInHierarchy(); }, 10 * kSecond);
    EXPECT_FALSE(ui->m_PanelLose->activeInHierarchy());
    EXPECT_EQ(Count("click_btn_no_continue"), 1);
    EXPECT_EQ(gm->m_StateGame, StateGame::Ready);
    // A loss leaves the level number alone, so the same map is built again.
    EXPECT_EQ(GameRes::Level(), 8);
    EXPECT_EQ(LoadMap::Instance()->lastModules().back(), "Map/Map 8");
}

TEST_F(ResultsTest, CoinsFlyToTheMoneyLabelAndAreCleanedUp) {
    Start(1);
    // The test keeps its own pointer to the backend so that it can count the sounds played.
    auto audio = std::make_shared<NullAudioBackend>();
    Audio::SetBackend(audio);
    MoneyFx* fx = MoneyFx::Instance();
    ASSERT_TRUE(fx && fx->endPos);
    fx->PlayFx3(fx->transform->position());
    // The effect's two own children plus the copy made for this burst.
    ASSERT_EQ(fx->transform->childCount(), 3);
    Transform* box = fx->transform->GetChild(2);
    ASSERT_EQ(box->childCount(), MoneyFx::kCoinCount);
    Step(kSecond);
    // The sound belongs to the arrival of the coins: none in the first second, and exactly one by
    // one and a half.
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "CoinsAdd"), 0u);
    Step(kSecond / 2);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "CoinsAdd"), 1u);
    // Three seconds in, all coins have landed while their box still exists. The box is gone about
    // a second later.
    Step(kSecond + kSecond / 2);
    Vector3 end = fx->endPos->position();
    for (Transform* coin : box->children()) {
        EXPECT_NEAR(coin->position().x, end.x, 1);
        EXPECT_NEAR(coin->position().y, end.y, 1);
    }
    Step(kSecond + 5);
    EXPECT_EQ(fx->transform->childCount(), 2);

    // The diamond: one coin that banks 10 on arrival; its copy goes after 1 s.
    const int gold = GameRes::Gold();
    fx->PlayFxDiamond(fx->transform->position());
    ASSERT_EQ(fx->transform->childCount(), 3);
    EXPECT_EQ(fx->transform->GetChild(2)->childCount(), 1);
    Step(kSecond + 5);
    EXPECT_EQ(GameRes::Gold(), gold + MoneyFx::kDiamondMoney);
    EXPECT_EQ(fx->transform->childCount(), 2);
    // The coin burst and the diamond add to the same counter.
    EXPECT_EQ(fx->playCount, 2);
    // Takes the test's backend out again so that it does not stay in use after the test.
    Audio::SetBackend(nullptr);
}

TEST_F(ResultsTest, FloatingMoneyAddsUpWithinASecond) {
    Start(1);
    AddMoney* add = gm->player->m_AddMoney;
    ASSERT_TRUE(add && add->m_FxAddMoney);
    struct Case {
        int amount;
        std::string shown;
        bool emoji;
    };
    // The label shows the running sum: 300, then 300 + 200 = 500, then 500 - 50 = 450. The plus
    // sign follows the latest amount and not the sum, so the last one has none.
    for (Case c : {Case{300, "+300$", false}, Case{200, "+500$", true}, Case{-50, "450$", true}}) {
        SCOPED_TRACE(c.amount);
        // Cleared before each amount, so that an emoji seen afterwards was set by this call.
        gm->player->m_CurrEmoji = nullptr;
        add->AddMoneyEarn(c.amount);
        EXPECT_EQ(add->m_FxAddMoney->text, c.shown);
        EXPECT_TRUE(add->m_FxAddMoney->gameObject->activeSelf());
        EXPECT_EQ(gm->player->m_CurrEmoji != nullptr, c.emoji);
        // Half a second keeps the sum alive. The third amount comes a full second after the first
        // and still adds to it, so the time runs from the latest amount.
        Step(kSecond / 2);
    }
    // One and a half seconds after the last amount the label is hidden, and the next amount starts
    // a new sum.
    Step(kSecond);
    EXPECT_FALSE(add->m_FxAddMoney->gameObject->activeSelf());
    add->AddMoneyEarn(100);
    EXPECT_EQ(add->m_FxAddMoney->text, "+100$");
}

}  // namespace

namespace {

class RankRowTest : public EngineTest {
protected:
    // Wires up the four widgets that Initialized fills in, so a row can be tested without a scene
    // or a prefab.
    RankObject* MakeRow() {
        GameObject* go = GameObject::Create("Row");
        auto* row = go->AddComponent<RankObject>();
        row->nameTxt = GameObject::Create("Name", go->transform())->AddComponent<Text>();
        row->indexTxt = GameObject::Create("Index", go->transform())->AddComponent<Text>();
        row->moneyTxt = GameObject::Create("Money", go->transform())->AddComponent<Text>();
        row->flag = GameObject::Create("Flag", go->transform())->AddComponent<Image>();
        return row;
    }
};

TEST_F(RankRowTest, ShortNumbers) {
    struct Case {
        int num;
        const char* text;
    };
    // One decimal is kept at most and the suffix goes up in steps of a thousand. 1050 loses its
    // decimal altogether, while the billion keeps its ".0".
    for (Case c : {Case{999, "999"}, Case{1050, "1k"}, Case{1100, "1.1k"}, Case{15423, "15.4k"},
                   Case{2500000, "2.5m"}, Case{1000000000, "1.0b"}})
        EXPECT_EQ(RankObject::Convert(c.num), c.text) << c.num;
}

TEST_F(RankRowTest, RowsInListAndResultsLooks) {
    struct Case {
        int index;
        const char* name;
        bool winPopup;
        const char* rank;
        const char* shownName;
        const char* money;
        bool rankShown;
    };
    // The results look puts "#" before the rank and always shows it here, while the list look
    // leaves it out and hides the text for rank 2. Long names are cut to nine characters plus
    // dots, counted in characters and not in bytes, as the Chinese name shows. An empty name
    // becomes YOU.
    for (Case c :
         {Case{-1, "", true, "#15423", "YOU", "1.5k $", true},
          Case{-1, "Bob", false, "?", "Bob", "1.5k $", true},
          Case{2, "Bob", false, "2", "Bob", "1.5k $", false},
          Case{2, "Bob", true, "#2", "Bob", "1.5k $", true},
          Case{1200, "abcdefghijklmno", false, "1.2k", "<color=#385E98>abcdefghi...</color>",
               "<color=#385E98>1.5k $</color>", true},
          Case{7, "人人人人人人人人人人人人", true, "#7", "<color=#385E98>人人人人人人人人人...</color>",
               "<color=#385E98>1.5k $</color>", true}}) {
        SCOPED_TRACE(c.index);
        RankObject* row = MakeRow();
        row->Initialized(c.index, c.name, "zz", 1500, 12, "", c.winPopup);
        EXPECT_EQ(row->indexTxt->text, c.rank);
        EXPECT_EQ(row->nameTxt->text, c.shownName);
        EXPECT_EQ(row->moneyTxt->text, c.money);
        // The rank text is filled in even where it is switched off, so both the text and the
        // switch are checked.
        EXPECT_EQ(row->indexTxt->enabled(), c.rankShown);
        EXPECT_EQ(row->shownFlag, "Flags/us");  // no picture for "zz"
    }
}

}  // namespace
