// The scenery components on a bare engine scene.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/gui/Image.h"
#include "engine/gui/Input.h"
#include "engine/gui/Screen.h"
#include "game/scenery/Footsteps.h"
#include "game/scenery/Glow.h"
#include "game/scenery/Gradient.h"
#include "game/scenery/SafeAreaAdjust.h"
#include "game/scenery/TextureMotion.h"
#include "tests/support/EngineFixture.h"

namespace {

// Each test gets its own fixture object, with a fresh counting audio backend and a white material
// that its pieces share.
class SceneryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio = std::make_shared<NullAudioBackend>();
        Audio::SetBackend(audio);
        shared = Material::Create("Water", Color::white());
    }
    // The backend and the virtual axes are set through static calls and outlive the fixture
    // object, so they are put back here, which also covers a test that stops early at an ASSERT.
    void TearDown() override {
        Audio::SetBackend(nullptr);
        Input::SetVirtualAxis("Horizontal", 0);
        Input::SetVirtualAxis("Vertical", 0);
        EngineTest::TearDown();
    }
    // All pieces wear the same shared material. A component that wrote its offset into it would
    // move the other pieces too, so the tests read each renderer's own copy through material().
    GameObject* Piece(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
        return go;
    }
    std::shared_ptr<NullAudioBackend> audio;
    std::shared_ptr<Material> shared;
};

// Sixty steps are one second. Speed 10 ends at an offset of 1 and speed 5 at 0.5, so the offset
// grows by a tenth of the speed per second. With isDirX off the same motion goes to y, and the
// other axis stays exactly 0.
TEST_F(SceneryTest, AScrollerAt10MovesOneRepeatASecondOnItsOwnMaterial) {
    GameObject* water = Piece("Water");
    auto* scroll = water->AddComponent<OSK::ScrollerTexture>();
    scroll->speeScroll = 10;
    GameObject* belt = Piece("Belt");
    auto* up = belt->AddComponent<OSK::ScrollerTexture>();
    up->isDirX = false;
    up->speeScroll = 5;
    Step(60);  // Start runs before the first Update
    Vector2 o = water->GetComponent<MeshRenderer>()->material()->GetTextureOffset("_MainTex");
    EXPECT_NEAR(o.x, 1, 1e-3);
    EXPECT_FLOAT_EQ(o.y, 0);
    Vector2 b = belt->GetComponent<MeshRenderer>()->material()->GetTextureOffset("_MainTex");
    EXPECT_FLOAT_EQ(b.x, 0);
    EXPECT_NEAR(b.y, 0.5f, 1e-3);
    EXPECT_EQ(shared->GetTextureOffset("_MainTex").x, 0) << "the shared material stays put";
}

TEST_F(SceneryTest, AnAnimatedTextureGoesOnFromWhereItsOffsetWas) {
    // The offset goes into the shared material before the piece exists, so the renderer's own copy
    // starts out with it. After 30 steps, half a second, x has gained 0.5 * 0.5 = 0.25 on top of
    // that, and y stands at -0.2 * 0.5 = -0.1.
    shared->SetTextureOffset("_MainTex", {0.25f, 0});
    GameObject* sea = Piece("Sea");
    auto* anim = sea->AddComponent<AnimatedTexture>();
    anim->SpeedX = 0.5f;
    anim->SpeedY = -0.2f;
    Step(30);
    Vector2 o = sea->GetComponent<MeshRenderer>()->material()->GetTextureOffset("_MainTex");
    EXPECT_NEAR(o.x, 0.25f + 0.25f, 1e-3);
    EXPECT_NEAR(o.y, -0.1f, 1e-3);
}

