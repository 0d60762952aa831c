/*
 * Plays the arena by feeding one simulated finger to the joystick, a little each frame. Update
 * first refreshes the list of cars, then either deals with the result popup or lets Play choose a
 * goal, test the way there against those cars and turn it into a stick vector. Steer presses on
 * one frame and drags on the following ones; Lift ends the press when there is nowhere to walk.
 * The static Read and Ended look at the board itself, so they also answer when no ArenaPlayer
 * exists.
 */
#include "autoplay/ArenaPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"
#include "engine/gui/Joystick.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "ui/arena/ArenaLayout.h"
#include "ui/arena/BoardMinigame.h"
#include "ui/arena/Car.h"
#include "ui/arena/CarController.h"
#include "ui/arena/EarnPlayer.h"
#include "ui/arena/EnemyBot.h"
#include "ui/arena/MoneyAutoGen.h"

namespace {

Handle<ArenaPlayer> s_instance;

constexpr const char* kBonusPath = "Canvas/PanelMiniGame/Popup/BtnBonus";
constexpr float kHorizon = 1.6f;     // seconds it looks ahead for cars
constexpr float kMargin = 0.6f;      // kept clear of a car's bumper, beyond the player's own radius
constexpr float kBonusPatience = 8;  // seconds it waits for a bonus ad to pay

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

float FlatDistance(Vector3 a, Vector3 b) {
    return Flat(a - b).magnitude();
}

// Distance on the ground from p to the nearest point of the segment, height ignored. For a = (0,
// 0), b = (10, 0), p = (12, 3) the projection 120 / 100 is clamped to 1, so it is measured from b:
// about 3.6. A segment of no length gives the distance to a.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = Flat(b - a), ap = Flat(p - a);
    float len2 = ab.sqrMagnitude();
    float t = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(ap, ab) / len2) : 0;
    return (ap - ab * t).magnitude();
}

// Home is the parent of the money stack's transform; the world origin stands in when either is
// missing.
Vector3 HomeOf(const EarnPlayer& p) {
    Transform* stack = p.m_BoxMoneyEarn;
    Transform* home = stack ? stack->parent() : nullptr;
    return home ? home->position() : Vector3::zero();
}

}  // namespace

ArenaPlayer* ArenaPlayer::Instance() {
    return s_instance.get();
}

void ArenaPlayer::Awake() {
    s_instance = this;
}

void ArenaPlayer::Start() {
    // Not in Awake, so whoever adds the component still has time to set `seed`.
    m_Rng.Seed(seed);
}

void ArenaPlayer::OnDisable() {
    // A disabled component gets no Update, so the finger would otherwise stay down on the
    // joystick.
    Lift();
}

void ArenaPlayer::Update() {
    const float dt = Time::deltaTime();
    BoardMinigame* board = BoardMinigame::Instance();
    if (!board || !board->gameObject->activeInHierarchy()) {
        Lift();
        return;
    }
    // Runs before the popup and state checks, so car velocities are already measured when a game
    // starts.
    Track(*board, dt);
    if (board->popupShown()) {
        Lift();
        Popup(*board, dt);
        return;
    }
    if (board->_gameState != BoardMinigame::GameState::Start) {
        Lift();
        m_Intent = "wait";
        return;
    }
    if (board->gamesPlayed() != m_Game) {
        // A new game: a fresh look at the board.
        m_Game = board->gamesPlayed();
        // m_Done is not reset: once the first result is settled, done() stays true and later
        // popups are left alone.
        m_Target = {};
        m_Think = 0;
        m_PopupWait = -1;
        m_BonusPressed = false;
    }
    Play(*board, dt);
}

