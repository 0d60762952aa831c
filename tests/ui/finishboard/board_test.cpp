// The building board on the real scene and templates: a level that ends on a board, the board the
// finish block keeps past its top cube, the plots and their stored progress.
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "autoplay/AutoPlayer.h"
#include "data/PlayerPrefsBase.h"
#include "data/PrefsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"
#include "engine/gui/Joystick.h"
#include "engine/gui/Screen.h"
#include "engine/physics/Collider.h"
#include "game/finish/SuperFinish.h"
#include "tests/levels/LevelRun.h"
#include "tests/levels/OverlayMap.h"
#include "ui/finishboard/BuildingFinishBoard.h"
#include "ui/finishboard/ItemBuildingFinish.h"

namespace {

using overlay::Record;

// Runs levels that end on a building board and checks how the runner gets onto it, pays for plots
// and wins. Most tests call Start, which writes a small overlay map, boots level 1 from it and
// fills runner, board and plots from the placed objects. OnTheBoard then steps frames until the
// board has taken the runner over, and WalkTo steers it from plot to plot. Tests that need earlier
// progress write the preferences before Start, because the plots show their stored state straight
// after the boot.
class BoardTest : public LevelRunTest {
protected:
    // A short road with notes to carry that ends on a board at z = 30 and its four plots.
    void WriteBoardLevel(bool plots = true, int notes50 = 10) {
        MapSaving m;
        m.m_ListObjects.push_back(overlay::Road(-5, 30));
        // With the default ten notes the last one lies at 4 + 9 * 1.6 = 18.4, well short of the
        // board at 30.
        for (int i = 0; i < notes50; ++i) m.m_ListObjects.push_back(Record("Money50", 4 + i * 1.6f, 1));
        m.m_ListObjects.push_back(Record("BuildingBoard", 30));
        // Ids 0 and 1 go to 35 and ids 2 and 3 to 41.5, with -4 for even ids and 4 for odd ones,
        // so no two plots share a spot.
        if (plots)
            for (int id = 0; id < 4; ++id)
                m.m_ListObjects.push_back(Record("BuildingPlot" + std::to_string(id),
                                                 30 + (id < 2 ? 5 : 11.5f), 0, 1, 1, id % 2 ? 4 : -4));
        overlay::Install(dir->path() + "/overlay", 1, m);
    }

    void Start(bool autoplay = false) {
        WriteBoardLevel();
        Boot({.level = 1, .autoplay = autoplay});
        ASSERT_TRUE(LoadMap::Instance()->lastBuildOk()) << LoadMap::Instance()->lastBuildError();
        runner = PlayerController::Instance();
        // Plots are filed under their own m_IDItem and not in load order, so the level may hold no
        // id outside 0 to 3.
        for (GameObject* go : LoadMap::Instance()->ListOb4Pool) {
            if (auto* b = go->GetComponent<BuildingFinishBoard>()) board = b;
            if (auto* p = go->GetComponentInChildren<ItemBuildingFinish>()) plots[p->m_IDItem] = p;
        }
        ASSERT_NE(board, nullptr);
        if (!autoplay) RunDriver::TapToPlay();
    }

    void OnTheBoard() {
        StepUntil([&] { return board->m_IsOnBuilding; }, 60 * 20);
        ASSERT_TRUE(board->m_IsOnBuilding);
    }

    // Steers to a plot and stops on it.
    void WalkTo(ItemBuildingFinish* plot) {
        // The condition doubles as the driver: it runs while frames are stepped and aims afresh
        // from the runner's current position.
        StepUntil(
            [&] {
                Vector3 d = plot->transform->position() - runner->transform->position();
                d.y = 0;
                // This test comes before the division, so the length divided by is at least 0.4
                // and never zero.
                if (d.magnitude() < 0.4f) return true;
                board->Steer({d.x / d.magnitude(), d.z / d.magnitude()});
                return false;
            },
            60 * 10);
        // The zero vector lets go of the stick, also when the time limit ended the walk.
        board->Steer({});
    }

