#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autoplay/RunDriver.h"
#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/Tags.h"
#include "game/TrollItem.h"
#include "game/fight/FTBattle.h"
#include "game/fight/FTCharacter.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "game/track/TrackItems.h"
#include "game/track/TrackMovers.h"
#include "services/PopupRateCtl.h"
#include "ui/finishboard/BuildingFinishBoard.h"
#include "ui/finishboard/ItemBuildingFinish.h"
#include "ui/menu/UIController.h"
#include "ui/powerbar/BtnChooseOpt.h"
#include "ui/powerbar/PowerBar.h"
#include "ui/results/GameCompleted.h"
#include "ui/results/GameWaitContinue.h"

namespace {

constexpr float kDt = 0.02f;
constexpr float kGravity = 1.25f * 9.81f;
constexpr float kRadius = 0.35f;  // the runner's capsule
constexpr float kHeight = 1.72f;
constexpr float kClimb = 0.8f;  // height gained per unit flown
constexpr float kLookAhead = 24;
constexpr float kClearance = 0.3f;
constexpr float kPadSpeed = 19.809089f;  // sqrt(5 x 8 x 9.81), a jump pad's throw
constexpr int kReserveNotes = 8;
constexpr int kGroundLayer = 8;
constexpr float kPathTolerance = 0.02f;   // units off the foretold path
constexpr float kSpeedTolerance = 0.01f;  // of the speed planned with
constexpr float kFallTolerance = 0.05f;   // units a second of vertical speed
constexpr float kOmegaTolerance = 1.0f;   // degrees a second off a blade's foretold pace
// Farther out than this, a piece cannot come into view before the plan's age runs out.
// Blades farther off than this are not watched (twice the reach of the eyes).
constexpr float kTrackFar = 2 * (kLookAhead + 12);
constexpr float kEntryFar = kLookAhead + 12 + 6;

bool Overlap(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

// The world box of a box collider whose object would stand at `localPos` under `parent`
// (axis-aligned roads: the box turns by multiples of 90 degrees).
void PredictedBox(const BoxCollider& box, Transform* parent, Vector3 localPos, Vector3& min, Vector3& max) {
    Vector3 centre = parent->TransformPoint(localPos + box.center);
    Vector3 half = box.size * 0.5f;
    Vector3 ex{0, 0, 0};
    for (Vector3 axis : {Vector3::right() * half.x, Vector3::up() * half.y, Vector3::forward() * half.z}) {
        Vector3 w = parent->TransformDirection(axis);
        ex = ex + Vector3{std::fabs(w.x), std::fabs(w.y), std::fabs(w.z)};
    }
    min = centre - ex;
    max = centre + ex;
}

// A trick is known by its tell, which only an armed object shows.
bool TellShown(const TrollItem* troll) {
    return troll && troll->m_TrollObj && troll->m_TrollObj->activeInHierarchy();
}

float Wrap(float deg) {
    while (deg > 180) deg -= 360;
    while (deg < -180) deg += 360;
    return deg;
}

}  // namespace

void AutoPlayer::Start() {
    m_Rng.Seed(seed);
    m_NoviceRng.Seed(seed ^ 0x6e6f76696365ull);
}

// --- what the level holds ----------------------------------------------------------------------

void AutoPlayer::Rescan() {
    m_Features.clear();
    m_Movers.clear();
    m_Views.clear();
    m_Watch.clear();
    m_Last.valid = false;
    LoadMap* lm = LoadMap::Instance();
    if (!lm) return;
    for (GameObject* go : lm->ListOb4Pool) {
        if (!go) continue;
        for (Collider* c : go->GetComponentsInChildren<Collider>(true)) {
            const std::string& tag = c->gameObject->tag;
            Feature f;
            f.collider = Handle<Collider>(c);
            f.lead = m_Rng.Uniform(0.05f, 0.35f);
            f.deadly = tag == Tags::Dead;
            TrollItem* troll = c->gameObject->GetComponentInParent<TrollItem>();
            if (!TellShown(troll)) troll = nullptr;
            if (tag == Tags::TrollItem) {
                // A trick's trigger is unseen: what it sets off is read from the tell, if one shows.
                if (troll) ReadTell(troll, c, f);
                continue;
            }
            if (c->gameObject->layer == kGroundLayer && !c->isTrigger) {
                f.kind = Kind::Support;
            } else if (tag == Tags::Box || tag == Tags::Trap || tag == Tags::Dead) {
                f.kind = Kind::Hazard;
                if (ObjectUpDown* bob = c->gameObject->GetComponentInParent<ObjectUpDown>()) {
                    f.kind = Kind::Crusher;
                    f.mover = Handle<Transform>(bob->transform);
                    f.upY = bob->originalPos.y;
                    f.lastMove = bob->move;
                } else if (c->gameObject->GetComponentInParent<BaseRotation>() && c->transform->parent()) {
                    f.kind = Kind::Spinner;
                    f.pivot = Handle<Transform>(c->transform->parent());
                    Vector3 s = c->transform->lossyScale();
                    float size = 1;
                    if (auto* box = dynamic_cast<BoxCollider*>(c)) size = box->size.x;
                    f.reach = 0.5f * std::fabs(s.x) * size + 0.15f;
                }
                f.dynamic =
                    f.kind != Kind::Hazard || c->gameObject->GetComponentInParent<SwitchRoad>() != nullptr;
            } else if (tag == Tags::Item) {
                ObjectItem* item = c->gameObject->GetComponentInParent<ObjectItem>();
                int amount = item ? item->moneyUpdate : 0;
                f.kind = amount >= 0 ? Kind::Reward : Kind::Cost;
                f.value = std::abs(amount);
            } else if (tag == Tags::ATM) {
                f.kind = Kind::Reward;
                f.value = 200;  // it pays more often than it takes
            } else if (tag == Tags::HotBG) {
                f.kind = Kind::Cost;
                f.value = 200;
            } else if (tag == Tags::XnSpeed) {
                f.kind = Kind::Reward;
                f.value = 100;
            } else if (tag == Tags::SwitchRoad) {
                f.kind = Kind::Reward;
                f.value = 150;
            } else if (tag == Tags::Jump) {
                f.kind = Kind::Jump;
            } else if (tag == Tags::Slide || tag == Tags::TurnLeft || tag == Tags::TurnRight ||
                       tag == Tags::IsWin) {
                f.kind = Kind::Horizon;
            } else {
                continue;
            }
            if (troll) {
                // Its parts move when it fires.
                f.dynamic = true;
                // Armed, it will sweep its grown reach too fast to time: a disc to fly over.
                if (troll->m_TrollType == TrollType::UpSpeed && f.kind == Kind::Spinner) {
                    if (!troll->fired()) f.reach *= TrollItem::kSpinnerScaleFired / TrollItem::kSpinnerScale;
                    f.solidDisc = true;
                    f.troll = Handle<TrollItem>(troll);
                }
            }
            m_Features.push_back(f);
        }
    }
    for (size_t i = 0; i < m_Features.size(); ++i)
        if (m_Features[i].kind == Kind::Crusher || m_Features[i].kind == Kind::Spinner) m_Movers.push_back(i);
}

void AutoPlayer::ReadTell(TrollItem* troll, Collider* trigger, Feature& f) {
    Transform* action = troll->m_ObjAction;
    switch (troll->m_TrollType) {
        case TrollType::DeadByMoney:
        case TrollType::Boom:
            // Setting it off is the death: fly over the trigger itself.
            f.kind = Kind::Hazard;
            f.dynamic = true;
            f.deadly = true;
            m_Features.push_back(f);
            return;
        case TrollType::WallUp:
        case TrollType::WallDown:
        case TrollType::RunHug: {
            if (troll->fired() || !action || !action->parent()) return;
            auto* box = action->gameObject->GetComponentInChildren<BoxCollider>(true);
            // The box's own trigger or wall sits on the moving part itself.
            if (box && box->transform != action) box = action->gameObject->GetComponent<BoxCollider>();
            if (!box) return;
            Feature p;
            p.collider = f.collider;
            p.lead = f.lead;
            p.troll = Handle<TrollItem>(troll);
            p.predicted = true;
            p.measured = true;
            bool hug = troll->m_TrollType == TrollType::RunHug;
            p.kind = hug ? Kind::Cost : Kind::Hazard;
            p.value = hug ? 200 : 0;
            PredictedBox(*box, action->parent(), TrollItem::EndPosition(troll->m_TrollType), p.min, p.max);
            m_Features.push_back(p);
            (void)trigger;
            return;
        }
        case TrollType::UpSpeed:
            return;
    }
}

// Watches the moving obstacles every step, so their motion can be foretold.
void AutoPlayer::Track(double now, const Vector3* runner) {
    for (size_t i : m_Movers) {
        Feature& f = m_Features[i];
        if (f.kind == Kind::Crusher) {
            Transform* t = f.mover.get();
            ObjectUpDown* bob = t ? t->gameObject->GetComponent<ObjectUpDown>() : nullptr;
            if (!bob) continue;
            if (bob->move != f.lastMove) {
                f.lastMove = bob->move;
                f.flipTime = now;
                f.flipDown = bob->move;
                f.news = true;
            }
        } else if (f.kind == Kind::Spinner) {
            Transform* pivot = f.pivot.get();
            if (!pivot) continue;
            // A blade far off is not watched: it is seen turning for a good while before it comes
            // into view, and its pace is read again from two sightings in a row.
            if (!f.pivotPlaced) {
                f.pivotAt = pivot->position();
                f.pivotPlaced = true;
            }
            const Vector3 off = runner ? f.pivotAt - *runner : Vector3{};
            if (off.x * off.x + off.z * off.z > kTrackFar * kTrackFar) {
                f.haveAngle = false;
                continue;
            }
            Vector3 d = pivot->rotation() * Vector3::right();
            float angle = std::atan2(d.y, Vector3::Dot(d, m_Right)) * Mathf::Rad2Deg;
            const float omega = f.haveAngle ? Wrap(angle - f.lastAngle) / kDt : 0;
            // A first sight or a new pace changes where the blade is foretold to be.
            if (!f.haveAngle || std::fabs(omega - f.omega) > kOmegaTolerance) f.news = true;
            if (f.haveAngle) f.omega = omega;
            f.lastAngle = angle;
            f.haveAngle = true;
        }
    }
}

// --- looking ahead -----------------------------------------------------------------------------

void AutoPlayer::BuildViews(Vector3 pos, Vector3 fwd, float horizon) {
    m_Views.clear();
    m_Watch.clear();
    m_EntryIn = std::numeric_limits<float>::infinity();
    m_Horizon = horizon;
    const float reach2 = (kLookAhead + 12) * (kLookAhead + 12);
    for (Feature& f : m_Features) {
        Collider* c = f.collider.get();
        if (f.predicted) {
            // Until the trick plays; then its real parts are seen.
            TrollItem* t = f.troll.get();
            if (!t || t->fired() || !TellShown(t) || !c) continue;
        } else if (!c || !c->enabled() || !c->gameObject->activeInHierarchy()) {
            continue;
        }
        if (f.kind != Kind::Support) {
            // Level pieces are placed once per build: only what moves is asked where it stands.
            Vector3 at;
            if (f.predicted) {
                at = (f.min + f.max) * 0.5f;
            } else if (f.dynamic) {
                at = c->transform->position();
            } else {
                if (!f.placed) {
                    f.at = c->transform->position();
                    f.placed = true;
                }
                at = f.at;
            }
            Vector3 d = at - pos;
            const float d2 = d.x * d.x + d.z * d.z;
            if (d2 > reach2) {
                // Out of reach: it can come into it no sooner than the runner covers the distance.
                if (d2 < kEntryFar * kEntryFar)
                    m_EntryIn = std::min(m_EntryIn, std::sqrt(d2) - (kLookAhead + 12));
                continue;
            }
        }
        // What stands still is measured once, what moves again once it has moved.
        if (!f.predicted && (!f.measured || (f.dynamic && c->transform->changeStamp() != f.stamp))) {
            Bounds b = c->bounds();
            f.min = b.min();
            f.max = b.max();
            f.measured = true;
            f.stamp = c->transform->changeStamp();
        }
        Vector3 lo = f.min, hi = f.max;
        // Along and across the heading (axis-aligned roads: two corners give the range).
        float aA = Vector3::Dot(Vector3{lo.x, 0, lo.z} - Vector3{pos.x, 0, pos.z}, fwd);
        float aB = Vector3::Dot(Vector3{hi.x, 0, hi.z} - Vector3{pos.x, 0, pos.z}, fwd);
        float lA = Vector3::Dot(Vector3{lo.x, 0, lo.z} - Vector3{pos.x, 0, pos.z}, m_Right);
        float lB = Vector3::Dot(Vector3{hi.x, 0, hi.z} - Vector3{pos.x, 0, pos.z}, m_Right);
        float a0 = std::min(aA, aB), a1 = std::max(aA, aB);
        float l0 = std::min(lA, lB), l1 = std::max(lA, lB);
        if (f.kind == Kind::Spinner) {
            // The blade sweeps a disc around its pivot: take the disc's extent across the road.
            Transform* pivot = f.pivot.get();
            if (!pivot) continue;
            Vector3 pp = pivot->position() - pos;
            float pl = Vector3::Dot(Vector3{pp.x, 0, pp.z}, m_Right);
            float pa = Vector3::Dot(Vector3{pp.x, 0, pp.z}, fwd);
            l0 = pl - f.reach;
            l1 = pl + f.reach;
            a0 = pa - 0.3f;
            a1 = pa + 0.3f;
            lo.y = pivot->position().y - f.reach;
            hi.y = pivot->position().y + f.reach;
        }
        const bool inLane = Overlap(l0, l1, -kRadius - 0.1f, kRadius + 0.1f);
        // What moves by itself without its motion foretold is looked at again between plans.
        const bool watched = f.dynamic && !f.predicted && f.kind != Kind::Spinner && f.kind != Kind::Crusher;
        if (a1 < -1) continue;
        if (a0 > kLookAhead) {
            if (inLane || f.dynamic) m_EntryIn = std::min(m_EntryIn, a0 - kLookAhead);
            continue;
        }
        if (watched) m_Watch.push_back(&f);
        if (!inLane) continue;
        if (f.kind == Kind::Horizon) {
            if (a0 > 0.05f) m_Horizon = std::min(m_Horizon, a0);
            continue;
        }
        m_Views.push_back({&f, a0, a1, lo.y, hi.y});
    }
    std::sort(m_Views.begin(), m_Views.end(), [](const View& x, const View& y) { return x.a0 < y.a0; });
}

float AutoPlayer::CrusherOffset(const Feature& f, double time) const {
    // The block flips direction every m_TimeDelay (1.2 s) and takes 0.5 s to move one unit.
    if (f.flipTime < 0) return -1;
    double since = time - f.flipTime;
    bool down = f.flipDown;
    while (since > 1.2) {
        since -= 1.2;
        down = !down;
    }
    float k = static_cast<float>(std::min(1.0, since / 0.5));
    return down ? k : 1 - k;
}

float AutoPlayer::SpinnerTop(const View& v) const {
    const Feature& f = *v.f;
    Transform* pivot = f.pivot.get();
    if (!pivot) return v.y1;
    Vector3 pp = pivot->position() - m_Pos;
    float pl = std::fabs(Vector3::Dot(Vector3{pp.x, 0, pp.z}, m_Right));
    float d = std::max(0.0f, pl - kRadius);
    float h = d < f.reach ? std::sqrt(f.reach * f.reach - d * d) : 0;
    return pivot->position().y + h + 0.15f;
}

bool AutoPlayer::Hits(const View& v, float along, float feet, float time) const {
    if (!Overlap(along - kRadius, along + kRadius, v.a0, v.a1)) return false;
    const Feature& f = *v.f;
    if (f.kind == Kind::Spinner) {
        Transform* pivot = f.pivot.get();
        if (!pivot || !f.haveAngle || f.solidDisc) return Overlap(feet, feet + kHeight, v.y0, SpinnerTop(v));
        // Where the blade will be: a line through the pivot at the foretold angle.
        float angle = (f.lastAngle + f.omega * time) * Mathf::Deg2Rad;
        float c = std::cos(angle), s = std::sin(angle);
        Vector3 pp = pivot->position() - m_Pos;
        float pl = Vector3::Dot(Vector3{pp.x, 0, pp.z}, m_Right);
        float py = pivot->position().y;
        const float half = kRadius + 0.2f;  // the runner's half width and the blade's thickness
        // Blade points pl + t c across, py + t s up, t in [-reach, reach]; keep the part over the runner.
        float t0 = -f.reach, t1 = f.reach;
        if (std::fabs(c) > 1e-4f) {
            float ta = (-half - pl) / c, tb = (half - pl) / c;
            t0 = std::max(t0, std::min(ta, tb));
            t1 = std::min(t1, std::max(ta, tb));
        } else if (std::fabs(pl) > half) {
            return false;
        }
        if (t0 > t1) return false;
        float ya = py + t0 * s, yb = py + t1 * s;
        return Overlap(feet - 0.2f, feet + kHeight + 0.2f, std::min(ya, yb), std::max(ya, yb));
    }
    if (f.kind == Kind::Crusher) {
        Transform* t = f.mover.get();
        float now = t ? f.upY - t->localPosition().y : 0;
        float then = CrusherOffset(f, Time::timeAsDouble() + time);
        // Not yet seen moving: it may be anywhere in its travel.
        float lo = then < 0 ? v.y0 - (1 - now) : v.y0 + now - then;
        float hi = then < 0 ? v.y1 + now : v.y1 + now - then;
        return Overlap(feet + 0.02f, feet + kHeight + 0.15f, lo - 0.1f, hi);
    }
    return Overlap(feet + 0.02f, feet + kHeight, v.y0, v.y1);
}

void AutoPlayer::Ballistic(float along, float y, float vy, float speed, std::vector<float>& out) const {
    const float step = speed * kDt;
    const int steps = static_cast<int>(std::min(m_Horizon, kLookAhead) / step) + 2;
    out.resize(steps);
    float* path = out.data();
    // Only the floor and the jump pads matter to the fall.
    const View* floors[64];
    const View* pads[8];
    int nFloors = 0, nPads = 0;
    for (const View& v : m_Views) {
        if (v.f->kind == Kind::Support && nFloors < 64) floors[nFloors++] = &v;
        if (v.f->kind == Kind::Jump && nPads < 8) pads[nPads++] = &v;
    }
    // The floors under the path as it goes: the views come sorted by their near end and the path only
    // goes forward, so a floor joins once and leaves once. The ground only changes when one does.
    const View* under[64];
    int nUnder = 0, next = 0;
    float ground = -1e9f;
    float leave = std::numeric_limits<float>::infinity();  // the nearest far end under the path
    bool thrown = false;
    for (int k = 0; k < steps; ++k) {
        path[k] = y;
        float a = along + k * step;
        bool joined = false;
        while (next < nFloors && a >= floors[next]->a0 - 0.2f) {
            under[nUnder++] = floors[next++];
            joined = true;
        }
        if (joined || !(a <= leave)) {
            ground = -1e9f;
            leave = std::numeric_limits<float>::infinity();
            int kept = 0;
            for (int i = 0; i < nUnder; ++i) {
                if (!(a <= under[i]->a1 + 0.2f)) continue;
                under[kept++] = under[i];
                ground = std::max(ground, under[i]->y1);
                leave = std::min(leave, under[i]->a1 + 0.2f);
            }
            nUnder = kept;
        }
        for (int i = 0; i < nPads && !thrown; ++i)
            if (Overlap(a - kRadius, a + kRadius, pads[i]->a0, pads[i]->a1) && y < pads[i]->y1) {
                vy = kPadSpeed;
                thrown = true;
            }
        // Running on the ground: gravity pulls below it and the ground puts the feet back.
        if (y == ground && vy < 0 && nUnder > 0) {
            vy = -2;
            // On and on, until a floor joins or the nearest one under ends (or a pad is near).
            if (nPads == 0 || thrown) {
                const float join =
                    next < nFloors ? floors[next]->a0 - 0.2f : std::numeric_limits<float>::infinity();
                while (k + 1 < steps) {
                    const float b = along + (k + 1) * step;
                    if (b >= join || !(b <= leave)) break;
                    path[++k] = y;
                }
            }
            continue;
        }
        bool grounded = y <= ground + 0.05f && y >= ground - 0.6f;
        if (grounded && vy < 0) vy = -2;
        vy -= kGravity * kDt;
        float nextY = y + vy * kDt;
        if (nextY < ground && y >= ground - 0.6f) {
            nextY = ground;
            vy = -2;
        }
        y = nextY;
    }
}

void AutoPlayer::StepsAlong(const View& v, float step, int steps, int& first, int& last) const {
    // Hits() is false for every step whose runner does not overlap the view along the road; a step
    // to spare each side keeps rounding out of it.
    first = 0;
    last = steps - 1;
    if (!(step > 0)) return;
    const float lo = std::clamp((v.a0 - kRadius) / step - 1, -1.0f, static_cast<float>(steps));
    const float hi = std::clamp((v.a1 + kRadius) / step + 1, -1.0f, static_cast<float>(steps));
    first = std::max(0, static_cast<int>(std::floor(lo)));
    last = std::min(steps - 1, static_cast<int>(std::ceil(hi)));
}

// --- deciding ----------------------------------------------------------------------------------

void AutoPlayer::Plan() {
    PlayerController* p = PlayerController::Instance();
    bool canAct = p && p->m_IsRun && !p->m_IsWin && !p->m_IsSlide && p->m_Control && p->m_Control->enabled();
    if (!canAct) {
        if (m_Holding && p && !p->m_IsWin && !p->m_IsSlide) Release();
        m_Holding = false;
        m_Last.valid = false;
        return;
    }
    const int notes = p->StackCount();
    bool hold = false;
    const char* reason = m_Last.reason;
    if (LastPlanStands(*p, notes)) {
        ++m_Last.age;
    } else {
        hold = Decide(*p, notes, reason);
        ++m_Plans;
    }
    // A press spends its first note at once and the next only four steps later: a short hold is
    // never worth cutting.
    if (!hold && m_Holding && m_HeldSteps < 4) hold = true;
    if (hold && notes == 0) hold = false;
    if (skill == Skill::Novice) hold = NoviceHold(hold) && notes > 0;
    m_HeldSteps = hold ? m_HeldSteps + 1 : 0;
    if (hold && !m_Holding) {
        m_Reason = reason;
        Press();
    } else if (!hold && m_Holding) {
        Release();
    }
}

bool AutoPlayer::LastPlanStands(const PlayerController& p, int notes) const {
    // Only a plan to run on stands: a press, a flight and a release are decided afresh each step.
    const LastPlan& last = m_Last;
    if (!last.valid || last.hold || last.holding || m_Holding) return false;
    const int age = last.age + 1;
    if (age >= last.keep) return false;
    if (p.m_Forward.x != last.fwd.x || p.m_Forward.z != last.fwd.z || notes != last.notes ||
        p.m_IsNotDead != last.notDead ||
        std::fabs(p.m_SpeedMovement - last.speed) > kSpeedTolerance * last.speed)
        return false;
    // The runner as far along the road as the steps take it, and either as it was (the path it would
    // let go on is the same, moved on with it) or where the released path has it by now.
    const Vector3 pos = p.transform->position();
    const Vector3 moved{pos.x - last.pos.x, 0, pos.z - last.pos.z};
    const bool steady = std::fabs(pos.y - last.pos.y) <= kPathTolerance &&
                        std::fabs(p.m_Velocity.y - last.vy) <= kFallTolerance;
    const bool onPath =
        age < static_cast<int>(m_Path.size()) && std::fabs(pos.y - m_Path[age]) <= kPathTolerance;
    if (!(steady || onPath) ||
        std::fabs(Vector3::Dot(moved, last.fwd) - age * last.speed * kDt) > kPathTolerance ||
        std::fabs(Vector3::Dot(moved, m_Right)) > kPathTolerance)
        return false;
    // What it saw is still there and has not moved otherwise than foretold.
    for (const View& v : m_Views)
        if (v.f->news || !StillThere(*v.f)) return false;
    for (const Feature* f : m_Watch) {
        const Collider* c = f->collider.get();
        if (!c || c->transform->changeStamp() != f->stamp) return false;
    }
    return true;
}

bool AutoPlayer::StillThere(const Feature& f) const {
    Collider* c = f.collider.get();
    if (f.predicted) {
        TrollItem* t = f.troll.get();
        return t && !t->fired() && TellShown(t) && c;
    }
    return c && c->enabled() && c->gameObject->activeInHierarchy();
}

bool AutoPlayer::Decide(const PlayerController& player, int notes, const char*& reasonOut) {
    const PlayerController* p = &player;
    for (size_t i : m_Movers) m_Features[i].news = false;
    m_Pos = p->transform->position();
    m_Fwd = p->m_Forward;
    m_Right = {m_Fwd.z, 0, -m_Fwd.x};
    const float speed = p->m_SpeedMovement;
    const float step = speed * kDt;
    BuildViews(m_Pos, m_Fwd, kLookAhead);

    // The runner if it lets go now: a flight ends with a vertical speed of -2.
    float vy = m_Holding ? -2.0f : p->m_Velocity.y;
    Ballistic(0, m_Pos.y, vy, speed, m_Path);
    const int steps = static_cast<int>(m_Path.size());

    // Latest step at which a climb from the released path still gets the feet to `need` at `at`.
    auto latestStart = [&](float at, float need) {
        int latest = -1;
        for (int k = 0; k < steps && k * step <= at; ++k)
            if (m_Path[k] + kClimb * (at - k * step) >= need) latest = k;
        return latest;
    };
    auto climbCost = [&](float need) {
        float units = std::max(0.0f, need - m_Pos.y) / kClimb;
        return 10 * (static_cast<int>(std::ceil(units / (speed * 0.08f))) + 1);
    };

    // The first thing the released path runs into that is worth a flight to avoid: the earliest step
    // at which a view is hit, the first such view in the list when several are.
    const View* hazard = nullptr;
    float need = 0;
    int hazardStep = steps;
    for (const View& v : m_Views) {
        Kind kind = v.f->kind;
        if (kind == Kind::Support || kind == Kind::Reward || kind == Kind::Jump) continue;
        // A boosted runner is unhurt by everything but death zones.
        if (p->m_IsNotDead && !v.f->deadly) continue;
        float top = kind == Kind::Spinner ? SpinnerTop(v) : v.y1;
        if (kind == Kind::Crusher) top = v.y1 + (v.f->mover ? v.f->upY - v.f->mover->localPosition().y : 0);
        // A dear gate or temptation is flown over only when the flight costs less and the
        // stack can pay for all of it: a flight cut short still meets it, with fewer notes.
        if (kind == Kind::Cost && notes > 2) {
            int cost = climbCost(top + kClearance);
            if (v.f->value < cost || notes * 10 < cost) continue;
        }
        int first, last;
        StepsAlong(v, step, steps, first, last);
        last = std::min(last, hazardStep - 1);
        for (int k = first; k <= last; ++k) {
            if (!Hits(v, k * step, m_Path[k], k * kDt)) continue;
            hazard = &v;
            hazardStep = k;
            need = top + kClearance;
            break;
        }
    }
    if (hazard) {
        const View& v = *hazard;
        // Things stacked on it or right behind it must be cleared in the same flight.
        for (bool grew = true; grew;) {
            grew = false;
            for (const View& w : m_Views) {
                Kind wk = w.f->kind;
                if (wk == Kind::Support || wk == Kind::Reward || wk == Kind::Jump || wk == Kind::Cost)
                    continue;
                if (!Overlap(w.a0, w.a1, v.a0 - 0.5f, v.a1 + 1.5f) || w.y0 >= need ||
                    w.y1 + kClearance <= need)
                    continue;
                need = w.y1 + kClearance;
                grew = true;
            }
        }
        // Below a gap: the feet must stay above the road on the far side, not just above the pit.
        for (const View& w : m_Views)
            if (w.f->kind == Kind::Support && w.a0 > v.a0 - 1 && w.a0 < v.a1 + 3)
                need = std::max(need, w.y1 + 0.2f);
    }

    bool hold = false;
    const char* reason = "";
    int pressIn = -1;  // steps before a foreseen press comes near
    if (hazard) {
        float at = std::max(0.0f, hazard->a0 - kRadius - hazard->f->lead);
        int latest = latestStart(at, need);
        // One step passes before a press is felt; once flying, stopping for a moment costs a note.
        int slack = m_Holding ? 8 : 2;
        hold = latest < 0 || latest <= slack;
        pressIn = latest - slack - 1;
        reason = "hazard";
    } else if (notes > kReserveNotes) {
        // A prize above the released path, worth the notes it takes to reach it.
        for (const View& v : m_Views) {
            if (v.f->kind != Kind::Reward || v.a0 < 0.5f) continue;
            bool collected = false;
            int first, last;
            StepsAlong(v, step, steps, first, last);
            for (int k = first; k <= last && !collected; ++k)
                collected = Hits(v, k * step, m_Path[k], k * kDt);
            if (collected) continue;
            int k0 = std::min(steps - 1, static_cast<int>(v.a0 / step));
            if (m_Path[k0] + kHeight > v.y0) continue;  // below the path: it cannot be reached by climbing
            int value = 0;
            for (const View& w : m_Views)
                if (w.f->kind == Kind::Reward && w.a0 >= v.a0 && w.a0 < v.a0 + 4 &&
                    std::fabs(w.y0 - v.y0) < 2.5f)
                    value += w.f->value;
            float target = v.y0 - kHeight + 0.5f;
            float at = std::max(0.0f, v.a0 - kRadius);
            int latest = latestStart(at, target);
            int cost = climbCost(target);
            if (value * 0.6f < cost || latest < 0) break;
            int slack = m_Holding ? 8 : 2;
            hold = latest <= slack || (m_Holding && m_Pos.y < target);
            pressIn = latest - slack - 1;
            reason = "reward";
            break;
        }
    }
    // How long a plan to run on may stand: until something may come into view or a press comes near.
    int keep = std::max(1, replanEvery);
    if (!hold) {
        if (pressIn >= 0) keep = std::min(keep, pressIn);
        if (m_EntryIn < std::numeric_limits<float>::infinity())
            keep = std::min(keep, static_cast<int>(std::max(0.0f, m_EntryIn) / step));
    }
    m_Last.valid = true;
    m_Last.hold = hold;
    m_Last.holding = m_Holding;
    m_Last.reason = reason;
    m_Last.pos = m_Pos;
    m_Last.fwd = m_Fwd;
    m_Last.speed = speed;
    m_Last.vy = p->m_Velocity.y;
    m_Last.notes = notes;
    m_Last.notDead = p->m_IsNotDead;
    m_Last.age = 0;
    m_Last.keep = keep;
    reasonOut = reason;
    return hold;
}

bool AutoPlayer::NoviceHold(bool hold) {
    // A fifth of a second from seeing to pressing.
    constexpr size_t kLateSteps = 10;
    if (m_Late.size() != kLateSteps) m_Late.assign(kLateSteps, 0);
    const bool seen = m_Late[m_LateAt];
    m_Late[m_LateAt] = hold;
    m_LateAt = (m_LateAt + 1) % kLateSteps;
    if (m_Misjudge > 0) {
        --m_Misjudge;
        return true;
    }
    if (m_LetGo > 0) {
        --m_LetGo;
        return false;
    }
    // A new press is misjudged one time in five: let go after four steps, or held on too long.
    if (seen && !m_Holding && m_NoviceRng.RangeInclusive(0, 4) == 0) {
        const bool cut = m_NoviceRng.RangeInclusive(0, 1) == 0;
        m_Misjudge = cut ? 3 : m_NoviceRng.RangeInclusive(10, 30);
        m_LetGo = cut ? m_NoviceRng.RangeInclusive(8, 20) : 0;
    }
    return seen;
}

void AutoPlayer::Press() {
    if (PlayerController* p = PlayerController::Instance()) p->BtnJumpDown();
    m_Holding = true;
    ++m_Presses;
}

void AutoPlayer::Release() {
    if (PlayerController* p = PlayerController::Instance()) p->BtnJumpUp();
    m_Holding = false;
}

void AutoPlayer::FixedUpdate() {
    LoadMap* lm = LoadMap::Instance();
    if (lm && (lm->countLoadmap != m_BuildSeen || lm->ListOb4Pool.size() != m_ObjectsSeen)) {
        m_BuildSeen = lm->countLoadmap;
        m_ObjectsSeen = lm->ListOb4Pool.size();
        Rescan();
    }
    PlayerController* p = PlayerController::Instance();
    Vector3 runner;
    if (p) {
        m_Fwd = p->m_Forward;
        m_Right = {m_Fwd.z, 0, -m_Fwd.x};
        runner = p->transform->position();
    }
    Track(Time::timeAsDouble(), p ? &runner : nullptr);
    Plan();
}

// --- menus -------------------------------------------------------------------------------------

void AutoPlayer::MenuTaps() {
    float dt = Time::unscaledDeltaTime();
    UIController* ui = UIController::Instance();
    GameManager* gm = GameManager::Instance();
    if (ui && ui->holdTutShown) {
        // The overlay asks for a hold: tap it away after a human moment.
        m_MenuWait += dt;
        if (m_MenuWait > 0.4f) {
            ui->TutorialClick();
            m_MenuWait = 0;
        }
        return;
    }
    if (ui && ui->m_PanelRating && ui->m_PanelRating->activeInHierarchy()) {
        // A player closes the rating popup ("Later") while the menu settles, so a run starts at
        // the same moment whether the popup came up or not.
        if (auto* rate = ui->m_PanelRating->GetComponent<PopupRateCtl>())
            rate->onClose();
        else
            ui->m_PanelRating->SetActive(false);
    }
    LoadMap* lm = LoadMap::Instance();
    if (gm && gm->GetStateGame() == StateGame::Ready && !gm->m_IsStartGame && lm && lm->countLoadmap > 0) {
        m_StartWait += dt;
        if (m_StartWait > 0.5f) {
            m_StartWait = 0;
            RunDriver::TapToPlay();
        }
        return;
    }
    m_StartWait = 0;
    if (ui && ui->powerBar && ui->powerBar->activeInHierarchy()) {
        if (!m_MenuBusy) {
            m_MenuBusy = true;
            m_MenuWait = -m_Rng.Uniform(0.3f, 1.2f);
        }
        m_MenuWait += dt;
        if (m_MenuWait > 0)
            if (PowerBar* bar = ui->powerBar->GetComponent<PowerBar>(); bar && bar->m_IsStop == 0) {
                bar->StopRotate();
                m_MenuBusy = false;
                m_MenuWait = 0;
            }
        return;
    }
    if (ui && ui->chooseOt2 && ui->chooseOt2->activeInHierarchy()) {
        m_MenuWait += dt;
        if (m_MenuWait > 0.8f) {
            m_MenuWait = 0;
            std::vector<BtnChooseOpt*> options = ui->chooseOt2->GetComponentsInChildren<BtnChooseOpt>();
            int level = GameRes::Level();
            BtnChooseOpt* pick = nullptr;
            for (BtnChooseOpt* o : options)
                if (o->m_LevelUnlock <= level && (!pick || m_Rng.RangeInclusive(0, 1) == 0)) pick = o;
            if (!pick && !options.empty()) pick = options.front();
            if (pick) pick->OnClick();
        }
        return;
    }
    // Between levels: on to the next one (a lost level is played again from its start).
    GameObject* panel = nullptr;
    if (ui && ui->m_PanelWin && ui->m_PanelWin->activeInHierarchy()) panel = ui->m_PanelWin;
    if (ui && ui->m_PanelLose && ui->m_PanelLose->activeInHierarchy()) panel = ui->m_PanelLose;
    if (panel) {
        m_MenuWait += dt;
        if (m_MenuWait > 1.5f) {
            m_MenuWait = 0;
            if (auto* results = panel->GetComponent<GameCompleted>();
                results && results->btnContinue && results->btnContinue->gameObject->activeInHierarchy())
                results->OnClickContinue();
            if (auto* lost = panel->GetComponent<GameWaitContinue>()) lost->OnClickNoThanks();
        }
        return;
    }
    m_MenuBusy = false;
}

void AutoPlayer::Fight() {
    FT::FTPlayer* fighter = FT::FTPlayer::Instance();
    if (!fighter || !fighter->battle || fighter->battle->battleState != 1) {
        m_TapWait = 0;
        return;
    }
    m_TapWait -= Time::deltaTime();
    if (m_TapWait > 0) return;
    // A quick thumb: four or five taps a second, never quite even.
    m_TapWait = m_Rng.Uniform(0.15f, 0.3f);
    fighter->OnTap();
    ++m_FightTaps;
}

void AutoPlayer::Board() {
    BuildingFinishBoard* board = BuildingFinishBoard::Active();
    PlayerController* p = board ? board->playerCtrl : nullptr;
    if (!p) {
        m_Plot = Handle<Component>();
        m_BoardTime = 0;
        m_DoneWait = -1;
        return;
    }
    float dt = Time::deltaTime();
    m_BoardTime += dt;
    if (m_DoneWait >= 0) {
        board->Steer({});
        m_DoneWait -= dt;
        if (m_DoneWait < 0) board->DoneClick();
        return;
    }
    auto* plot = static_cast<ItemBuildingFinish*>(m_Plot.get());
    if (!plot) {
        // The cheapest plot its bills finish; else the cheapest there is.
        int money = p->StackCount() * 10;
        ItemBuildingFinish* cheapest = nullptr;
        ItemBuildingFinish* payable = nullptr;
        auto left = [](const ItemBuildingFinish* i) { return i->m_PriceItem - i->paid(); };
        if (LoadMap* lm = LoadMap::Instance())
            for (GameObject* go : lm->ListOb4Pool)
                for (ItemBuildingFinish* i : go->GetComponentsInChildren<ItemBuildingFinish>()) {
                    if (i->atTop()) continue;
                    if (!cheapest || left(i) < left(cheapest)) cheapest = i;
                    if (left(i) <= money && (!payable || left(i) < left(payable))) payable = i;
                }
        plot = payable ? payable : cheapest;
        if (!plot) {
            m_DoneWait = m_Rng.Uniform(0.6f, 1.2f);
            return;
        }
        m_Plot = Handle<Component>(plot);
        m_PlotStage = plot->stage();
        m_PlotId = plot->m_IDItem;
    }
    Vector3 d = plot->transform->position() - p->transform->position();
    d.y = 0;
    Vector3 fwd = p->m_Forward, right{fwd.z, 0, -fwd.x};
    bool there = d.magnitude() < 0.6f;
    Vector2 stick{Vector3::Dot(d, right), Vector3::Dot(d, fwd)};
    float len = stick.magnitude();
    board->Steer(there || len <= 0 ? Vector2{} : Vector2{stick.x / len, stick.y / len});
    // Paid up (a stage rose) or nothing left to pay with: done, after a human moment; never stuck.
    bool finished = plot->stage() != m_PlotStage || plot->atTop() || !p->CheckCountMoney();
    if ((there && finished) || m_BoardTime > 40) m_DoneWait = m_Rng.Uniform(0.6f, 1.2f);
}

void AutoPlayer::Update() {
    MenuTaps();
    Fight();
    Board();
}
