#pragma once
// One plot of the building board. While the runner stands in its trigger, every physics step pays
// 5 into the building and every 10 paid takes one bill from the runner's hands; a stage paid in
// full rises (next model, one more star, a shake, a sound). Stage and money paid towards the next
// stage are stored per plot ("level_item_building_" + id, "curr_money_building_" + id).
// Template must set: m_IDItem, m_IsTenis, m_CurrStatusText, m_Mesh and m_ModelsItem (one per
// stage), m_StarsObj (one per stage), m_StarFx; m_StartFill / m_EndFill are the "_PERCENT" values
// of a complete and of an empty stage.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/TriggerStay.h"

class GameObject;
class ParticleSystem;
class Renderer;
class TextMesh;

class ItemBuildingFinish : public Component, public TriggerStayListener {
public:
    int m_IDItem = 0;
    bool m_IsTenis = false;
    int m_MaxLevel = 3;
    int m_PriceItem = 1000;
    TextMesh* m_CurrStatusText = nullptr;
    std::vector<Renderer*> m_Mesh;
    float m_StartFill = 0;
    float m_EndFill = 1;
    std::vector<GameObject*> m_ModelsItem;
    std::vector<GameObject*> m_StarsObj;
    ParticleSystem* m_StarFx = nullptr;

    // Price of the next stage: (stage x 500 + 1000) x (id + 1).
    static int Price(int id, int stage) { return (stage * 500 + 1000) * (id + 1); }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    int stage() const { return m_Stage; }
    int paid() const { return m_Paid; }
    bool atTop() const { return m_Stage >= m_MaxLevel; }
    // Lays out the stars, the models and the text for the stage reached.
    void SetStars();

private:
    void Load();
    void Save();
    void SetFill(int stage, float value);
    void ShowText();
    int m_Stage = 0;
    int m_Paid = 0;
    bool m_Dirty = false;
};