// Runs in two stages on one timer: first a short pause before acting, then, if the bonus click
// went through, the wait for the ad. A negative m_PopupWait means the pause has not been drawn
// yet.
void ArenaPlayer::Popup(BoardMinigame& board, float dt) {
    m_Intent = "popup";
    if (m_Done) return;
    if (m_PopupWait < 0) m_PopupWait = m_Rng.Uniform(0.8f, 1.6f);  // reading the result
    m_PopupWait -= dt;
    if (m_PopupWait > 0) return;
    GameObject* bonus = GameObject::Find(kBonusPath);
    if (!m_BonusPressed) {
        // Set before the click is tried, so there is one try a game. With nothing earned, no
        // active button or a failed click, it is done at once.
        m_BonusPressed = true;
        if (board.m_MoneyEarn > 0 && bonus && bonus->activeInHierarchy() && EventSystem::Click(kBonusPath)) {
            m_PopupWait = kBonusPatience;
            return;
        }
        m_Done = true;
        return;
    }
    // Done once the bonus is banked, or when the ad never paid.
    if (board.BankedTotal() >= 3 * board.m_MoneyEarn || m_PopupWait <= 0) m_Done = true;
}

// Rebuilds the list each frame and finds a car's velocity by matching it with last frame's entry.
// Cars that are gone drop out with the old list.
void ArenaPlayer::Track(BoardMinigame& board, float dt) {
    std::vector<Seen> now;
    if (board.road)
        for (Car* car : board.road->cars()) {
            Vector3 axis = Flat(car->transform->right()).normalized();
            // Starting guesses: a car seen for the first time is taken to drive along its nose at
            // moveSpeed, and one without a capsule gets a fixed half size.
            Seen s{car, car->transform->position(), axis * car->moveSpeed, axis, {1.6f, 1, 0.7f}};
            if (auto* bumper = car->GetComponentInChildren<CapsuleCollider>())
                s.half = {bumper->height * 0.5f, bumper->radius, bumper->radius};
            // With dt at 0 there is nothing to divide by, and the guess above stands.
            for (const Seen& before : m_Seen)
                if (before.car.get() == car && dt > 0) s.velocity = (s.position - before.position) / dt;
            now.push_back(s);
        }
    m_Seen.swap(now);
}

// Scores the piles by money per second of walking and returns the best, or null when none can be
// fetched and brought home in time.
MoneyAutoGen* ArenaPlayer::BestPile(BoardMinigame& board, Vector3 me) const {
    const EarnPlayer& p = *board.m_EarnPlayer;
    // Plans with 80% of the speed, as the walk is rarely straight; the floor of 1 keeps the
    // divisions below finite.
    const float speed = std::max(1.0f, p.speed * 0.8f);
    // The clock counts in hundredths of a second.
    const float left = p.m_CurrentTime / 100;
    const Vector3 home = HomeOf(p);
    MoneyAutoGen* best = nullptr;
    float bestScore = 0;
    for (MoneyAutoGen* pile : board.m_ListMoney) {
        if (!pile || !pile->visible()) continue;
        Vector3 at = pile->transform->position();
        // At speed 5 it plans with 4: a pile 8 away and 12 from home needs 2 + 3 + 0.8 = 5.8 s,
        // and is skipped with less than that left.
        float d = FlatDistance(me, at);
        // Worth it only if there is time to bring it home.
        if (d / speed + FlatDistance(at, home) / speed + 0.8f > left) continue;
        // The added 0.7 s keeps a pile underfoot from scoring without limit. 10 units at 2 s away
        // score 10 / 2.7, about 3.7.
        float score = static_cast<float>(pile->numMoney) / (d / speed + 0.7f);
        // Each standing bot that heads for this pile and is closer cuts the score to a fifth, so
        // two of them leave 4%.
        for (EnemyBot* bot : board.m_Enemys)
            if (bot && !bot->knockedDown() && bot->nextTarGet == pile->transform &&
                FlatDistance(bot->transform->position(), at) < d)
                score *= 0.2f;                       // a bot gets there first
        if (m_Target.get() == pile) score *= 1.25f;  // no dithering between two piles
        if (!best || score > bestScore) {
            best = pile;
            bestScore = score;
        }
    }
    return best;
}

