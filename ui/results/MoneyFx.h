#pragma once
// The shared coin effect: coins burst out at a point and fly to the menu's money counter.
// Coordinates: positions are world positions of interface objects, which under the root canvas are
// screen pixels (y up); a caller passes the position() of an interface element, e.g. a button.
// maxDistance is measured in scatter units of kScatterUnit canvas units.
// Scene must set: child 0 the coin template, child 1 the container template (both inactive;
// interface objects: RectTransform, Image, Text are copied), endPos (null: the coins stay where
// they burst). Instance() is null until the effect's object exists: callers check it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

class GameObject;

class MoneyFx : public Component {
public:
    static constexpr int kCoinCount = 7;
    static constexpr float kScatterUnit = 400.0f;
    static constexpr float kSoundDelay = 1.17f;
    static constexpr float kLifetime = 4.0f;
    static constexpr float kDiamondLifetime = 1.0f;
    static constexpr int kDiamondMoney = 10;

    static MoneyFx* Instance();

    Transform* endPos = nullptr;
    float moveTime = 0.35f;
    float maxDistance = 0.35f;
    float moveUpDelayTime = 1.0f;
    Ease easeMove = Ease::InOutCubic;
    Vector3 firstPos;
    // Effects started since the scene was built.
    int playCount = 0;

    void Awake() override;
    void OnDestroy() override;

    void PlayFx3(Vector3 position);
    void PlayFx(Vector3 position);
    void PlayFx2(Vector3 position);
    void PlayFxDiamond(Vector3 position);

private:
    // A copy of the container template with `coins` coins at `position`, destroyed after `lifetime`.
    GameObject* Burst(Vector3 position, int coins, float lifetime);
    // Where the coins fly to, in world (screen) space, read when the flight starts.
    Vector3 Target(Transform* coin) const;
    Vector3 Scatter() const;
    void FlyHome(Transform* coin, float duration, float delay, bool bank);
    void ResetOwnCoins(Vector3 position);
};
