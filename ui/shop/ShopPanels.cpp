/*
 * Lays out the skin shop panel and hands its parts to the components that run it. ShopPanel puts a
 * SideScreen and a ShopCtr on one root object, adds the header, then one tile per row of
 * ShopTable::Skins() and the two buttons of the sheet. Parts a component must find later go into
 * its fields, while marks, faces and money text get just a starting state here, which ShopCtr and
 * ItemShop change once the shop opens. Positions are fractions of the parent.
 */
#include "ui/shop/ShopPanels.h"

#include <algorithm>
#include <string>

#include "content/Figures.h"
#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreen.h"
#include "ui/SideScreens.h"
#include "ui/shop/ItemShop.h"
#include "ui/shop/ShopCtr.h"
#include "ui/shop/ShopTable.h"

namespace Screens {

using namespace Content;

namespace {

constexpr int kColumns = 4;
constexpr Color kTile{0.26f, 0.29f, 0.4f, 1};
constexpr Color kTickGreen{0.25f, 0.75f, 0.4f, 1};

ItemShop* BuildTile(Transform* tiles, const ShopSkin& skin, int rows) {
    // Tiles fill rows from the top left, while y counts up from the bottom. Skin 5 with 2 rows is
    // column 1, row 1: w 0.25 and h 0.5 give a box from (0.26, 0.02) to (0.49, 0.48), with margins
    // of 0.01 and 0.02 taken off.
    const int col = skin.id % kColumns, row = skin.id / kColumns;
    const float w = 1.0f / kColumns, h = 1.0f / static_cast<float>(rows);
    Vector2 min{col * w + 0.01f, 1 - (row + 1) * h + 0.02f}, max{(col + 1) * w - 0.01f, 1 - row * h - 0.02f};
    Image* card = UiImage(tiles, ("Skin" + std::to_string(skin.id)).c_str(), min, max, kTile);
    card->shape = Image::Shape::RoundedRect;
    Transform* t = card->transform;
    auto* tile = card->gameObject->AddComponent<ItemShop>();
    // ItemShop::Awake stores a default skin as owned and wires the button, so id, flag and button
    // must be set before it runs.
    tile->id = skin.id;
    tile->m_Money = skin.price;
    tile->m_isDefault = skin.isDefault;
    tile->button = card->gameObject->AddComponent<Button>();

    tile->m_BgChoosen =
        FlatImage(t, "Choosen", {0, 0}, {1, 1}, {1, 0.86f, 0.3f, 0.45f}, Image::Shape::RoundedRect)
            ->gameObject;
    tile->m_BgChoosen->SetActive(false);
    tile->m_MaleIcon = BuildSkinPortrait(t, "Man", true, skin.id, {0.1f, 0.2f}, {0.9f, 0.92f});
    tile->m_FemaleIcon = BuildSkinPortrait(t, "Woman", false, skin.id, {0.1f, 0.2f}, {0.9f, 0.92f});
    // A skin the characters table lacks still gets a tile, with a plain figure.
    for (GameObject** icon : {&tile->m_MaleIcon, &tile->m_FemaleIcon})
        if (!*icon) *icon = UiText(t, "Figure", Icons::kOutfit, {0.1f, 0.2f}, {0.9f, 0.92f}, 120)->gameObject;
    tile->m_NameMan = UiText(t, "NameMan", skin.nameMan, {0, 0.02f}, {1, 0.2f}, 30)->gameObject;
    tile->m_NameWoman = UiText(t, "NameWoman", skin.nameWoman, {0, 0.02f}, {1, 0.2f}, 30)->gameObject;

    // Shade, padlock and price hang under one node, so ItemShop shows or hides all of them through
    // m_LockIcon alone.
    RectTransform* lock = UiNode(t, "Lock", {0, 0}, {1, 1});
    FlatImage(lock->transform, "Shade", {0, 0.2f}, {1, 1}, {0.05f, 0.06f, 0.1f, 0.45f},
              Image::Shape::RoundedRect);
    UiText(lock->transform, "Icon", Icons::kLock, {0.6f, 0.74f}, {0.98f, 0.99f}, 64, Color::white())
        ->outline = true;
    Text* price =
        UiText(lock->transform, "Price", std::string(Icons::kCoin) + " " + std::to_string(skin.price),
               {0, 0.22f}, {1, 0.4f}, 40, Hub::kGold);
    price->outline = true;
    tile->m_LockIcon = lock->gameObject;

    Image* tick = FlatImage(t, "Tick", {0.66f, 0.72f}, {0.98f, 0.98f}, kTickGreen, Image::Shape::Ellipse);
    UiText(tick->transform, "Glyph", Icons::kCheck, {0, 0}, {1, 1}, 64);
    tile->m_Tick = tick->gameObject;
    tile->m_Tick->SetActive(false);
    return tile;
}

void BuildUnlockButton(Transform* sheet, ShopCtr* shop) {
    Image* img = UiImage(sheet, "BtnUnlock", {0.03f, 0.04f}, {0.6f, 0.26f}, shop->m_Sprits[1]);
    img->shape = Image::Shape::RoundedRect;
    // ShopCtr::Awake gets this Button from m_UnlockBtn with GetComponent; without it the unlock
    // click would stay unwired.
    img->gameObject->AddComponent<Button>();
    // Child 0 the owned face, child 1 the price face.
    UiText(img->transform, "Owned", std::string(Icons::kCheck) + " 已穿上 Wearing", {0, 0}, {1, 1}, 50);
    RectTransform* face = UiNode(img->transform, "Price", {0, 0}, {1, 1});
    UiText(face->transform, "Label", std::string(Icons::kUnlock) + " 解锁 Unlock", {0.03f, 0}, {0.55f, 1},
           46);
    UiText(face->transform, "Coin", Icons::kCoin, {0.55f, 0.1f}, {0.67f, 0.9f}, 56, Hub::kGold);
    shop->m_MoneyUnlockTxt = UiText(face->transform, "Money", "0", {0.67f, 0}, {0.98f, 1}, 50, Hub::kGold);
    shop->m_MoneyUnlockTxt->alignment = TextAnchor::MiddleLeft;
    shop->m_MoneyUnlockTxt->outline = true;
    // Starts as ShowUnlockFace(true, 1) would leave it: the owned face over colour 1.
    face->gameObject->SetActive(false);
    shop->m_UnlockBtn = img->gameObject;
    shop->m_UnlockImage = img;
}

}  // namespace

GameObject* ShopPanel(Transform* canvas, const SideScreenDef& screen) {
    RectTransform* root = UiPanel(canvas, screen.panel, Color::clear(), false);
    Transform* p = root->transform;
    auto* side = root->gameObject->AddComponent<SideScreen>();
    // Only the address is kept, so the definition has to outlive the panel; the one from
    // ShopScreen() is static.
    side->screen = &screen;
    auto* shop = root->gameObject->AddComponent<ShopCtr>();

    Image* bar = FlatImage(p, "Header", {0, 0.925f}, {1, 1}, screen.accent, Image::Shape::Rect);
    bar->color.a = 0.92f;
    UiText(p, "Title", std::string(Icons::kShop) + " " + screen.title, {0.26f, 0.93f}, {0.64f, 0.995f}, 52);
    Handle<SideScreen> h(side);
    Button* back = UiButton(p, "BtnBack", std::string(Icons::kBack) + " 返回 Back", {0.02f, 0.935f},
                            {0.25f, 0.99f}, Hub::kGrey);
    back->transform->Find("Label")->gameObject->GetComponent<Text>()->fontSize = 38;
    back->onClick.AddListener([h] {
        if (SideScreen* s = h.get()) s->Close();
    });
    shop->m_CloseBtn = back->gameObject;
    // RefreshGold and the ad count-up both write to this text.
    shop->m_GoldTxt = BankedMoneyLine(p, {0.65f, 0.935f}, {0.98f, 0.99f}, 44);

    Image* sheet = UiImage(p, "Sheet", {0.02f, 0.015f}, {0.98f, 0.45f}, Hub::kWindow);
    sheet->shape = Image::Shape::RoundedRect;
    Transform* s = sheet->transform;
    RectTransform* tiles = UiNode(s, "Tiles", {0.02f, 0.3f}, {0.98f, 0.98f});
    const std::vector<ShopSkin>& skins = ShopTable::Skins();
    // Rounds up: 9 skins give (9 + 3) / 4 = 3 rows, 8 give 11 / 4 = 2.
    const int rows = std::max(1, (static_cast<int>(skins.size()) + kColumns - 1) / kColumns);
    for (const ShopSkin& skin : skins) {
        // The table comes sorted with ids from 0 and no gaps, so pushing in its order makes the
        // list index equal the skin id, which ShopCtr::Tile counts on.
        shop->m_ListItem.push_back(BuildTile(tiles->transform, skin, rows));
    }
    BuildUnlockButton(s, shop);
    Button* ad = UiButton(s, "BtnWatchAd", std::string(Icons::kAdVideo) + " +1000", {0.63f, 0.04f},
                          {0.97f, 0.26f}, Hub::kBlue);
    ad->transform->Find("Label")->gameObject->GetComponent<Text>()->fontSize = 52;
    shop->m_WatchAdsBtn = ad->gameObject;
    return root->gameObject;
}

}  // namespace Screens
