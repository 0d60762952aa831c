// Skin models under the runner and the shop poses.
#include <fmt/format.h>

#include "data/PlayerPrefsUtil.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextMesh.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/TemplateRegistry.h"
#include "game/PoolNames.h"
#include "game/TemplateNames.h"
#include "game/player/ListModel.h"
#include "game/player/PlayerController.h"
#include "ui/shop/ReviewShop.h"

namespace {

// Where the camera looks at the character in the shop, in the frame of the runner's parent.
constexpr Vector3 kShopCameraPosition{-1.57f, 1.5f, -4.32f};
constexpr Vector3 kShopCameraEuler{20, 20, 0};

// A stored skin with no model (a damaged store, an id from another version) would leave the runner
// unseen: it wears skin 0, which every player owns.
GameObject* SpawnSkin(const std::string& name, const std::string& skinZero) {
    if (name == skinZero || TemplateRegistry::Global().Has(name)) return BoardPool().Spawn(name);
    Debug::LogError(
        fmt::format("PlayerController: the skin model '{}' is missing; wearing '{}'", name, skinZero));
    return BoardPool().Spawn(skinZero);
}
}  // namespace

void PlayerController::LoadSkinStart() {
    std::string manName = Templates::ManSkin(PlayerPrefsUtil::CurrIdInShopMale());
    std::string girlName = Templates::GirlSkin(PlayerPrefsUtil::CurrIdInShopFemale());
    if (GameObject* man = SpawnSkin(manName, Templates::ManSkin(0)))
        LoadSkin(true, man, false);
    else
        Debug::LogError(fmt::format("PlayerController: the skin model '{}' is missing", manName));
    if (GameObject* girl = SpawnSkin(girlName, Templates::GirlSkin(0)))
        LoadSkin(false, girl, false);
    else
        Debug::LogError(fmt::format("PlayerController: the skin model '{}' is missing", girlName));
    Animator* other = isMan ? m_GirlAnimtor : m_BoyAnimtor;
    if (other)
        if (ListModel* lm = other->gameObject->GetComponentInParent<ListModel>()) lm->OffBaseModel(true);
    rbRagDoll = gameObject->GetComponentsInChildren<Rigidbody>(true);
    RememberRestPose();
    GetRagdoll(true);
}

void PlayerController::LoadSkin(bool man, GameObject* model, bool isShopRequest) {
    if (!model) return;
    // The previous skin of that sex goes back to the pool.
    GameObject*& slot = man ? m_BoyModel : m_GirlModel;
    if (slot && slot != model) {
        Animator* old = man ? m_BoyAnimtor : m_GirlAnimtor;
        if (m_Animtor == old) m_Animtor = nullptr;
        ReturnToPool(slot);
    }
    slot = model;
    Transform* t = model->transform();
    t->SetParent(transform, false);
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalEulerAngles(Vector3::zero());
    Animator* anim = model->GetComponentInChildren<Animator>(true);
    if (isShopRequest && anim) {
        m_Animtor = anim;
        anim->Rebind();
        anim->Play("Idle2");
        Spin(0.5f);
        if (m_FxStars) m_FxStars->Play();
    }
    (man ? m_BoyAnimtor : m_GirlAnimtor) = anim;
    if (ListModel* lm = model->GetComponentInChildren<ListModel>(true)) {
        int base = man ? 0 : 5;
        for (int i = 0; i < 5; ++i)
            m_ListModel[base + i] = i < static_cast<int>(lm->listModel.size()) ? lm->listModel[i] : nullptr;
    }
    if (isShopRequest) {
        SetModelReview(0, false);
        if (m_ReviewShop) m_ReviewShop->Init();
        rbRagDoll = model->GetComponentsInChildren<Rigidbody>(true);
        RememberRestPose();
    }
}

void PlayerController::SetModelReview(int id, bool isReview) {
    ShowOnlyLook(isMan ? id : id + 5);
    if (isReview && m_FxStars) m_FxStars->Play();
}

void PlayerController::SetOnShop() {
    if (m_Animtor) m_Animtor->Play("Idle2");
    if (cam) {
        // The rig is placed so that its camera looks at the character's front from a little to its
        // right, the character standing above the shop's tiles on a phone held upright.
        const Quaternion camRot = Quaternion::Euler(kShopCameraEuler);
        const Quaternion rigRot = camRot * Quaternion::Inverse(Quaternion::Euler(rotCamOrigin));
        cam->SetParent(transform->parent(), false);
        cam->SetLocalRotation(rigRot);
        cam->SetLocalPosition(kShopCameraPosition - rigRot * posCamOrigin);
    }
    if (m_TextStatus) m_TextStatus->gameObject->SetActive(false);
    transform->SetEulerAngles({0, 180, 0});
    if (m_ReviewShop) {
        m_ReviewShop->SetEnabled(true);
        m_ReviewShop->Init();
    }
}

void PlayerController::SetCloseShop() {
    SetModelReview(0, false);
    if (m_Animtor) {
        m_Animtor->Rebind();
        m_Animtor->SetFloat("AnimSpeed", 1);
    }
    RigHome();
    if (m_TextStatus) m_TextStatus->gameObject->SetActive(true);
    transform->SetEulerAngles({0, 0, 0});
    if (m_ReviewShop) m_ReviewShop->SetEnabled(false);
}