// Moves the player and the cars along straight lines in steps of 0.05 s and returns the first time
// he is inside a car's box, grown by kMargin. `velocity` is in ground units a second. At a closing
// speed of 10 a step covers 0.5, well within a box that is at least 1.2 wide.
float ArenaPlayer::TimeToHit(Vector3 me, Vector3 velocity, float, float horizon) const {
    for (float t = 0; t <= horizon; t += 0.05f) {
        Vector3 p = me + velocity * t;
        for (const Seen& s : m_Seen) {
            Vector3 d = Flat(p - (s.position + s.velocity * t));
            // The axis turned a quarter on the ground, so the box is tested in the car's own
            // directions.
            Vector3 across{-s.axis.z, 0, s.axis.x};
            if (std::fabs(Vector3::Dot(d, s.axis)) < s.half.x + kMargin &&
                std::fabs(Vector3::Dot(d, across)) < s.half.z + kMargin)
                return t;
        }
    }
    // Beyond any horizon in use, so callers can simply test for less than the horizon.
    return 1e6f;
}

bool ArenaPlayer::OnRoad(Vector3 p) const {
    const int n = static_cast<int>(std::size(ArenaLayout::kCorners));
    // The corners form a closed loop; the modulo joins the last one to the first. The extra 0.5
    // counts the very edge as road.
    for (int i = 0; i < n; ++i)
        if (SegmentDistance(p, ArenaLayout::kCorners[i], ArenaLayout::kCorners[(i + 1) % n]) <
            ArenaLayout::kRoadWidth / 2 + 0.5f)
            return true;
    return false;
}

// Returns a stick of length 1, or zero for no direction. With the camera's right at (0, -1) and
// forward at (1, 0) in x and z, walking towards (1, 0) gives a = 0, b = 1: stick straight up.
Vector2 ArenaPlayer::StickFor(BoardMinigame& board, Vector3 direction) const {
    Camera* cam = board.m_EarnPlayer->cameraMain;
    Vector3 r = cam ? Flat(cam->transform->right()) : Vector3::right();
    Vector3 f = cam ? Flat(cam->transform->forward()) : Vector3::forward();
    // Solve r * a + f * b = direction on the ground.
    float det = r.x * f.z - r.z * f.x;
    // The flattened axes do not span the ground, as when the camera looks straight down; world x
    // and z are used instead.
    if (std::fabs(det) < 1e-5f) return {direction.x, direction.z};
    Vector2 s{(direction.x * f.z - direction.z * f.x) / det, (r.x * direction.z - r.z * direction.x) / det};
    float length = s.magnitude();
    return length > 1e-5f ? s / length : Vector2{};
}