TEST_F(SceneryTest, ATiledWallRepeatsItsTexturePerScaleFactorUnits) {
    GameObject* wall = Piece("Wall");
    wall->transform()->SetLocalScale({6, 3, 0.5f});
    // scaleFactor is set after AddComponent has returned, so the tiling has to be worked out later
    // than that, by the end of the next step. It is 6 / 1.5 = 4 across and 3 / 1.5 = 2 up; the
    // depth of 0.5 plays no part.
    wall->AddComponent<TiledWall>()->scaleFactor = 1.5f;
    Step();
    Vector2 s = wall->GetComponent<MeshRenderer>()->material()->GetTextureScale("_MainTex");
    EXPECT_FLOAT_EQ(s.x, 4);
    EXPECT_FLOAT_EQ(s.y, 2);
}

TEST(GradientTextureMaker, TakesAtMostEightKeysAndNothingFromNoColours) {
    EXPECT_EQ(GradientTextureMaker::Create({}, GradientWrap::Clamp, GradientFilter::Bilinear, false, false),
              nullptr);
    std::vector<Color> ten;
    // Red rises by 0.1 per key, so a key's red value tells its index: the last of the first eight
    // is key 7 with 0.7, and keys 8 and 9 are dropped.
    for (int i = 0; i < 10; ++i) ten.push_back({i / 10.0f, 0, 1, 1});
    auto tex = GradientTextureMaker::Create(ten, GradientWrap::Clamp, GradientFilter::Point, true, true);
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->keys.size(), 8u);
    EXPECT_FLOAT_EQ(tex->keys.back().r, 0.7f);
    ASSERT_EQ(tex->pixels.size(), 512u);
    // Pixel i is the gradient at i / 512: the first key at 0, half way between keys 3 and 4 at 3.5/7.
    EXPECT_FLOAT_EQ(tex->pixels[0].r, 0);
    // Eight keys make seven intervals. Pixel 256 lies at 256 / 512 = 0.5, which is 3.5 intervals
    // in, so its red is midway between 0.3 and 0.4.
    EXPECT_NEAR(tex->pixels[256].r, 0.35f, 1e-5);
    // The last pixel lies at 511 / 512, just short of the end, so it comes close to the last key's
    // colour without reaching it.
    EXPECT_LT(tex->pixels[511].r, 0.7f);
    EXPECT_TRUE(tex->linear);
    EXPECT_EQ(tex->filterMode, GradientFilter::Point);
    // A single key has no interval to blend over; the whole strip takes its colour.
    auto one = GradientTextureMaker::Create({Color{1, 0, 0, 1}}, GradientWrap::Repeat,
                                            GradientFilter::Bilinear, false, false);
    EXPECT_FLOAT_EQ(one->pixels[300].r, 1);
}

// Unlike the scrollers, this component writes to the shared material itself, so the checks read
// shared and not a renderer's copy.
TEST_F(SceneryTest, AGradientMaterialIsBlackInTheMenuAndWearsAFreshGradient) {
    GameObject* sky = Piece("Sky");
    auto* g = sky->AddComponent<GradientMaterial>();
    g->colors = {{0.2f, 0.3f, 0.8f, 1}, {1, 0.7f, 0.4f, 1}};
    g->SetColorAbedoGround(true);
    EXPECT_EQ(shared->color, Color(0, 0, 0, 1));
    g->CreateGradientBG(false);
    EXPECT_EQ(shared->color, Color(1, 1, 1, 1));
    // The name is kept because the second call uses the same colours and flag: only a new texture
    // name shows that the gradient was made again.
    std::string first = shared->mainTexture;
    EXPECT_EQ(shared->mainTexturePattern, TexturePattern::Gradient);
    EXPECT_EQ(shared->mainTextureColors.size(), 2u);
    g->CreateGradientBG(false);
    EXPECT_NE(shared->mainTexture, first) << "a new texture replaces the old one";
}

