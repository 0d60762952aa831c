// What every road trigger and obstacle does to the runner.
#include <cmath>

#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "game/PoolNames.h"
#include "game/Tags.h"
#include "game/TemplateNames.h"
#include "game/TrollItem.h"
#include "game/finish/OtherCharactor.h"
#include "game/player/PlayerController.h"
#include "game/track/TrackItems.h"
#include "game/track/TrackMovers.h"
#include "services/GameHelper.h"
#include "ui/menu/UIController.h"
#include "ui/results/AddMoney.h"
#include "ui/settings/AudioManager.h"

namespace {
void Sound(const char* name) {
    AudioManager::Instance()->PlayOneShot(name, 1);
}
}  // namespace

void PlayerController::ExplodeAt(Vector3 position) {
    Sound("Explosion");
    BoardPool().Spawn(Templates::ExpolsionFx, position, Quaternion::identity());
}

// Picks the reaction by the tag of the object touched. Pickups go back to the pool here, while the
// longer reactions are left to the Handle methods.
void PlayerController::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject;
    const std::string& tag = go->tag;
    if (tag == Tags::Item) {
        if (GameHelper* g = GameHelper::Instance()) g->Vibrate(Type_vibreate::Vib_Light);
        ObjectItem* item = go->GetComponentInParent<ObjectItem>();
        // An item takes precedence; clothes are looked up only when there is no ObjectItem, so one
        // pickup never counts as both.
        ClothesObj* clothes = item ? nullptr : go->GetComponentInParent<ClothesObj>();
        int clothesId = clothes ? clothes->id : 0;
        // Everything needed later is copied out before the object returns to the pool, since from
        // then on it may be reset or handed out again.
        Vector3 at = go->transform()->position();
        std::string name = go->name;
        int amount = item ? item->moneyUpdate : 0;
        std::string sound = item ? item->nameSound : std::string();
        bool emoji = item ? item->PlayEmoji : false;
        ReturnToPool(PooledRoot(go));
        if (item)
            HandleMoneyItem(amount, sound, emoji, at, name);
        else if (clothes)
            SetModel(clothesId, false);
    } else if (tag == Tags::ATM) {
        HandleCashMachine(other);
    } else if (tag == Tags::HotBG) {
        HandleTemptation(other);
    } else if (tag == Tags::XnSpeed) {
        ReturnToPool(PooledRoot(go));
        PickXnSpeed(2.5f);
    } else if (tag == Tags::Dead) {
        // The rig is taken off the runner before the death, so the view doesn't go along with the
        // body.
        if (cam) cam->SetParent(transform->parent(), true);
        IsDead(transform->position(), go->name);
        MoneyFallingWin();
    } else if (tag == Tags::Trap) {
        // While m_IsNotDead is set, the trap is removed and blown up instead of killing the
        // runner. The position is read before the trap goes to the pool, and the grandparent is
        // returned when there is one, so the whole trap disappears.
        if (m_IsNotDead) {
            Transform* p = go->transform()->parent();
            Transform* gp = p ? p->parent() : nullptr;
            Vector3 at = go->transform()->position();
            ReturnToPool(gp ? gp->gameObject : PooledRoot(go));
            ExplodeAt(at);
        } else {
            if (cam) cam->SetParent(transform->parent(), true);
            IsDead(transform->position(), go->name);
            MoneyFallingWin();
        }
    } else if (tag == Tags::TurnLeft || tag == Tags::TurnRight) {
        HandleTurn(other, tag == Tags::TurnRight);
    } else if (tag == Tags::IsWin) {
        // The finish counts once; after m_IsWin is set, further contacts do nothing.
        if (!m_IsWin) OnFinishRoad(other);
    } else if (tag == Tags::OtherCharactor) {
        // One meeting per run, because Init is what clears the flag here, and none at status 4,
        // the top of the ladder.
        if (!m_checkOtherCharacter && m_currentStatus <= 3) MeetOtherCharacter(other);
    } else if (tag == Tags::Jump) {
        Sound(isMan ? "MaleJump" : "FemaleJump");
        ImpactJump();
    } else if (tag == Tags::SwitchRoad) {
        if (SwitchRoad* s = go->GetComponentInParent<SwitchRoad>()) s->TurnOfWall();
    } else if (tag == Tags::Flag) {
        if (Flag* f = go->GetComponentInParent<Flag>()) f->ShowAds();
    } else if (tag == Tags::TutStart) {
        // The hint is for a player who isn't holding yet.
        if (!m_IsJump)
            if (UIController* ui = UIController::Instance()) ui->ShowHoldToMoveUp();
    } else if (tag == Tags::TrollItem) {
        if (TrollItem* t = go->GetComponentInParent<TrollItem>()) t->ActionTroll();
    }
    // Stands apart from the chain above and, like the meeting, leaves out status 4.
    if (tag == Tags::IsPropose && m_currentStatus <= 3) StartPropose();
}

