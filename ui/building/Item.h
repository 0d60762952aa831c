#pragma once
// One upgradable building of the hub: three models (levels 0, 1, 2), three stars, an arrow while
// it can still grow, a glow while its upgrade panel is up, and the effects of an upgrade. Its
// level and price are stored under "levelItem" + id and "price" + id.
//
// The panel and the stars are drawn over the scene: they live on the hub's canvas panel under
// "Items/Item<id>" (found when the item wakes) and follow the building on the screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class Camera;
class GameObject;
class ParticleSystem;
class Text;
class Transform;

class Item : public Component {
public:
    static constexpr int kMaxLevel = 2;
    // Stored prices above this are taken for damage and priced again from the level.
    static constexpr int kMaxPrice = 10'000'000;

    // The price at a level: ((id + 1) div 2) x 618, plus id x 175 for each upgrade made.
    static int PriceAt(int id, int level);

    int id = 0;
    GameObject* buttonUpgrade = nullptr;
    GameObject* buttonUpgradeFree = nullptr;
    Text* textPrice = nullptr;
    Text* textNext = nullptr;                // what the upgrade makes of it: "破屋 Shack → 房子 House"
    std::vector<ParticleSystem*> FXUpgrade;  // the first one plays while an upgrade runs
    Transform* CanvasUI_ = nullptr;          // the upgrade panel (scale 0 hidden, 1 shown)
    Transform* CanvasStar = nullptr;         // the stars (shown while the panel is hidden)
    Transform* RootItem = nullptr;
    std::vector<GameObject*> ItemLevel;  // the three models under RootItem, one shown
    std::vector<Text*> imageStar;        // three stars; star 0 is always filled
    GameObject* m_Arrow = nullptr;       // shown while level < 2
    GameObject* Money = nullptr;         // the pay-with-money group of the panel
    GameObject* Ads = nullptr;           // the pay-with-an-ad group
    Transform* glow = nullptr;           // the halo under the building (may be null)
    bool isShowUpgrade = false;

    // The hub camera the panel follows the building through; the panel's anchor on the building.
    Camera* cam = nullptr;
    Vector3 panelAnchor;  // local

    int level() const { return m_Level; }
    int price() const { return m_Price; }
    // An upgrade's effects are still playing.
    bool IsUpgrading() const;

    void ShowUpgrade();
    void HideUpgrade();
    // The paid button: ignored while the panel is hidden, at level 2, during an upgrade, and when
    // the banked money does not cover the price.
    void OnButtonUpgrade();
    // The ad button: a rewarded ad, then the upgrade for free.
    void UpgradeFree();
    // Level + 1 with the model swap; nothing at level 2.
    void UpgradeItem();
    void RefreshArrow();
    // The stored level and price, read again (and checked).
    void LoadState();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void LinkPanel();
    void ShowLevelAtOnce();
    void FillStars(int level);
    void ShowGroups();
    Color m_StarOn, m_StarOff;
    int m_Level = 0;
    int m_Price = 0;
    std::vector<Vector3> m_ModelScale;
    Tween m_Swap;
    Transform* m_Widget = nullptr;
    std::vector<EventConnection> m_Connections;
};
