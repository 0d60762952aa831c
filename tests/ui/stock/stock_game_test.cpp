// The stock game on the real game scene, headless, played through its buttons like a player: a
// run drawn over 10.25 s, buys and sales banked, the result popup, the free run and the runs for
// an ad, the midnight countdown, the rising path after the tutorial, the ads after the result,
// leaving mid-run, the warning, and the phone and tablet layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/gui/Text.h"
#include "engine/time/Clock.h"
#include "tests/ui/MenuSceneTest.h"
#include "ui/stock/UpdateStock.h"

namespace {

// Plays the stock panel by clicking its buttons and stepping frames, then compares gold, stored
// counters, texts, logged events and ad calls. Many tests follow one path: OpenStock, a run from
// BtnFree or BtnAds, trades at a price written into m_ValueStock, and PlayToResult. Tests that
// show the panel several times in one scene click BtnStock themselves. The run count, the stored
// day and the result counter live in PlayerPrefsUtil, so after changing the count under an open
// panel a test calls RefreshButtons before it clicks.
class StockTest : public MenuSceneTest {
protected:
    // Gold is stored before the scene opens, so the menu starts with this balance. The panel is
    // looked up after the click that shows it. Click takes a path below the Canvas, while Find and
    // Active get the path with "Canvas/" in front.
    void OpenStock(int gold, int level = 1) {
        GameRes::SetGold(gold);
        Open(level);
        ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStock"));
        GameObject* panel = GameObject::Find("Canvas/PanelStock");
        ASSERT_NE(panel, nullptr);
        stock = panel->GetComponent<UpdateStock>();
        ASSERT_NE(stock, nullptr);
    }
    // Frames until the result popup is up.
    int PlayToResult() {
        // The limit of 1200 steps is about twice the 615 frames a full run takes, so a run that
        // hangs fails instead of looping forever.
        return StepUntil([this] { return stock->popupShown(); }, 60 * 20);
    }
    static int Count() { return PlayerPrefsUtil::CountXnStock(); }
    // Compares whole log entries, so the arguments in the brackets must match as well as the name.
    static int Calls(const std::string& call) {
        auto all = DesktopSdkCallLog();
        return static_cast<int>(std::count(all.begin(), all.end(), call));
    }
    static std::string TextAt(const std::string& path) {
        GameObject* go = GameObject::Find("Canvas/" + path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }

    UpdateStock* stock = nullptr;
};

TEST_F(StockTest, AFreeRunDrawsFortySegmentsIn1025SecondsAndWithoutABuyEndsAtPlusZeroInGreen) {
    OpenStock(1000);
    EXPECT_EQ(Events("Stock_End"), 1);  // logged as the panel shows
    EXPECT_TRUE(Active("Canvas/PanelStock/BtnFree"));
    EXPECT_FALSE(Active("Canvas/PanelStock/BtnAds"));
    EXPECT_FALSE(Active("Canvas/PanelStock/BtnBuy"));
    EXPECT_EQ(TextAt("PanelStock/BtnFree/Count/Text"), "1");
    // 41 points bound 40 segments. This is an ASSERT because the loop below indexes the list.
    ASSERT_GE(stock->m_listPoint.size(), 41u);

    ASSERT_TRUE(Click("PanelStock/BtnFree"));
    EXPECT_TRUE(stock->m_IsStart);
    EXPECT_EQ(Events("Stock_Start"), 1);
    EXPECT_FLOAT_EQ(stock->m_ValueStock, 441);  // point 0
    EXPECT_TRUE(Active("Canvas/PanelStock/BtnBuy"));
    EXPECT_TRUE(Active("Canvas/PanelStock/BtnSell"));
    EXPECT_FALSE(Active("Canvas/PanelStock/BtnFree"));

    // 0.5 s for the first segment, 0.25 s for each of the 39 others, then the frame of the end.
    int frames = PlayToResult();
    // 0.5 s + 39 x 0.25 s = 10.25 s, which is 615 frames at 60 a second. Up to five more are
    // allowed for the frame of the end.
    EXPECT_GE(frames, 615);
    EXPECT_LE(frames, 620);
    // Points 0 to 39 each carry the segment that leads to the next point, so point 40 has none to
    // check.
    for (int k = 0; k < 40; ++k) {
        EXPECT_NEAR(stock->m_listPoint[static_cast<size_t>(k)]->fillAmount(), 1, 1e-4) << k;
        EXPECT_TRUE(
            stock->m_listPoint[static_cast<size_t>(k)]->transform->GetChild(0)->gameObject->activeSelf());
    }
    EXPECT_EQ(TextAt("PanelStock/Result/Box/YouEarn"), "You Earn");
    EXPECT_EQ(TextAt("PanelStock/Result/Box/Money"), "+0$");
    Text* amount = GameObject::Find("Canvas/PanelStock/Result/Box/Money")->GetComponent<Text>();
    EXPECT_GT(amount->color.g, amount->color.r);  // green
    EXPECT_EQ(GameRes::Gold(), 1000);
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(Active("Canvas/PanelStock/BtnBuy"));
    EXPECT_TRUE(Active("Canvas/PanelStock/BtnAds"));  // no free run left today
}

TEST_F(StockTest, BuyingALotAt400AndSellingAt480PaysSixHundredForPlusOneHundred) {
    OpenStock(2000);
    ASSERT_TRUE(Click("PanelStock/BtnFree"));
    Step(40);
    // No frame is stepped between this line and the click, so the run can't replace the price
    // first.
    stock->m_ValueStock = 400;  // the price the buttons see this frame
    ASSERT_TRUE(Click("PanelStock/BtnBuy"));
    // One lot costs 500, and 500 / 400 = 1.25 shares.
    EXPECT_FLOAT_EQ(stock->m_SharesNum, 1.25f);
    EXPECT_EQ(GameRes::Gold(), 1500);
    EXPECT_EQ(TextAt("PanelStock/Bought/Value"), "500");
    EXPECT_TRUE(Active("Canvas/PanelStock/Chart/LineBuy"));
    // The buy marker sits on the line where it is being drawn.
    float y = stock->m_LineBuy->anchoredPosition().y;
    // The index is held at 39 so that seg + 1 stays within the 41 heights even when the line has
    // reached its end.
    int seg = std::min(stock->i, 39);
    float fill = stock->m_listPoint[static_cast<size_t>(seg)]->fillAmount();
    float h0 = static_cast<float>(stock->heights()[static_cast<size_t>(seg)]);
    float h1 = static_cast<float>(stock->heights()[static_cast<size_t>(seg + 1)]);
    // The marker's height is interpolated by the segment's fill: half way from 440 to 460 it would
    // sit at 450.
    EXPECT_FLOAT_EQ(y, h0 + (h1 - h0) * fill);

    Step(30);
    stock->m_ValueStock = 480;
    ASSERT_TRUE(Click("PanelStock/BtnSell"));
    EXPECT_FLOAT_EQ(stock->m_SharesNum, 0);
    // The sale pays 480 x 1.25 = 600 on top of the 1500 left after the buy.
    EXPECT_EQ(GameRes::Gold(), 2100);
    EXPECT_EQ(TextAt("PanelStock/Sold/Value"), "600");
    EXPECT_EQ(ui->m_Money->text, "2100");  // banked through the menu

    PlayToResult();
    // The result is sales less buys, 600 - 500, and not the change of the balance since the panel
    // opened.
    EXPECT_EQ(stock->lastResult(), 100);
    EXPECT_EQ(TextAt("PanelStock/Result/Box/Money"), "+100$");
    EXPECT_EQ(GameRes::Gold(), 2100);  // nothing held at the end
}

TEST_F(StockTest, WhatIsHeldAtTheEndIsSoldAtTheLastPriceAndALossShowsRed) {
    OpenStock(5000);
    ASSERT_TRUE(Click("PanelStock/BtnFree"));
    Step(10);
    ASSERT_TRUE(Click("PanelStock/BtnBuy"));
    ASSERT_TRUE(Click("PanelStock/BtnBuy"));
    // Read before the run ends, because a sale takes m_SharesNum back to 0.
    const float shares = stock->m_SharesNum;
    EXPECT_EQ(GameRes::Gold(), 4000);
    PlayToResult();
    // The last height is the closing price. The product is cut to whole dollars, and the check
    // below leaves 1 for float rounding.
    const int paid = static_cast<int>(static_cast<double>(stock->heights()[40]) * shares);
    EXPECT_NEAR(stock->m_SellTotal, paid, 1);
    EXPECT_EQ(GameRes::Gold(), 4000 + stock->m_SellTotal);
    // Two lots were bought, so 1000 comes off what the sale brought in.
    EXPECT_EQ(stock->lastResult(), stock->m_SellTotal - 1000);

    // A loss on the next run: a lot bought at 800 and sold at 400.
    ASSERT_TRUE(Click("PanelStock/Result/Box/BtnOk"));
    // The popup closes some frames after the click, and the next run is started once it is gone.
    StepUntil([this] { return !stock->popupShown(); }, 600);
    // The first run used up the free one, so another is stored, and RefreshButtons brings BtnFree
    // back.
    PlayerPrefsUtil::SetCountXnStock(1);
    stock->RefreshButtons();
    ASSERT_TRUE(Click("PanelStock/BtnFree"));
    stock->m_ValueStock = 800;
    ASSERT_TRUE(Click("PanelStock/BtnBuy"));
    stock->m_ValueStock = 400;
    ASSERT_TRUE(Click("PanelStock/BtnSell"));
    PlayToResult();
    // 500 buys 0.625 shares at 800, which bring 250 at 400: 250 - 500 = -250.
    EXPECT_EQ(stock->lastResult(), -250);
    EXPECT_EQ(TextAt("PanelStock/Result/Box/YouEarn"), "You Lost");
    EXPECT_EQ(TextAt("PanelStock/Result/Box/Money"), "-250$");
    Text* amount = GameObject::Find("Canvas/PanelStock/Result/Box/Money")->GetComponent<Text>();
    EXPECT_GT(amount->color.r, amount->color.g);  // red
}

TEST_F(StockTest, ABuyAtAPriceOfZeroBuysFiveHundredSharesNotAnUnboundedCount) {
    OpenStock(1000);
    ASSERT_TRUE(Click("PanelStock/BtnFree"));
    stock->m_ValueStock = 0;
    ASSERT_TRUE(Click("PanelStock/BtnBuy"));
    // The buy is reckoned at a price of at least 1, so 500 / 1 = 500 shares.
    EXPECT_FLOAT_EQ(stock->m_SharesNum, 500);
    stock->m_ValueStock = 800;
    ASSERT_TRUE(Click("PanelStock/BtnSell"));
    // 500 shares x 800, the top of the chart, is the most a single lot can bring.
    EXPECT_EQ(stock->m_SellTotal, 400000);
    EXPECT_EQ(GameRes::Gold(), 500 + 400000);
}

TEST_F(StockTest, WithoutFiveHundredBankedNoRunStartsAndNoBuyIsMade) {
    OpenStock(499);
    ASSERT_TRUE(Click("PanelStock/BtnFree"));
    EXPECT_FALSE(stock->m_IsStart);
    EXPECT_TRUE(Active("Canvas/PanelStock/Warning"));
    // 2 s of frames and two more, to be past the moment the warning hides.
    Step(60 * 2 + 2);
    EXPECT_FALSE(Active("Canvas/PanelStock/Warning"));  // shown for 2 s
    // A start refused for lack of money leaves the free run unused.
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Events("Stock_Start"), 0);

