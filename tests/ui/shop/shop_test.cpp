// The skin shop on the real game scene, headless: the preview facing the camera, the tiles, buying
// and wearing per sex, money for an ad, and what a missing model or a bad price table does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/TextMesh.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/resources/Resources.h"
#include "game/player/PlayerController.h"
#include "tests/ui/MenuSceneTest.h"
#include "ui/shop/ItemShop.h"
#include "ui/shop/ReviewShop.h"
#include "ui/shop/ShopCtr.h"
#include "ui/shop/ShopTable.h"

namespace {

// Plays the shop through clicks on the menu scene and checks what a purchase leaves behind: the
// stored gold and ownership, the worn model, the marks on the tiles, and the logged sounds and
// events. A buying test sets the gold, opens the game and the shop, taps a tile to select it, then
// taps BtnUnlock to pay. Ownership and the worn id are kept per sex, so checks often look at both.
// The table tests at the end need no scene and call the parser directly.
class ShopTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        audio = RecordSounds();
    }
    void TearDown() override {
        // The table is shared by the whole process. The default roots come back first and the
        // reload follows, so that it reads from them; without this the overlay's table would leak
        // into later tests.
        Resources::SetRoots({Resources::DefaultAssetsDir()});
        ShopTable::Reload();
        MenuSceneTest::TearDown();
    }
    // The shop pointer is set here only, so a test has to open the shop before it reads the
    // member.
    void OpenShop() {
        ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnShop"));
        Step(1);
        shop = ShopCtr::Instance();
        ASSERT_NE(shop, nullptr);
    }
    void CloseShop() { ASSERT_TRUE(Click("PanelShop/BtnBack")); }
    // Click() takes paths below the canvas, while Active() takes them from the root, so Shown()
    // puts "Canvas/" in front: tile 1 with its tick is "Canvas/PanelShop/Sheet/Tiles/Skin1/Tick".
    static std::string Tile(int id) { return "PanelShop/Sheet/Tiles/Skin" + std::to_string(id); }
    static bool Shown(int id, const char* mark) { return Active("Canvas/" + Tile(id) + "/" + mark); }
    static bool OwnedFace() { return Active("Canvas/PanelShop/Sheet/BtnUnlock/Owned"); }
    static bool PriceFace() { return Active("Canvas/PanelShop/Sheet/BtnUnlock/Price"); }
    PlayerController* Player() const { return PlayerController::Instance(); }
    // The skin model the character wears now.
    std::string Worn() const {
        // The name of the animator's object, such as "BaseGirl_Skin3", holds both the sex and the
        // skin id, so one comparison covers both. Without an animator the result is empty and
        // matches no skin.
        Animator* a = Player()->m_Animtor;
        return a ? a->gameObject->name : "";
    }
    // The status look the character shows (0..4), -1 for none.
    int LookShown() const {
        // The list holds the five looks of the man, then the five of the woman: look 2 of the
        // woman is at 5 + 2 = 7.
        const int base = Player()->isMan ? 0 : 5;
        for (int i = 0; i < 5; ++i)
            if (Transform* t = Player()->m_ListModel[static_cast<size_t>(base + i)];
                t && t->gameObject->activeSelf())
                return i;
        return -1;
    }
    // Counts since the start of the test; to check one tap, take the count before it and compare.
    size_t Sounds(const char* name) const { return audio->Count(AudioOp::OneShot, name); }

    std::shared_ptr<NullAudioBackend> audio;
    ShopCtr* shop = nullptr;
};

