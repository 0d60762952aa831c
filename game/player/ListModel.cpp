/*
 * Shows or hides a skin model by switching one object active or inactive.
 */
#include "game/player/ListModel.h"

#include "engine/core/GameObject.h"

void ListModel::OffBaseModel(bool off) {
    GameObject* target = m_BaseModel ? m_BaseModel : gameObject;
    target->SetActive(!off);
}
