#pragma once
// On every skin model ("BaseMan_Skin{0}", "BaseGirl_Skin{0}"): its five status looks, and the
// switch that hides the whole model.
// Template must set: listModel (5 look roots, status 0..4). m_BaseModel is optional (null: the
// component's own object is what gets hidden).
#include <vector>

#include "engine/core/Component.h"

class GameObject;
class Transform;

class ListModel : public Component {
public:
    std::vector<Transform*> listModel;
    GameObject* m_BaseModel = nullptr;

    void OffBaseModel(bool off);
};
