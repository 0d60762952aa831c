#pragma once
// One skin tile of the shop: its skin id (also its place in the shop's list), price and default
// flag, its lock, highlight and tick, and a picture of the skin for each sex. Owned skins are stored
// per sex; a default tile stores itself owned for both when it is created.
//
// Scene must set: m_LockIcon, m_BgChoosen, m_Tick, m_MaleIcon, m_FemaleIcon, the button.
#include "engine/core/Component.h"

class Button;
class GameObject;

class ItemShop : public Component {
public:
    int id = 0;
    int m_Money = 0;
    bool m_isDefault = false;
    GameObject* m_LockIcon = nullptr;
    GameObject* m_BgChoosen = nullptr;
    GameObject* m_Tick = nullptr;
    GameObject* m_MaleIcon = nullptr;
    GameObject* m_FemaleIcon = nullptr;
    GameObject* m_NameMan = nullptr;  // the name on the tile for each sex (optional)
    GameObject* m_NameWoman = nullptr;
    Button* button = nullptr;
    bool m_IsMan = true;

    void Awake() override;
    void OnEnable() override;

    // Owned for the sex the tile was shown for.
    bool Owned() const;
    static bool Owned(int id, bool isMan);
    static void SetOwned(int id, bool isMan);
    // Shows the sex's picture and the lock unless owned.
    void Show(bool isMan);
    void ClickIcon();
    // The highlight (a locked tile selected) and the tick (the worn skin).
    void SetMarks(bool highlight, bool tick);
};