TEST_F(ShopTest, TheCharacterFacesTheCameraAndThePreviewCyclesItsFiveLooks) {
    Open();
    OpenShop();
    EXPECT_EQ(Events("Click_Cloth"), 1);
    EXPECT_FALSE(Active("Canvas/MainPanel"));
    EXPECT_FALSE(Player()->m_TextStatus->gameObject->activeSelf());

    // Seen from the front, above the tiles that cover the lower part of the screen.
    Camera* cam = Player()->m_CamMain;
    Transform* runner = Player()->transform;
    // The dot product of two unit vectors is the cosine of their angle: -1 is face to face, and
    // -0.7 still lets the camera stand about 45 degrees off.
    EXPECT_LT(Vector3::Dot(cam->transform->forward(), runner->forward()), -0.7f);
    // Feet, middle and head of the character. The depth check is needed because a point behind the
    // camera can also project into the picture.
    for (float height : {0.1f, 0.9f, 1.7f}) {
        const Vector3 v = cam->WorldToViewportPoint(runner->position() + Vector3{0, height, 0});
        EXPECT_GT(v.x, 0.25f);
        EXPECT_LT(v.x, 0.75f);
        EXPECT_GT(v.y, 0.47f) << height;  // the tiles reach 0.45
        EXPECT_LT(v.y, 0.92f) << height;  // the title bar starts at 0.925
        EXPECT_GT(v.z, 0);
    }

    // A look every 1.5 s, 0 to 4 and round again.
    for (int look : {0, 1, 2, 3, 4, 0}) {
        SCOPED_TRACE(look);
        EXPECT_EQ(LookShown(), look);
        // 90 frames at 60 a second are 1.5 s. Each look is checked before the step, so the first 0
        // is the look on opening and the last one proves the wrap after 4.
        Step(90);
    }
    CloseShop();
    EXPECT_TRUE(Active("Canvas/MainPanel"));
    // The loop stepped once more after its last 0, which by the same rhythm brings look 1, so a 0
    // here means that closing put the look back.
    EXPECT_EQ(LookShown(), 0);
    EXPECT_FALSE(Player()->m_ReviewShop->enabled());
    EXPECT_EQ(Player()->cam->parent(), runner);
    EXPECT_NEAR(runner->forward().z, 1, 1e-4f);
    EXPECT_TRUE(Player()->m_TextStatus->gameObject->activeSelf());
    // 200 frames are more than two periods of 90, so a cycle still running would now show another
    // look.
    Step(200);
    EXPECT_EQ(LookShown(), 0);
}

TEST_F(ShopTest, TheWornTileIsTickedTheOthersLockedWithRisingPrices) {
    Open();
    OpenShop();
    ASSERT_GE(shop->m_ListItem.size(), 6u);
    EXPECT_TRUE(Shown(0, "Tick"));
    EXPECT_FALSE(Shown(0, "Lock"));
    EXPECT_TRUE(OwnedFace());
    // Starting from 0 makes the first locked skin cost something, and each later one must cost
    // more than the one before it.
    int price = 0;
    for (size_t id = 1; id < shop->m_ListItem.size(); ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Shown(static_cast<int>(id), "Lock"));
        EXPECT_FALSE(Shown(static_cast<int>(id), "Tick"));
        EXPECT_TRUE(Shown(static_cast<int>(id), "Man"));
        EXPECT_FALSE(Shown(static_cast<int>(id), "Woman"));
        EXPECT_GT(shop->m_ListItem[id]->m_Money, price);
        price = shop->m_ListItem[id]->m_Money;
    }
    // The default tile stored itself owned for both sexes.
    EXPECT_TRUE(ItemShop::Owned(0, true));
    EXPECT_TRUE(ItemShop::Owned(0, false));
    EXPECT_EQ(shop->m_ListItem[0]->m_Money, 0);
}

TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesNothingAndWearsTheSkin) {
    GameRes::SetGold(1000);
    Open();
    OpenShop();
    const int price = shop->m_ListItem[1]->m_Money;
    // The gold amounts in these tests, 1000 here and 999 below, are built around this price. If
    // the shipped table changes, this stops the test before the later numbers mislead.
    ASSERT_EQ(price, 1000);
    ASSERT_TRUE(Click(Tile(1)));
    EXPECT_TRUE(Shown(1, "Choosen"));
    EXPECT_TRUE(Shown(0, "Tick"));  // still worn
    EXPECT_TRUE(PriceFace());
    // 1 means the gold covers the price, 0 that it does not; the test with 999 gold expects the 0.
    EXPECT_EQ(shop->unlockPicture(), 1);
    EXPECT_EQ(shop->m_MoneyUnlockTxt->text, "1000");
    // Tapping a locked tile only selects it; the character changes after paying.
    EXPECT_EQ(Worn(), "BaseMan_Skin0");

    ASSERT_TRUE(Click("PanelShop/Sheet/BtnUnlock"));
    EXPECT_EQ(GameRes::Gold(), 0);
    EXPECT_EQ(ui->m_Money->text, "0");
    EXPECT_TRUE(ItemShop::Owned(1, true));
    EXPECT_FALSE(ItemShop::Owned(1, false));
    EXPECT_EQ(PlayerPrefsUtil::CurrIdInShopMale(), 1);
    EXPECT_EQ(Worn(), "BaseMan_Skin1");
    EXPECT_EQ(LookShown(), 0);
    EXPECT_TRUE(Shown(1, "Tick"));
    EXPECT_FALSE(Shown(1, "Lock"));
    EXPECT_FALSE(Shown(1, "Choosen"));
    EXPECT_FALSE(Shown(0, "Tick"));
    EXPECT_TRUE(OwnedFace());
    EXPECT_EQ(Sounds("ChangeBillionare"), 1u);
    EXPECT_EQ(Events("Cloth_Unlock"), 1);
    EXPECT_TRUE(log->Contains("clothIdStr : man_1"));

    // Owned skins are worn by a tap, for nothing.
    ASSERT_TRUE(Click(Tile(0)));
    EXPECT_EQ(Worn(), "BaseMan_Skin0");
    EXPECT_EQ(PlayerPrefsUtil::CurrIdInShopMale(), 0);
    EXPECT_TRUE(Shown(0, "Tick"));
    EXPECT_FALSE(Shown(1, "Tick"));
    EXPECT_TRUE(OwnedFace());
    ASSERT_TRUE(Click(Tile(1)));
    EXPECT_EQ(Worn(), "BaseMan_Skin1");
    EXPECT_EQ(GameRes::Gold(), 0);
    // Putting on an owned skin is not a purchase, so the count stays at the one from buying.
    EXPECT_EQ(Events("Cloth_Unlock"), 1);

    // Worn into the next level and the next launch.
    CloseShop();
    EXPECT_EQ(Worn(), "BaseMan_Skin1");
}

TEST_F(ShopTest, WithTooLittleMoneyTheButtonIsGreyAndOnlyClicks) {
    GameRes::SetGold(999);
    Open();
    OpenShop();
    ASSERT_TRUE(Click(Tile(1)));
    // 999 is one short of the price of 1000, the closest case on the refusing side.
    EXPECT_EQ(shop->unlockPicture(), 0);
    EXPECT_EQ(shop->m_UnlockImage->color, shop->m_Sprits[0]);
    EXPECT_TRUE(PriceFace());
    // Opening the shop and tapping the tile may have played this sound already, so only the
    // difference counts.
    const size_t clicks = Sounds("Button");
    ASSERT_TRUE(Click("PanelShop/Sheet/BtnUnlock"));
    EXPECT_EQ(Sounds("Button"), clicks + 1);
    EXPECT_EQ(Sounds("ChangeBillionare"), 0u);
    EXPECT_EQ(GameRes::Gold(), 999);
    EXPECT_FALSE(ItemShop::Owned(1, true));
    EXPECT_EQ(Worn(), "BaseMan_Skin0");
}

