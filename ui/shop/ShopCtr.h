#pragma once
// The skin shop: the tiles of the current sex, choosing and wearing owned skins, buying locked ones
// with banked money, and 1000 money for a rewarded ad. Reached through Instance() once its panel
// has been shown.
//
// Scene must set: m_ListItem (the tiles, index = skin id), m_UnlockBtn (child 0 its "owned" face,
// child 1 its price face holding m_MoneyUnlockTxt) with m_UnlockImage, m_WatchAdsBtn, m_CloseBtn
// (the side screen's back control).
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

class Button;
class Coroutine;
class GameObject;
class Image;
class ItemShop;
class Text;

class ShopCtr : public Component {
public:
    static constexpr int kAdMoney = 1000;
    static constexpr float kCountUpDelay = 1.2f;
    static constexpr float kCountUpStop = 0.75f;

    static ShopCtr* Instance();

    std::vector<ItemShop*> m_ListItem;
    int m_CurrentId = 0;
    GameObject* m_UnlockBtn = nullptr;
    Image* m_UnlockImage = nullptr;
    Text* m_MoneyUnlockTxt = nullptr;
    // The unlock button's two pictures: 0 not affordable, 1 affordable or owned.
    std::array<Color, 2> m_Sprits{Color{0.45f, 0.48f, 0.55f, 1}, Color{0.25f, 0.75f, 0.4f, 1}};
    GameObject* m_WatchAdsBtn = nullptr;
    GameObject* m_CloseBtn = nullptr;
    Text* m_GoldTxt = nullptr;  // the banked money on the panel (optional)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetStatusUnlock(int id, int price, bool owned, bool isPurchase);
    void OnClickUnlock();
    void OnClickWatchAds();

    // The picture the unlock button shows (0 or 1).
    int unlockPicture() const { return m_UnlockPicture; }
    bool isMan() const;

private:
    ItemShop* Tile(int id) const;
    // Puts on skin `id` of the current sex; false (logged, nothing changed) when it has no model.
    bool Wear(int id);
    void ShowUnlockFace(bool owned, int picture);
    void RefreshGold();
    void OnAdReward();
    Routine CountUpAdMoney();
    void BankAdMoney();

    int m_UnlockPicture = 1;
    bool m_AdPending = false;  // a reward is being counted up and not banked yet
    Coroutine* m_CountUp = nullptr;
};
