/*
 * Checks the bar with the swinging arrow from its speed at each angle to the action that a stop
 * sets off, and the chooser buttons that may ask for an ad first. The fixture attaches the
 * PowerBar while its object is hidden, so showing the object is what starts a swing and picks up
 * the stored settings. Tests then write the arrow's point and direction straight into the
 * component, call StopRotate or step frames, and read back the option, the coast target, the
 * events and the missions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/PlayerPrefsBase.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/gui/Button.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/MRXSDKManager.h"
#include "tests/game/GameFixture.h"
#include "ui/powerbar/BtnChooseOpt.h"
#include "ui/powerbar/PowerBar.h"

namespace {

using namespace gamefix;

class PowerBarTest : public GameTest {
protected:
    // The remote config and the SDK options are in place before the scene and the SDK start. The
    // bar is hidden before PowerBar is added, so the arrow is already set when a test first shows
    // it.
    void Start(bool hideLove = false) {
        WriteFile("sdk/remote_config.json", hideLove ? "{\"isHideLove\": 1}" : "{\"isHideLove\": 0}");
        sdkOptions.adSeconds = 0.5f;
        ConfigureSdk(sdkOptions);
        WriteStraightLevel(1, 60);
        StartScene();
        MRXSDKManager::Instance()->InitSDK(nullptr);
        Step(60);
        ui->powerBar->SetActive(false);
        bar = ui->powerBar->AddComponent<PowerBar>();
        bar->m_Arrow = GameObject::Create("Arrow", ui->powerBar->transform());
    }
    // Starts a swing. A test that needs a second one has the bar hidden in between, by its own
    // call or by the bar closing itself.
    void Show() { ui->powerBar->SetActive(true); }
    bool HasEvent(const std::string& name) {
        auto names = AnalyticsLog::EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    PowerBar* bar = nullptr;
};

TEST_F(PowerBarTest, TheArrowIsFastestInTheMiddle) {
    Start();
    Show();
    struct Case {
        float p, speed;
    };
    // The curve is the same on both sides: 120 at 76, 130 at 52.5, 420 at 25 and 500 at 0. The
    // point just inside the edge, 75.9999, still belongs to the curve.
    for (Case c : {Case{-76, 120}, Case{-52.5f, 130}, Case{-25, 420}, Case{0, 500}, Case{25, 420},
                   Case{52.5f, 130}, Case{75.9999f, 120}}) {
        EXPECT_NEAR(bar->BaseSpeed(c.p, 0), c.speed, 0.01f) << c.p;
    }
    // The second argument is the speed to keep when the point is no longer inside the swing.
    EXPECT_FLOAT_EQ(bar->BaseSpeed(76, 333), 333);  // kept at the very edge

    // Both factors apply to the swing.
    PlayerPrefsBase::Instance().setFloat("config_speed_lucky_wheel", 2.0f);
    PlayerPrefsUtil::SetCountSpin5(1);
    // Hiding and showing makes the bar read the new spin count, which stands for a factor of 1.05.
    ui->powerBar->SetActive(false);
    Show();
    bar->currentPoint = 0;
    bar->isRight = true;
    Step(1);
    // 500 x 1.05 x 2 = 1050. The arrow has already left 0 when this is read, so the speed comes
    // from the point where the frame began.
    EXPECT_NEAR(bar->speed, 500 * 1.05f * 2, 0.5f);
    EXPECT_GT(bar->currentPoint, 0);
    EXPECT_NEAR(bar->m_Arrow->transform()->localEulerAngles().z, bar->currentPoint, 0.01f);
}

TEST_F(PowerBarTest, SpeedAnchorsComeFromARisingListOfFourIntegers) {
    Start();
    struct Case {
        const char* text;
        float v0, v3;
        bool parseError;
    };
    // A list starting at 19 is turned down although it rises, and so are equal neighbours and a
    // list of three. Only the entry that is not a number logs a parse error.
    for (Case c : {Case{"", 120, 500, false}, Case{"19,130,420,500", 120, 500, false},
                   Case{"120,130,130,500", 120, 500, false}, Case{"1,2,3", 120, 500, false},
                   Case{"20,a,30,40", 120, 500, true}, Case{"100,200,300,400", 100, 400, false}}) {
        // A rejected text leaves the anchors as they are, so each case starts from the defaults
        // and from an empty log.
        bar->v0 = 120, bar->v1 = 130, bar->v2 = 420, bar->v3 = 500;
        log->lines.clear();
        bar->ConfigSpeed(c.text);
        EXPECT_FLOAT_EQ(bar->v0, c.v0) << c.text;
        EXPECT_FLOAT_EQ(bar->v3, c.v3) << c.text;
        EXPECT_TRUE(log->Contains(std::string("mysdk: speed=") + c.text)) << c.text;
        EXPECT_EQ(log->Contains("mysdk: getcfSpeed="), c.parseError) << c.text;
    }
    // These slopes belong to the last case, 100,200,300,400, so it has to stay last. 23.5 is the
    // distance from 76 to 52.5, and the far side has the same slope with the sign turned.
    EXPECT_FLOAT_EQ(bar->k0, (200 - 100) / 23.5f);
    EXPECT_FLOAT_EQ(bar->k5, -bar->k0);
}

TEST_F(PowerBarTest, StopZonesAndCoastPoints) {
    struct Case {
        float p;
        bool up;
        int option;
        float coast;
    };
    // A coast of -1000 means the arrow rests where it is. Near a boundary the direction decides:
    // at 22 going up the stop counts as option 3 and coasts on to 25, while going down it counts
    // as option 2 and coasts to 20.
    for (Case c : {Case{-60, true, 1, -1000}, Case{-52, true, 3, -50}, Case{-50, true, 3, -1000},
                   Case{-20, true, 2, -18}, Case{0, true, 2, -1000}, Case{22, true, 3, 25},
                   Case{30, true, 3, -1000}, Case{54, true, 1, 57}, Case{60, true, 1, -1000},
                   Case{60, false, 1, -1000}, Case{53, false, 3, 50}, Case{40, false, 3, -1000},
                   Case{22, false, 2, 20}, Case{0, false, 2, -1000}, Case{-21, false, 3, -24},
                   Case{-40, false, 3, -1000}, Case{-53, false, 1, -56}, Case{-70, false, 1, -1000}}) {
        // Neither start value is an expected result, so both have to be written by Classify.
        int option = 0;
        float coast = 0;
        PowerBar::Classify(c.p, c.up, option, coast);
        EXPECT_EQ(option, c.option) << c.p << (c.up ? " up" : " down");
        EXPECT_FLOAT_EQ(coast, c.coast) << c.p << (c.up ? " up" : " down");
    }
}

TEST_F(PowerBarTest, AStopJustPastABoundaryCoastsIntoTheZone) {
    Start();
    Show();
    bar->m_IsStop = 0;
    bar->currentPoint = -52;
    bar->isRight = true;
    bar->speed = 130;
    bar->StopRotate();
    EXPECT_EQ(bar->m_OptionNum, 3);
    EXPECT_FLOAT_EQ(bar->willPoint, -50);
    EXPECT_TRUE(log->Contains("aaaaaaaaa=m_OptionNum=3-currentPoint=-52-will=-50-"));
    EXPECT_EQ(bar->m_IsStop, 1);
    // State 0 is swinging, 1 is stopped and 2 means the coast has arrived. The point must then
    // equal the target exactly, with no overshoot left.
    StepUntil([&] { return bar->m_IsStop == 2; }, 20);
    EXPECT_FLOAT_EQ(bar->currentPoint, -50);

    // 0.5 s after the stop the bar goes and the chosen action starts.
    Step(40);
    EXPECT_FALSE(ui->powerBar->activeSelf());
    EXPECT_TRUE(HasEvent("spin_on_3"));
    EXPECT_EQ(Collected(MissionType::CollectSpeak), 1);
    EXPECT_EQ(audio->musicClip(), "SpaceLady");
}

TEST_F(PowerBarTest, AStopInsideAZoneRestsWhereItIs) {
    Start();
    Show();
    bar->currentPoint = -50;
    bar->isRight = true;
    bar->StopRotate();
    Step(10);
    // With no coast target the state stays at 1 and never reaches 2 during these frames.
    EXPECT_EQ(bar->m_IsStop, 1);
    EXPECT_FLOAT_EQ(bar->currentPoint, -50);
    bar->StopRotate();  // a second press changes nothing
    EXPECT_EQ(bar->m_OptionNum, 3);
}

TEST_F(PowerBarTest, WithTheLoveOptionOffTheMiddleIsNeverChosen) {
    Start(true);
    for (float p : {0.0f, 10.0f, 24.0f, -5.0f, -24.0f})
        for (bool up : {true, false}) {
            Show();
            bar->currentPoint = p;
            bar->isRight = up;
            bar->StopRotate();
            EXPECT_EQ(bar->m_OptionNum, 3) << p << up;
            // Nothing is stepped after the stop, so StopRotate itself moves the arrow to the edge
            // at 26. The sign is left open because 0 is equally far from both edges.
            EXPECT_FLOAT_EQ(std::abs(bar->currentPoint), 26) << p << up;
            // Without a new swing the next StopRotate would count as a second press and be
            // ignored.
            ui->powerBar->SetActive(false);
        }
}

TEST_F(PowerBarTest, LandingOnTheMiddleOnceMakesLaterBarsFaster) {
    Start();
    PlayerPrefsUtil::SetCountSpin5(0);
    Show();
    EXPECT_FLOAT_EQ(bar->m_XSpeedRot, 1);
    bar->currentPoint = 0;
    bar->isRight = true;
    bar->StopRotate();
    EXPECT_EQ(bar->m_OptionNum, 2);
    // Long enough for the half second after the stop to pass, so the bar has hidden itself and can
    // be shown again.
    Step(40);
    EXPECT_EQ(PlayerPrefsUtil::CountSpin5(), 1);
    EXPECT_EQ(Collected(MissionType::CollectSofalove), 1);
    Show();
    EXPECT_FLOAT_EQ(bar->m_XSpeedRot, 1.05f);
    EXPECT_EQ(bar->m_IsStop, 0);
    // No frame has run since Show, so this is the starting speed and not one taken from the curve.
    EXPECT_FLOAT_EQ(bar->speed, 360);
}

TEST_F(PowerBarTest, TheHalveSpeedButtonShowsOnRemoteRequestAndPaysWithARewardedAd) {
    Start();
    GameObject* btn = GameObject::Create("SubSpeed", ui->powerBar->transform());
    bar->m_SubSpeed = btn->AddComponent<Button>();
    Show();
    EXPECT_FALSE(btn->activeSelf());
    ui->powerBar->SetActive(false);
    // The request is read when the bar is shown, hence the hide before and the show after.
    PlayerPrefsBase::Instance().setInt("cf_show_50speed", 1);
    Show();
    EXPECT_TRUE(btn->activeSelf());
    bar->OnClickSubSpeed();
    // The button disappears once the ad has paid, which makes it the signal to wait for.
    StepUntil([&] { return !btn->activeSelf(); }, 60 * 60);
    EXPECT_FLOAT_EQ(bar->m_XSpeedRot, 0.5f);
    EXPECT_TRUE(HasEvent("choose_subtraction_50_percent_speed"));
}

TEST_F(PowerBarTest, ChooserButtonsNeedAnAdBelowTheirLevel) {
    Start();
    player->UpdateMoney(2500);
    // Builds the children in the order the checks rely on: child 0 holds the two figures, child 1
    // is the ad marker, and the tutorial object comes last so that it does not shift them.
    auto makeButton = [&](int unlock) {
        GameObject* go = GameObject::Create("Btn", ui->chooseOt2->transform());
        for (int i = 0; i < 2; ++i) {
            GameObject* holder = GameObject::Create("Holder", go->transform());
            GameObject::Create("Man", holder->transform());
            GameObject::Create("Woman", holder->transform());
        }
        auto* b = go->AddComponent<BtnChooseOpt>();
        b->m_NumChosen = 4;
        b->m_LevelUnlock = unlock;
        b->m_Tut = GameObject::Create("Tut", go->transform());
        return b;
    };
    BtnChooseOpt* locked = makeButton(5);
    BtnChooseOpt* free = makeButton(1);
    ui->chooseOt2->SetActive(true);
    EXPECT_TRUE(locked->transform->GetChild(1)->gameObject->activeSelf());  // the ad marker
    EXPECT_FALSE(free->transform->GetChild(1)->gameObject->activeSelf());
    EXPECT_TRUE(free->transform->GetChild(0)->GetChild(0)->gameObject->activeSelf());
    EXPECT_FALSE(free->transform->GetChild(0)->GetChild(1)->gameObject->activeSelf());
    EXPECT_TRUE(free->m_Tut->activeSelf());

    locked->OnClick();
    // The click on a locked button only starts the ad. The chooser stays open until the reward
    // arrives.
    EXPECT_TRUE(ui->chooseOt2->activeSelf());
    StepUntil([&] { return !ui->chooseOt2->activeSelf(); }, 60 * 60);
    EXPECT_TRUE(HasEvent("choose_action_by_reward"));
    EXPECT_EQ(GameRes::FirstSpin2(), 1);
    EXPECT_EQ(gm->GetStateGame(), StateGame::GameWin);  // action 4 wins at once
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "button_click"), 1u);
}

}  // namespace