    // The ad button asks for no ad without the stake either.
    PlayerPrefsUtil::SetCountXnStock(0);
    stock->RefreshButtons();
    ASSERT_TRUE(Click("PanelStock/BtnAds"));
    EXPECT_TRUE(Active("Canvas/PanelStock/Warning"));
    EXPECT_EQ(Calls("showRewardAd(on_ad_stock,-1)"), 0);

    // With 600: one buy, then the second does nothing.
    GameRes::SetGold(600);
    PlayerPrefsUtil::SetCountXnStock(1);
    stock->RefreshButtons();
    ASSERT_TRUE(Click("PanelStock/BtnFree"));
    ASSERT_TRUE(Click("PanelStock/BtnBuy"));
    const float shares = stock->m_SharesNum;
    ASSERT_TRUE(Click("PanelStock/BtnBuy"));
    // 600 - 500 leaves 100, less than a lot, so the second click changes neither the shares nor
    // the total nor the gold.
    EXPECT_EQ(stock->m_SharesNum, shares);
    EXPECT_EQ(stock->m_BuyTotal, 500);
    EXPECT_EQ(GameRes::Gold(), 100);
}

TEST_F(StockTest, ARunForAnAdWithNoFreeRunLeftTakesTheCountToMinusOneAndKeepsTheAdButton) {
    OpenStock(1000);
    PlayerPrefsUtil::SetCountXnStock(0);
    stock->RefreshButtons();
    ASSERT_TRUE(Active("Canvas/PanelStock/BtnAds"));
    ASSERT_TRUE(Click("PanelStock/BtnAds"));
    EXPECT_FALSE(stock->m_IsStart);  // the ad plays first
    // The run begins once the ad has paid its reward, so the test waits for m_IsStart, for at most
    // 3600 steps.
    ASSERT_GT(StepUntil([this] { return stock->m_IsStart; }, 60 * 60), 0);
    EXPECT_EQ(Calls("showRewardAd(on_ad_stock,-1)"), 1);
    EXPECT_EQ(Events("on_ad_stock"), 1);
    PlayToResult();
    // A run for an ad also takes one off the count, so 0 becomes -1. The buttons treat every count
    // of 0 or less alike.
    EXPECT_EQ(Count(), -1);
    EXPECT_TRUE(Active("Canvas/PanelStock/BtnAds"));
    EXPECT_FALSE(Active("Canvas/PanelStock/BtnFree"));

    // Stored below 0 and read back as it is, the same day.
    ASSERT_TRUE(Click("PanelStock/Result/Box/BtnOk"));
    StepUntil([this] { return !stock->popupShown(); }, 600);
    ASSERT_TRUE(Click("PanelStock/BtnBack"));
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStock"));
    EXPECT_EQ(Count(), -1);
    EXPECT_TRUE(Active("Canvas/PanelStock/BtnAds"));
}

TEST_F(StockTest, ARefusedAdStartsNothing) {
    // The refusal is set up before OpenStock, so it is in force when the ad button is clicked.
    Sdk({.adReward = false});
    OpenStock(1000);
    PlayerPrefsUtil::SetCountXnStock(0);
    stock->RefreshButtons();
    ASSERT_TRUE(Click("PanelStock/BtnAds"));
    // 40 s of frames leave time for the ad to finish and for a wrongly started run to show.
    Step(60 * 40);
    EXPECT_FALSE(stock->m_IsStart);
    EXPECT_EQ(Events("on_ad_stock"), 0);
    EXPECT_EQ(Count(), 0);
}

TEST_F(StockTest, TheAdButtonCountsDownToMidnightAndTheFreeRunComesBackThen) {
    Clock::SetFixed(LocalMillis(2026, 3, 14, 23, 59) + 30 * 1000);
    // The stored day must match the fixed clock. With an earlier day the panel would give the free
    // run back on opening, and no countdown would show.
    PlayerPrefsUtil::SetDayStock(20260314);
    PlayerPrefsUtil::SetCountXnStock(0);
    OpenStock(1000);
    ASSERT_TRUE(Active("Canvas/PanelStock/BtnAds"));
    EXPECT_EQ(TextAt("PanelStock/BtnAds/Time"), "00:00:30");
    // The clock is fixed, so stepping frames doesn't move it. Advance changes the time, and the
    // step after it lets the panel notice.
    Clock::Advance(29 * 1000);
    Step();
    EXPECT_EQ(TextAt("PanelStock/BtnAds/Time"), "00:00:01");
    Clock::Advance(1000);  // midnight, the panel still open
    Step();
    EXPECT_TRUE(Active("Canvas/PanelStock/BtnFree"));
    EXPECT_FALSE(Active("Canvas/PanelStock/BtnAds"));
    EXPECT_EQ(Count(), 1);
    // The new day is stored along with the count, so the free run isn't given a second time on the
    // 15th.
    EXPECT_EQ(PlayerPrefsUtil::DayStock(), 20260315);
}

TEST_F(StockTest, ShowingThePanelOnALaterDayGivesTheFreeRunBack) {
    Clock::SetFixed(LocalMillis(2026, 3, 15, 9));
    struct Case {
        // A stored day before the 15th sets the count to 1 whatever it was, even -3. On the same
        // day the stored count stays as it is.
        int storedDay, storedCount, count;
    } cases[] = {{20260314, -3, 1}, {20260314, 0, 1}, {20260315, -3, -3}, {20260315, 0, 0}};
    Open();
    for (const Case& c : cases) {
        PlayerPrefsUtil::SetDayStock(c.storedDay);
        PlayerPrefsUtil::SetCountXnStock(c.storedCount);
        // The day is compared as the panel shows, so each case closes the panel at its end and
        // opens it afresh here.
        ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStock"));
        EXPECT_EQ(Count(), c.count) << c.storedDay << " " << c.storedCount;
        EXPECT_EQ(Active("Canvas/PanelStock/BtnFree"), c.count > 0);
        ASSERT_TRUE(Click("PanelStock/BtnBack"));
    }
}

TEST_F(StockTest, TheFirstFreeRunAfterTheTutorialOnlyRisesAndLaterOnesWalk) {
    struct Case {
        int tutorial;  // first_tutstock before the menu opens the panel (which moves it on)
        int count;
        // A path rises when the tutorial value is 1 and a free run is left. The other two cases
        // each break one of these conditions.
        bool rising;
    } cases[] = {{1, 1, true}, {3, 1, false}, {1, 0, false}};
    Open();
    GameRes::SetGold(100000);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tutorial " << c.tutorial << " count " << c.count);
        // Has to be stored before the click, because opening the panel moves the value on.
        PlayerPrefsUtil::SetFirstTutStock(c.tutorial);
        PlayerPrefsUtil::SetCountXnStock(c.count);
        ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStock"));
        stock = GameObject::Find("Canvas/PanelStock")->GetComponent<UpdateStock>();
        ASSERT_TRUE(Click(c.count > 0 ? "PanelStock/BtnFree" : "PanelStock/BtnAds"));
        // BtnFree starts the run within the click, while BtnAds plays its ad first.
        if (c.count <= 0) StepUntil([this] { return stock->m_IsStart; }, 60 * 60);
        ASSERT_TRUE(stock->m_IsStart);
        const auto& h = stock->heights();
        ASSERT_EQ(h.size(), 41u);
        EXPECT_EQ(h[0], 441);
        bool allRise = true;
        for (size_t k = 1; k < h.size(); ++k) {
            int step = h[k] - h[k - 1];
            EXPECT_GE(h[k], 0);
            EXPECT_LE(h[k], 800);
            if (c.rising) {
                EXPECT_GE(step, 0);
                EXPECT_TRUE(step <= 19 || h[k] == 800);
            }
            allRise = allRise && step >= 0 && step <= 19;
        }
        // A normal step lies between -40 and +59, so 40 steps in a row that all fall within 0 to
        // 19 are too unlikely to upset the test.
        if (!c.rising) EXPECT_FALSE(allRise);
        ASSERT_TRUE(Click("PanelStock/BtnBack"));
    }
}