    PlayerController* runner = nullptr;
    BuildingFinishBoard* board = nullptr;
    ItemBuildingFinish* plots[4] = {};
};

// The first argument is the plot and the second its stage. The values fit 1000 * (plot + 1) plus
// half of that per stage: plot 2 at stage 1 costs 3000 + 1500 = 4500.
TEST(BoardPrices, RiseByStageAndPlot) {
    EXPECT_EQ(ItemBuildingFinish::Price(0, 0), 1000);
    EXPECT_EQ(ItemBuildingFinish::Price(0, 1), 1500);
    EXPECT_EQ(ItemBuildingFinish::Price(0, 2), 2000);
    EXPECT_EQ(ItemBuildingFinish::Price(2, 0), 3000);
    EXPECT_EQ(ItemBuildingFinish::Price(2, 1), 4500);
    EXPECT_EQ(ItemBuildingFinish::Price(2, 2), 6000);
}

TEST_F(BoardTest, LeavingTheEntryPutsTheRunnerOnTheBoard) {
    Start();
    EXPECT_EQ(LoadMap::Instance()->m_Ending, LevelEnding::Board);
    GameObject* display = board->JoystickDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->activeSelf());
    EXPECT_TRUE(board->m_TutHandle->activeSelf());
    for (Collider* c : board->m_BorderCollider) EXPECT_FALSE(c->enabled());
    OnTheBoard();
    EXPECT_TRUE(display->activeSelf());
    for (Collider* c : board->m_BorderCollider) EXPECT_TRUE(c->enabled());
    EXPECT_FALSE(runner->m_IsRun);
    EXPECT_TRUE(runner->m_IsWin) << "a press no longer flies";
    // Ten notes of 50 make 500, carried as 50 bills of 10.
    EXPECT_EQ(runner->StackCount(), 50);
    EXPECT_EQ(RunDriver::Read().ending, "board");
    // The runner waits where it stepped on.
    float z = runner->transform->position().z;
    Step(60);
    EXPECT_NEAR(runner->transform->position().z, z, 0.05f);
}

TEST_F(BoardTest, APlotTakesOneBillEverySecondStepAndRisesWhenPaid) {
    PlayerPrefsBase::Instance().setInt(PrefKeys::CurrMoneyBuildingKey(0), 950);
    Start();
    OnTheBoard();
    EXPECT_EQ(plots[0]->m_CurrStatusText->text, "$ 950/1000");
    // Plot 2 from nothing: 20 physics steps pay 100 with ten bills.
    ItemBuildingFinish* plot = plots[2];
    WalkTo(plot);
    int notes = runner->StackCount();
    // Both counts are taken after the walk, because bills were already being paid while the runner
    // came in. Each frame of 0.02 below is one physics step, so 20 of them move ten bills of 10.
    int paid = plot->paid();
    ASSERT_GT(paid, 0) << "paying began on the way in";
    for (int i = 0; i < 20; ++i) engine->Frame(0.02f);
    EXPECT_EQ(plot->paid(), paid + 100);
    EXPECT_EQ(notes - runner->StackCount(), 10);
    EXPECT_EQ(plot->m_CurrStatusText->text, fmt::format("$ {}/3000", paid + 100));
    // The value runs down from 1 to 0 as money comes in: 300 paid of 3000 would leave 0.9.
    float fill = plot->m_Mesh[0]->material()->GetFloat("_PERCENT");
    EXPECT_NEAR(fill, 1 - (paid + 100) / 3000.0f, 1e-5) << "the fill follows the money paid";
    // Stored with each bill, and in full when the runner steps off.
    EXPECT_GE(PlayerPrefsBase::Instance().getInt(PrefKeys::CurrMoneyBuildingKey(2), -1), paid + 95);
    // Plot 0 was 50 short: it rises a stage.
    WalkTo(plots[0]);
    // Walking off to plot 0 is what wrote plot 2's exact amount. The default of -1 makes a missing
    // key fail.
    EXPECT_EQ(PlayerPrefsBase::Instance().getInt(PrefKeys::CurrMoneyBuildingKey(2), -1), plot->paid());
    Step(10);
    ItemBuildingFinish* first = plots[0];
    EXPECT_EQ(first->stage(), 1);
    // The price moves on with the stage. Stars count finished stages, while the model shown is the
    // one whose index equals the stage.
    EXPECT_EQ(first->m_PriceItem, 1500);
    EXPECT_EQ(PlayerPrefsBase::Instance().getInt(PrefKeys::LevelItemBuildingKey(0), 0), 1);
    EXPECT_TRUE(first->m_StarsObj[0]->activeSelf());
    EXPECT_FALSE(first->m_StarsObj[1]->activeSelf());
    EXPECT_TRUE(first->m_ModelsItem[1]->activeSelf());
    EXPECT_FALSE(first->m_ModelsItem[0]->activeSelf());
}

