#pragma once
// The two fighters of the fight scene. A fighter throws the next punch of a five-punch combo,
// or the finishing blow when the opponent's health is not above its damage; the punch clips'
// events deal the damage (FTAnimatorHandle).
//   FTPlayer sits on the runner: a tap (the primary pointer, or OnTap) stays valid for 0.2 s.
//   FTEnemy sits on the arena's enemy: it tries to attack about once a second.
// The template of the enemy must set animatorHandle (on its model, next to its Animator).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Image;
class PlayerController;

namespace FT {

class FTAnimatorHandle;
class FTBattle;

class FTCharacter : public Component {
public:
    float maxHealth = 200;
    float currentHealth = 200;
    float damage = 20;
    bool isInteracting = false;
    FTAnimatorHandle* animatorHandle = nullptr;
    FTCharacter* target = nullptr;
    FTBattle* battle = nullptr;
    Image* hpBar = nullptr;
    int currentCombo = 1;
    bool isDead = false;

    virtual void ResetCharacter();
    virtual void OnPreBattle(FTCharacter* opponent, FTBattle* fight);
    virtual void DoUpdate();
    virtual void Die();

    void Update() override { DoUpdate(); }

    // Health, the hit reaction and the knock-out; a stunning hit staggers the fight.
    void TakeDamage(float amount, bool isStun);
    // The bar: fill current / max, coloured from red (empty) to green (full).
    void SetHealth(float current, float max);
    void ResetStun();
    // The next punch, or the finishing blow.
    void HandleCombo(float fadeTime, bool isPlayer);

    static Color BarColor(float fraction);

protected:
    void InitHandle(FTAnimatorHandle* handle);
    // "isInteracting" from the animator.
    void ReadInteracting();
};

class FTPlayer : public FTCharacter {
public:
    PlayerController* playerController = nullptr;
    float attackInputTime = 0;

    static FTPlayer* Instance();

    void Awake() override;
    void OnDestroy() override;
    void ResetCharacter() override;
    void OnPreBattle(FTCharacter* opponent, FTBattle* fight) override;
    void DoUpdate() override;
    // A tap, as the screen gives one (the built-in player taps here).
    void OnTap();

private:
    bool m_Tapped = false;
};

class FTEnemy : public FTCharacter {
public:
    bool active = false;
    float refreshTimer = 1;
    float enemyDamage = 10;  // its damage in a battle

    void ResetCharacter() override;
    void OnPreBattle(FTCharacter* opponent, FTBattle* fight) override;
    void DoUpdate() override;
};

}  // namespace FT