TEST_F(StockTest, ManyPathsStayOnTheChart) {
    OpenStock(1000);
    // Each bound starts at the opposite end of the chart, so the first height replaces both.
    int top = 0, bottom = 800;
    for (int n = 0; n < 300; ++n) {
        stock->ResetChart();
        for (int h : stock->heights()) {
            ASSERT_GE(h, 0);
            ASSERT_LE(h, 800);
            top = std::max(top, h);
            bottom = std::min(bottom, h);
        }
    }
    // The middle of the step range is +9.5, so 40 steps lift a path by about 380: from 441 to some
    // 820, past the ceiling it is held at.
    EXPECT_EQ(top, 800);  // the walk drifts up against the ceiling
    EXPECT_LT(bottom, 300);
}

TEST_F(StockTest, OkPlaysTheStockInterstitialAndEveryOtherResultAsksForThePacedAd) {
    OpenStock(5000, 5);  // from level 2 on the paced ad's rules let it through to its analytics
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        PlayerPrefsUtil::SetCountXnStock(1);
        stock->RefreshButtons();
        ASSERT_TRUE(Click("PanelStock/BtnFree"));
        PlayToResult();
        // Taken after the result shows and before OK, so the difference below covers just what
        // closing the popup logs.
        const int calls = Events("show_ads_full_call");
        ASSERT_TRUE(Click("PanelStock/Result/Box/BtnOk"));
        // The call log runs on over both rounds, so the expected number grows with run.
        EXPECT_EQ(Calls("showInterstitialAd(IV_Stock_Succ,1)"), run + 1);
        ASSERT_GT(StepUntil([this] { return !stock->popupShown(); }, 60 * 60), 0);
        EXPECT_EQ(PlayerPrefsUtil::CountShowAdStock(), run + 1);
        // The counter was even before the first result, odd before the second.
        EXPECT_EQ(Events("show_ads_full_call") - calls, run == 1 ? 1 : 0);
    }
}

