// The money-grab arena on the real game scene: opened from the menu, played with the joystick and
// the keys, its pickups, banking, knock-downs, clock, result and bonus, play again and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/GameRes.h"
#include "engine/anim/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerController.h"
#include "tests/ui/arena/ArenaFixture.h"
#include "ui/arena/Car.h"

namespace {

using GS = BoardMinigame::GameState;

TEST_F(ArenaTest, OpensFromTheMenuAndCountsDownToTheStart) {
    Enter();
    EXPECT_TRUE(Active(kPanel));
    EXPECT_FALSE(Active("Canvas/MainPanel"));
    EXPECT_EQ(audio->musicClip(), "BikeRidesBG");
    EXPECT_EQ(board->_gameState, GS::EndTime);
    EXPECT_FALSE(Active(std::string(kPanel) + "/Stick"));  // the joystick waits for the start
    EXPECT_TRUE(Active(std::string(kPanel) + "/Hint"));
    EXPECT_FALSE(board->popupShown());
    EXPECT_EQ(TextAt(std::string(kPanel) + "/TopBar/Seconds"), "60:");
    EXPECT_EQ(TextAt(std::string(kPanel) + "/TopBar/Hundredths"), "00");
    EXPECT_EQ(Banked(), "0$");

    std::vector<std::string> shown;
    const std::string countdown = std::string(kPanel) + "/Countdown";
    while (board->_gameState != GS::Start && shown.size() < 10 && Time::time() < 10) {
        if (Active(countdown) && (shown.empty() || shown.back() != TextAt(countdown)))
            shown.push_back(TextAt(countdown));
        Step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "START"}));
    EXPECT_EQ(board->_gameState, GS::Start);
    EXPECT_FALSE(Active(countdown));
    EXPECT_TRUE(Active(std::string(kPanel) + "/Stick"));
    EXPECT_TRUE(player->m_IsRun);
    EXPECT_TRUE(player->m_IsTimeRun);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(Bot(i)->m_IsRun && Bot(i)->m_DeadByCar);
}

TEST_F(ArenaTest, TheJoystickAndTheKeysWalkThePlayer) {
    Enter();
    Play();
    const Vector3 start = player->transform->position();
    Drag({1, 0}, 30);
    Vector3 moved = player->transform->position() - start;
    EXPECT_NEAR(moved.x, 7 * 0.5f, 0.25f);  // half a second at speed 7
    EXPECT_NEAR(moved.z, 0, 0.05f);
    EXPECT_GT(Vector3::Dot(player->transform->forward(), Vector3::right()), 0.99f);  // facing the move
    EXPECT_FALSE(Active(std::string(kPanel) + "/Hint"));  // the hint went with the first move
    EXPECT_FALSE(player->animator->GetBool("IsRun"));     // released

    // Up the screen: the camera's forward without its vertical part, as the move is defined.
    const Vector3 before = player->transform->position();
    Input::FeedKey(KeyCode::W, true);
    Step(30);
    EXPECT_TRUE(player->animator->GetBool("IsRun"));
    Input::FeedKey(KeyCode::W, false);
    Step();
    moved = player->transform->position() - before;
    EXPECT_NEAR(moved.z, 7 * 0.5f * std::cos(50 * Mathf::Deg2Rad), 0.2f);
    EXPECT_NEAR(moved.x, 0, 0.05f);
}

