/*
 * Drives the character through single physics steps and checks how it flies, falls, is thrown
 * back, slides, turns and comes back to life. Most tests start a run on a long road, press or
 * release the hold control and compare positions and speeds with values worked out by hand. A
 * physics step lasts 0.02 seconds, so running at speed 5 covers 0.1 units a step. The last tests
 * check the camera's adjustment to the screen shape and the fallback for a stored skin that has no
 * model.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/PlayerPrefsUtil.h"
#include "engine/graphics/Camera.h"
#include "game/player/CameraScaleForSize.h"
#include "tests/game/GameFixture.h"

namespace {

using namespace gamefix;

// 1.25 * 9.81 * 0.02 comes to about 0.245 per step.
constexpr float kStepGravity = 1.25f * 9.81f * 0.02f;  // vertical speed lost per physics step

// Adds a slide with a known path to the templates, and a start that leaves the character already
// running.
class RunnerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        TemplateRegistry::Global().Register("Slide", [] {
            GameObject* root = GameObject::Create("Slide");
            auto* slide = root->AddComponent<Slide>();
            GameObject* ramp = GameObject::Create("Ramp", root->transform());
            // The tag and the collider sit on this child, while the path belongs to the Slide
            // component on the root, so a contact with the ramp has to lead up to the parent.
            ramp->tag = "Slide";
            ramp->transform()->SetLocalPosition({0, 0.5f, 0});
            ramp->AddComponent<BoxCollider>()->size = {8, 1, 0.5f};
            for (int i = 0; i < 3; ++i) {
                GameObject* p = GameObject::Create("P" + std::to_string(i), root->transform());
                // The points lie at z = 2, 5 and 8 and at heights 0.5, 1.5 and 2.5. They are
                // children of the root, so the path moves with the record's position, and they are
                // stored in the order of the ride.
                p->transform()->SetLocalPosition({0, 0.5f + i, 2.0f + 3 * i});
                slide->m_Path.push_back(p->transform());
            }
            return root;
        });
    }

    // A long road with the given records, the run started, `notes` banknotes on the stack.
    void StartRun(std::vector<std::string> extra = {}, int notes = 0) {
        WriteStraightLevel(1, 300, extra);
        StartScene();
        if (notes > 0) player->AddMoneyBonus(notes * 10);
        Hold();
        Release();
        // Ten steps, about one unit of road, get the runner moving before a test starts to
        // measure.
        FixedSteps(10);
    }
};

TEST_F(RunnerTest, FlightSpendsOneNoteEveryFourthStepStartingWithTheFirst) {
    struct Case {
        int steps;
        int spent;
    };
    StartRun({}, 40);
    // A note is paid at steps 0, 4, 8 and so on, so five steps cost two notes and nine cost three.
    // The six flights together need ten of the 40 notes, so the stack never runs out.
    for (Case c : {Case{1, 1}, Case{3, 1}, Case{4, 1}, Case{5, 2}, Case{8, 2}, Case{9, 3}}) {
        // Land between the cases so every flight starts from the road.
        FixedSteps(100);
        // Each case compares with the amounts just before its own flight, since the stack shrinks
        // from case to case.
        int notes = Notes(), money = player->m_MoneyEarn;
        Hold();
        FixedSteps(c.steps);
        Release();
        EXPECT_EQ(notes - Notes(), c.spent) << c.steps << " steps";
        EXPECT_EQ(money - player->m_MoneyEarn, 10 * c.spent) << c.steps << " steps";
    }
}

TEST_F(RunnerTest, FlightRisesAtEightTenthsOfTheRunSpeedAndEndsWithTheStack) {
    StartRun({}, 3);
    float y0 = player->transform->position().y;
    // Three notes are spent at steps 0, 4 and 8: nine steps of flight.
    Hold();
    FixedSteps(9);
    // The climb is 0.8 * 5 = 4 units a second, or 0.08 a step, which makes 0.72 after nine steps.
    EXPECT_NEAR(player->transform->position().y - y0, 9 * 0.8f * 5 * 0.02f, 0.02f);
    // The climb does not show in the vertical velocity: it is held at -2 during flight, and that
    // is where the fall starts from.
    EXPECT_FLOAT_EQ(player->m_Velocity.y, -2);
    EXPECT_EQ(Notes(), 0);
    // The last note is already spent, but the flight only ends on the step after this one.
    EXPECT_TRUE(player->m_IsJump);
    FixedSteps(1);
    EXPECT_FALSE(player->m_IsJump);
}

TEST_F(RunnerTest, AReleaseFallsFromMinusTwoUnderGravityOf12Point26) {
    // Thirty steps of flight cost eight notes, so it is the release that ends the flight and not
    // an empty stack.
    StartRun({}, 20);
    Hold();
    FixedSteps(30);
    Release();
    EXPECT_FLOAT_EQ(player->m_Velocity.y, -2);
    for (int k = 1; k <= 5; ++k) {
        FixedSteps(1);
        // After five steps the speed is -2 - 5 * 0.245, about -3.23.
        EXPECT_NEAR(player->m_Velocity.y, -2 - k * kStepGravity, 1e-4f) << "step " << k;
    }
}

TEST_F(RunnerTest, TheGroundCheckHoldsOnTheRoadAndALittleAboveIt) {
    StartRun({}, 40);
    FixedSteps(5);
    // Standing on the road: the controller's own landing answers the check.
    EXPECT_NE(player->m_Control->standingOn(), nullptr);
    EXPECT_TRUE(player->m_Grounded);
    // Rising 0.08 a step: the road stays within the check's reach below the feet for a while.
    Hold();
    FixedSteps(3);
    // Three steps lift the feet 0.24: the controller no longer stands on anything, yet the check
    // still reaches the road. After nine steps, at 0.72, it no longer does.
    EXPECT_EQ(player->m_Control->standingOn(), nullptr);
    EXPECT_TRUE(player->m_Grounded);
    FixedSteps(6);
    EXPECT_FALSE(player->m_Grounded);
    Release();
    FixedSteps(60);
    EXPECT_TRUE(player->m_Grounded);
}

TEST_F(RunnerTest, PressingWithAnEmptyStackRunsButDoesNotFly) {
    WriteStraightLevel(1, 300);
    StartScene();
    Hold();
    EXPECT_TRUE(player->m_IsRun);
    EXPECT_FALSE(player->m_IsJump);
    FixedSteps(20);
    // Real flight would have lifted the runner 20 * 0.08 = 1.6 units by now.
    EXPECT_NEAR(player->transform->position().y, 0, 0.1f);
}

TEST_F(RunnerTest, ABoxKnocksTheRunnerBackUntilItFallsAndTakesFiveNotes) {
    StartRun({Obj("Box", {0, 0, 10})}, 20);
    int guard = StepUntil([&] { return player->m_IsBox; }, 600);
    ASSERT_TRUE(player->m_IsBox) << guard;
    EXPECT_EQ(Notes(), 15);
    EXPECT_EQ(player->m_MoneyEarn, 150);
    // The upward speed is the square root of 2 * 8 * 9.81, about 12.5. The tolerance of 0.3 leaves
    // room for one step of gravity, since the wait may notice the hit a step late.
    EXPECT_NEAR(player->m_Velocity.y, std::sqrt(2 * 8 * 9.81f), 0.3f);
    float zHit = player->transform->position().z;
    // The knock-back lasts until the runner starts to fall, so afterwards it is farther back on
    // the road and its vertical speed is negative.
    StepUntil([&] { return !player->m_IsBox; }, 600);
    float zBack = player->transform->position().z;
    EXPECT_LT(zBack, zHit - 2);
    EXPECT_LT(player->m_Velocity.y, 0);
    FixedSteps(30);
    EXPECT_GT(player->transform->position().z, zBack);  // running forward again
}

TEST_F(RunnerTest, ABoxHitWithAnEmptyStackKills) {
    StartRun({Obj("Box", {0, 0, 10})}, 0);
    StepUntil([&] { return gm->GetStateGame() == StateGame::GameOver; }, 600);
    EXPECT_EQ(gm->GetStateGame(), StateGame::GameOver);
    EXPECT_FALSE(player->m_Control->enabled());
    // Death raises the same flag as a slide, and the hold control is ignored while it is set.
    EXPECT_TRUE(player->m_IsSlide);
}

// Both maps contain the same marked box, so only the mode decides between death and a knock-back.
TEST_F(RunnerTest, AnArmedTrollBoxKillsEvenWithNotesAndADisarmedOneKnocksBack) {
    for (bool troll : {true, false}) {
        WriteMap("Map/Map 1",
                 {Obj("Ground", {0, 0, 50}, {1, 1, 12}), Obj("IsWin", {0, 0, 100}),
                  Obj("SUPERFINISH", {0, 0, 100})},
                 {}, {TrollRec("TrollBox", {0, 0, 10}, true, 4)});
        WriteMap("Map/Map 1_troll",
                 {Obj("Ground", {0, 0, 50}, {1, 1, 12}), Obj("IsWin", {0, 0, 100}),
                  Obj("SUPERFINISH", {0, 0, 100})},
                 {}, {TrollRec("TrollBox", {0, 0, 10}, true, 4)});
        StartScene();
        if (troll) {
            gm->isTrollMode = true;
            // The scene was built in normal mode, so the level has to be rebuilt for the box to be
            // armed. The notes are added after that, to start both runs with the same 20.
            gm->Restart();
        }
        player->AddMoneyBonus(200);
        Hold();
        Release();
        StepUntil([&] { return player->m_IsBox || gm->GetStateGame() == StateGame::GameOver; }, 600);
        EXPECT_EQ(gm->GetStateGame() == StateGame::GameOver, troll);
        EXPECT_EQ(player->m_IsBox, !troll);
        if (troll) {
            EXPECT_EQ(Notes(), 0);  // spilled
        }
        // The next round needs a fresh game, because the troll mode and a dead runner would
        // otherwise carry over.
        StopGame();
        SetUp();
    }
}

TEST_F(RunnerTest, AJumpPadThrowsTheRunnerUp) {
    StartRun({Obj("Jump", {0, 0, 8})});
    StepUntil([&] { return player->m_Velocity.y > 10; }, 600);
    // The square root of 5 * 8 * 9.81 is about 19.8. The tight tolerance requires the speed to be
    // read before gravity has taken its first 0.245.
    EXPECT_NEAR(player->m_Velocity.y, std::sqrt(5 * 8 * 9.81f), 1e-3f);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "MaleJump"), 1u);
}

TEST_F(RunnerTest, ASlideCarriesTheRunnerAlongItsPathAndLaunchesIt) {
    StartRun({Obj("Slide", {0, 0, 10})}, 5);
    StepUntil([&] { return player->m_IsSlide; }, 600);
    ASSERT_TRUE(player->m_IsSlide);
    EXPECT_FALSE(player->m_IsRun);
    EXPECT_TRUE(player->m_IsJump);
    // The hold control is ignored on the slide.
    Hold();
    Release();
    EXPECT_TRUE(player->m_IsSlide);
    StepUntil([&] { return !player->m_IsSlide; }, 120);
    EXPECT_TRUE(player->m_IsRun);
    // The slide stands at z = 10 and its last point 8 further on, so the ride ends at 18.
    EXPECT_NEAR(player->transform->position().z, 10 + 2 + 3 * 2, 0.05f);
    // The launch speed is the square root of 9.81 * 8 * 3 * 0.5, about 10.8.
    EXPECT_NEAR(player->m_Velocity.y, std::sqrt(9.81f * 8 * 3 * 0.5f), 0.3f);
    // The ride counts as a jump but must not spend notes as flying does.
    EXPECT_EQ(Notes(), 5);
}

TEST_F(RunnerTest, TurnTriggersTurnTheRunnerAndKeepTheProgressAlongTheRoad) {
    // The first leg is 20 long and the second 80, so the whole road measures 100.
    WriteMap("Map/Map 1", {Obj("Ground", {0, 0, 20}, {1, 1, 5}), Obj("Ground", {40, 0, 20}, {10, 1, 0.8f}),
                           Obj("TurnRight", {0, 0, 20}, {1, 1, 1}, {0, 0, 0}), Obj("IsWin", {80, 0, 20}),
                           Obj("SUPERFINISH", {80, 0, 20})});
    StartScene();
    Hold();
    Release();
    StepUntil([&] { return player->m_Rotate != 0; }, 600);
    EXPECT_FLOAT_EQ(player->m_Rotate, 90);
    EXPECT_EQ(player->m_Forward, (Vector3{1, 0, 0}));
    EXPECT_EQ(player->m_VectorJump, (Vector3{1, 0.8f, 0}));
    // The finished leg is banked as 20 and the turn's x and z are kept as the point from which the
    // next leg is measured.
    EXPECT_FLOAT_EQ(player->m_Distanced, 20);
    EXPECT_EQ(player->m_PosFlag, (Vector2{0, 20}));
    FixedSteps(100);  // 10 units along +x
    Vector3 p = player->transform->position();
    EXPECT_GT(p.x, 8);
    // Progress is the banked length plus the way from the turn, divided by the whole road. At x =
    // 10, z = 20 that is (20 + 10) / 100 = 0.3.
    EXPECT_NEAR(ui->barProgress, (20 + std::fabs(p.x + (p.z - 20))) / 100, 1e-4f);
    EXPECT_NEAR(player->transform->eulerAngles().y, 90, 0.5f);
}

TEST_F(RunnerTest, HeadingAnglesOfTheFourRoadDirections) {
    WriteStraightLevel(1, 60);
    StartScene();
    struct Case {
        float rotate, heading;
    };
    // Headings are brought into the range from -180 up to but not including 180, so 180 becomes
    // -180, 270 becomes -90 and 360 becomes 0.
    for (Case c : {Case{0, 0}, Case{90, 90}, Case{180, -180}, Case{-90, -90}, Case{270, -90}, Case{360, 0}}) {
        player->SetRotate(c.rotate, 0);
        EXPECT_FLOAT_EQ(player->HeadingAngle(), c.heading) << c.rotate;
    }
}

TEST_F(RunnerTest, AfterDeathPressesDoNothingAndARevivedRunnerWaitsForControlAndAPress) {
    StartRun({Obj("Dead", {0, 0, 10})}, 0);
    StepUntil([&] { return gm->GetStateGame() == StateGame::GameOver; }, 600);
    Hold();
    EXPECT_FALSE(player->m_IsRun);
    Release();
    Step(100);
    gm->GameContinue();
    Vector3 revive = player->transform->position();
    EXPECT_FALSE(player->m_Control->enabled());
    Step(20);
    // With the controller still off nothing may move the runner, not even gravity, so the
    // positions must match exactly.
    EXPECT_EQ(player->transform->position(), revive);
    Step(30);  // the revive overlay gives control back
    EXPECT_TRUE(player->m_Control->enabled());
    EXPECT_FALSE(player->m_IsRun);
    // Getting control back does not start the run by itself; the runner waits in place for a
    // press.
    Step(60);
    EXPECT_NEAR(player->transform->position().z, revive.z, 1e-3f);
    Hold();
    EXPECT_TRUE(player->m_IsRun);
    EXPECT_TRUE(player->m_IsJump);  // 50 notes to fly with
    EXPECT_EQ(gm->GetStateGame(), StateGame::GameContinue);
}

TEST_F(RunnerTest, FreeWalkingTurnsTheInputIntoTheRoadsFrame) {
    WriteStraightLevel(1, 60);
    StartScene();
    player->EnableControl();
    struct Case {
        float heading;
        Vector3 input, expected;
    };
    // Input is given as seen by the runner and turned by the road's heading. On a road along +x
    // (heading 90), forward input moves along +x and input to the right moves along -z.
    for (Case c :
         {Case{0, {1, 0, 0}, {1, 0, 0}}, Case{180, {1, 0, 0}, {-1, 0, 0}}, Case{90, {1, 0, 0}, {0, 0, -1}},
          Case{-90, {1, 0, 0}, {0, 0, 1}}, Case{90, {0, 0, 1}, {1, 0, 0}}}) {
        player->SetRotate(c.heading, 0);
        player->transform->SetPosition({0, 0.5f, 0});
        Step(1);
        // Taken after the frame step, so that the difference contains only what Move itself does:
        // speed 5 times the frame time.
        Vector3 before = player->transform->position();
        player->Move(c.input);
        Vector3 d = player->transform->position() - before;
        EXPECT_NEAR(d.x, c.expected.x * 5 * Time::deltaTime(), 0.01f) << c.heading;
        EXPECT_NEAR(d.z, c.expected.z * 5 * Time::deltaTime(), 0.01f) << c.heading;
    }
}

TEST(CameraScaleForSizeTest, OnlyLandscapeScreensWiderThan1Point3AreScaled) {
    struct Case {
        int w, h;
        TypeCamera type;
        bool changed;
        float value;
    };
    Camera cam;
    // 1280 x 720 has a ratio of about 1.78 and is adjusted. 1300 x 1000 is exactly 1.3 and stays
    // as it is, because the limit itself does not count as wider, and so does the portrait screen.
    for (Case c : {Case{1280, 720, TypeCamera::Perspective, true, 70},
                   Case{2400, 1080, TypeCamera::Perspective, true, 56},
                   Case{2400, 1080, TypeCamera::Orthograhics, true, 12},
                   Case{1300, 1000, TypeCamera::Perspective, false, 60},
                   Case{540, 960, TypeCamera::Perspective, false, 60}}) {
        // One camera serves all the cases, so both values are reset; otherwise an unchanged case
        // would show the result of the one before it.
        cam.fieldOfView = 60;
        cam.orthographicSize = 5;
        EXPECT_EQ(CameraScaleForSize::Apply(&cam, c.type, c.w, c.h), c.changed) << c.w << "x" << c.h;
        float got = c.type == TypeCamera::Perspective ? cam.fieldOfView : cam.orthographicSize;
        EXPECT_NEAR(got, c.value, 1e-3f) << c.w << "x" << c.h;
    }
}

}  // namespace

namespace {

using SkinTest = GameTest;

TEST_F(SkinTest, AStoredSkinWithoutAModelWearsSkinZeroSoTheRunnerIsSeen) {
    WriteStraightLevel(1, 60);
    // Neither -1 nor 99 has a model. They must be stored before the scene starts, which is when
    // the models are chosen.
    PlayerPrefsUtil::SetCurrIdInShopMale(-1);
    PlayerPrefsUtil::SetCurrIdInShopFemale(99);
    StartScene();
    ASSERT_NE(player->m_BoyAnimtor, nullptr);
    ASSERT_NE(player->m_GirlAnimtor, nullptr);
    // The animator sits below the model's root, so the skin is recognised by the name of the
    // object holding ListModel above it.
    EXPECT_EQ(player->m_BoyAnimtor->gameObject->GetComponentInParent<ListModel>()->gameObject->name,
              "BaseMan_Skin0");
    EXPECT_EQ(player->m_GirlAnimtor->gameObject->GetComponentInParent<ListModel>()->gameObject->name,
              "BaseGirl_Skin0");
    EXPECT_TRUE(log->Contains("the skin model 'BaseMan_Skin-1' is missing; wearing 'BaseMan_Skin0'"));
    EXPECT_TRUE(log->Contains("the skin model 'BaseGirl_Skin99' is missing; wearing 'BaseGirl_Skin0'"));
}

}  // namespace