TEST_F(StockTest, LeavingMidRunSellsWhatIsHeldAndUsesTheRun) {
    OpenStock(3000);
    ASSERT_TRUE(Click("PanelStock/BtnFree"));
    Step(100);
    ASSERT_TRUE(Click("PanelStock/BtnBuy"));
    Step(100);
    // Worked out from the price of the last frame. OnBack follows without another step, so the
    // sale is made at this same price.
    const int worth = static_cast<int>(static_cast<double>(stock->m_ValueStock) * stock->m_SharesNum);
    ASSERT_TRUE(ui->OnBack());  // Escape, like the back control
    EXPECT_FALSE(Active("Canvas/PanelStock"));
    // 3000 less the lot of 500 leaves 2500, and the sale is banked on top. The tolerance of 1
    // covers the cut to whole dollars.
    EXPECT_NEAR(GameRes::Gold(), 2500 + worth, 1);
    EXPECT_EQ(Count(), 0);
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStock"));
    // The same panel object is shown again, so these checks prove that leaving cleared the run's
    // state.
    EXPECT_FALSE(stock->m_IsStart);
    EXPECT_FLOAT_EQ(stock->m_SharesNum, 0);
    EXPECT_EQ(stock->m_BuyTotal, 0);
    EXPECT_FALSE(stock->popupShown());
    EXPECT_TRUE(Active("Canvas/PanelStock/BtnAds"));
}