// The new heading takes effect at once, while the body turns over one second.
void PlayerController::HandleTurn(Collider* other, bool right) {
    SetRotate(m_Rotate + (right ? 90.0f : -90.0f), 1);
    Vector3 t = other->transform->position();
    // Closes the finished stretch, so the old m_PosFlag must be read before it is replaced. From
    // (0, 0), a turn at x 0, z 40 adds 40, and the next at x 25, z 40 adds 25, for 65 in all.
    m_Distanced += std::fabs((t.x - m_PosFlag.x) + (t.z - m_PosFlag.y));
    m_PosFlag = {t.x, t.z};
}

// Zero and above is a gain and anything below is a loss. The values are passed in as copies
// because the item itself is already back in the pool.
void PlayerController::HandleMoneyItem(int a, const std::string& sound, bool emoji, Vector3 at,
                                       const std::string& name) {
    if (a >= 0) {
        if (emoji) PlayEmoji(Random::Range(1, 7));
        UpdateMoney(a);
        Vector3 box = m_BoxMoney ? m_BoxMoney->position() : transform->position();
        // The effect is turned with m_Rotate, so it looks the same on every stretch of road.
        BoardPool().Spawn(Templates::NewMoneyFx2, box, Quaternion::Euler(23.32f, m_Rotate - 53.58f, 16.282f));
        if (m_AddMoney) m_AddMoney->AddMoneyEarn(a);
        // One banknote stands for 10 money: a gain of 50 adds 5 notes.
        GenMoney(a / 10);
        if (!sound.empty()) AudioManager::Instance()->PlayOneShot(sound, 1);
        return;
    }
    // Here a loss costs nothing: neither the money nor the notes are touched.
    if (m_IsNotDead) {
        ExplodeAt(at);
        return;
    }
    UpdateMoney(a);
    if (m_SubMoney) m_SubMoney->AddMoneyEarn(a);
    // A loss kills only when no notes are left at this point. A runner who still has some survives
    // and pays below: -50 with 20 notes gives keepTop 15, and the loop stops at 16, so 4 notes go.
    if (m_ListMoney.empty()) {
        IsDead(transform->position(), name);
        return;
    }
    PlayEmoji(Random::Range(12, 16));
    if (!sound.empty()) AudioManager::Instance()->PlayOneShot(sound, 1);
    // The notes above (size - |a/10|) go: one fewer than a/10 notes.
    int keepTop = static_cast<int>(m_ListMoney.size()) - std::abs(a / 10);
    while (!m_ListMoney.empty() && static_cast<int>(m_ListMoney.size()) - 1 > keepTop) RemoveTopBanknote();
}