TEST_F(SceneryTest, AGlowGrowsInAndBreathesUntilHidden) {
    GameObject* button = GameObject::Create("Button");
    GameObject* halo = GameObject::Create("Halo", button->transform());
    auto* image = halo->AddComponent<Image>();
    image->color = {1, 0.9f, 0.3f, 1};
    Glow* glow;
    {
        // Both references are filled in before the scope closes, so whatever runs from its end
        // onwards finds them set.
        ConstructionScope scope;
        glow = button->AddComponent<Glow>();
        glow->GlowImage = image;
        glow->Glowing = halo;
    }
    EXPECT_FLOAT_EQ(glow->Endcolor.a, 100.0f / 255.0f);
    // OnGlowing has not been called yet, so after half a second and one frame the halo must be at
    // scale 0.
    Step(31);
    EXPECT_NEAR(halo->transform()->localScale().x, 0, 1e-4);
    glow->OnGlowing();
    // In half a second the halo grows to full size while its alpha falls from 1 to that of
    // Endcolor, 100 / 255 or about 0.39. The next 30 steps bring the alpha back to 1.
    Step(30);
    EXPECT_NEAR(halo->transform()->localScale().x, 1, 1e-4);
    EXPECT_NEAR(image->color.a, 100.0f / 255.0f, 0.02f);
    Step(30);
    EXPECT_NEAR(image->color.a, 1, 0.02f) << "back and forth";
    glow->HideGlowing();
    Step(31);
    EXPECT_NEAR(halo->transform()->localScale().x, 0, 1e-4);
}

TEST_F(SceneryTest, FootstepsFollowTheRunClipAndTheJoystickAxes) {
    const char* controller = R"({"states": [{"name": "Run", "length": 0.5, "loop": true, "events": [
        {"normalizedTime": 0.25, "function": "PlayWalk_1"}, {"normalizedTime": 0.75, "function": "PlayWalk_2"}]}]})";
    GameObject* runner = GameObject::Create("Runner");
    runner->AddComponent<Animator>()->runtimeAnimatorController =
        AnimatorController::Parse(controller, "run");
    runner->AddComponent<RunSound>();
    // The clip lasts 0.5 s, so 60 steps play it twice. Each event fires once per loop, which makes
    // two sounds of each kind.
    Step(60);  // two loops
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "walk_1"), 2u);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "walk_2"), 2u);

    // The runner is switched off and the log cleared so that its clip events cannot add to the
    // zero expected from the idle walker.
    runner->SetActive(false);
    audio->Clear();
    auto* steps = GameObject::Create("Walker")->AddComponent<StepSounds>();
    Step(30);
    EXPECT_FALSE(steps->isPlaying());
    EXPECT_EQ(audio->Count(AudioOp::OneShot), 0u);
    Input::SetVirtualAxis("Vertical", 0.6f);
    Step(60);
    EXPECT_TRUE(steps->isPlaying());
    EXPECT_GE(steps->steps(), 3);
    Input::SetVirtualAxis("Vertical", 0);
    // The count is taken before any frame has run with the released axis, so even one step sound
    // after the release would fail the last check.
    int heard = steps->steps();
    Step(60);
    EXPECT_FALSE(steps->isPlaying());
    EXPECT_EQ(steps->steps(), heard);
}

TEST_F(SceneryTest, ASafeAreaAdjustClearsTheCutOut) {
    // The area starts at 40 and is 860 high, so its top edge is at 900 on a screen 960 high.
    Screen::SetSafeArea({0, 40, 540, 860});  // 60 px off the top, 40 off the bottom
    GameObject* top = GameObject::Create("TopBar");
    top->AddComponent<SafeAreaAdjust>();
    GameObject* bottom = GameObject::Create("BottomBar");
    // posAdjust picks the direction: with it the bar moves up by 40, and with the default it moves
    // down by 40.
    bottom->AddComponent<SafeAreaAdjust>()->posAdjust = true;
    Step();
    EXPECT_FLOAT_EQ(top->transform()->localPosition().y, -40);
    EXPECT_FLOAT_EQ(bottom->transform()->localPosition().y, 40);
}

}  // namespace