TEST_F(StockTest, ThePhoneAndTabletLayouts) {
    struct Case {
        int w, h;
        Vector2 buy, sell;
        // A canvas 1080 units wide gives (1080 - 160) / 40 = 23.
        float step;  // (canvas width - 160) / 40; 0: not pinned
    } cases[] = {{540, 960, {-250, 430}, {250, 430}, 23},
                 {768, 1024, {-300, 150}, {300, 150}, 0},
                 {1080, 1920, {-250, 430}, {250, 430}, 23}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // The resolution is changed while the panel is closed, so the click below lays it out for
        // the new size.
        Screen::SetResolution(c.w, c.h);
        ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStock"));
        stock = GameObject::Find("Canvas/PanelStock")->GetComponent<UpdateStock>();
        EXPECT_EQ(stock->m_BuyBtn->GetComponent<RectTransform>()->anchoredPosition(), c.buy);
        EXPECT_EQ(stock->m_SellBtn->GetComponent<RectTransform>()->anchoredPosition(), c.sell);
        if (c.step > 0) EXPECT_FLOAT_EQ(stock->stepWidth(), c.step);
        // The 40 steps span the canvas less its margins, from the chart's left edge.
        float scale = GameObject::Find("Canvas")->GetComponent<Canvas>()->scaleFactor();
        // Screen pixels divided by the canvas scale give canvas units: 540 pixels at a scale of
        // 0.5 are 1080, which equals 23 x 40 + 160.
        EXPECT_NEAR(stock->stepWidth() * 40 + 160, static_cast<float>(c.w) / scale, 0.01f);
        Rect chart = GameObject::Find("Canvas/PanelStock/Chart")->GetComponent<RectTransform>()->rect();
        EXPECT_NEAR(chart.width, stock->stepWidth() * 40, 0.01f);
        EXPECT_FLOAT_EQ(stock->m_listPoint[0]->rectTransform()->anchoredPosition().x, 0);
        // Point 40 closes the last segment, so it lies on the chart's right edge.
        EXPECT_NEAR(stock->m_listPoint[40]->rectTransform()->anchoredPosition().x, chart.width, 0.01f);
        ASSERT_TRUE(Click("PanelStock/BtnBack"));
    }
    // Goes back to the 540 x 960 of the first case, so the last size doesn't stay set.
    Screen::SetResolution(540, 960);
}

}  // namespace

