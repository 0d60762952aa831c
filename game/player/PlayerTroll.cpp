// The runner's side of troll mode: the fake jackpot that ends under a pile of money.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/TweenFactories.h"
#include "game/PoolNames.h"
#include "game/TemplateNames.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInternal.h"
#include "ui/results/AddMoney.h"
#include "ui/settings/AudioManager.h"

void PlayerController::DeadByMoney(Transform* otherTf) {
    // The routine waits a second, so it holds the box through a handle and not a bare pointer.
    StartCoroutine(DeadByMoneyRoutine(Handle<Transform>(otherTf)));
}

Routine PlayerController::DeadByMoneyRoutine(Handle<Transform> otherTf) {
    Transform* box = otherTf.get();
    // Does nothing without a box or for a runner already dead.
    if (!box || m_Dead) co_return;
    // 1. The jackpot, at once.
    PlayEmoji(Random::Range(7, 9));
    AudioManager::Instance()->PlayOneShot("WinJackpot", 1);
    Vector3 fxAt = m_BoxMoney ? m_BoxMoney->position() : transform->position();
    BoardPool().Spawn(Templates::NewMoneyFx, fxAt, Quaternion::Euler(-90, m_Rotate, 0));
    UpdateMoney(2000);
    if (m_AddMoney) m_AddMoney->AddMoneyEarn(999999);
    // 200 notes match the 2000 money at 10 each.
    for (int i = 0; i < 200; ++i) AddBanknote();
    player_detail::SetBool(m_Animtor, "Happy", true);
    if (m_Control) m_Control->height = 1.72f;
    // As on a slide, these flags stop the run, lock the button and hold gravity off while the
    // tween moves the runner.
    m_IsRun = false;
    m_IsSlide = true;
    m_IsJump = true;
    Vector3 o = box->position(), p = transform->position();
    // Stops half a unit short of the box along the heading and keeps the runner's sideways place:
    // heading +z, with the box at z 30 and the runner at x 0.4, it stands at x 0.4, z 29.5.
    Vector3 stand = static_cast<int>(m_Forward.x) != 0 ? Vector3{o.x - 0.5f * m_Forward.x, o.y, p.z}
                                                       : Vector3{p.x, o.y, o.z - 0.5f * m_Forward.z};
    Handle<PlayerController> self(this);
    DOMove(transform, stand, 0.1f).OnComplete([self] {
        if (self) self->m_IsJump = false;
    });
    co_await WaitForSeconds{1};
    // 2. The pile.
    box = otherTf.get();
    Vector3 above = (box ? box->position() : stand) + Vector3{0, 10, 0};
    if (box) ReturnToPool(PooledRoot(box->gameObject));
    player_detail::SetBool(m_Animtor, "Happy", false);
    if (m_Dead) co_return;
    m_IsRun = true;
    m_IsSlide = false;
    // Gives 0 for +z, -180 for -z, 270 for +x and 90 for -x.
    float yaw = 90 * m_Forward.x + (static_cast<int>(m_Forward.z) != 0 ? 90 * (m_Forward.z - 1) : 180);
    GameObject* pile = BoardPool().Spawn(Templates::MoneyDead, above, Quaternion::Euler(0, yaw, 0));
    // Without a pile the death still happens, just at once.
    if (!pile) {
        DeadTroll();
        co_return;
    }
    if (LoadMap* lm = LoadMap::Instance()) lm->ListOb4Pool.push_back(pile);
    // Aims 2 units ahead because the runner is moving again: at a speed of 5 it covers 1.5 in
    // those 0.3 seconds.
    DOMove(pile->transform(), transform->position() + m_Forward * 2.0f, 0.3f)
        .SetEase(Ease::InCirc)
        .OnComplete([self] {
            if (self) self->DeadTroll();
        });
}