TEST_F(BoardTest, WithNoBillLeftNothingIsPaid) {
    Start();
    OnTheBoard();
    // The stack is dropped before the walk, so a full second on plot 1 has nothing to pay with.
    runner->MoneyFallingWin();
    WalkTo(plots[1]);
    Step(60);
    EXPECT_EQ(plots[1]->paid(), 0);
    EXPECT_EQ(plots[1]->m_CurrStatusText->text, "$ 0/2000");
}

TEST_F(BoardTest, PaidAmountsSurviveTheLevelAndAFinishedPlotTakesNothing) {
    PlayerPrefsBase& prefs = PlayerPrefsBase::Instance();
    prefs.setInt(PrefKeys::LevelItemBuildingKey(0), 1);
    prefs.setInt(PrefKeys::CurrMoneyBuildingKey(0), 35);
    prefs.setInt(PrefKeys::LevelItemBuildingKey(3), 1);       // the one-stage court, built
    prefs.setInt(PrefKeys::CurrMoneyBuildingKey(1), 999999);  // a stored value out of range
    Start();
    EXPECT_EQ(plots[0]->m_CurrStatusText->text, "$ 35/1500");
    // Plot 1 costs 2000 at stage 0, so 999999 cannot be a part payment.
    EXPECT_EQ(plots[1]->paid(), 0) << "an impossible stored amount reads as none";
    ItemBuildingFinish* court = plots[3];
    EXPECT_TRUE(court->atTop());
    EXPECT_EQ(court->m_MaxLevel, 1);
    EXPECT_FALSE(court->m_CurrStatusText->gameObject->activeSelf());
    EXPECT_EQ(court->m_StarsObj[0]->transform()->localPosition().y, 0);
    OnTheBoard();
    WalkTo(court);
    // Counted once the runner stands on the court, so bills spent on the way there do not matter.
    int notes = runner->StackCount();
    Step(60);
    EXPECT_EQ(runner->StackCount(), notes);
    EXPECT_EQ(court->paid(), 0);
}

TEST_F(BoardTest, DoneDropsTheBillsAndWinsAtOnce) {
    Start();
    OnTheBoard();
    EventSystem::Click("Canvas/BoardDisplay/JoystickDisplay/BtnDone");
    EXPECT_EQ(runner->StackCount(), 0);
    EXPECT_FALSE(board->JoystickDisplay()->activeSelf());
    EXPECT_EQ(board->playerCtrl, nullptr);
    RunState s = RunDriver::Read();
    // No frame has been stepped since the click, so the win is recorded within the click itself.
    EXPECT_TRUE(s.ended && s.won);
    Step(3);
    EXPECT_TRUE(RunDriver::Read().resultsShown) << "no delay";
}