void ArenaPlayer::Play(BoardMinigame& board, float dt) {
    EarnPlayer& p = *board.m_EarnPlayer;
    if (p.knockedDown() || !p.m_IsRun) {
        Lift();
        m_Intent = "down";
        return;
    }
    const Vector3 me = p.transform->position();
    const Vector3 home = HomeOf(p);
    const float speed = p.speed;
    const float left = p.m_CurrentTime / 100;
    // Plans the way home at 75% of the speed plus 1.2 s: 15 away at speed 5 takes 4 + 1.2 = 5.2 s.
    const float homeTime = FlatDistance(me, home) / (speed * 0.75f) + 1.2f;

    m_Think -= dt;
    MoneyAutoGen* target = m_Target.get();
    // Looks again at random moments, but at once when the pile has gone.
    if (m_Think <= 0 || !target || !target->visible()) {
        m_Think = m_Rng.Uniform(0.3f, 0.7f);
        target = BestPile(board, me);
        m_Target = target;
    }
    Vector3 goal;
    // Full hands go home regardless of the clock; a smaller load goes when time is short or no
    // pile is worth it. With empty hands and no pile it stands still.
    if (p.m_MoneyEarn >= ArenaLayout::kHandsFull || (p.m_MoneyEarn > 0 && (left < homeTime || !target))) {
        goal = home;
        m_Intent = "home";
    } else if (target) {
        goal = target->transform->position();
        m_Intent = "pile";
    } else {
        Lift();
        m_Intent = "wait";
        return;
    }
    Vector3 to = Flat(goal - me);
    if (to.magnitude() < 0.15f) {
        Lift();
        return;
    }
    // The finger was lifted when this wait began, so returning early leaves the player standing.
    if (m_KerbWait > 0) {
        m_KerbWait -= dt;
        return;
    }
    Vector3 dir = to.normalized();
    if (m_Sidestep > 0) {
        m_Sidestep -= dt;
        dir = m_SidestepDir;
    }

    Vector2 stick = StickFor(board, dir);
    Camera* cam = p.cameraMain;
    Vector3 r = cam ? Flat(cam->transform->right()) : Vector3::right();
    Vector3 f = cam ? Flat(cam->transform->forward()) : Vector3::forward();
    // The stick turned back into a ground velocity, so the car test follows what will really be
    // steered.
    Vector3 velocity = (r * stick.x + f * stick.y) * speed;

    // Cars: walk on while the way is clear; at the kerb wait for them to pass; on the road keep
    // going unless one is about to arrive; step away from one that would reach a player standing.
    if (TimeToHit(me, velocity, speed, kHorizon) < kHorizon) {
        const bool onRoad = OnRoad(me);
        // Asks whether standing still would be hit too, in which case waiting is no answer. A
        // player on the road with the hit more than 0.5 s away falls through both branches and
        // walks on.
        const float standing = TimeToHit(me, Vector3::zero(), 0, kHorizon);
        if (standing < kHorizon || (onRoad && TimeToHit(me, velocity, speed, 0.5f) < 0.5f)) {
            // Away from the nearest car, across its way.
            const Seen* nearest = nullptr;
            for (const Seen& s : m_Seen)
                if (s.car.get() &&
                    (!nearest || FlatDistance(s.position, me) < FlatDistance(nearest->position, me)))
                    nearest = &s;
            if (nearest) {
                Vector3 across{-nearest->axis.z, 0, nearest->axis.x};
                // Picks the side he is already on, so he does not cross in front of the car.
                if (Vector3::Dot(across, Flat(me - nearest->position)) < 0) across = -across;
                stick = StickFor(board, across);
                m_Intent = "flee";
            }
        } else if (!onRoad) {
            ++m_Waits;
            m_KerbWait = m_Rng.Uniform(0.25f, 0.45f);  // looks again after a moment
            Lift();
            m_Intent = "kerb";
            return;
        }
    }

    // Pushing against someone: a short step aside.
    if (m_Pressed && dt > 0) {
        // Progress since the last steered frame. At speed 5 and 1/60 s a full step is 0.083; less
        // than 0.017 counts as stuck, and over 0.4 s of that starts a sidestep.
        float moved = FlatDistance(me, m_LastPos);
        m_Stuck = moved < speed * dt * 0.2f ? m_Stuck + dt : 0;
        if (m_Stuck > 0.4f && m_Sidestep <= 0) {
            m_Sidestep = 0.5f;
            // At right angles to the way, left or right by chance. It takes effect next frame, as
            // this frame's stick is already chosen.
            m_SidestepDir = Vector3{-dir.z, 0, dir.x} * (m_Rng.Uniform(0, 1) < 0.5f ? 1.0f : -1.0f);
            m_Stuck = 0;
        }
    }
    m_LastPos = me;
    Steer(stick);
}

