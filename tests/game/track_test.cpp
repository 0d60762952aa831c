/*
 * Plays the moving parts of the track for a set number of frames and compares where they stand
 * with their timing. The fixture first writes a straight level and starts the scene, which gives
 * the tests the board pool and the loaded map. One step is a sixtieth of a second, so the step
 * counts are chosen to land before, during or after a movement. Objects that need references get
 * them before the frames run.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenFactories.h"
#include "game/track/TrackMovers.h"
#include "tests/game/GameFixture.h"

namespace {

using namespace gamefix;

class TrackTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteStraightLevel(1, 60);
        StartScene();
    }
};

TEST_F(TrackTest, AFloorSwitchLowersItsWallAndResetsWhenShownAgain) {
    GameObject* root = GameObject::Create("Switch");
    GameObject* plate = GameObject::Create("Plate", root->transform());
    GameObject* wall = GameObject::Create("Wall", root->transform());
    wall->transform()->SetLocalPosition({0, 1.2f, 3});
    // The root is inactive while the component is added and its references are set, so the
    // activation below already finds the plate and the wall.
    root->SetActive(false);
    auto* sw = root->AddComponent<SwitchRoad>();
    sw->m_SwitchRoad = plate->transform();
    sw->m_Wall = wall->transform();
    root->SetActive(true);
    sw->TurnOfWall();
    Step(70);
    EXPECT_NEAR(plate->transform()->localPosition().y, -0.2f, 1e-4f);
    // The wall drops by 2.5 * 1.2 = 3, from 1.2 to -1.8.
    EXPECT_NEAR(wall->transform()->position().y, 1.2f - 2.5f * 1.2f, 1e-3f);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "Button"), 1u);
    // Hiding and showing the root must undo both movements at once, with no step in between.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(wall->transform()->localPosition(), (Vector3{0, 1.2f, 3}));
    EXPECT_EQ(plate->transform()->localPosition(), Vector3::zero());
}

TEST_F(TrackTest, AFlagRisesWhenPassedAndLiesDownWhenShown) {
    GameObject* go = GameObject::Create("Flag");
    auto* flag = go->AddComponent<Flag>();
    // The flag lies down as soon as the component is added; no frame has run yet.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 1e-3f);
    flag->ShowAds();
    EXPECT_TRUE(flag->m_isShow);
    Step(30);
    Vector3 e = go->transform()->localEulerAngles();
    EXPECT_NEAR(std::fmod(e.z + 360, 360), 0, 1e-2f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TrackTest, ABobbingObstacleGoesDownAndUpEvery1Point2Seconds) {
    GameObject* root = GameObject::Create("Bobber");
    GameObject* part = GameObject::Create("Part", root->transform());
    part->transform()->SetLocalPosition({0, 2, 0});
    part->AddComponent<ObjectUpDown>();
    Step(60);  // 1 s: still waiting
    EXPECT_NEAR(part->transform()->localPosition().y, 2, 1e-4f);
    // Frame 110 is 1.83 s, after the first move has ended at 1.7 s and before the next begins at
    // 2.4 s. The 72 steps that follow lead to 3.03 s, past the end of the upward move at 2.9 s.
    Step(50);  // down by one within 0.5 s after 1.2 s
    EXPECT_NEAR(part->transform()->localPosition().y, 1, 1e-3f);
    Step(72);
    EXPECT_NEAR(part->transform()->localPosition().y, 2, 1e-3f);
}

TEST_F(TrackTest, ASpinnerTurnsOnceAroundZPerPeriod) {
    GameObject* go = GameObject::Create("Spinner");
    auto* spin = go->AddComponent<BaseRotation>();
    Step(1);
    // No pivot was assigned, so after the first frame the spinner has taken its own transform.
    EXPECT_EQ(spin->pivotRotate, go->transform());
    Step(75);  // 1.25 s: half a turn
    Vector3 e = go->transform()->localEulerAngles();
    // Half a turn in 1.25 s makes a period of 2.5 s, or 2.4 degrees a frame, so the tolerance of 3
    // allows for one frame more or less.
    EXPECT_NEAR(e.z, 180, 3);
    spin->SwitchRotate(0.2f);
    Step(6);  // half of 0.2 s
    EXPECT_TRUE(spin->tween.IsPlaying());
    EXPECT_NEAR(spin->tween.Duration(false), 0.2f, 1e-5f);
}

TEST_F(TrackTest, MoneyEffectsReturnThemselvesToThePool) {
    GameObject* jump = BoardPool().Spawn("MoneyJump", {0, 5, 0}, Quaternion::identity());
    GameObject* fx = BoardPool().Spawn("NewMoneyFx", {0, 5, 0}, Quaternion::identity());
    Step(15);
    EXPECT_NEAR(jump->transform()->position().y, 5, 1e-4f);  // waits 0.3 s
    Step(9);
    EXPECT_LT(jump->transform()->position().y, 5);
    EXPECT_TRUE(jump->GetComponent<MoneyJump>()->m_IsFalling);
    // This makes 32 frames, 0.53 s, just past the 0.3 s wait plus the 0.2 s fall. The other effect
    // stays longer and is back in the pool by frame 62.
    Step(8);  // falls for 0.2 s
    EXPECT_FALSE(BoardPool().IsSpawned(jump));
    EXPECT_TRUE(BoardPool().IsSpawned(fx));
    Step(30);
    EXPECT_FALSE(BoardPool().IsSpawned(fx));
}

TEST_F(TrackTest, FinishCubesShowTheirNumberAndColour) {
    SuperFinish* f = loadMap->m_SuperFinish;
    ASSERT_TRUE(f);
    struct Case {
        int index;
        Color color;
    };
    // The label counts from 1, so index 0 shows X1 and index 24 shows X25. Cubes 19 and 24 differ
    // in number but share a colour.
    for (Case c :
         {Case{0, {0.2688679f, 0.7765183f, 1}}, Case{9, {0.6829637f, 1, 0.3443396f}},
          Case{19, {0.5867038f, 0.3083837f, 0.8490566f}}, Case{24, {0.5867038f, 0.3083837f, 0.8490566f}}}) {
        auto* cube = f->listCubeFinish[c.index]->gameObject->GetComponent<FinishCube>();
        EXPECT_EQ(cube->Xn->text, "X" + std::to_string(c.index + 1));
        EXPECT_EQ(cube->GetComponent<Renderer>()->material()->color, c.color) << c.index;
    }
}

}  // namespace