TEST_F(ArenaTest, PickupsTakeAPileUntilTheHandsHoldFifteen) {
    Enter();
    MoneyAutoGen* pile = Pile(9);
    player->PickUp(pile);  // during the countdown nothing is taken
    EXPECT_EQ(player->m_MoneyEarn, 0);
    EXPECT_TRUE(pile->visible());
    Play();

    struct Case {
        int carried, units;
        bool taken;
        int after;
    } cases[] = {{0, 2, true, 2}, {14, 3, true, 17}, {15, 3, false, 15}, {16, 1, false, 16}};
    Image* fill = player->m_FillBar;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.carried << " + " << c.units);
        player->ReturnHandBills();
        player->m_MoneyEarn = c.carried;
        pile->numMoney = c.units;
        pile->gameObject->SetActive(false);  // shown again
        pile->gameObject->SetActive(true);
        audio->Clear();
        player->PickUp(pile);
        EXPECT_EQ(player->m_MoneyEarn, c.after);
        EXPECT_EQ(pile->visible(), !c.taken);
        EXPECT_EQ(audio->Count(AudioOp::OneShot, "money_pickup_1"), c.taken ? 1u : 0u);
        EXPECT_FLOAT_EQ(fill->fillAmount(), std::min(1.0f, c.after / 15.0f));  // full past 15
        Step(c.units * 6 * 2 + 2);  // a bill every 0.02 s: every other frame
        EXPECT_EQ(static_cast<int>(player->m_ListMoney.size()), c.taken ? c.units * 6 : 0);
    }

    // A taken pile is nobody's until it is back, five seconds later.
    player->m_MoneyEarn = 0;
    pile->gameObject->SetActive(false);
    pile->gameObject->SetActive(true);
    player->PickUp(pile);
    EnemyBot* bot = Bot(0);
    const int botCarried = bot->m_MoneyEarn;
    bot->PickUp(pile);
    EXPECT_EQ(bot->m_MoneyEarn, botCarried);
    Step(60 * 5 - 10);
    EXPECT_FALSE(pile->visible());
    Step(12);
    EXPECT_TRUE(pile->visible());
}

TEST_F(ArenaTest, WalkingIntoAPileAndHomePicksUpAndBanks) {
    Enter();
    Play();
    MoneyAutoGen* pile = Pile(1);  // one unit, at (-3.5, -3.5)
    player->PlaceAt(pile->transform->position() + Vector3{2, 0, 0});
    Drag({-1, 0}, 25);
    EXPECT_EQ(player->m_MoneyEarn, pile->numMoney);
    EXPECT_FALSE(pile->visible());
    EXPECT_TRUE(Logged("pickup player pile 1"));

    Transform* home = player->m_BoxMoneyEarn->parent();
    player->PlaceAt(home->position() + Vector3{3, 0, 0});
    audio->Clear();
    Drag({-1, 0}, 30);
    EXPECT_EQ(player->m_MoneyEarn, 0);
    EXPECT_EQ(player->m_TotalMoneyEarn, 1);
    EXPECT_EQ(Banked(), "30$");
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "PickupItems"), 1u);
    EXPECT_EQ(player->m_ListMoneyEarn.size(), 3u);  // three bills a unit at home
    EXPECT_TRUE(player->m_ListMoney.empty());
}

TEST_F(ArenaTest, WhatIsBankedIsPaidThirtyAUnitAtTheEnd) {
    Enter();
    struct Case {
        std::vector<int> banks;  // units carried home, one bank each
        const char* shown;
        int paid;
    } cases[] = {{{10}, "300$", 300}, {{10, 10}, "600$", 600}, {{0}, "0$", 0}, {{17}, "510$", 510}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        if (!first) {
            Step(60 * 3);  // play again shows after three seconds
            ASSERT_TRUE(EventSystem::Click(std::string(kPanel) + "/Popup/BtnNext"));
            EXPECT_FALSE(board->popupShown());
            EXPECT_EQ(Banked(), "0$");
        }
        first = false;
        Play();
        for (int units : c.banks) BankUnits(units);
        EXPECT_EQ(Banked(), c.shown);
        const int gold = GameRes::Gold();
        Carry(player, 4);  // carried at the end: dropped, not paid
        RunOut();
        EXPECT_EQ(GameRes::Gold() - gold, c.paid);
        EXPECT_EQ(TextAt(std::string(kPanel) + "/Popup/Window/Reward"), fmt::format("+{}", c.paid));
        EXPECT_EQ(player->m_MoneyEarn, 0);
        EXPECT_TRUE(player->m_ListMoney.empty());
        EXPECT_FALSE(player->m_IsRun);
        EXPECT_EQ(board->_gameState, GS::EndTime);
    }
}

