// The spin wheel on the real game scene, headless: where the wheel stops and what each segment
// gives, the free spin of the day and the spins for an ad, the midnight countdown, and that the
// panel stays while the wheel turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/Transform.h"
#include "engine/gui/Text.h"
#include "engine/time/Clock.h"
#include "services/SdkUtil.h"
#include "tests/ui/MenuSceneTest.h"
#include "ui/SideScreen.h"
#include "ui/missions/MissionController.h"
#include "ui/spin/PopupSpin.h"
#include "ui/spin/SpinPanel.h"
#include "ui/spin/SpinPrizes.h"

namespace {

// Checks the wheel from its small parts up to the whole panel: the angle and countdown functions
// alone, then the popup that pays, then full spins made with clicks and frames. A spin goes from a
// button to the turning wheel and on to the popup, which pays for the segment the wheel stopped
// on. The stored spin count and the day of the last refill decide which button shows, so tests
// write them before opening the game. Frames and the wall clock move separately: Step() runs the
// animation, Clock::Advance() moves the time of day.
constexpr int kSecond = 60;  // frames

TEST(SpinSegments, TheAngleUnderThePointerNamesTheSegment) {
    struct Case {
        float angle;
        int segment;
    };
    // Each segment is 45 degrees wide and centred on a multiple of 45, with its lower edge
    // included: 22.5 already belongs to 1. At 337.5 the eighth step begins, which is segment 0
    // again.
    for (Case c : {Case{0, 0},
                   {22.4f, 0},
                   {22.5f, 1},
                   {45, 1},
                   {67.4f, 1},
                   {180, 4},
                   {337.4f, 7},
                   {337.5f, 0},
                   {350, 0},
                   {359.99f, 0}})
        EXPECT_EQ(SpinPrizes::SegmentAt(c.angle), c.segment) << c.angle;
}

TEST(SpinCountdown, ShowsTheTimeToLocalMidnight) {
    struct Case {
        int hour, minute, second, millis;
        const char* text;
    };
    // Part seconds are cut off, not rounded: at 23:59:59.500 half a second is left and shows as
    // 00:00:00. Midnight itself counts as the start of a full day, so it shows 24:00:00.
    for (Case c : {Case{23, 59, 30, 0, "00:00:30"},
                   {23, 59, 59, 500, "00:00:00"},
                   {0, 0, 0, 0, "24:00:00"},
                   {12, 0, 0, 1, "11:59:59"},
                   {18, 25, 10, 0, "05:34:50"}}) {
        std::tm t{};
        // A std::tm counts years from 1900 and months from 0, so this is 10 March 2024.
        t.tm_year = 2024 - 1900;
        t.tm_mon = 2;
        t.tm_mday = 10;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        // A negative value lets mktime find out whether daylight saving time applies on that date;
        // a fixed 0 could be an hour off in some zones.
        t.tm_isdst = -1;
        // Widened before the multiplication, because today's seconds times 1000 do not fit in 32
        // bits.
        const int64_t ms = static_cast<int64_t>(std::mktime(&t)) * 1000 + c.millis;
        EXPECT_EQ(SpinPanel::TimeToMidnight(ms), c.text) << c.hour << ":" << c.minute << ":" << c.second;
    }
}

class SpinWheelTest : public MenuSceneTest {
protected:
    void OpenWheel(int freeSpins = 1) {
        PlayerPrefsUtil::SetCountXnSpin(freeSpins);
        // Today's key marks the daily refill as done, so the start of the menu leaves the given
        // number of spins as it is.
        PlayerPrefsUtil::SetDaySpin(SdkUtil::TodayKey());
        Open(3);
        ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnSpin"));
        panel = SpinPanel::Instance();
        ASSERT_NE(panel, nullptr);
        popup = panel->popupSpin;
        ASSERT_NE(popup, nullptr);
    }
    // The counters of the missions on offer, summed by type.
    static std::vector<int> CountsByType() {
        std::vector<int> c(kMissionTypeCount, 0);
        for (const Mission* m : MissionController::Instance()->currentMission)
            c[static_cast<size_t>(m->missionType)] += m->currentAmount;
        return c;
    }
    // Brings the angle into 0 to 360, the range SegmentAt() is tested on: -45 has a floor of -1,
    // so it becomes -45 + 360 = 315, segment 7.
    float WheelAngle() const {
        float a = panel->m_Spin->localEulerAngles().z;
        return a - 360 * std::floor(a / 360);
    }
    SpinPanel* panel = nullptr;
    PopupSpin* popup = nullptr;
};

TEST_F(SpinWheelTest, EachSegmentGivesItsPrizeAndCountsItsMission) {
    OpenWheel();
    for (int k = 0; k < SpinPrizes::kSegments; ++k) {
        SCOPED_TRACE(k);
        const SpinPrizes::Prize& prize = SpinPrizes::At(k);
        // Read anew for each segment, because the prizes add up over the loop.
        const int gold = GameRes::Gold();
        MissionController* missions = MissionController::Instance();
        ASSERT_NE(missions, nullptr);
        const std::vector<int> before = CountsByType();
        const int collected = missions->collectCount;
        // Show() alone pays the prize, so each segment can be tested without turning the wheel.
        popup->Show(k);
        EXPECT_EQ(GameRes::Gold(), gold + prize.money);
        // The prize's item counts for its missions on offer, without the collect icon's flight.
        std::vector<int> want = before;
        // Each mission of the prize's type counts one, so two such missions on offer raise the sum
        // by 2.
        for (const Mission* m : missions->currentMission)
            if (m->missionType == prize.mission) ++want[static_cast<size_t>(prize.mission)];
        // Without a mission on offer for this prize the next check would pass with nothing
        // counted, so this makes sure there is one.
        EXPECT_NE(want, before);
        EXPECT_EQ(CountsByType(), want);
        EXPECT_EQ(missions->collectCount, collected);
        for (int i = 0; i < SpinPrizes::kSegments; ++i)
            EXPECT_EQ(popup->images[static_cast<size_t>(i)]->activeSelf(), i == k);
        popup->Hide();
    }
    // The table of the wheel: money on 1, 3 and 6, an item on the others.
    const int money[] = {0, 100, 0, 50, 0, 0, 30, 0};
    // The money segments 1, 3 and 6 name CollectBike too, so a money prize also moves the bike
    // missions on.
    const MissionType items[] = {MissionType::CollectBike,     MissionType::CollectBike,
                                 MissionType::CollectSupercar, MissionType::CollectBike,
                                 MissionType::CollectCar,      MissionType::CollectMotobike,
                                 MissionType::CollectBike,     MissionType::CollectSofalove};
    for (int k = 0; k < SpinPrizes::kSegments; ++k) {
        EXPECT_EQ(SpinPrizes::At(k).money, money[k]) << k;
        EXPECT_EQ(SpinPrizes::At(k).mission, items[k]) << k;
    }
}

TEST_F(SpinWheelTest, TheFreeSpinOfTheDayTurnsOnceAndItsPrizeIsTheSegmentItStopsOn) {
    OpenWheel();
    EXPECT_TRUE(Active("Canvas/PanelSpin/BtnFreeSpin"));
    EXPECT_FALSE(Active("Canvas/PanelSpin/BtnAdsSpin"));
    EXPECT_EQ(panel->m_FreeSpinTxt->text, "x1");
    EXPECT_TRUE(ui->iconNotifySpin->activeSelf());
    const int gold = GameRes::Gold();

    ASSERT_TRUE(Click("PanelSpin/BtnFreeSpin"));
    ASSERT_TRUE(Click("PanelSpin/BtnFreeSpin"));  // a second quick tap
    EXPECT_EQ(Events("Luck_Start"), 1);
    EXPECT_TRUE(panel->isSpinning());
    // No way out while it turns: neither the back control nor the back key.
    ASSERT_TRUE(Click("PanelSpin/BtnBack"));
    // The back key reports that it was handled, although nothing closes; the panel is checked a
    // second later.
    EXPECT_TRUE(ui->OnBack());
    Step(kSecond);
    EXPECT_TRUE(Active("Canvas/PanelSpin"));
    EXPECT_FALSE(Active("Canvas/MainPanel"));

    Step(4 * kSecond);
    ASSERT_FALSE(panel->isSpinning());
    ASSERT_TRUE(popup->gameObject->activeSelf());
    // The test does not choose where the wheel stops. It reads the final angle and works out the
    // segment from it, so what is seen under the pointer and what is paid must agree.
    const int segment = SpinPrizes::SegmentAt(WheelAngle());
    EXPECT_EQ(popup->segment(), segment);
    EXPECT_EQ(GameRes::Gold(), gold + SpinPrizes::At(segment).money);
    EXPECT_EQ(Events("Luck_End"), 1);
    EXPECT_EQ(PlayerPrefsUtil::CountXnSpin(), 0);
    EXPECT_FALSE(ui->iconNotifySpin->activeSelf());
    EXPECT_TRUE(Active("Canvas/PanelSpin/BtnAdsSpin"));
    EXPECT_FALSE(Active("Canvas/PanelSpin/BtnFreeSpin"));

    // Collecting plays the interstitial, then closes the popup; then back leaves.
    ASSERT_TRUE(Click("PanelSpin/PopupSpin/BtnGetIt"));
    // Gives the interstitial up to 20 s. The result of the wait is not used; the next line
    // decides.
    StepUntil([&] { return !popup->gameObject->activeSelf(); }, 20 * kSecond);
    EXPECT_FALSE(popup->gameObject->activeSelf());
    const auto calls = DesktopSdkCallLog();
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.find("IV_Spin_Succ") != std::string::npos; }),
              calls.end());
    ASSERT_TRUE(Click("PanelSpin/BtnBack"));
    EXPECT_FALSE(Active("Canvas/PanelSpin"));
    EXPECT_TRUE(Active("Canvas/MainPanel"));
}

