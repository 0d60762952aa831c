#pragma once
// The one game manager of the game scene: the flow of a level run (ready, playing, won, lost,
// continued) and the rebuild of the next level.
// The game scene must set: player (the runner).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "net/PlayerData.h"

class PlayerController;

enum class StateGame : int {
    Ready = 0,
    InGame = 1,
    GameOver = 2,
    GameWin = 3,
    GamePause = 4,
    GameContinue = 5
};

class GameManager : public Component {
public:
    static GameManager* Instance();

    PlayerController* player = nullptr;
    PlayerData rankGlobal;
    PlayerData rankCountry;
    int topFake = 15423;  // the starting value the scene gives it
    bool m_IsStartGame = false;
    bool m_IsTurnOnAudio = true;
    bool isTrollMode = false;
    StateGame m_StateGame = StateGame::Ready;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void IsFirstGame();
    void WinGame(float delay);
    // An empty name stands for "no object" (a troll death).
    void GameOver(const std::string& nameObj);
    void GameContinue();
    void Restart();
    void DelayShowPopup(int typeGameStatus, float delay);
    void ChangeState(StateGame state) { m_StateGame = state; }
    StateGame GetStateGame() const { return m_StateGame; }
    bool StateGameEquad(StateGame state) const { return m_StateGame == state; }
    void PauseGame() {}
    void ResumeGame() {}

    // The finish-loading handler: skins, first build, Init.
    void OnFinishLoading();

    // How the current level ended, for headless runs: 0 running, 1 won, -1 lost.
    int levelResult() const { return m_LevelResult; }
    int levelPlayed() const { return m_LevelPlayed; }
    // Rating prompts asked since creation.
    int ratePrompts() const { return m_RatePrompts; }

private:
    Routine DelayShowPopupRoutine(int typeGameStatus, float delay);
    Routine HideAdOverlayLater();
    EventConnection m_FinishLoadingHandler;
    int m_LevelResult = 0;
    int m_LevelPlayed = 0;
    int m_RatePrompts = 0;
};