// A gamble: the machine either takes 200 or pays out a random sum. With m_IsNotDead set it is
// simply blown up, and the counter doesn't move.
void PlayerController::HandleCashMachine(Collider* other) {
    Transform* machine = other->transform->parent();
    if (m_IsNotDead) {
        // Read before the machine goes back to the pool, as the explosion needs the place where it
        // stood.
        Vector3 at = other->transform->position();
        ReturnToPool(machine ? PooledRoot(machine->gameObject) : PooledRoot(other->gameObject));
        ExplodeAt(at);
        return;
    }
    int counter = PlayerPrefsUtil::CountJackPot();
    // At a stored count of 1 the machine takes for certain; at other counts a draw decides. The
    // count is stored before the outcome plays, so a death below still counts as a use.
    bool takes = counter == 1 ? true : Random::Range(0, 2) == 0;
    PlayerPrefsUtil::SetCountJackPot(counter + 1);
    if (takes) {
        Sound("RemoveMoney");
        UpdateMoney(-200);
        if (m_SubMoney) m_SubMoney->AddMoneyEarn(-200);
        // With no notes left the loss is fatal, and the early return also skips DelayHappy.
        if (m_ListMoney.empty()) {
            IsDead(transform->position(), other->gameObject->name);
            return;
        }
        PlayEmoji(Random::Range(9, 12));
        // 200 money would be 20 notes; 19 go, one fewer, as with items in HandleMoneyItem.
        RemoveTopNotes(19);
    } else {
        PlayEmoji(Random::Range(7, 9));
        Sound("WinJackpot");
        Vector3 box = m_BoxMoney ? m_BoxMoney->position() : transform->position();
        BoardPool().Spawn(Templates::NewMoneyFx, box, Quaternion::Euler(-90, m_Rotate, 0));
        // k is the number of notes, each worth 10: a k of 60 pays 600 money and adds 60 notes.
        int k = Random::Range(50, 70);
        UpdateMoney(10 * k);
        if (m_AddMoney) m_AddMoney->AddMoneyEarn(10 * k);
        GenMoney(k);
    }
    DelayHappy(!takes, other->transform, 0.5f);
}

// A fixed loss of 200 with no chance of a gain. The notes are checked after the money is taken,
// and an empty stack means death.
void PlayerController::HandleTemptation(Collider* other) {
    if (m_IsNotDead) {
        Transform* machine = other->transform->parent();
        Vector3 at = other->transform->position();
        ReturnToPool(machine ? PooledRoot(machine->gameObject) : PooledRoot(other->gameObject));
        ExplodeAt(at);
        return;
    }
    UpdateMoney(-200);
    if (m_SubMoney) m_SubMoney->AddMoneyEarn(-200);
    // Called before the check for notes, so unlike at the cash machine it also runs when the loss
    // is fatal.
    DelayHappy(false, other->transform, 0.3f);
    if (m_ListMoney.empty()) {
        IsDead(transform->position(), other->gameObject->name);
        return;
    }
    PlayEmoji(Random::Range(16, 21));
    // The pair of voices depends on the runner's sex.
    if (isMan) {
        Sound("GirlSmile");
        Sound("huhMale");
    } else {
        Sound("uhhuhMale");
        Sound("huhFemale");
    }
    RemoveTopNotes(19);
}

// The order of the cases matters: m_IsNotDead wins even over a troll box, a troll box kills, and
// what remains goes to ImpactBox.
void PlayerController::HandleBox(Collider* collider) {
    Transform* parent = collider->transform->parent();
    if (m_IsNotDead) {
        Vector3 at = collider->transform->position();
        // The parent's pooled root is returned, so the whole obstacle goes and not just its
        // collider.
        ReturnToPool(parent ? PooledRoot(parent->gameObject) : PooledRoot(collider->gameObject));
        ExplodeAt(at);
        return;
    }
    if (parent)
        if (TrollItem* t = parent->gameObject->GetComponent<TrollItem>(); t && t->isTroll) {
            DeadTroll();
            return;
        }
    ImpactBox(collider->gameObject->name);
}

void PlayerController::MeetOtherCharacter(Collider* other) {
    // Raised first, so that touching the trigger again can't start a second meeting.
    m_checkOtherCharacter = true;
    if (OtherCharactor* oc = other->gameObject->GetComponentInParent<OtherCharactor>()) m_OtherCharactor = oc;
    CameraIsWin(true);
    if (m_OtherCharactor) m_OtherCharactor->SetAction();
}
