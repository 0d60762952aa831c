/*
 * Drives a bot with a small loop: choose a target, walk a fixed straight line to it, choose again.
 * m_CheckTarget is the request for a new choice, raised on arrival, at home and after getting up,
 * and Aim clears it. Before each step CarCheck may hold the bot back for a car. StartPlaying and
 * StopPlaying switch walking and being hit by cars together, and ResetBot must come before a new
 * game to clear the counts and the target.
 */
#include "ui/arena/EnemyBot.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "ui/arena/ArenaLayout.h"
#include "ui/arena/ArenaNames.h"
#include "ui/arena/BoardMinigame.h"
#include "ui/arena/MoneyAutoGen.h"
#include "ui/settings/AudioManager.h"

namespace {

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void EnemyBot::Awake() {
    m_StartPos = transform->localPosition();
}

void EnemyBot::ResetBot(bool isMan) {
    timeCheckNoob = kNoobCheck;
    noobTimer = timeCheckNoob;
    isNoob = false;
    UseBody(isMan);
    ResetAnimation();
    m_CheckTarget = true;
    nextTarGet = nullptr;
    m_DeadByCar = false;
    m_IsRun = false;
    m_Walking = false;
    m_MoneyEarn = 0;
    m_TotalMoneyEarn = 0;
    ShowBanked();
    m_Velocity = {};
    // A start position of exactly zero counts as not set, and the bot then stays where it is.
    // Otherwise the local spot is turned into world space through the board.
    if (!(m_StartPos == Vector3::zero())) {
        Transform* board = transform->parent();
        PlaceAt(board ? board->TransformPoint(m_StartPos) : m_StartPos);
    }
    ClearAll();
}

void EnemyBot::StartPlaying() {
    m_IsRun = true;
    m_DeadByCar = true;
}

void EnemyBot::StopPlaying() {
    m_IsRun = false;
    m_DeadByCar = false;
    m_Walking = false;
    DropHandBills();
    m_MoneyEarn = 0;
    ResetAnimation();
}

// The noob timer runs down while the bot can be hit; when it expires one draw in five makes the
// bot walk on regardless, for a shorter while.
bool EnemyBot::CarCheck(float dt) {
    noobTimer -= dt;
    if (noobTimer <= 0) {
        timeCheckNoob = kNoobCheck;
        // The draw gives 0 to 9: 0 to 7 make a careful bot for two seconds, 8 and 9 a noob for
        // one.
        int r = Random::Range(0, 10);
        if (r < 8) {
            isNoob = false;
        } else {
            isNoob = true;
            timeCheckNoob = kNoobCheck / 2;
        }
        noobTimer = timeCheckNoob;
    }
    // The ray starts `distance` to the left and runs twice that far, so one cast covers both
    // sides: with 3 it looks from x - 3 to x + 3.
    Vector3 from =
        (m_BoxMoney ? m_BoxMoney->position() : transform->position()) - Vector3::right() * distance;
    checkCar = Physics::Raycast(from, Vector3::right(), 2 * distance, obsLayer, true);
    return !checkCar || isNoob;
}

// Distances ignore height, and on a tie the pile listed first wins. With no pile showing, the bot
// goes home.
Transform* EnemyBot::ChooseTarget() const {
    BoardMinigame* board = BoardMinigame::Instance();
    Transform* best = nullptr;
    float bestDistance = 0;
    if (board)
        for (MoneyAutoGen* pile : board->m_ListMoney) {
            if (!pile || !pile->visible()) continue;
            float d = Flat(pile->transform->position() - transform->position()).magnitude();
            if (!best || d < bestDistance) {
                best = pile->transform;
                bestDistance = d;
            }
        }
    return best ? best : m_HousePos;
}

void EnemyBot::Aim(Transform* target) {
    nextTarGet = target;
    m_CheckTarget = false;
    if (!target) return;
    Vector3 to = Flat(target->position() - transform->position());
    // The direction is fixed here and not corrected on the way. A target almost underfoot gives
    // zero, as so short a vector has no dependable direction.
    m_Direction = to.magnitude() > 1e-4f ? to.normalized() : Vector3::zero();
}

void EnemyBot::Update() {
    const float dt = Time::deltaTime();
    bool moving = m_IsRun;
    // CarCheck stands first so that its timer and ray still run when m_IsRun is false.
    if (m_DeadByCar) moving = CarCheck(dt) && moving;
    Vector3 walk;
    if (moving) {
        if (m_CheckTarget || !nextTarGet) Aim(ChooseTarget());
        walk = m_Direction * (speed * dt);
        if (m_Direction.sqrMagnitude() > 0) transform->SetRotation(Quaternion::LookRotation(m_Direction));
        if (!m_Walking) SetRunAnim(true);
        m_Walking = true;
        if (nextTarGet) {
            Vector3 to = Flat(nextTarGet->position() - transform->position());
            // Within reach, or already past it: pushed off its straight line by someone it met, the
            // bot would otherwise walk on to the hedge and stay there.
            if (to.magnitude() < 0.2f || Vector3::Dot(to, m_Direction) < 0) m_CheckTarget = true;
        }
    } else {
        if (m_Walking) SetRunAnim(false);
        m_Walking = false;
    }
    MoveBy(walk + Fall(dt));
}

void EnemyBot::PickUp(MoneyAutoGen* pile) {
    if (!TakePile(pile)) return;
    // Aiming home also clears m_CheckTarget, so the bot does not go for another pile on the way.
    if (m_MoneyEarn > ArenaLayout::kMaxPickupFrom) Aim(m_HousePos);
    AddHandBills(pile->numMoney * ArenaLayout::kBillsPerUnitInHands);
}

void EnemyBot::BankAtHome() {
    // Raised even when there was nothing to bank, or a bot sent home for want of piles would not
    // look for new ones.
    m_CheckTarget = true;
    if (BankCarried()) ShowBanked();
}

void EnemyBot::ShowBanked() {
    if (homeLabel) homeLabel->text = fmt::format("${}", m_TotalMoneyEarn * ArenaLayout::kUnitValue);
}

void EnemyBot::OnGetUp() {
    // The old direction was worked out from another spot, and the hands may have changed since, so
    // the target is chosen afresh.
    m_CheckTarget = true;
    ArenaCharacter::OnGetUp();
}