TEST_F(SpinWheelTest, AnAdSpinWithoutAFreeOneLeavesTheCountAtMinusOne) {
    for (bool reward : {false, true}) {
        SCOPED_TRACE(reward);
        DesktopSdkOptions o;
        o.adReward = reward;
        Sdk(o);
        OpenWheel(0);
        ASSERT_TRUE(Active("Canvas/PanelSpin/BtnAdsSpin"));
        ASSERT_TRUE(Click("PanelSpin/BtnAdsSpin"));
        // Long enough for the ad and, when it is rewarded, the whole turn after it.
        Step(15 * kSecond);
        EXPECT_EQ(Events("Luck_Start"), reward ? 1 : 0);
        // An ad spin takes one from the same counter as a free spin, so 0 becomes -1. Code that
        // asks for a free spin must therefore test for more than 0, not for unequal to 0.
        EXPECT_EQ(PlayerPrefsUtil::CountXnSpin(), reward ? -1 : 0);
        EXPECT_FALSE(ui->iconNotifySpin->activeSelf());
        EXPECT_TRUE(Active("Canvas/PanelSpin/BtnAdsSpin"));
        if (reward) {
            // The back key over the prize collects it, as its button would; the panel stays.
            ASSERT_TRUE(popup->gameObject->activeSelf());
            EXPECT_TRUE(ui->OnBack());
            StepUntil([&] { return !popup->gameObject->activeSelf(); }, 20 * kSecond);
            EXPECT_FALSE(popup->gameObject->activeSelf());
            EXPECT_TRUE(Active("Canvas/PanelSpin"));
        }
        // Ends this game so that the second pass opens a new one with its own SDK options.
        StopGame();
    }
}

