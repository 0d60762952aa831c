/*
 * Runs a level from ready to won or lost and reports each step to the analytics services. Awake()
 * registers the instance and waits for the loading signal; OnFinishLoading() then builds the map
 * and Init() makes the game ready. IsFirstGame() begins the run, WinGame() or GameOver() ends it
 * and schedules a popup, and GameContinue() or Restart() leads back into play. The current level
 * lives in GameRes and is read afresh by each step.
 */
#include "game/GameManager.h"

#include <climits>

#include "data/GameRes.h"
#include "data/PlayerPrefsBase.h"
#include "data/PlayerPrefsUtil.h"
#include "data/PrefsKeys.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Input.h"
#include "engine/log/Debug.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "net/LogEventApi.h"
#include "publisher/EventNames.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "services/GameHelper.h"
#include "services/SDKManager.h"
#include "ui/menu/UIController.h"
#include "ui/settings/AudioManager.h"

namespace {
Handle<GameManager> s_instance;

int NextLevel(int level) {
    return level < INT_MAX ? level + 1 : level;
}

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

GameManager* GameManager::Instance() {
    return s_instance.get();
}

void GameManager::Awake() {
    s_instance = this;
    isTrollMode = false;
    // The stored value is inverted: 0 means the audio is on.
    m_IsTurnOnAudio = PlayerPrefsUtil::MusicSetting() == 0;
    Application::targetFrameRate = 60;
    if (player) player->isMan = GameRes::IsMan() == 1;
    // The callback holds a handle instead of a bare this, so a signal that arrives after the
    // manager is destroyed does nothing.
    Handle<GameManager> self(this);
    m_FinishLoadingHandler = SDKManager::CBFinishloadDing.Connect([self] {
        if (GameManager* gm = self.get()) gm->OnFinishLoading();
    });
}

void GameManager::OnDestroy() {
    // Clears the registration only if it is still this object's; a newer manager that has already
    // registered itself keeps its place.
    if (s_instance.get() == this) s_instance = Handle<GameManager>();
}

void GameManager::OnFinishLoading() {
    if (player) player->LoadSkinStart();
    if (LoadMap* lm = LoadMap::Instance()) lm->Load(player ? player->isMan : true, isTrollMode);
    Init();
}

void GameManager::Init() {
    int musicLevel = PlayerPrefsBase::Instance().getInt(PrefKeys::kBgMusicLevel);
    // Music starts only below the stored level: with 5 stored, level 4 plays it and level 5 does
    // not.
    if (GameRes::Level() < musicLevel && PlayerPrefsUtil::BgMusicSetting() == 0)
        AudioManager::Instance()->PlayMusic(PlayerPrefsUtil::IsXMasMusic() ? "JingleBells" : "NightOnTheTown",
                                            1, true);
    if (UIController* ui = UIController::Instance()) ui->UpdateMoney(0);
    m_IsStartGame = false;
    m_LevelResult = 0;
    FIRhelper::logEvent(EventNames::kReadyGame);
    ChangeState(StateGame::Ready);
}

void GameManager::IsFirstGame() {
    // One start per Init(): the flag set at the end of this method turns away repeated calls until
    // Init() clears it.
    if (m_IsStartGame || m_StateGame != StateGame::Ready) return;
    // No run on a level whose map did not build (the menu says so).
    if (LoadMap* lm = LoadMap::Instance(); lm && !lm->lastBuildOk()) return;
    Input::multiTouchEnabled = false;
    int level = GameRes::Level();
    // WinGame() moves the stored level on, so the number this run began with is kept separately.
    m_LevelPlayed = level;
    if (AdsHelper* ads = AdsHelper::Instance()) {
        ads->loadFull4ThisTurn(false, level, false, nullptr);
        ads->loadGift4ThisTurn(level, nullptr);
    }
    FIRhelper::logEvent(EventNames::StartGameLv(level));
    FIRhelper::logEvent(EventNames::StartGameWith(!player || player->isMan));
    GameRes::startLevel();
    LogEventApi::Instance().logLevel(level, TypeDif::Normal, LevelPassStatus::Play, "start_game");
    ChangeState(StateGame::InGame);
    m_IsStartGame = true;
    if (player) player->EnableControl();
}

void GameManager::WinGame(float delay) {
    // Read before the counter moves: outside troll mode a win on level 7 is reported as 7 while 8
    // is stored.
    int level = GameRes::Level();
    GameRes::endLevel();
    FIRhelper::logEvent(EventNames::WinGameLv(level));
    LogEventApi::Instance().logLevel(level, TypeDif::Normal, LevelPassStatus::Win, "win_game");
    if (LoadMap* lm = LoadMap::Instance()) lm->ListModuleMapRandom.clear();
    // The counters stop at their edge: one more would wrap, and the store reads that back as level 1.
    if (isTrollMode)
        GameRes::SetLevelTroll(NextLevel(GameRes::LevelTroll()));
    else
        GameRes::SetLevel(NextLevel(level));
    PlayerPrefsUtil::SetCountTutBuilding(PlayerPrefsUtil::CountTutBuilding() + 1);
    ChangeState(StateGame::GameWin);
    m_LevelResult = 1;
    DelayShowPopup(1, delay);
}

void GameManager::GameOver(const std::string& nameObj) {
    AudioManager::Instance()->Pause();
    AudioManager::Instance()->PlayOneShot("AppError", 1);
    int level = GameRes::Level();
    GameRes::endLevel();
    FIRhelper::logEvent(EventNames::OverGameLvAt(level, nameObj));
    LogEventApi::Instance().logLevel(level, TypeDif::Normal, LevelPassStatus::Lose, "over_game");
    ChangeState(StateGame::GameOver);
    m_LevelResult = -1;
    DelayShowPopup(3, 1.5f);
}

void GameManager::DelayShowPopup(int typeGameStatus, float delay) {
    StartCoroutine(DelayShowPopupRoutine(typeGameStatus, delay));
}

// Hides the in-game panel at once, then after the delay opens the win screen for 1 or the lose
// screen for 3; other values open nothing.
Routine GameManager::DelayShowPopupRoutine(int typeGameStatus, float delay) {
    UIController* ui = UIController::Instance();
    if (ui) Show(ui->panelInGame, false);
    co_await WaitForSeconds{delay};
    // Looked up again because the UI may have been destroyed or replaced during the wait.
    ui = UIController::Instance();
    if (!ui) co_return;
    if (typeGameStatus == 3)
        ui->SetLoseGame(true);
    else if (typeGameStatus == 1)
        ui->SetWinGame(true);
}

// Resumes after a loss without rebuilding the map: it takes back the audio pause, the hidden panel
// and the lost result that GameOver() left.
void GameManager::GameContinue() {
    AudioManager::Instance()->Resume();
    int level = GameRes::Level();
    GameRes::endLevel();
    FIRhelper::logEvent(EventNames::ContinueGameLv(level));
    LogEventApi::Instance().logLevel(level, TypeDif::Normal, LevelPassStatus::PlayAgain, "continue_game");
    if (player) player->Continue();
    if (UIController* ui = UIController::Instance()) Show(ui->panelInGame, true);
    ChangeState(StateGame::GameContinue);
    m_LevelResult = 0;
}

void GameManager::Restart() {
    AudioManager::Instance()->Stop();
    UIController* ui = UIController::Instance();
    if (ui) ui->SetBarProgress(0);
    Init();
    if (LoadMap* lm = LoadMap::Instance()) lm->Load(player ? player->isMan : true, isTrollMode);
    int level = GameRes::Level();
    if (level == 2 && GameRes::FirstSwitch() == 0 && player && player->flagCheckLvXd && ui)
        Show(ui->m_TutSwitch, true);
    if (level == 6 || level == 9 || level == 15) {
        PlayerPrefsBase& prefs = PlayerPrefsBase::Instance();
        // The last level that prompted is stored, so each of the three asks at most once. Level 6
        // stores 6 and a replay of it stays quiet; level 9 asks again since 6 < 9, and after that
        // a return to 6 does not.
        if (prefs.getInt(PrefKeys::kMemFlagShowRate) < level) {
            prefs.setInt(PrefKeys::kMemFlagShowRate, level);
            if (SDKManager* sdk = SDKManager::Instance())
                if (GameObject* overlay = sdk->PopupShowFirstAds.get()) overlay->SetActive(false);
            StartCoroutine(HideAdOverlayLater());
            if (GameHelper* helper = GameHelper::Instance()) helper->rate();
            ++m_RatePrompts;
        }
    }
}

// Hides the overlay a second time after three seconds, in case it was shown again since Restart()
// hid it.
Routine GameManager::HideAdOverlayLater() {
    co_await WaitForSeconds{3};
    if (SDKManager* sdk = SDKManager::Instance())
        if (GameObject* overlay = sdk->PopupShowFirstAds.get()) overlay->SetActive(false);
}