TEST_F(ShopTest, ASkinOwnedAsAManIsStillLockedAsAWoman) {
    // 1000 pays for skin 1 as a man and 5000 for skin 3 as a woman, so the 0 left at the end
    // proves that both were charged in full.
    GameRes::SetGold(1000 + 5000);
    Open();
    OpenShop();
    ASSERT_TRUE(Click(Tile(1)));
    ASSERT_TRUE(Click("PanelShop/Sheet/BtnUnlock"));
    CloseShop();
    ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnSwitch"));
    Step(2);
    ASSERT_FALSE(Player()->isMan);
    OpenShop();
    EXPECT_TRUE(Shown(1, "Lock"));
    EXPECT_TRUE(Shown(1, "Woman"));
    EXPECT_FALSE(Shown(1, "Man"));
    EXPECT_TRUE(Shown(0, "Tick"));
    EXPECT_EQ(Worn(), "BaseGirl_Skin0");

    ASSERT_TRUE(Click(Tile(3)));
    ASSERT_TRUE(Click("PanelShop/Sheet/BtnUnlock"));
    EXPECT_EQ(GameRes::Gold(), 0);
    EXPECT_EQ(Worn(), "BaseGirl_Skin3");
    // Each sex keeps its own worn id: buying 3 as a woman leaves the man's 1 alone.
    EXPECT_EQ(PlayerPrefsUtil::CurrIdInShopFemale(), 3);
    EXPECT_EQ(PlayerPrefsUtil::CurrIdInShopMale(), 1);
    EXPECT_TRUE(ItemShop::Owned(3, false));
    EXPECT_FALSE(ItemShop::Owned(3, true));
    // The logged id has a different form for each sex: "man_1" has an underscore, "woman3" has
    // none.
    EXPECT_TRUE(log->Contains("clothIdStr : woman3"));
}

TEST_F(ShopTest, AnAdGivesAThousandCountedUpThenBankedEvenIfTheShopCloses) {
    GameRes::SetGold(500);
    Open();
    OpenShop();
    ASSERT_TRUE(Click("PanelShop/Sheet/BtnWatchAd"));
    // Waits up to 1200 frames, 20 s, for the ad. It watches the event and not the gold, because
    // the gold is still 500 when the event comes.
    ASSERT_GT(StepUntil([] { return Events("click_ad_on_shop") == 1; }, 1200), 0);
    EXPECT_EQ(GameRes::Gold(), 500);
    // 90 frames are 1.5 s, so the count has run for about 0.3 s and the label must be strictly
    // between 500 and 1500.
    Step(90);  // 1.2 s, then counting up
    const int shown = std::stoi(shop->m_GoldTxt->text);
    EXPECT_GT(shown, 500);
    EXPECT_LT(shown, 1500);
    Step(60);
    EXPECT_EQ(GameRes::Gold(), 1500);
    EXPECT_EQ(shop->m_GoldTxt->text, "1500");

    // Closed before the money was counted: banked at once.
    ASSERT_TRUE(Click("PanelShop/Sheet/BtnWatchAd"));
    ASSERT_GT(StepUntil([] { return Events("click_ad_on_shop") == 2; }, 1200), 0);
    // 20 frames are a third of a second, well inside the 1.2 s wait, so the close has to bank the
    // reward itself.
    Step(20);
    CloseShop();
    EXPECT_EQ(GameRes::Gold(), 2500);
    EXPECT_EQ(ui->m_Money->text, "2500");
    // Runs past the time the count would have ended: 2500 must not become 3500 by paying the same
    // reward twice.
    Step(200);
    EXPECT_EQ(GameRes::Gold(), 2500);
}

// A tile whose skin has no model (a table ahead of the content): nothing is taken, the skin stays.
TEST_F(ShopTest, ASkinWithoutAModelIsNotSoldAndTheCurrentSkinStays) {
    const std::string overlay = dir->path() + "/overlay";
    std::filesystem::create_directories(overlay);
    std::string table = "{\"skins\":[{\"id\":0,\"price\":0,\"default\":true}";
    for (int id = 1; id <= 8; ++id)
        table += ",{\"id\":" + std::to_string(id) + ",\"price\":" + std::to_string(id * 100) + "}";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the reload reads it.
    std::ofstream(overlay + "/shop.json") << table << "]}";
    // The default assets stay among the roots because the scene and the existing skin models still
    // come from there; only shop.json is replaced.
    Resources::SetRoots({Resources::DefaultAssetsDir(), overlay});
    ShopTable::Reload();
    // Skin 8 costs 8 * 100 = 800, exactly this gold, so a refusal can't come from lack of money.
    GameRes::SetGold(800);
    Open();
    OpenShop();
    ASSERT_EQ(shop->m_ListItem.size(), 9u);
    ASSERT_TRUE(Click(Tile(8)));
    ASSERT_TRUE(Click("PanelShop/Sheet/BtnUnlock"));
    EXPECT_TRUE(log->Contains("Shop: the skin model 'BaseMan_Skin8' is missing; it is not sold"));
    EXPECT_EQ(GameRes::Gold(), 800);
    EXPECT_FALSE(ItemShop::Owned(8, true));
    EXPECT_EQ(Worn(), "BaseMan_Skin0");
}