TEST_F(ArenaTest, ACarKnocksDownWhoeverItHitsAndTheyLoseWhatTheyCarry) {
    Enter();
    Play();
    BankUnits(10);
    Carry(player, 4);
    Car* car = board->road->SpawnCar();
    ASSERT_NE(car, nullptr);
    // On the near road, a few metres ahead of the new car.
    player->PlaceAt(car->transform->position() + Vector3{7, 0, 0});
    const int bundlesBefore = Spawned("MoneyFalling");
    audio->Clear();
    StepUntil([this] { return player->knockedDown(); }, 120);
    ASSERT_TRUE(player->knockedDown());
    EXPECT_EQ(player->m_MoneyEarn, 0);
    EXPECT_EQ(player->m_TotalMoneyEarn, 10);  // nothing banked is lost
    EXPECT_EQ(Banked(), "300$");
    EXPECT_TRUE(player->m_ListMoney.empty());
    EXPECT_EQ(Spawned("MoneyFalling") - bundlesBefore, 24 / 10 + 1);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "impact_hard_01"), 1u);
    EXPECT_TRUE(player->ragdollOn());
    EXPECT_FALSE(player->animator->enabled());
    for (Rigidbody* rb : player->rbRagDoll) EXPECT_FALSE(rb->isKinematic);
    EXPECT_FALSE(player->m_IsRun);
    EXPECT_FALSE(player->m_DeadByCar);
    EXPECT_TRUE(Logged("knockdown player"));

    const Vector3 hitAt = player->transform->position();
    Step(60 * 3);
    // The car drove on through: the player is where it fell, not carried along the road.
    EXPECT_LT(Vector3::Distance(player->transform->position(), hitAt), 0.5f);
    EXPECT_FALSE(player->ragdollOn());  // up again after three seconds, walking but immune
    EXPECT_TRUE(player->m_IsRun);
    EXPECT_FALSE(player->m_DeadByCar);
    Step(60 * 2 + 2);
    EXPECT_TRUE(player->m_DeadByCar);

    // A bot too, and it picks a new target when it is up.
    EnemyBot* bot = Bot(0);
    Carry(bot, 3);
    car = board->road->SpawnCar();
    bot->PlaceAt(car->transform->position() + Vector3{7, 0, 0});
    bot->m_IsRun = false;  // standing in the road
    StepUntil([bot] { return bot->knockedDown(); }, 120);
    ASSERT_TRUE(bot->knockedDown());
    EXPECT_EQ(bot->m_MoneyEarn, 0);
    EXPECT_TRUE(bot->m_ListMoney.empty());
    Step(60 * 3 + 1);
    EXPECT_FALSE(bot->knockedDown());
    EXPECT_TRUE(bot->m_CheckTarget || bot->nextTarGet != nullptr);
}

TEST_F(ArenaTest, BotsWaitForACarInSightUnlessTheyAreBeingNoobs) {
    Enter();
    Play();
    EnemyBot* bot = Bot(0);
    Car* car = board->road->SpawnCar();
    car->OnDespawned();  // parked: its drive is stopped
    bot->PlaceAt({-3, 0, -7});
    car->transform->SetPosition(bot->transform->position() + Vector3{2.5f, 0, 0});
    bot->isNoob = false;
    bot->noobTimer = 100;
    Step(3);
    const Vector3 waiting = bot->transform->position();
    Step(20);
    EXPECT_TRUE(bot->checkCar);
    EXPECT_NEAR(Vector3::Distance(bot->transform->position(), waiting), 0, 1e-3f);
    EXPECT_FALSE(bot->animator->GetBool("IsRun"));
    bot->isNoob = true;
    Step(10);
    EXPECT_GT(Vector3::Distance(bot->transform->position(), waiting), 0.3f);

    // Its targets: the nearest pile shown, else its home.
    bot->isNoob = false;
    car->transform->SetPosition({0, 0, 40});
    Step(2);
    for (MoneyAutoGen* pile : board->m_ListMoney) pile->Take();
    EXPECT_EQ(bot->ChooseTarget(), bot->m_HousePos);
    Pile(5)->gameObject->SetActive(false);
    Pile(5)->gameObject->SetActive(true);
    Pile(1)->gameObject->SetActive(false);
    Pile(1)->gameObject->SetActive(true);
    bot->PlaceAt(Pile(5)->transform->position() + Vector3{1, 0, 0});
    EXPECT_EQ(bot->ChooseTarget(), Pile(5)->transform);

    // Pushed past its target (someone it met turned it aside), it chooses again instead of walking
    // on to the hedge.
    Pile(5)->Take();
    bot->PlaceAt(Pile(1)->transform->position() + Vector3{0, 0, 4});
    Step(2);
    ASSERT_EQ(bot->nextTarGet, Pile(1)->transform);
    bot->PlaceAt(Pile(1)->transform->position() + Vector3{0, 0, -3});  // now behind it
    Step(2);
    Vector3 to = Pile(1)->transform->position() - bot->transform->position();
    EXPECT_GT(Vector3::Dot(Vector3{to.x, 0, to.z}, bot->m_Direction), 0);
}