TEST_F(BoardTest, TheJoystickWalksTheRunner) {
    Start();
    OnTheBoard();
    Vector3 start = runner->transform->position();
    // A drag up from a press in the lower screen: forward along the board.
    Vector2 press{270, 250};
    Input::FeedPointer(true, press);
    // The press gets two frames of its own, so the move that follows is a drag away from a known
    // point.
    Step(2);
    Input::FeedPointerMove(press + Vector2{0, 60});
    Step(60);
    Input::FeedPointer(false, press + Vector2{0, 60});
    Step(2);
    Vector3 moved = runner->transform->position() - start;
    EXPECT_GT(moved.z, 3);
    EXPECT_NEAR(moved.x, 0, 0.2f);
    EXPECT_TRUE(board->m_IsIdle);
}

TEST_F(BoardTest, TheBuiltInPlayerPaysTheCheapestPlotItCanAndPressesDone) {
    // Plot 0 would need 1000 and plot 2 3000, but the road holds just 500, so plot 1 is within
    // reach with 30 bills.
    PlayerPrefsBase::Instance().setInt(PrefKeys::CurrMoneyBuildingKey(1), 1700);  // 300 to go on plot 1
    Start(true);
    RunState s = PlayToEnd();
    EXPECT_TRUE(s.won);
    EXPECT_EQ(s.ending, "board");
    auto* bot = GameObject::Find("AutoPlayer")->GetComponent<AutoPlayer>();
    EXPECT_EQ(bot->boardPlot(), 1);
    EXPECT_EQ(plots[1]->stage(), 1);
}

TEST_F(BoardTest, ABoardWithNoPlotsStopsTheBuild) {
    WriteBoardLevel(false);
    // Boot is called directly, since Start would write the level again with its plots and insist
    // on a good build.
    Boot({.level = 1, .autoplay = false});
    EXPECT_FALSE(LoadMap::Instance()->lastBuildOk());
    EXPECT_EQ(LoadMap::Instance()->lastBuildError(), "'Map/Map 1': the building board has no plots");
}

TEST_F(BoardTest, ARunnerPastTheTopCubeWalksOntoTheFinishBlocksBoard) {
    MapSaving m;
    m.m_ListObjects.push_back(overlay::Road(-5, 30));
    m.m_ListObjects.push_back(Record("IsWin", 20));
    m.m_ListObjects.push_back(Record("SUPERFINISH", 20));
    overlay::Install(dir->path() + "/overlay", 1, m);
    Boot({.level = 1, .autoplay = false});
    SuperFinish* finish = LoadMap::Instance()->m_SuperFinish;
    ASSERT_NE(finish, nullptr);
    ASSERT_NE(finish->m_Board, nullptr);
    EXPECT_FALSE(finish->m_Board->activeSelf());
    RunDriver::TapToPlay();
    runner = PlayerController::Instance();
    // Enough notes to fly over every cube.
    runner->AddMoneyBonus(2800);
    // Two waits in a row: the flight first ends on the top cube, and the board becomes active some
    // time after that.
    StepUntil([&] { return runner->landed(); }, 60 * 20);
    ASSERT_EQ(runner->landedCube(), 24);
    StepUntil([&] { return BuildingFinishBoard::Active() != nullptr; }, 60 * 20);
    ASSERT_NE(BuildingFinishBoard::Active(), nullptr);
    EXPECT_TRUE(finish->m_Board->activeInHierarchy());
    EXPECT_FALSE(finish->m_IsPropose->activeInHierarchy());
    EXPECT_GE(runner->StackCount(), 50) << "the 500 bonus and what was left";
    EXPECT_FALSE(RunDriver::Read().ended) << "the board's done button ends the level";
    EXPECT_EQ(RunDriver::Read().ending, "board");
    BuildingFinishBoard::Active()->DoneClick();
    EXPECT_TRUE(RunDriver::Read().won);
}

}  // namespace
