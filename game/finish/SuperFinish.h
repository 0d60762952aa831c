#pragma once
// The finish block of a level ("SUPERFINISH"): the tower of numbered cubes, houses, the companion,
// the crowd, walking paths and billboard markers of the finish scene.
// Template must set: listCubeFinish (>= 25 cubes, climbing order), m_ListHouse (6),
// m_ListHouseLeft, m_MatGround (6), m_Propose (its parent carries the platform renderer),
// m_FinishScenes, m_OtherCharactor, m_ListCharacter (14; 4/11 with child 2 a heart effect,
// 5/12 with an Animator), m_Humans (children with Animators), m_PathsOption_1..3 (transforms),
// m_ListPathOpt2 (11 roots), m_ListPosAdsMix (6 roots), m_X345, m_HalloweenTf, m_Cubes (2).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Animator;
class GameObject;
class Material;
class OtherCharactor;
class Transform;

class SuperFinish : public Component {
public:
    std::vector<Transform*> listCubeFinish;
    std::vector<GameObject*> m_ListHouse;
    std::vector<GameObject*> m_ListHouseLeft;
    std::vector<std::shared_ptr<Material>> m_MatGround;
    Transform* m_Propose = nullptr;
    Transform* m_FinishScenes = nullptr;
    OtherCharactor* m_OtherCharactor = nullptr;
    std::vector<Transform*> m_ListCharacter;
    Transform* m_Humans = nullptr;
    std::vector<Transform*> m_PathsOption_1, m_PathsOption_2, m_PathsOption_3;
    std::vector<Transform*> m_ListPathOpt2;
    std::vector<Transform*> m_ListPosAdsMix;
    std::vector<GameObject*> m_X345;
    std::vector<GameObject*> m_HalloweenTf;
    std::vector<GameObject*> m_Cubes;
    Animator* m_AnimCharOpt2 = nullptr;
    // The building board a runner past the top cube walks onto (with the past-the-top house), and
    // the proposal trigger, which that board puts out of the way. Both optional.
    GameObject* m_Board = nullptr;
    GameObject* m_IsPropose = nullptr;
    bool m_CheckPassReview = true;

    void OnEnable() override;

    void SetCharacter(bool isMan, bool isNoel);
    void SetStartCube(bool checkPassReview);
    void SetHalloween(bool isHalloween);
    void SetFinishScenes(Vector3 pos);
    void SetModelHouse(int id, bool isMan, Vector3 dir, bool isNoel);
    void SetAnimHuman(bool action);
    void OnBuilding();
    // World positions of option 1..3's path (hides m_X345); empty after an error for others.
    std::vector<Vector3> GetPathsOption(int option);
    std::vector<Vector3> GetPathChooseOpt(int numChooseOpt);
    std::vector<Vector3> GetListPosAdsMix(int id);
    void PlayAnimFinish_1(bool isMan);

private:
    void SetPlatformMaterial(const std::shared_ptr<Material>& mat);
};
