#include "game/TrollItem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/track/TrackMovers.h"

void TrollItem::StartStatus() {
    if (m_TrollType == TrollType::UpSpeed && m_ObjAction) {
        if (BaseRotation* spin = m_ObjAction->gameObject->GetComponent<BaseRotation>()) {
            spin->SwitchRotate(2.5f);
            Transform* pivot = spin->pivotRotate ? spin->pivotRotate : spin->transform;
            pivot->SetLocalScale({2.6f, 2.6f, 2.6f});
        }
    }
    if (!isTroll) {
        if (m_ObjAction) {
            m_ObjAction->SetLocalPosition(Vector3::zero());
            m_ObjAction->gameObject->SetActive(true);
        }
        if (m_Collider) m_Collider->SetEnabled(false);
        if (m_Collider_2) m_Collider_2->SetEnabled(true);
        if (m_TrollObj) m_TrollObj->SetActive(false);
        return;
    }
    if (m_TrollObj) m_TrollObj->SetActive(true);
    if (m_Collider) m_Collider->SetEnabled(true);
    switch (m_TrollType) {
        case TrollType::WallUp:
            if (m_ObjAction) {
                m_ObjAction->SetLocalPosition({0, -3, 0});
                m_ObjAction->gameObject->SetActive(false);
            }
            break;
        case TrollType::WallDown:
            if (m_ObjAction) {
                m_ObjAction->SetLocalPosition({0, 3, 0});
                m_ObjAction->gameObject->SetActive(false);
            }
            break;
        case TrollType::RunHug:
            if (m_ObjAction) m_ObjAction->SetLocalPosition(Vector3::zero());
            break;
        case TrollType::DeadByMoney:
            if (m_ObjAction) m_ObjAction->gameObject->SetActive(true);
            if (m_Collider_2) m_Collider_2->SetEnabled(false);
            break;
        case TrollType::Boom:
            if (m_Collider_2) m_Collider_2->SetEnabled(false);
            break;
        case TrollType::UpSpeed:
            break;
    }
}

// The tricks themselves arrive with troll mode; until then an armed object only stands there.
void TrollItem::ActionTroll() {}