TEST(ShopTableTest, TheShippedTableSellsRisingPricesFromAFreeDefault) {
    // This test has no fixture of its own and reads the shared table, so it relies on the ShopTest
    // teardown having restored the shipped one.
    const std::vector<ShopSkin>& skins = ShopTable::Skins();
    ASSERT_GE(skins.size(), 6u);
    EXPECT_TRUE(skins[0].isDefault);
    EXPECT_EQ(skins[0].price, 0);
    for (size_t i = 1; i < skins.size(); ++i) {
        EXPECT_FALSE(skins[i].isDefault);
        EXPECT_GT(skins[i].price, skins[i - 1].price);
        EXPECT_FALSE(skins[i].nameMan.empty() || skins[i].nameWoman.empty());
    }
}

TEST(ShopTableTest, ATableWithABadRowIsRefusedWhole) {
    // Puts a valid default skin 0 in front of the given rows, so that each case built with it
    // fails for its own row alone.
    auto table = [](const std::string& rows) {
        return "{\"skins\":[{\"id\":0,\"price\":0,\"default\":true}" + rows + "]}";
    };
    // The rows come as 0, 2, 1 and are accepted, yet index 1 must hold id 1: the result is ordered
    // by id, so an id can serve as an index. Fields the row leaves out keep the defaults of
    // ShopSkin.
    ShopTable::Result ok =
        ShopTable::Parse(table(",{\"id\":2,\"price\":900},{\"id\":1,\"price\":500,\"man\":\"A\"}"));
    ASSERT_FALSE(ok.refused) << ok.problem;
    ASSERT_EQ(ok.skins.size(), 3u);
    EXPECT_EQ(ok.skins[1], (ShopSkin{.id = 1, .price = 500, .nameMan = "A"}));

    // Ids 1 to kMaxSkins plus the skin 0 added by the helper make one row more than the limit. The
    // ids have no gap and the prices are valid, so only the number of rows is wrong.
    const std::string many = [] {
        std::string rows;
        for (int id = 1; id <= ShopTable::kMaxSkins; ++id)
            rows += ",{\"id\":" + std::to_string(id) + ",\"price\":1}";
        return rows;
    }();
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "skins"},
        {"no list", "{\"tiles\":[]}"},
        {"empty", "{\"skins\":[]}"},
        {"a negative price", table(",{\"id\":1,\"price\":-1}")},
        {"an absurd price", table(",{\"id\":1,\"price\":2000000000}")},
        {"a price as text", table(",{\"id\":1,\"price\":\"100\"}")},
        {"no price", table(",{\"id\":1}")},
        {"an id twice", table(",{\"id\":0,\"price\":5}")},
        {"a gap in the ids", table(",{\"id\":2,\"price\":5}")},
        {"a negative id", table(",{\"id\":-1,\"price\":5}")},
        {"too many", table(many)},
        {"skin 0 not default", "{\"skins\":[{\"id\":0,\"price\":0}]}"},
        {"no skin 0", "{\"skins\":[{\"id\":1,\"price\":0,\"default\":true}]}"},
        {"a default that is not a flag", table(",{\"id\":1,\"price\":5,\"default\":1}")},
        {"a name too long", table(",{\"id\":1,\"price\":5,\"woman\":\"" + std::string(60, 'x') + "\"}")},
        {"a row not an object", table(",7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopTable::Result r = ShopTable::Parse(c.text);
        EXPECT_TRUE(r.refused);
        EXPECT_FALSE(r.problem.empty());
        // One bad row drops the good ones too: the result is the whole built-in table, never a
        // mix.
        EXPECT_EQ(r.skins, ShopTable::BuiltIn());
    }
}

}  // namespace