TEST_F(SpinWheelTest, AtMidnightTheFreeSpinComesBack) {
    Clock::SetFixed(LocalMillis(2024, 3, 10, 23, 59) + 30 * 1000);
    // Opens with no free spin, so the one found later can only come from midnight.
    OpenWheel(0);
    EXPECT_EQ(panel->m_TimeFreeSpinTxt->text, "00:00:30");
    Clock::Advance(29 * 1000);
    // The panel takes up the new time in its frame update, so one frame has to run after the clock
    // moves.
    Step(1);
    EXPECT_EQ(panel->m_TimeFreeSpinTxt->text, "00:00:01");
    EXPECT_FALSE(Active("Canvas/PanelSpin/BtnFreeSpin"));
    Clock::Advance(1000);
    Step(1);
    EXPECT_EQ(PlayerPrefsUtil::CountXnSpin(), 1);
    // The key is year, month and day as digits: 2024, 03, 11. The new day is stored along with the
    // spin.
    EXPECT_EQ(PlayerPrefsUtil::DaySpin(), 20240311);
    EXPECT_TRUE(Active("Canvas/PanelSpin/BtnFreeSpin"));
    EXPECT_EQ(panel->m_FreeSpinTxt->text, "x1");
    EXPECT_TRUE(ui->iconNotifySpin->activeSelf());
}

TEST_F(SpinWheelTest, ANewDaySinceTheLastVisitBringsTheFreeSpinOnOpening) {
    // This is the count an ad spin leaves. The refill must set it to 1; adding one would give 0
    // and no free spin.
    PlayerPrefsUtil::SetCountXnSpin(-1);
    PlayerPrefsUtil::SetDaySpin(SdkUtil::TodayKey());
    Open(3);
    // The game stays open over midnight: the menu's start-up refill has long run.
    Clock::Advance(24LL * 3600 * 1000);
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnSpin"));
    EXPECT_EQ(PlayerPrefsUtil::CountXnSpin(), 1);
    EXPECT_EQ(PlayerPrefsUtil::DaySpin(), SdkUtil::TodayKey());
    EXPECT_TRUE(Active("Canvas/PanelSpin/BtnFreeSpin"));
}

TEST_F(SpinWheelTest, TheSimpleWheelShowsThePictureOnlyWithoutPrizeOrCounters) {
    OpenWheel();
    GameObject* wheel = GameObject::Create("SimpleWheel");
    auto* simple = wheel->AddComponent<Spin>();
    // The wheel has no panel, only the popup to show its result in.
    simple->popup = popup;
    const int gold = GameRes::Gold();
    simple->StartSpin();
    simple->StartSpin();
    Step(5 * kSecond);
    EXPECT_FALSE(simple->isSpinning());
    ASSERT_TRUE(popup->gameObject->activeSelf());
    float a = wheel->transform()->localEulerAngles().z;
    a -= 360 * std::floor(a / 360);
    EXPECT_TRUE(popup->images[static_cast<size_t>(SpinPrizes::SegmentAt(a))]->activeSelf());
    EXPECT_EQ(GameRes::Gold(), gold);
    // Still the one spin OpenWheel() stored: unlike the wheel of the panel, this one neither takes
    // a spin nor pays, and it logs no start.
    EXPECT_EQ(PlayerPrefsUtil::CountXnSpin(), 1);
    EXPECT_EQ(Events("Luck_Start"), 0);
}

}  // namespace
