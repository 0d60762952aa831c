#pragma once
// A fist fight at the end of a level. The map places the arena (an FTBattle with its enemy and
// anchors) and, in front of it, the trigger (FTTriggerBattle); the level builder links the two.
// battleState: -1 idle, 0 walking to the marks, 0.5 at the marks, 1 fighting, 1.5 staggered,
// 2 finished.
// Template must set: enemy, playerAnchor, enemyAnchor (camAnchor, endAnchor and the end-blow anchors
// are camera marks the fight does not move). battlePanel, playerBar and enemyBar come from the
// scene's fight display (FTBattleUI) when the template leaves them empty.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

class Collider;
class GameObject;
class Image;

namespace FT {

class FTEnemy;
class FTPlayer;

// The fight display of the scene's interface: the panel and the two health bars.
class FTBattleUI : public Component {
public:
    GameObject* battlePanel = nullptr;
    Image* playerBar = nullptr;
    Image* enemyBar = nullptr;

    static FTBattleUI* Instance();
    void Awake() override;
    void OnDestroy() override;
};

class FTBattle : public Component {
public:
    FTPlayer* player = nullptr;
    FTEnemy* enemy = nullptr;
    Transform* playerAnchor = nullptr;
    Transform* enemyAnchor = nullptr;
    Transform* camAnchor = nullptr;
    Transform* endAnchor = nullptr;
    Transform* playerEndBlowAnchor = nullptr;
    Transform* enemyEndBlowAnchor = nullptr;
    GameObject* battlePanel = nullptr;
    Image* playerBar = nullptr;
    Image* enemyBar = nullptr;
    std::vector<std::string> soundFX;
    float battleState = -1;
    // Where a runner revived after a lost fight comes back (set by the trigger).
    Vector3 revivePoint;

    void OnEnable() override;

    void OnPreBattle(FTPlayer* fighter);
    void StartBattle();
    void SetUpCameraFinish(bool isPlayer);
    void OnFinish(bool isWin);
    void EndBattle(bool isWin);
    Routine IEDelay(float time, std::function<void()> callBack);

    // The trigger that starts this fight (set by the level builder's link).
    Collider* triggerCollider = nullptr;

private:
    void TakeDisplay();
    bool m_Finishing = false;
};

class FTTriggerBattle : public Component {
public:
    FTBattle* battle = nullptr;

    void OnEnable() override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace FT
