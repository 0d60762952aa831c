#pragma once
// A bot of the arena: walks straight to the nearest pile shown, heads home when its hands are
// full, and stops for a car it sees along the road, unless it is being a noob (about one check
// in five), which is how bots get knocked down. What bots bank counts for nothing.
#include "engine/core/Math.h"
#include "ui/arena/ArenaCharacter.h"

class MoneyAutoGen;
class TextMesh;

class EnemyBot : public ArenaCharacter {
public:
    static constexpr float kNoobCheck = 2;

    float speed = 4.6f;
    float distance = 3;  // half the length of the look along world x
    int obsLayer = 0;    // layer mask of what counts as a car
    Transform* m_HousePos = nullptr;
    Vector3 m_StartPos;
    Transform* nextTarGet = nullptr;
    Vector3 m_Direction;
    bool m_CheckTarget = true;  // choose a target next frame
    bool isNoob = false;
    float timeCheckNoob = kNoobCheck;
    float noobTimer = kNoobCheck;   // runs down to the next draw
    bool checkCar = false;          // a car was in sight at the last check
    TextMesh* homeLabel = nullptr;  // its banked money, over its home

    void Awake() override;
    void ResetBot(bool isMan);
    void StartPlaying();
    // The clock ran out: it stops where it is and drops what it holds.
    void StopPlaying();
    void Update() override;

    // Pile and home contacts, also callable by tests as the triggers call them.
    void PickUp(MoneyAutoGen* pile) override;
    void OnHome() override { BankAtHome(); }
    // At any bot's home (what bots bank is shown there and paid to nobody).
    void BankAtHome();
    // The target the bot would choose now.
    Transform* ChooseTarget() const;

protected:
    void OnGetUp() override;

private:
    bool CarCheck(float dt);
    void ShowBanked();
    void Aim(Transform* target);
    bool m_Walking = false;
};