void ArenaPlayer::Steer(Vector2 stick) {
    BoardMinigame* board = BoardMinigame::Instance();
    Joystick* js = board && board->m_EarnPlayer ? board->m_EarnPlayer->joystick : nullptr;
    if (!js || !js->background) return;
    if (!m_Pressed) {
        // A finger goes down low in the middle; the ring comes to it, the drag follows next frame.
        m_PressAt = {Screen::width() * 0.5f, Screen::height() * 0.25f};
        Input::FeedPointer(true, m_PressAt);
        m_Pressed = true;
        return;
    }
    // The ring's size stays while the finger is down (it only moves to the finger); laying its
    // canvas out again for every drag cost more than the rest of the steering.
    if (m_RingRadius < 0) m_RingRadius = js->background->GetWorldRect().width * 0.5f;
    // Measured from the press point, so a stick of length 1 on a ring of radius 100 drags 95, just
    // inside its edge.
    Input::FeedPointerMove(m_PressAt + stick * (m_RingRadius * 0.95f));
}

void ArenaPlayer::Lift() {
    // Makes repeated calls harmless: Update may call this on every idle frame.
    if (!m_Pressed) return;
    Input::FeedPointer(false, m_PressAt);
    m_Pressed = false;
    // Forces the ring to be measured again on the next press.
    m_RingRadius = -1;
}

bool ArenaPlayer::Ended() {
    BoardMinigame* board = BoardMinigame::Instance();
    ArenaPlayer* player = Instance();
    // With no ArenaPlayer the popup being up is enough; with one, it must also have finished with
    // the reward.
    return board && board->gamesEnded() > 0 && board->popupShown() && (!player || player->done());
}

ArenaOutcome ArenaPlayer::Read() {
    ArenaOutcome o;
    BoardMinigame* board = BoardMinigame::Instance();
    if (!board) return o;
    o.opened = board->gamesPlayed() > 0;
    ArenaPlayer* player = Instance();
    o.ended = Ended();
    EarnPlayer* me = board->m_EarnPlayer;
    const int units = me ? me->m_TotalMoneyEarn : 0;
    int botBest = 0;
    for (EnemyBot* bot : board->m_Enemys)
        if (bot) botBest = std::max(botBest, bot->m_TotalMoneyEarn);
    if (board->gamesEnded() > 0) {
        // A tie loses, and so does banking nothing, because botBest starts at 0.
        o.result = units > botBest ? "win" : "lose";
        o.banked = board->BankedTotal();
    }
    o.figures = {
        {"units_banked", units},
        {"reward", board->m_MoneyEarn},
        {"bonus", board->m_CheckReward ? 1 : 0},
        {"bot1_units",
         board->m_Enemys.size() > 0 && board->m_Enemys[0] ? board->m_Enemys[0]->m_TotalMoneyEarn : 0},
        {"bot2_units",
         board->m_Enemys.size() > 1 && board->m_Enemys[1] ? board->m_Enemys[1]->m_TotalMoneyEarn : 0},
        {"games", board->gamesPlayed()}};
    int pickups = 0, banks = 0, knockdowns = 0, botKnockdowns = 0, cars = 0;
    // The counts rest on the wording of the board's log lines; a changed phrase there would
    // silently drop to zero here.
    for (const std::string& line : board->log()) {
        auto has = [&line](const char* what) { return line.find(what) != std::string::npos; };
        if (has(" pickup player")) ++pickups;
        if (has(" bank player")) ++banks;
        if (has(" knockdown player")) ++knockdowns;
        if (has(" knockdown bot")) ++botKnockdowns;
        if (has(" car ")) ++cars;
    }
    o.figures.push_back({"pickups", pickups});
    o.figures.push_back({"banks", banks});
    o.figures.push_back({"knockdowns", knockdowns});
    o.figures.push_back({"bot_knockdowns", botKnockdowns});
    o.figures.push_back({"cars", cars});
    // Present only when the built-in player exists, so readers of the figures cannot count on it.
    if (player) o.figures.push_back({"kerb_waits", player->waits()});
    o.log = board->log();
    return o;
}
