/*
 * Dresses the finish scene and hands out its path points. SetCharacter puts the set back to its
 * starting look for the isMan flag, SetModelHouse swaps in the house, ground and companion for an
 * id, and the Get calls turn marker transforms into world positions. Character lookups go through
 * At, and Show ignores null, so short or partly filled lists are tolerated. m_ListCharacter is
 * used as two groups of seven, 0 to 6 and 7 to 13, in which the same role sits seven places apart.
 */
#include "game/finish/SuperFinish.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tween.h"
#include "game/finish/OtherCharactor.h"
#include "game/player/PlayerController.h"

namespace {
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

std::vector<Vector3> ChildPositions(Transform* root) {
    std::vector<Vector3> out;
    if (!root) return out;
    for (Transform* c : root->children()) out.push_back(c->position());
    return out;
}

// Null entries are left out, so the result can be shorter than the list and its indexes need not
// match.
std::vector<Vector3> Positions(const std::vector<Transform*>& list) {
    std::vector<Vector3> out;
    for (Transform* t : list)
        if (t) out.push_back(t->position());
    return out;
}

// Null for an index outside the list, which lets callers pass fixed or unchecked indexes.
Transform* At(const std::vector<Transform*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

// The heart is taken to be the third child, so a character with fewer than three children has
// none.
GameObject* Heart(Transform* character) {
    return character && character->childCount() > 2 ? character->GetChild(2)->gameObject : nullptr;
}
}  // namespace

void SuperFinish::OnEnable() {
    for (GameObject* g : m_X345) Show(g, true);
}

void SuperFinish::SetCharacter(bool isMan, bool isNoel) {
    (void)isNoel;
    // Entries 4 and 11 are the partners whose hearts PlayAnimFinish_1 turns on; hiding them clears
    // the last finish.
    Show(Heart(At(m_ListCharacter, 4)), false);
    Show(Heart(At(m_ListCharacter, 11)), false);
    for (int i = 0; i < static_cast<int>(m_ListCharacter.size()); ++i)
        if (Transform* c = m_ListCharacter[i])
            c->gameObject->SetActive(isMan ? (i >= 7 && i <= 13) : (i <= 6));
    for (Transform* cube : listCubeFinish)
        if (cube) {
            // A tween still running would go on changing the cube after it is shown again.
            DOTween::Kill(cube);
            cube->gameObject->SetActive(true);
        }
    for (GameObject* g : m_ListHouseLeft) Show(g, true);
    for (GameObject* g : m_ListHouse) Show(g, false);
    if (m_MatGround.size() > 5) SetPlatformMaterial(m_MatGround[5]);
    Transform* partner = At(m_ListCharacter, isMan ? 12 : 5);
    m_AnimCharOpt2 = partner ? partner->gameObject->GetComponentInChildren<Animator>(true) : nullptr;
    if (m_OtherCharactor) m_OtherCharactor->gameObject->SetActive(false);
    if (m_FinishScenes) m_FinishScenes->SetLocalPosition({0, 49.9786f, 85.1415f});
    Show(m_Board, false);
    Show(m_IsPropose, true);
}

void SuperFinish::SetStartCube(bool checkPassReview) {
    m_CheckPassReview = checkPassReview;
    if (m_Cubes.size() > 0) Show(m_Cubes[0], checkPassReview);
    if (m_Cubes.size() > 1) Show(m_Cubes[1], !checkPassReview);
}

void SuperFinish::SetHalloween(bool isHalloween) {
    for (GameObject* g : m_HalloweenTf) Show(g, isHalloween);
}

void SuperFinish::SetFinishScenes(Vector3 pos) {
    if (m_FinishScenes) m_FinishScenes->SetPosition(pos);
}

void SuperFinish::SetPlatformMaterial(const std::shared_ptr<Material>& mat) {
    // The ground's renderer is on the parent of m_Propose, so without that parent the material is
    // left as it is.
    if (!m_Propose || !m_Propose->parent() || !mat) return;
    if (Renderer* r = m_Propose->parent()->gameObject->GetComponent<Renderer>()) r->SetSharedMaterial(mat);
}

void SuperFinish::SetModelHouse(int id, bool isMan, Vector3 dir, bool isNoel) {
    if (m_OtherCharactor) {
        // SetCharacter switches the companion off, so it is switched on here before it takes its
        // look.
        m_OtherCharactor->gameObject->SetActive(true);
        m_OtherCharactor->SetModel(id, isMan, dir);
    }
    for (int i = 0; i < static_cast<int>(m_ListHouse.size()); ++i) Show(m_ListHouse[i], i == id);
    // isNoel takes ground 5 whatever the id; an index past the list keeps the present ground.
    int mat = isNoel ? 5 : id;
    if (mat >= 0 && mat < static_cast<int>(m_MatGround.size())) SetPlatformMaterial(m_MatGround[mat]);
    for (GameObject* g : m_ListHouseLeft) Show(g, false);
    // Past the top: the building board instead of the proposal.
    Show(m_Board, id == 5);
    Show(m_IsPropose, id != 5);
    if (m_Propose) {
        if (id == 4) {
            m_Propose->SetLocalPosition({-0.1855f, 0.5387986f, -0.2109f});
            m_Propose->SetLocalEulerAngles({0, -40, 0});
        } else {
            m_Propose->SetLocalPosition({0.004805747f, 0.5387986f, -0.1324133f});
            m_Propose->SetLocalEulerAngles({0, 0, 0});
        }
    }
    SetAnimHuman(false);
    if (PlayerController* p = PlayerController::Instance()) p->PlayMusicWin();
}

void SuperFinish::SetAnimHuman(bool action) {
    if (!m_Humans) return;
    for (Transform* c : m_Humans->children())
        if (Animator* a = c->gameObject->GetComponent<Animator>()) a->Play(action ? "Dance" : "Idle");
}

void SuperFinish::OnBuilding() {
    if (m_ListHouse.size() > 5) Show(m_ListHouse[5], true);
}

std::vector<Vector3> SuperFinish::GetPathsOption(int option) {
    const std::vector<Transform*>* list = nullptr;
    if (option == 1) list = &m_PathsOption_1;
    if (option == 2) list = &m_PathsOption_2;
    if (option == 3) list = &m_PathsOption_3;
    if (!list) {
        Debug::LogError(fmt::format("SuperFinish: there is no finish option {}", option));
        return {};
    }
    // Hidden only for a valid option; OnEnable shows them again.
    for (GameObject* g : m_X345) Show(g, false);
    return Positions(*list);
}

std::vector<Vector3> SuperFinish::GetPathChooseOpt(int numChooseOpt) {
    // An unknown index becomes a null root, and ChildPositions answers that with an empty path.
    return ChildPositions(At(m_ListPathOpt2, numChooseOpt));
}

std::vector<Vector3> SuperFinish::GetListPosAdsMix(int id) {
    return ChildPositions(At(m_ListPosAdsMix, id));
}

void SuperFinish::PlayAnimFinish_1(bool isMan) {
    Transform* partner = At(m_ListCharacter, isMan ? 11 : 4);
    if (!partner) return;
    if (Animator* a = partner->gameObject->GetComponentInChildren<Animator>(true)) a->Play("KissFinish");
    // SetCharacter switches this heart off, so it is activated before its particles play.
    if (GameObject* heart = Heart(partner)) {
        heart->SetActive(true);
        if (ParticleSystem* fx = heart->GetComponent<ParticleSystem>()) fx->Play();
    }
}
