#pragma once
// The money-grab arena: a one-minute game on a small board seen from above. Each time the pooled
// set piece is shown (and on play again) the game starts: a countdown, sixty seconds of play, then
// the banked units × 30 are paid, with a tripling offer for a rewarded ad. It takes the screen's
// parts (MiniGameHud) when shown and leaves nothing behind when taken away: bills, bundles and
// cars go back to the pool.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/pool/Poolable.h"
#include "engine/routine/Routine.h"

class BRCameraFollow;
class Button;
class CarController;
class EarnPlayer;
class EnemyBot;
class GameObject;
class MiniGameHud;
class MoneyAutoGen;
class Text;

class BoardMinigame : public Component, public IPoolable {
public:
    enum class GameState { Start = 0, Pause = 1, EndTime = 2 };
    static constexpr float kCountdown = 4;
    static constexpr float kShowNextAfter = 3;
    static constexpr float kCountUpDelay = 1.2f;
    static constexpr float kCountUpStop = 0.75f;
    static constexpr size_t kLogLimit = 2000;

    static BoardMinigame* Instance();

    GameState _gameState = GameState::EndTime;
    EarnPlayer* m_EarnPlayer = nullptr;
    std::vector<EnemyBot*> m_Enemys;
    std::vector<MoneyAutoGen*> m_ListMoney;
    BRCameraFollow* cameraFollow = nullptr;
    CarController* road = nullptr;
    const char* panelPath = "Canvas/PanelMiniGame";

    // From the screen, when shown.
    Text* m_TimeDown = nullptr;
    GameObject* m_PopupComplete = nullptr;
    Text* m_MoneyEarnTxt = nullptr;
    Button* m_BonusBtn = nullptr;
    Button* m_NextBtn = nullptr;
    Button* m_BackMinigame = nullptr;

    bool m_CheckReward = false;
    int m_MoneyEarn = 0;  // the reward of the last game

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void OnSpawned() override;
    void OnDespawned() override;

    void GameStart();
    // The clock ran out with `reward` earned.
    void Result(int reward);
    void OnClickBonus();
    void OnClickNext();

    // A bundle of bills falling from a knocked-down character (back to the pool on its own, or
    // when the arena goes).
    void SpawnBundle(Vector3 at);
    // The game's log: pickups, banks, knock-downs, cars, the end.
    void Note(const std::string& line);
    const std::vector<std::string>& log() const { return m_Log; }

    bool countingDown() const { return m_CountingDown; }
    bool popupShown() const;
    // Money banked for the last game: its reward, three times that once the bonus is in.
    int BankedTotal() const { return m_Banked; }
    int gamesPlayed() const { return m_Games; }
    int gamesEnded() const { return m_Ended; }

private:
    void TakeScreen();
    void ShowNext(bool shown, float backgroundAlpha);
    void OnBonusReward();
    void BankBonus();
    void ClearBoard();
    Routine ShowNextLater(int game);
    Routine CountUp(int game);

    MiniGameHud* m_Hud = nullptr;
    bool m_StartPending = false;
    bool m_CountingDown = false;
    float m_Countdown = 0;
    bool m_BonusPending = false;
    bool m_WaitingAd = false;
    int m_GoldBefore = 0;
    int m_Banked = 0;
    int m_Games = 0;
    int m_Ended = 0;
    std::vector<Handle<GameObject>> m_Bundles;
    std::vector<std::string> m_Log;
};