namespace {

TEST_F(StockTest, StoredCountersAtTheEdgesOfTheIntRangeDoNotOverflow) {
    // A free-run count at the bottom stays there after a run for an ad.
    PlayerPrefsUtil::SetDayStock(99991231);
    // The far-off stored day above keeps the panel from resetting this count to 1 when it opens.
    PlayerPrefsUtil::SetCountXnStock(INT_MIN);
    OpenStock(1000);
    EXPECT_EQ(Count(), INT_MIN);
    ASSERT_TRUE(Click("PanelStock/BtnAds"));
    ASSERT_GT(StepUntil([this] { return stock->m_IsStart; }, 60 * 60), 0);
    PlayToResult();
    // One less than INT_MIN can't be stored in an int, so the count stops there.
    EXPECT_EQ(Count(), INT_MIN);
    ASSERT_TRUE(Click("PanelStock/Result/Box/BtnOk"));
    StepUntil([this] { return !stock->popupShown(); }, 60 * 60);
    ASSERT_TRUE(Click("PanelStock/BtnBack"));

    // The results counter at its end goes on from 0 (after an odd count: the paced ad's turn).
    PlayerPrefsUtil::SetCountShowAdStock(INT_MAX);
    PlayerPrefsUtil::SetFirstTutStock(INT_MAX);
    PlayerPrefsUtil::SetCountXnStock(1);
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnStock"));
    // Opening the panel would move the tutorial value on, but at INT_MAX it stays put.
    EXPECT_EQ(PlayerPrefsUtil::FirstTutStock(), INT_MAX);
    ASSERT_TRUE(Click("PanelStock/BtnFree"));
    PlayToResult();
    ASSERT_TRUE(Click("PanelStock/Result/Box/BtnOk"));
    StepUntil([this] { return !stock->popupShown(); }, 60 * 60);
    // INT_MAX + 1 would overflow, so the counter starts over at 0, which is even like the sum it
    // stands in for.
    EXPECT_EQ(PlayerPrefsUtil::CountShowAdStock(), 0);
}

}  // namespace