TEST_F(ArenaTest, TheResultPopupAndTheBonusPayThreeTimesInAll) {
    Enter();
    Play();
    BankUnits(10);
    const int gold = GameRes::Gold();
    RunOut();
    EXPECT_EQ(GameRes::Gold(), gold + 300);
    EXPECT_TRUE(Active(std::string(kPanel) + "/Popup/BtnBonus"));
    EXPECT_FALSE(Active(std::string(kPanel) + "/Popup/BtnNext"));
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Bot(i)->m_IsRun || Bot(i)->m_DeadByCar);
    Step(60 * 3 + 2);
    ASSERT_TRUE(Active(std::string(kPanel) + "/Popup/BtnNext"));
    Image* nextLook = board->m_NextBtn->GetComponent<Image>();
    EXPECT_FLOAT_EQ(nextLook->color.a, 0);  // a bare label until the bonus is taken

    ASSERT_TRUE(Click("PanelMiniGame/Popup/BtnBonus"));
    StepUntil([this] { return board->m_CheckReward; }, 60 * 10);
    ASSERT_TRUE(board->m_CheckReward);
    EXPECT_EQ(Events("click_x2_money"), 1);
    EXPECT_FALSE(Active(std::string(kPanel) + "/Popup/BtnBonus"));
    EXPECT_EQ(TextAt(std::string(kPanel) + "/Popup/Window/Reward"), "+900");
    EXPECT_FLOAT_EQ(nextLook->color.a, 1);
    Step(60 * 2 + 10);  // 1.2 s, then the count-up
    EXPECT_EQ(GameRes::Gold(), gold + 900);
    EXPECT_EQ(board->BankedTotal(), 900);
    EXPECT_EQ(ui->m_Money->text, UIController::Convert(gold + 900));
}

TEST_F(ArenaTest, ABonusAdThatDoesNotPayGivesNothing) {
    Sdk({.adReward = false});
    Enter();
    Play();
    BankUnits(10);
    const int gold = GameRes::Gold();
    RunOut();
    ASSERT_TRUE(Click("PanelMiniGame/Popup/BtnBonus"));
    Step(60 * 15);
    EXPECT_FALSE(board->m_CheckReward);
    EXPECT_TRUE(board->popupShown());
    EXPECT_TRUE(Active(std::string(kPanel) + "/Popup/BtnBonus"));
    EXPECT_EQ(GameRes::Gold(), gold + 300);
}

TEST_F(ArenaTest, PlayAgainAsksThePacedAdAndStartsANewGame) {
    Enter(3);  // the paced ad counts from level 1, and it is asked for the level before
    Play();
    BankUnits(5);
    RunOut();
    Step(60 * 3 + 2);
    const int calls = Events("show_ads_full_call");
    ASSERT_TRUE(Click("PanelMiniGame/Popup/BtnNext"));
    EXPECT_EQ(Events("show_ads_full_call"), calls + 1);  // the developer layer's paced ad, never shown
    EXPECT_EQ(board->gamesPlayed(), 2);
    EXPECT_FALSE(board->popupShown());
    EXPECT_TRUE(board->countingDown());
    EXPECT_EQ(Banked(), "0$");
    EXPECT_EQ(TextAt(std::string(kPanel) + "/TopBar/Seconds"), "60:");
    EXPECT_TRUE(player->m_ListMoneyEarn.empty());  // the home stack starts again
    EXPECT_NEAR(player->transform->position().magnitude(), 0, 0.1f);
    Play();
}

