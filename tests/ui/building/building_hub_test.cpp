// The building hub on the real game scene, headless: prices, the first visit, upgrades paid and
// free, what presses are ignored, stored damage, the hub camera's pan and zoom, taps on the town
// and the mode buttons. Buttons are pressed by path; taps and gestures go through Input.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "data/PrefsKeys.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/gui/Input.h"
#include "engine/gui/Text.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GameManager.h"
#include "game/PoolNames.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "tests/ui/MenuSceneTest.h"
#include "ui/building/BuildingController.h"
#include "ui/building/BuildingLayer.h"
#include "ui/building/CameraHandler.h"
#include "ui/building/HubTown.h"
#include "ui/building/Item.h"
#include "ui/building/UpGradeFreePopup.h"
#include "ui/menu/MenuNames.h"
#include "ui/settings/AudioManager.h"

namespace {

constexpr int kSecond = 60;  // frames

// The tolerance holds for each axis by itself, not for the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 0.05f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Each test enters the hub through Enter or EnterAsRegular, which open the scene and fill hub and
// camera; the other helpers rely on that. Enter returns void because the ASSERT macros can only be
// used in such functions.
class BuildingHubTest : public MenuSceneTest {
protected:
    // Into the hub through its button, until its panel is up (the menu's clouds, then its own).
    void Enter(int level = 6, bool dev = false) {
        Prefs().setInt(MenuNames::kIsFirstShowPopupRating, 1);  // the menu of level 5 and up asks once
        Open(level, dev);
        ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnBuilding"));
        Step(90);
        hub = BuildingScreen::Instance();
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(Active("Canvas/PanelBuilding"));
        camera = CameraHandler::Instance();
    }
    // After the first visit, with money enough that nothing is offered for an ad.
    void EnterAsRegular(int gold = 100000) {
        // Flag and gold are stored before Enter because the hub acts on them as it opens: a flag
        // of 0 would start the guided first visit, and too little gold would bring up the free
        // upgrade popup.
        GameRes::SetFirstBuilding(1);
        GameRes::SetGold(gold);
        Enter();
    }
    Item* ItemOf(int id) const { return hub->ItemById(id); }
    // Builds the path from the item's id, which starts at 1, not from its index in hub->items.
    static std::string ItemPath(int id, const char* part) {
        return fmt::format("PanelBuilding/Items/Item{}/{}", id, part);
    }
    static bool TapStars(int id) { return Click(ItemPath(id, "Stars")); }
    // True says only that a button was found and clicked, not that anything was bought: a press on
    // a hidden panel also returns true. Check gold or the stored level for the effect.
    static bool PayUpgrade(int id) { return Click(ItemPath(id, "Panel/Money/BtnUpgrade")); }
    static int StoredLevel(int id) { return PlayerPrefs::GetInt(PrefKeys::LevelItemKey(id), 0); }
    // The default of -1 tells a price that was never stored from a real one, while a level never
    // stored reads as 0, the level of a building not yet upgraded.
    static int StoredPrice(int id) { return PlayerPrefs::GetInt(PrefKeys::PriceKey(id), -1); }
    // Long enough for an upgrade's model swap (3.1 s).
    void FinishUpgrade() { Step(4 * kSecond); }
    // A press and release of the primary pointer at a screen point, as a tap on the town.
    void Tap(Vector2 at) {
        // Press and release are fed in separate frames, so the game sees the pointer go down
        // before it comes up.
        Input::FeedPointer(true, at);
        Step(1);
        Input::FeedPointer(false, at);
        Step(1);
    }
    // The point holds only for the camera's present place and zoom, so work it out right before
    // the tap and after any flight has ended.
    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = camera->cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    BuildingScreen* hub = nullptr;
    CameraHandler* camera = nullptr;
};

// Ids go in pairs that share a base price of 618 per pair, and one upgrade adds 175 times the id.
// Item 3 is in the second pair: 2 * 618 = 1236, then 1236 + 3 * 175 = 1761. Items 3 and 4
// therefore start equal and part at level 1. Id 0 belongs to no building and costs nothing.
TEST(BuildingPrices, FollowTheIdAndTheUpgradesMade) {
    struct Case {
        int id, level, price;
    };
    for (Case c : {Case{1, 0, 618},
                   {1, 1, 793},
                   {2, 0, 618},
                   {2, 1, 968},
                   {3, 0, 1236},
                   {3, 1, 1761},
                   {4, 0, 1236},
                   {4, 1, 1936},
                   {9, 1, 3090 + 9 * 175},
                   {0, 0, 0}})
        EXPECT_EQ(Item::PriceAt(c.id, c.level), c.price) << "item " << c.id << " level " << c.level;
}

// Between the narrowest view (5) and the widest (25) the bounds run in a straight line: at 15,
// half way, the lower x is -35, between -40 and -30. The closer the view, the further the camera
// may go, except at the upper z, which stays at -360.
TEST(BuildingCamera, BoundsFollowTheFieldOfView) {
    struct Case {
        float fov;
        Vector2 x, z;
    };
    for (Case c : {Case{5, {-40, 140}, {-470, -360}},
                   {25, {-30, 120}, {-450, -360}},
                   {15, {-35, 130}, {-460, -360}}}) {
        Vector2 x, z;
        CameraHandler::BoundsAt(c.fov, 5, 25, x, z);
        EXPECT_FLOAT_EQ(x.x, c.x.x) << c.fov;
        EXPECT_FLOAT_EQ(x.y, c.x.y) << c.fov;
        EXPECT_FLOAT_EQ(z.x, c.z.x) << c.fov;
        EXPECT_FLOAT_EQ(z.y, c.z.y) << c.fov;
    }
}

TEST_F(BuildingHubTest, TheTownHasNineBuildingsOfThreeLooksEachWithDecoCollidersAndItsOwnCamera) {
    EnterAsRegular();
    ASSERT_EQ(hub->items.size(), HubTown::Items().size());
    // Without this floor, two empty lists would be equal in size and the loop below would check
    // nothing.
    ASSERT_GE(hub->items.size(), 8u);
    for (size_t i = 0; i < hub->items.size(); ++i) {
        Item* item = hub->items[i];
        SCOPED_TRACE(item->id);
        // Ids follow the list order from 1, so the building at index i has the id i + 1.
        EXPECT_EQ(item->id, static_cast<int>(i) + 1);
        // One model for each level from 0 to 2.
        EXPECT_EQ(item->ItemLevel.size(), 3u);
        EXPECT_TRUE(item->gameObject->CompareTag("Deco"));
        EXPECT_TRUE(Active("Canvas/" + ItemPath(item->id, "Stars")));
    }
    EXPECT_EQ(Camera::main(), camera->cam) << "the hub camera draws while the hub is up";
    EXPECT_EQ(AudioManager::Instance()->musicSource.clip, "BgGarden2");
    EXPECT_FALSE(Active("Canvas/PanelBuilding/BtnAdd500")) << "the test money is for the developer build";
}

TEST_F(BuildingHubTest, TheFirstVisitTopsTheMoneyUpTo1238Once) {
    // 100 and 1237 are both raised to 1238, while 5000 is already above it and stays. The flag
    // goes back to 0 in each round, since a visit that has been finished would not top up again,
    // and StopGame lets the next round open a fresh scene.
    for (int gold : {100, 1237, 5000}) {
        SCOPED_TRACE(gold);
        GameRes::SetFirstBuilding(0);
        GameRes::SetGold(gold);
        Enter();
        EXPECT_EQ(GameRes::Gold(), std::max(gold, 1238));
        StopGame();
    }
}

TEST_F(BuildingHubTest, TheFirstVisitFliesToBuildingOneAndTheHandLeadsToItsUpgrade) {
    GameRes::SetGold(100);
    const int rank = 15423;
    Enter();
    // The rank is set to a known number here so that its rise after the upgrade can be measured
    // further down.
    GameManager::Instance()->topFake = rank;
    Transform* cam = camera->transform;
    ExpectNear(cam->localPosition(), HubTown::kCameraStart);
    // 130 frames: the two seconds of wait and flight plus ten frames to spare.
    Step(2 * kSecond + 10);  // a second's wait, a second's flight
    ExpectNear(cam->localPosition(), HubTown::kCameraTutorial);
    ASSERT_TRUE(hub->HandTut->activeSelf());
    ExpectNear(hub->HandTut->transform()->localPosition(), BuildingScreen::kHandAtBuilding);

    // No way out but the upgrade, and no panning meanwhile.
    hub->HideHand();
    // The hand was hidden just before, so finding it active again below can only come from this
    // press. The click itself lands, but the panel has to stay up.
    ASSERT_TRUE(Click("PanelBuilding/BtnBack"));
    Step(kSecond);
    EXPECT_TRUE(Active("Canvas/PanelBuilding"));
    EXPECT_TRUE(hub->HandTut->activeSelf()) << "back points at the building again";
    // The drag that follows covers 150 by 120 pixels, far more than a tap, so an unmoved container
    // means that panning is really off.
    const Vector3 container = camera->container->position();
    Input::FeedPointer(true, {270, 480});
    Step(2);
    Input::FeedPointer(true, {420, 600});
    Step(10);
    Input::FeedPointer(false, {420, 600});
    Step(2);
    ExpectNear(camera->container->position(), container);

    ASSERT_TRUE(TapStars(1));
    ASSERT_TRUE(ItemOf(1)->isShowUpgrade);
    // The hand has moved on from the building to the open panel, and is turned to point at its
    // button.
    ExpectNear(hub->HandTut->transform()->localPosition(), BuildingScreen::kHandAtPanel);
    EXPECT_NEAR(hub->HandTut->transform()->localEulerAngles().z, 113.7f, 0.01f);
    EXPECT_NEAR(camera->cam->fieldOfView, HubTown::kFieldOfView, 0.01f) << "no item zoom in the first visit";

    ASSERT_TRUE(PayUpgrade(1));
    // The 100 gold was topped up to 1238 on entering, so paying 618 leaves 620.
    EXPECT_EQ(GameRes::Gold(), 1238 - 618);
    EXPECT_EQ(GameRes::FirstBuilding(), 1);
    EXPECT_EQ(StoredLevel(1), 1);
    // What is stored is the price of the next upgrade, PriceAt(1, 1), not the 618 just paid.
    EXPECT_EQ(StoredPrice(1), 793);
    EXPECT_EQ(PlayerPrefsUtil::CountTutBuilding(), 1);
    // The gain has a random part, so a range is checked: from 15423 the rank must land between
    // 15438 and 15442.
    EXPECT_GE(GameManager::Instance()->topFake, rank + 15);
    EXPECT_LE(GameManager::Instance()->topFake, rank + 19);
    EXPECT_EQ(Events("upgrade_item_building_success"), 1);
    EXPECT_FALSE(hub->HandTut->activeSelf());
    EXPECT_TRUE(ItemOf(1)->IsUpgrading());

    FinishUpgrade();
    Item* home = ItemOf(1);
    EXPECT_FALSE(home->IsUpgrading());
    EXPECT_FALSE(home->ItemLevel[0]->activeSelf());
    EXPECT_TRUE(home->ItemLevel[1]->activeSelf());
    ExpectNear(home->ItemLevel[1]->transform()->localScale(), Vector3::one(), 1e-3f);
    // The first star is filled at level 0 already, so its colour serves as the sample: at level 1
    // the second star must match it and the third must not.
    EXPECT_EQ(home->imageStar[1]->color, home->imageStar[0]->color) << "the second star is filled";
    EXPECT_NE(home->imageStar[2]->color, home->imageStar[0]->color);
    EXPECT_FALSE(home->isShowUpgrade);
    EXPECT_NE(home->textPrice->text.find("793"), std::string::npos);
    // FinishUpgrade has used up four seconds since the payment; these two cover the one-second
    // flight home with a second to spare.
    Step(2 * kSecond);  // 4 s after the upgrade the camera goes home over 1 s
    ExpectNear(cam->localPosition(), HubTown::kCameraHome);

    // Now back leaves, and the hub goes back to the pool behind the clouds.
    ASSERT_TRUE(Click("PanelBuilding/BtnBack"));
    EXPECT_FALSE(Active("Canvas/PanelBuilding"));
    EXPECT_TRUE(Active("Canvas/BuildingClouds"));
    Step(kSecond);
    // The panel goes at once, but the hub returns to the pool only while the clouds cover the
    // screen, and the menu shows after that. Hence the two separate waits of a second.
    EXPECT_EQ(BoardPool().CountActive("Building"), 0);
    EXPECT_FALSE(Active("Canvas/BuildingClouds"));
    Step(kSecond);
    EXPECT_TRUE(Active("Canvas/MainPanel"));
}

TEST_F(BuildingHubTest, ABuildingGrowsToItsTopLevelAndNoFurther) {
    EnterAsRegular(10000);
    ASSERT_TRUE(TapStars(3));
    EXPECT_TRUE(Active("Canvas/" + ItemPath(3, "Panel/Money")));
    EXPECT_FALSE(Active("Canvas/" + ItemPath(3, "Panel/Ads")));
    ASSERT_TRUE(PayUpgrade(3));
    EXPECT_EQ(GameRes::Gold(), 10000 - 1236);
    FinishUpgrade();
    // The panel closes with each upgrade, so the stars have to be tapped again before the second
    // payment.
    ASSERT_TRUE(TapStars(3));
    ASSERT_TRUE(PayUpgrade(3));
    // 1236 for level 1 and 1761 for level 2 leave 7003 of the 10000, so what stops a third upgrade
    // is the level, not the money.
    EXPECT_EQ(GameRes::Gold(), 10000 - 1236 - 1761);
    FinishUpgrade();
    Item* shop = ItemOf(3);
    EXPECT_EQ(shop->level(), 2);
    EXPECT_EQ(StoredLevel(3), 2);
    EXPECT_TRUE(shop->ItemLevel[2]->activeSelf());
    EXPECT_FALSE(shop->buttonUpgrade->activeSelf()) << "no paid button at the top level";
    EXPECT_FALSE(shop->m_Arrow->activeSelf());
    TapStars(3);
    EXPECT_FALSE(shop->isShowUpgrade) << "a finished building's panel no longer opens";
    // Called directly, past the buttons, to show that the level limit is kept by UpgradeItem
    // itself and not just by hiding the button.
    shop->UpgradeItem();
    EXPECT_EQ(shop->level(), 2);
    EXPECT_EQ(StoredLevel(3), 2);
}

TEST_F(BuildingHubTest, PressesOnAHiddenPanelDuringAnUpgradeOrBeyondTheMoneyAreIgnored) {
    EnterAsRegular(2000);
    // Hidden panel.
    EXPECT_TRUE(PayUpgrade(2));
    EXPECT_EQ(GameRes::Gold(), 2000);
    // Two panels open, money for one of them: the second press finds the money gone.
    ASSERT_TRUE(TapStars(5));
    ASSERT_TRUE(TapStars(6));
    ASSERT_TRUE(PayUpgrade(5));
    // Items 5 and 6 both cost 1854, so 146 is left and item 6 is out of reach although its panel
    // was opened while there was money for it.
    EXPECT_EQ(GameRes::Gold(), 2000 - 1854);
    PayUpgrade(6);
    EXPECT_EQ(GameRes::Gold(), 2000 - 1854);
    EXPECT_EQ(StoredLevel(6), 0);
    EXPECT_FALSE(Active("Canvas/" + ItemPath(6, "Panel/Money")));
    EXPECT_TRUE(Active("Canvas/" + ItemPath(6, "Panel/Ads"))) << "it offers the ad instead";
    // During the upgrade's effects.
    GameRes::SetGold(2000);
    PayUpgrade(5);
    EXPECT_EQ(GameRes::Gold(), 2000);
    EXPECT_EQ(StoredLevel(5), 1);
}

TEST_F(BuildingHubTest, AFreeUpgradeNeedsAWatchedAdAndTakesNoMoney) {
    for (bool reward : {false, true}) {
        SCOPED_TRACE(reward);
        DesktopSdkOptions o;
        o.adReward = reward;
        // The ad's outcome is chosen before Enter opens the game, once for an ad that gives no
        // reward and once for one that does.
        Sdk(o);
        // Back to level 0, so that each round starts from the same building whatever the round
        // before has stored.
        PlayerPrefs::SetInt(PrefKeys::LevelItemKey(1), 0);
        GameRes::SetFirstBuilding(1);
        GameRes::SetGold(100);
        Enter();
        // With 100 gold nothing can be bought, so the hub opens with its offer popup; it has to go
        // before the stars can be tapped.
        hub->UpgradeFree->Close();
        Step(kSecond);
        ASSERT_TRUE(TapStars(1));
        EXPECT_FALSE(Active("Canvas/" + ItemPath(1, "Panel/Money")));
        ASSERT_TRUE(Click(ItemPath(1, "Panel/Ads/BtnUpgradeFree")));
        Step(10 * kSecond);
        EXPECT_EQ(StoredLevel(1), reward ? 1 : 0);
        // The same in both rounds: the ad replaces the price, so gold stays put whether or not the
        // upgrade is given.
        EXPECT_EQ(GameRes::Gold(), 100);
        EXPECT_EQ(Events("watch_ads_upgrade_free_in_building_screen"), reward ? 1 : 0);
        StopGame();
    }
}

TEST_F(BuildingHubTest, WithNothingAffordableThePopupOffersTheCheapestBuildingForAnAd) {
    // Level 2 is the top, which takes building 1 out of the choice. Building 2 costs 618, more
    // than the 300 in hand, so nothing is affordable and the popup comes up.
    PlayerPrefs::SetInt(PrefKeys::LevelItemKey(1), 2);  // done: the next cheapest is building 2
    EnterAsRegular(300);
    UpGradeFreePopup* popup = hub->UpgradeFree;
    ASSERT_TRUE(popup->shown());
    EXPECT_TRUE(camera->popupIsShow) << "no camera input under a popup";
    ASSERT_NE(hub->PopupItem(), nullptr);
    EXPECT_EQ(hub->PopupItem()->id, 2);
    ASSERT_TRUE(Click("PanelBuilding/UpgradeFree/BtnAds"));
    Step(10 * kSecond);
    EXPECT_EQ(StoredLevel(2), 1);
    // The upgrade was paid for by the ad, so the 300 is untouched.
    EXPECT_EQ(GameRes::Gold(), 300);
    EXPECT_EQ(Events("upgrade_item_building_success_byAds"), 1);
    EXPECT_FALSE(popup->shown());
    EXPECT_FALSE(camera->popupIsShow);
}

TEST_F(BuildingHubTest, DamagedStoredLevelsAndPricesAreRepairedFromWhatIsKnown) {
    // The bad values are stored before the hub opens, because that is when they are read and
    // mended. Levels are held between 0 and 2: -3 becomes 0 and 7 becomes 2.
    PlayerPrefs::SetInt(PrefKeys::LevelItemKey(4), -3);
    PlayerPrefs::SetInt(PrefKeys::PriceKey(4), 999999999);
    PlayerPrefs::SetInt(PrefKeys::LevelItemKey(5), 7);
    PlayerPrefs::SetInt(PrefKeys::LevelItemKey(6), 1);
    PlayerPrefs::SetInt(PrefKeys::PriceKey(6), -50);
    EnterAsRegular();
    EXPECT_EQ(ItemOf(4)->level(), 0);
    // A stored price that cannot be right is replaced by the one that follows from id and level:
    // 999999999 becomes PriceAt(4, 0) = 1236, and the -50 of item 6 at level 1 becomes 1854 + 1050
    // = 2904.
    EXPECT_EQ(ItemOf(4)->price(), 1236);
    EXPECT_EQ(ItemOf(5)->level(), 2) << "never less than was stored";
    EXPECT_EQ(ItemOf(6)->level(), 1);
    EXPECT_EQ(ItemOf(6)->price(), 1854 + 6 * 175);
}

TEST_F(BuildingHubTest, AnUpgradeTakesItsPriceOffTheLevelBuildersList) {
    EnterAsRegular();
    // 618 is listed twice to show that an upgrade removes a single entry with its price, not all
    // that match.
    LoadMap::Instance()->priceItems = {99999, 618, 618};
    TapStars(1);
    PayUpgrade(1);
    EXPECT_EQ(LoadMap::Instance()->priceItems, (std::vector<int>{99999, 618}));
    FinishUpgrade();
    TapStars(3);
    PayUpgrade(3);
    EXPECT_EQ(LoadMap::Instance()->priceItems, (std::vector<int>{99999, 618})) << "1236 was not on it";
}

TEST_F(BuildingHubTest, PinchZoomsWithinItsLimitsAndAPixelOrLessDoesNothing) {
    EnterAsRegular();
    Camera* cam = camera->cam;
    const float fov = cam->fieldOfView;
    // The fingers start 200 pixels apart, and the first step only takes that as the distance to
    // measure from.
    Input::FeedPointer(true, {170, 480});
    Input::FeedTouch(1, true, {370, 480});
    Step(1);
    Input::FeedTouch(1, true, {371, 480});  // one pixel
    Step(1);
    EXPECT_FLOAT_EQ(camera->willZoom, fov);
    EXPECT_FALSE(camera->flagZoom);
    // The 70 pixels are counted from the first 200 and not from 201, so the pixel that was ignored
    // is not lost.
    Input::FeedTouch(1, true, {440, 480});  // 70 pixels apart more: one degree in
    Step(1);
    EXPECT_NEAR(camera->willZoom, fov - 1, 1e-3f);
    EXPECT_TRUE(camera->flagZoom);
    Input::FeedTouch(1, true, {1900, 480});  // far apart: the lower limit
    Step(kSecond);                           // the fingers rest; the view catches up
    // willZoom is the goal and is at the limit exactly; fieldOfView eases towards it, so it gets a
    // second to arrive and a small tolerance.
    EXPECT_FLOAT_EQ(camera->willZoom, camera->minzoom);
    EXPECT_NEAR(cam->fieldOfView, camera->minzoom, 0.02f);
    EXPECT_FALSE(camera->flagZoom) << "arrived: the bounds follow";
    // 140 is the upper x bound that BoundsAt gives for a field of view of 5, the narrow end of its
    // range.
    EXPECT_NEAR(camera->currentBoundX.y, 140, 0.05f);
    // Both fingers are lifted and two frames pass, so that the tap to come is not taken for part
    // of the pinch.
    Input::FeedPointer(false, {170, 480});
    Input::FeedTouch(1, false, {1900, 480});
    Step(2);

    // A tap on a building zooms below the pinch's limit; the next pinch comes back within it.
    ASSERT_TRUE(TapStars(5));
    EXPECT_TRUE(camera->isTouchItem);
    Step(2 * kSecond);
    EXPECT_FALSE(camera->isTouchItem);
    EXPECT_LT(cam->fieldOfView, 3.6f);
    Input::FeedPointer(true, {270, 400});
    Input::FeedTouch(1, true, {270, 600});
    Step(1);
    // Ten pixels closer zooms out by only about a seventh of a degree, which from below 3.6 would
    // not reach the limit. The goal is therefore lifted to minzoom by the clamp and not by the
    // gesture.
    Input::FeedTouch(1, true, {270, 590});
    Step(kSecond);
    EXPECT_FLOAT_EQ(camera->willZoom, camera->minzoom);
    EXPECT_NEAR(cam->fieldOfView, camera->minzoom, 0.02f);
    Input::FeedPointer(false, {270, 400});
    Input::FeedTouch(1, false, {270, 590});
    Step(2);

    // The wheel zooms out a notch at a time, up to the upper limit.
    for (int i = 0; i < 20; ++i) {
        Input::FeedScroll({0, -1});
        Step(1);
    }
    // Twenty notches bring the goal to the upper limit; the view still needs time to catch up.
    Step(kSecond);
    EXPECT_NEAR(cam->fieldOfView, camera->maxzoom, 0.02f);
}

TEST_F(BuildingHubTest, OneFingerPansTheTownWithinItsBounds) {
    EnterAsRegular();
    const Vector3 start = camera->container->position();
    Input::FeedPointer(true, {270, 480});
    Step(1);
    Input::FeedPointer(true, {290, 480});  // 20 px right: the town follows the finger
    Step(1);
    Input::FeedPointer(false, {290, 480});
    Step(2 * kSecond);
    // The container moves against the finger, here 17 units towards -x for 20 pixels to the right,
    // so the town seems to go along with it. The height must not change at all.
    EXPECT_NEAR(camera->container->position().x, start.x - 17, 0.2f);
    EXPECT_FLOAT_EQ(camera->container->position().y, start.y);
    // A long drag stops at the bounds.
    Input::FeedPointer(true, {500, 100});
    Step(1);
    // Left and up across the screen sends the container towards +x and -z, so it ends at the upper
    // x bound and the lower z bound.
    Input::FeedPointer(true, {0, 900});
    Step(1);
    Input::FeedPointer(false, {0, 900});
    Step(3 * kSecond);
    EXPECT_NEAR(camera->container->position().x, camera->currentBoundX.y, 0.2f);
    EXPECT_NEAR(camera->container->position().z, camera->currentBoundZ.x, 0.2f);
    EXPECT_FALSE(ItemOf(1)->isShowUpgrade) << "a drag is no tap";
}

TEST_F(BuildingHubTest, ATapOnTheTownOpensTheBuildingUnderItAndATapBesideClosesIt) {
    EnterAsRegular();
    Item* bank = ItemOf(5);
    // Aimed 15 units above the building's base, so that the tap lands on its body and not on the
    // ground at its foot.
    Tap(ScreenOf(bank->transform->position() + Vector3{0, 15, 0}));
    ASSERT_TRUE(bank->isShowUpgrade);
    EXPECT_TRUE(camera->isTouchItem);
    EXPECT_EQ(State(), StateGame::Ready) << "the run's hold control under the hub took no press";
    EXPECT_FALSE(PlayerController::Instance()->m_IsRun);
    // The flight to the building must be over before the next ScreenOf, or the tap below would be
    // aimed with a view that is still moving.
    Step(2 * kSecond);
    ExpectNear(camera->transform->position(), bank->transform->position() + HubTown::kItemZoomOffset, 0.1f);
    // The panel is over the building's foot: a tap on the lawn below it hits the town.
    Tap(ScreenOf(bank->transform->position() + Vector3{10, 0, -25}));
    EXPECT_FALSE(bank->isShowUpgrade);
}

TEST_F(BuildingHubTest, ViewModeHidesTheStarsAndTakesNoTaps) {
    EnterAsRegular();
    ASSERT_TRUE(Click("PanelBuilding/BtnModeView"));
    Step(kSecond);
    EXPECT_FALSE(Active("Canvas/PanelBuilding/Items"));
    EXPECT_TRUE(Active("Canvas/PanelBuilding/BtnModeUpgrade"));
    EXPECT_FALSE(Active("Canvas/PanelBuilding/BtnModeView"));
    Item* bank = ItemOf(5);
    // The same aim is used in both modes, so the mode alone decides whether the panel opens.
    Tap(ScreenOf(bank->transform->position() + Vector3{0, 15, 0}));
    EXPECT_FALSE(bank->isShowUpgrade);
    ASSERT_TRUE(Click("PanelBuilding/BtnModeUpgrade"));
    Step(kSecond);
    EXPECT_TRUE(Active("Canvas/PanelBuilding/Items"));
    Tap(ScreenOf(bank->transform->position() + Vector3{0, 15, 0}));
    EXPECT_TRUE(bank->isShowUpgrade);
}

TEST_F(BuildingHubTest, ASecondVisitComesFromThePoolAndBuildsNothing) {
    EnterAsRegular();
    GameObject* first = ui->building();
    ASSERT_TRUE(Click("PanelBuilding/BtnBack"));
    Step(2 * kSecond);
    // Counted after the first hub has gone back to the pool, so any object made by the second
    // visit would show as a higher number.
    const int built = BoardPool().createdCount();
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnBuilding"));
    Step(90);
    EXPECT_EQ(ui->building(), first);
    EXPECT_EQ(BoardPool().createdCount(), built);
    EXPECT_TRUE(Active("Canvas/PanelBuilding"));
}

// The town is seen alone: what the level built (road, gates, money, props) is hidden while the hub
// is up and back when it goes; leaving is one click.
TEST_F(BuildingHubTest, TheTownIsSeenAloneAndLeavingItIsOneClick) {
    EnterAsRegular();
    Transform* town = ui->building()->transform();
    // Collects the names of enabled mesh renderers that do not belong to the town, from both the
    // active and the persistent scene; a scene that is null adds nothing.
    auto drawnOutsideTown = [town] {
        std::vector<std::string> found;
        for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()})
            for (Transform* root : scene ? scene->RootTransforms() : std::vector<Transform*>{})
                for (MeshRenderer* r : root->gameObject->GetComponentsInChildren<MeshRenderer>())
                    if (r->enabled() && !r->transform->IsChildOf(town)) found.push_back(r->gameObject->name);
        return found;
    };
    // Compared with an empty list instead of calling empty(), so a failure prints the names of the
    // objects that were left visible.
    EXPECT_EQ(drawnOutsideTown(), std::vector<std::string>{});

    // Installed only now, so the sounds of entering are not in the count and the single Button
    // sound belongs to the press on back.
    auto audio = std::make_shared<NullAudioBackend>();
    Audio::SetBackend(audio);
    ASSERT_TRUE(Click("PanelBuilding/BtnBack"));
    Step(2 * kSecond);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "Button"), 1u);
    // Takes the recorder out again, so it does not stay the audio backend after this test.
    Audio::SetBackend(nullptr);
    EXPECT_FALSE(drawnOutsideTown().empty()) << "the level is back with the menu";
    EXPECT_TRUE(LoadMap::Instance()->ListOb4Pool.front()->activeInHierarchy());
}

// The test money is a developer's tool: only with the developer options (--dev).
TEST_F(BuildingHubTest, TheTestMoneyIsOnlyForTheDeveloper) {
    // EnterAsRegular always opens without the developer options, so its two settings are made here
    // by hand and Enter is called with dev on.
    GameRes::SetFirstBuilding(1);
    GameRes::SetGold(100);
    Enter(6, true);
    ASSERT_TRUE(Active("Canvas/PanelBuilding/BtnAdd500"));
    ASSERT_TRUE(Click("PanelBuilding/BtnAdd500"));
    // One press adds 5000 to the 100, whatever the button's name suggests.
    EXPECT_EQ(GameRes::Gold(), 5100);
}

}  // namespace