TEST_F(ArenaTest, TheBodiesFollowTheChosenSex) {
    for (bool isMan : {true, false}) {
        SCOPED_TRACE(isMan ? "man" : "woman");
        Open(1);
        GameRes::SetIsMan(isMan ? 1 : 0);
        OpenArena();
        std::vector<ArenaCharacter*> everyone{player, Bot(0), Bot(1)};
        for (ArenaCharacter* c : everyone) {
            EXPECT_EQ(c->animator, isMan ? c->m_AnimMan : c->m_AnimGirl);
            EXPECT_EQ(c->m_AnimMan->transform->GetChild(0)->gameObject->activeSelf(), isMan);
            EXPECT_EQ(c->m_AnimGirl->transform->GetChild(0)->gameObject->activeSelf(), !isMan);
            EXPECT_EQ(c->rbRagDoll.size(), 3u);
        }
        engine.reset();
    }
}

TEST_F(ArenaTest, LeavingLeavesNothingBehindAndComingBackBuildsNothingNew) {
    Enter();
    Play();
    BankUnits(6);
    Carry(player, 2);
    Carry(Bot(0), 2);
    Bot(1)->KnockDown(Bot(1)->transform->position() + Vector3{1, 0, 0});
    Step(60 * 12);  // cars come and go
    ASSERT_GT(Spawned("MoneyOnHand"), 0);
    ASSERT_GT(CarsSpawned(), 0);
    Camera* arenaView = Camera::main();

    Leave();
    EXPECT_FALSE(Active(kPanel));
    EXPECT_TRUE(Active("Canvas/MainPanel"));
    EXPECT_EQ(Spawned("MiniGame"), 0);
    EXPECT_EQ(Spawned("MoneyOnHand"), 0);
    EXPECT_EQ(Spawned("MoneyFalling"), 0);
    EXPECT_EQ(CarsSpawned(), 0);
    EXPECT_NE(Camera::main(), arenaView);  // the menu's camera is back
    EXPECT_EQ(audio->musicClip(), "NightOnTheTown");

    const int created = BoardPool().createdCount();
    OpenArena();
    Play();
    EXPECT_EQ(BoardPool().createdCount(), created);
    EXPECT_EQ(player->m_ListMoneyEarn.size(), 0u);
    for (MoneyAutoGen* pile : board->m_ListMoney) EXPECT_TRUE(pile->visible());
    Leave();
}

// The level's hold control lies under the arena's screen: a tap during the countdown or on the
// popup's dim must not start the hidden run.
TEST_F(ArenaTest, TapsOnTheArenaNeverReachTheLevelBelow) {
    Enter();
    auto tap = [this](Vector2 at) {
        Input::FeedPointer(true, at);
        Step(3);
        Input::FeedPointer(false, at);
        Step(3);
    };
    tap({270, 300});  // the countdown
    EXPECT_EQ(State(), StateGame::Ready);
    Play();
    RunOut();
    tap({270, 100});  // the popup's dim
    EXPECT_EQ(State(), StateGame::Ready);
    EXPECT_TRUE(board->popupShown());
}

TEST_F(ArenaTest, TheHiddenLevelTakesNoPartInTheArena) {
    Open(1);
    PlayerController* runner = PlayerController::Instance();
    const Vector3 runnerAt = runner->transform->position();
    const int runnerMoney = runner->m_MoneyEarn;
    const Vector3 centre{0, 1.5f, 3}, half{12, 1.5f, 15};
    ASSERT_FALSE(Physics::OverlapBox(centre, half, Quaternion::identity(), ~0, true).empty());
    OpenArena();
    Play();
    // Only the arena is in the world where it stands.
    for (Collider* c : Physics::OverlapBox(centre, half, Quaternion::identity(), ~0, true))
        EXPECT_NE(c->gameObject->GetComponentInParent<BoardMinigame>(), nullptr) << c->gameObject->name;
    // The player walks where the runner stands, and the level hears of nothing.
    player->PlaceAt(runnerAt + Vector3{-2, 0, -0.5f});
    Drag({1, 0}, 40);
    EXPECT_GT(player->transform->position().x, runnerAt.x + 1);
    EXPECT_EQ(runner->m_MoneyEarn, runnerMoney);
    EXPECT_EQ(State(), StateGame::Ready);
    Leave();
    EXPECT_FALSE(Physics::OverlapBox(centre, half, Quaternion::identity(), ~0, true).empty());
}

}  // namespace
