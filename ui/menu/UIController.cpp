/*
 * Runs the main menu: it writes the level and money texts, starts runs, and moves between the
 * road, the building hub, the mini-game and troll mode behind a cloud overlay. The transitions are
 * coroutines that change the scene after the clouds have had time to close, with m_TransitionSteps
 * counting the waits still to run. SetLevelLoaded must have reported success before any start is
 * accepted. Missing objects and services are mostly tolerated, and child objects are found by the
 * index they were built with in MenuPanels.cpp.
 */
#include "ui/menu/UIController.h"

#include <fmt/format.h>

#include "data/GameRes.h"
#include "data/PlayerPrefsBase.h"
#include "data/PlayerPrefsUtil.h"
#include "data/PrefsKeys.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/TextMesh.h"
#include "engine/gui/Image.h"
#include "engine/gui/Input.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/gui/Text.h"
#include "engine/log/Debug.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/PoolNames.h"
#include "game/level/LoadMap.h"
#include "game/player/ListModel.h"
#include "game/player/PlayerController.h"
#include "game/player/StatusTable.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/StaticStringConst.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "services/ImageLoader.h"
#include "services/PromoGame.h"
#include "services/PromoGameOb.h"
#include "services/SDKManager.h"
#include "services/SdkUtil.h"
#include "ui/AttentionPulse.h"
#include "ui/SideScreen.h"
#include "ui/SideScreens.h"
#include "ui/building/BuildingNames.h"
#include "ui/menu/MenuNames.h"
#include "ui/settings/AudioManager.h"

namespace {
Handle<UIController> s_instance;
constexpr float kCloudStep = 0.7f;

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Gives null for a missing object or an index past the last child, which Show then ignores, so the
// two can be chained.
GameObject* Child(GameObject* go, int index) {
    if (!go || index >= go->transform()->childCount()) return nullptr;
    return go->transform()->GetChild(index)->gameObject;
}

PlayerPrefsBase& Prefs() {
    return PlayerPrefsBase::Instance();
}

void ClickSound() {
    AudioManager::Instance()->PlayOneShot("Button", 1);
}

void LogSdk(const std::string& name) {
    if (MRXSDKManager* sdk = MRXSDKManager::Instance()) sdk->LogEvent(name);
}

bool Troll() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->isTrollMode;
}

// The live runner decides; the stored choice, where 1 means man, serves only when there is no
// runner.
bool IsMan() {
    PlayerController* p = PlayerController::Instance();
    return p ? p->isMan : GameRes::IsMan() == 1;
}

void RebuildLevel() {
    if (LoadMap* lm = LoadMap::Instance()) lm->Load(IsMan(), Troll());
}
}  // namespace

UIController* UIController::Instance() {
    return s_instance.get();
}

void UIController::Awake() {
    // The first controller to wake keeps the place; a later one does not replace it.
    if (!s_instance) s_instance = this;
}

void UIController::OnDestroy() {
    // Only the registered controller clears the entry, so destroying a second one leaves the first
    // reachable.
    if (s_instance.get() == this) s_instance = Handle<UIController>();
}

void UIController::Start() {
    PlayerPrefsBase& prefs = Prefs();
    SideScreens::ApplyRemoteFlags(*this);

    // A stored day below today's key means a new day, so the free spins are refilled. This comes
    // before the notify icon, which depends on the count.
    if (PlayerPrefsUtil::DaySpin() < SdkUtil::TodayKey()) PlayerPrefsUtil::SetCountXnSpin(freeSpinCount);
    Show(iconNotifySpin, PlayerPrefsUtil::CountXnSpin() > 0);

    if (prefs.getInt(PrefKeys::kCountPlay) == 1) prefs.setInt(PrefKeys::kHasEnableBuilding, 2);
    Init();
    StartCoroutine(DelayShowBanner());
    SetIconSwitchBtn(IsMan());
    ChangeStartWithIcon(IsMan());

    if (bgbanner) {
        // The strip between the screen's bottom edge and the safe area (y grows upward).
        Rect safe = Screen::safeArea();
        // The safe area's lower edge as a share of the screen height: 120 of 2400 pixels gives
        // 0.05. The test avoids dividing by zero when no height is known.
        float h = Screen::height() > 0 ? safe.yMin() / static_cast<float>(Screen::height()) : 0;
        bgbanner->SetAnchors({0, 0}, {1, h});
        // With no size added to the anchors, the strip fills exactly the band between them.
        bgbanner->SetSizeDelta({0, 0});
    }
}

void UIController::Init() {
    SetBarProgress(0);
    if (m_MoneyEarn) m_MoneyEarn->text = "0";
    if (m_Money) m_Money->text = Convert(GameRes::Gold());
}

// Waits 3 seconds, or 4.5 when the play count is 1, before asking for the banner. Multi-touch is
// switched off after the same wait, even with no ads helper.
Routine UIController::DelayShowBanner() {
    co_await WaitForSeconds{3};
    if (Prefs().getInt(PrefKeys::kCountPlay) == 1) co_await WaitForSeconds{1.5f};
    if (AdsHelper* ads = AdsHelper::Instance())
        ads->showBanner(AD_BANNER_POS::BOTTOM, App_Open_ad_Orien::Orien_Portraid, -1, 0);
    Input::multiTouchEnabled = false;
}

// --- the display -------------------------------------------------------------------------------

void UIController::SetLevel(int level, bool isquachxd) {
    // A new level clears the result flags, but the result panels themselves are not touched here.
    winShown = false;
    loseShown = false;
    Show(m_SwitchBtn, isquachxd);
    Show(m_MainPanel, true);

    SideScreens::ApplyLevelRules(*this);

    if (GameObject* hint = Child(m_TapToPlay, 0)) hint->transform()->SetLocalPosition({0, -422, 0});
    if (m_Decent && m_Decent->transform()->parent())
        m_Decent->transform()->parent()->gameObject->SetActive(false);

    // Shown once: the flag is stored as soon as the pointer appears, whether or not the player
    // follows it.
    if (GameRes::Gold() >= 500 && PlayerPrefsUtil::FirstTutStock() == 0 && GameRes::FirstBuilding() == 1) {
        Show(m_TutStock, true);
        PlayerPrefsUtil::SetFirstTutStock(1);
    }

    // The button shows from the remote level on; only its pointer and pulse wait for the tutorial.
    const bool trollOpen = level >= Prefs().getInt(MenuNames::kCfShowTrollMode);
    Show(m_TrollModeBtn, trollOpen);
    // The flag is written by the button's first press, not here, so the pointer and pulse come
    // back with each level until then.
    if (trollOpen && PlayerPrefsUtil::FirstTutTrollMode() == 0) {
        Show(m_TutTrollMode, true);
        if (m_TrollModeBtn)
            if (auto* pulse = m_TrollModeBtn->GetComponent<AttentionPulse>()) pulse->SetEnabled(true);
    }

    showPromoGame();
    // Asked for on every level from this one on; the stored flag in PanelRatingNextFrame lets the
    // panel open only once.
    if (GameRes::Level() >= kRatingPanelLevel) ShowPanelRating();
    if (m_Level)
        m_Level->text =
            fmt::format("{}{}{}", StaticStringConst::level01TextCn, level, StaticStringConst::level02TextCn);
    if (m_LevelInGame) m_LevelInGame->text = std::to_string(level);
}

void UIController::SetBarProgress(float value) {
    barProgress = value;
    if (m_BarProgress) m_BarProgress->SetFillAmount(value);
}

void UIController::UpdateMoney(int money) {
    if (m_MoneyEarn) m_MoneyEarn->text = std::to_string(money);
}

// The amount is a change, not a new total; the label is then read back from the stored gold.
void UIController::UpdateMoneyTotal(int money, bool isLog) {
    GameRes::AddGold(money, fmt::format("Add Gold: {}", money), isLog, 0);
    if (m_Money) m_Money->text = Convert(GameRes::Gold());
}

// Shortens from 100 million up and cuts the decimal instead of rounding: 123456789 gives "123.4M".
// Millions drop a zero decimal, so 100050000 gives "100M", while billions keep it, so 2000000000
// gives "2.0B". Smaller and negative numbers are written in full.
std::string UIController::Convert(int num) {
    if (num <= 99999999) return std::to_string(num);
    if (num <= 999999999) {
        int m = num / 1000000, rest = num % 1000000;
        if (rest < 100000) return fmt::format("{}M", m);
        return fmt::format("{}.{}M", m, rest / 100000);
    }
    return fmt::format("{}.{}B", num / 1000000000, (num % 1000000000) / 100000000);
}

void UIController::SetWinGame(bool on) {
    winShown = on;
    // The event system is turned on whatever the argument, so that the buttons can take taps.
    Show(eventSystem, true);
    Show(m_PanelWin, on);
}

void UIController::SetLoseGame(bool on) {
    loseShown = on;
    Show(eventSystem, true);
    Show(m_PanelLose, on);
}

// Freezes scaled time until TutorialClick. The event system must be on, or the tap that ends the
// freeze could not arrive.
void UIController::ShowHoldToMoveUp() {
    holdTutShown = true;
    Show(m_BtnHoldToMmoveUp, true);
    Show(eventSystem, true);
    Time::SetTimeScale(0);
}

void UIController::TutorialClick() {
    // Without this test a click outside the tutorial would set the time scale to 1 over whatever
    // another part had chosen.
    if (!holdTutShown) return;
    holdTutShown = false;
    Time::SetTimeScale(1);
    Show(m_BtnHoldToMmoveUp, false);
}

void UIController::ShowReviveOverlay() {
    Show(panelContinueDead, true);
}

// --- starts ------------------------------------------------------------------------------------

void UIController::SetLevelLoaded(bool ok) {
    m_LevelLoaded = ok;
    // Exactly one of the hint and the error text is shown.
    Show(Child(m_TapToPlay, 0), ok);
    Show(m_LevelError, !ok);
}

bool UIController::CanStartLevel() {
    // A level whose map did not build says so on the menu and is not played.
    if (!m_LevelLoaded) return false;
    // With no SDKManager the connection is not checked and a loaded level may start.
    if (SDKManager* sdk = SDKManager::Instance())
        if (!sdk->checkConnection("", "")) return false;
    return true;
}

void UIController::MainClick() {
    if (CanStartLevel()) StartLevel();
}

void UIController::StartLevel() {
    Show(panelInGame, true);
    Show(m_MainPanel, false);
    // Hidden by itself, as the transitions also do: hiding the main panel is not relied on to
    // cover it.
    Show(m_BtnBuilding, false);
    if (PlayerController* p = PlayerController::Instance()) p->BtnJumpDown();
    // Reports the level under its mode, for example "hard_3" for troll level 3 and "normal_12" for
    // level 12.
    if (MRXSDKManager* sdk = MRXSDKManager::Instance())
        sdk->NotifyGameStart(Troll() ? fmt::format("hard_{}", GameRes::LevelTroll())
                                     : fmt::format("normal_{}", GameRes::Level()));
}

void UIController::ChooseHobo() {
    if (!CanStartLevel()) return;
    // The status is chosen before StartLevel, so the run begins with it.
    if (PlayerController* p = PlayerController::Instance()) p->ChooseHobo();
    StartLevel();
}

void UIController::DecentStart() {
    LogSdk(MenuNames::kChooseStartStatusDecent);
    PlayerController* p = PlayerController::Instance();
    if (p) p->AddMoneyBonus(kDecentStartBonus);
    StartLevel();
    // Pairs with the BtnJumpDown inside StartLevel. This start can come from an ad's callback,
    // with no finger on the screen to release.
    if (p) p->BtnJumpUp();
}

void UIController::ChooseDecent() {
    // Checked first: a start that cannot happen uses up neither the free start nor an ad.
    if (!CanStartLevel()) return;
    if (PlayerPrefsUtil::FirstTutChooseDecent() == 0) {
        // The "free" marker is shown until the first use.
        Show(Child(m_Decent, 3), false);
        DecentStart();
        // Counted after the start. From here on the free marker stays hidden and the next decent
        // start goes through an ad.
        PlayerPrefsUtil::SetFirstTutChooseDecent(PlayerPrefsUtil::FirstTutChooseDecent() + 1);
        return;
    }
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    // The ad ends later, so the callback holds a handle and does nothing if the controller has
    // gone by then. Any state other than the reward leaves the menu as it was.
    Handle<UIController> self(this);
    ads->showGift(GameRes::Level(), "choose_status_decent", [self](AD_State state) {
        if (state != AD_State::AD_REWARD_OK) return;
        if (UIController* ui = self.get()) ui->DecentStart();
    });
    // Stands outside the callback, so the popup is hidden whatever the ad reports.
    if (SDKManager* sdk = SDKManager::Instance()) Show(sdk->PopupShowFirstAds.get(), false);
}

void UIController::SetIconSwitchBtn(bool isMan) {
    if (PlayerPrefsUtil::FirstTutChooseDecent() == 0) Show(Child(m_Decent, 3), true);
    Show(Child(m_SwitchBtn, 0), isMan);
    Show(Child(m_SwitchBtn, 1), !isMan);
    LogSdk(StaticStringConst::Event_Click_Switch);
}

void UIController::ChangeStartWithIcon(bool isMan) {
    Show(Child(m_Decent, 0), isMan);
    Show(Child(m_Decent, 1), !isMan);
}

// The runner switches first, because IsMan reads the runner: the event name, both sets of icons
// and the rebuilt level then all use the new choice. The counter is raised before it is tested, so
// the first use already removes the pointer.
void UIController::SwitchSex() {
    GameRes::SetFirstSwitch(GameRes::FirstSwitch() + 1);
    if (GameRes::FirstSwitch() > 0) Show(m_TutSwitch, false);
    ClickSound();
    PlayerController* p = PlayerController::Instance();
    if (p) p->SwitchSex();
    bool man = IsMan();
    FIRhelper::logEvent(MenuNames::ChooseButtonSwitch(man));
    SetIconSwitchBtn(man);
    ChangeStartWithIcon(man);
    RebuildLevel();
}

// --- side screens ------------------------------------------------------------------------------

void UIController::OpenRanking() {
    SideScreens::Open(SideScreenId::Ranking);
}

void UIController::OpenSpin() {
    SideScreens::Open(SideScreenId::Spin);
}

void UIController::OpenStock() {
    SideScreens::Open(SideScreenId::Stock);
}

void UIController::OpenMission() {
    SideScreens::Open(SideScreenId::Missions);
}

void UIController::OpenShop() {
    SideScreens::Open(SideScreenId::Shop);
}

void UIController::TurnOnSetting() {
    ClickSound();
    Show(m_SettingPanel, true);
}

void UIController::MoreGameClick() {
    if (MRXSDKManager* sdk = MRXSDKManager::Instance()) sdk->OpenMoreGame();
    LogSdk(StaticStringConst::Event_Click_Cross);
}

// --- cloud transitions -------------------------------------------------------------------------

void UIController::Clouds(const char* state) {
    if (!CloudSTransition) return;
    // The overlay has to be active before its animator is told to play; a fade time of 0 starts
    // the state with no blend.
    CloudSTransition->SetActive(true);
    if (auto* anim = CloudSTransition->GetComponent<Animator>()) anim->CrossFade(state, 0);
}

void UIController::SetCharacterShown(bool on) {
    PlayerController* p = PlayerController::Instance();
    // Without an assigned Character, the object holding the ListModel above the runner's animator
    // is used, so the whole model is hidden and not just the animated part.
    GameObject* character = Character;
    if (!character && p && p->m_Animtor)
        if (ListModel* lm = p->m_Animtor->gameObject->GetComponentInParent<ListModel>())
            character = lm->gameObject;
    Show(character, on);
    // The status label and bar (with its background) float over the character and go with it.
    if (p) p->ShowStatusUi(on);
    if (on && p && p->m_Animtor) p->m_Animtor->SetFloat("AnimSpeed", 1);
}

// Plays only below the remote music level, with the given default when none is stored, and only
// while the music setting is 0. At a limit of 5, level 4 has menu music and level 5 has none.
void UIController::PlayMenuMusic(int musicLevelDefault) {
    if (GameRes::Level() >= Prefs().getInt(PrefKeys::kBgMusicLevel.name, musicLevelDefault)) return;
    if (PlayerPrefsUtil::BgMusicSetting() != 0) return;
    AudioManager::Instance()->PlayMusic(PlayerPrefsUtil::IsXMasMusic() ? "JingleBells" : "NightOnTheTown", 1,
                                        true);
}

void UIController::onclickBtnBuilding() {
    FIRhelper::logEvent(BuildingNames::kClickBuilding);
    if (GameRes::FirstBuilding() == 0) Show(TutBuilding, false);
    PlayerPrefsUtil::SetCountTutBuilding(1);
    ClickSound();
    Clouds("CloudsTransitionIn");
    if (AdsHelper* ads = AdsHelper::Instance()) ads->loadGift4ThisTurn(GameRes::Level(), nullptr);
    StartCoroutine(EnterBuilding());
}

Routine UIController::EnterBuilding() {
    // Raised before the wait and lowered after it, so the count is above zero exactly while a
    // timed step is pending.
    ++m_TransitionSteps;
    Show(m_MainPanel, false);
    Show(m_BtnBuilding, false);
    co_await WaitForSeconds{kCloudStep};
    --m_TransitionSteps;
    // From here the clouds have had their 0.7 seconds to close, so the change of light and scenery
    // is not seen.
    LightingForBuilding();
    Show(CloudSTransition, false);
    SetCharacterShown(false);
    // The hub is placed beside GameMng, under the same parent; as a child of GameMng it would
    // vanish when that is hidden below.
    Transform* parent = GameMng ? GameMng->transform()->parent() : nullptr;
    m_Building = BoardPool().Spawn(SideScreens::Get(SideScreenId::Building).setPiece, Vector3::zero(),
                                   Quaternion::identity(), parent);
    Show(BackGround, false);
    Show(GameMng, false);
    // The level's road, gates and props stand where the hub camera looks: the town is seen alone.
    if (LoadMap* lm = LoadMap::Instance()) lm->TurnAllObj(false);
}

void UIController::DespawnBuilding() {
    if (m_Building) BoardPool().Despawn(m_Building);
    // Cleared so that a second call does not return the same object to the pool again.
    m_Building = nullptr;
}

void UIController::DespawnMiniGame() {
    if (m_MiniGame) BoardPool().Despawn(m_MiniGame);
    m_MiniGame = nullptr;
}

void UIController::onclickBtnBack() {
    ClickSound();
    if (PlayerPrefsUtil::FirstTutChooseDecent() == 0) Show(Child(m_Decent, 3), true);
    StartCoroutine(LeaveBuilding());
}

Routine UIController::LeaveBuilding() {
    // The clouds cover the hub before it goes back to the pool, as entering covers the road.
    Clouds("CloudsTransitionIn");
    // Two waits follow, one for closing and one for parting the clouds, and both are counted at
    // the start so the total does not touch zero between them.
    m_TransitionSteps += 2;
    co_await WaitForSeconds{kCloudStep};
    --m_TransitionSteps;
    // The hub goes before the road, character and background return, so the two sets are never
    // shown together.
    DespawnBuilding();
    if (LoadMap* lm = LoadMap::Instance()) lm->TurnAllObj(true);
    LightingForMenu();
    showPromoGame();
    SetCharacterShown(true);
    Show(BackGround, true);
    Show(GameMng, true);
    Clouds("CloudsTransitionOut");
    co_await WaitForSeconds{kCloudStep};
    --m_TransitionSteps;
    // The main panel and building button come back only after the clouds have parted, so no start
    // can be tapped during the transition.
    Show(m_MainPanel, true);
    Show(m_BtnBuilding, true);
    Show(CloudSTransition, false);
    PlayMenuMusic(PrefKeys::kBgMusicLevelMainScreenDefault);
}

void UIController::OpenMinigame() {
    Show(m_MainPanel, false);
    ClickSound();
    Clouds("CloudsTransitionIn");
    StartCoroutine(EnterMinigame());
}

// The arena appears and the road and character go only after the clouds have had time to close.
// The main panel is hidden again here, in case it was shown during the wait.
Routine UIController::EnterMinigame() {
    ++m_TransitionSteps;
    co_await WaitForSeconds{kCloudStep};
    --m_TransitionSteps;
    AudioManager::Instance()->PlayMusic("BikeRidesBG", 0.5f, true);
    Show(CloudSTransition, false);
    Show(m_MainPanel, false);
    m_MiniGame = BoardPool().Spawn(SideScreens::Get(SideScreenId::Arena).setPiece, Vector3::zero(),
                                   Quaternion::identity());
    if (LoadMap* lm = LoadMap::Instance()) lm->TurnAllObj(false);
    SetCharacterShown(false);
}

// Unlike LeaveBuilding, this does not wait for closing clouds: panel, road and character return at
// once and the overlay only plays its parting.
void UIController::CloseMinigame() {
    Show(m_MainPanel, true);
    ClickSound();
    if (LoadMap* lm = LoadMap::Instance()) lm->TurnAllObj(true);
    SetCharacterShown(true);
    Clouds("CloudsTransitionOut");
    StartCoroutine(LeaveMinigame());
}

Routine UIController::LeaveMinigame() {
    ++m_TransitionSteps;
    co_await WaitForSeconds{kCloudStep};
    --m_TransitionSteps;
    AudioManager::Instance()->PlayMusic("NightOnTheTown", 1, true);
    Show(CloudSTransition, false);
}

void UIController::onclickTrollMode() {
    if (PlayerPrefsUtil::FirstTutTrollMode() == 0) {
        Show(m_TutTrollMode, false);
        if (m_TrollModeBtn)
            if (auto* pulse = m_TrollModeBtn->GetComponent<AttentionPulse>()) pulse->SetEnabled(false);
        // Ends the tutorial for good, so SetLevel no longer turns on the pointer and pulse.
        PlayerPrefsUtil::SetFirstTutTrollMode(1);
    }
    StartCoroutine(TrollSequence(true));
}

void UIController::onClickBackTroll() {
    StartCoroutine(TrollSequence(false));
}

// Serves both directions. The two blocks are hidden for the whole sequence, so neither the troll
// button nor the back button can be pressed again while it runs.
Routine UIController::TrollSequence(bool isOn) {
    FIRhelper::logEvent(MenuNames::kClickTrollMode);
    Show(Child(m_MainPanel, 0), false);
    Show(Child(m_MainPanel, 1), false);
    ClickSound();
    Clouds("CloudsTransitionIn");
    m_TransitionSteps += 2;
    co_await WaitForSeconds{kCloudStep};
    --m_TransitionSteps;
    Clouds("CloudsTransitionOut");
    // Must be set before RebuildLevel, which reads the mode from the GameManager to choose the
    // level to load.
    if (GameManager* gm = GameManager::Instance()) gm->isTrollMode = isOn;
    RebuildLevel();
    co_await WaitForSeconds{kCloudStep};
    --m_TransitionSteps;
    Show(CloudSTransition, false);
    Show(Child(m_MainPanel, 0), true);
    // The hub block returns in both modes, the normal block only outside troll mode, where the
    // back button takes over.
    Show(Child(m_MainPanel, 1), !isOn);
    Show(m_BackTrollBtn, isOn);
}

// True means the press is used up. An open side screen is closed first; otherwise false comes back
// only in the menu with the game in the Ready state. During a run the result is true and nothing
// else happens.
bool UIController::OnBack() {
    if (SideScreen::CloseTopmost()) return true;
    GameManager* gm = GameManager::Instance();
    bool inMenu =
        m_MainPanel && m_MainPanel->activeInHierarchy() && gm && gm->StateGameEquad(StateGame::Ready);
    return !inMenu;
}

// --- cross-promotion, rating -------------------------------------------------------------------

void UIController::showPromoGame() {
    ShowPromoTile(true);
}

void UIController::ShowPromoTile(bool standIn) {
    // Hidden first, so each early return below leaves no tile on the screen.
    Show(gameOther, false);
    FIRhelper* fir = FIRhelper::Instance();
    PromoGame* tile = gameOther ? gameOther->GetComponent<PromoGame>() : nullptr;
    if (!fir || !tile) return;
    const int64_t now = SdkUtil::systemCurrentMiliseconds();
    // A time of 0 means no game has been picked yet. With none on offer the time stays 0, and the
    // next call asks again.
    if (timeShoPromogame <= 0) {
        std::shared_ptr<PromoGameOb> game = fir->getGamePromo();
        if (!game) return;
        gameProCurr = game;
        timeShoPromogame = now;
    } else if (now - timeShoPromogame > 89999) {
        // After 90 seconds, tested as more than 89999 ms, the next game takes over. If there is
        // none, the current game and its old time are kept, so the next call tries again.
        if (std::shared_ptr<PromoGameOb> next = fir->nextGamePromo()) {
            gameProCurr = next;
            timeShoPromogame = now;
        }
    }
    if (!gameProCurr) return;
    // A cached first picture shows at once; else a game whose picture is cached; else the tile
    // shows once it has downloaded the chosen game's first picture.
    auto cachedIcon = [](const PromoGameOb& g) {
        const std::string first = g.getImg(0);
        return first.empty()
                   ? nullptr
                   : ImageLoader::loadTexttureFromCache(ImageLoader::url2nameData(first, 1), 100, 100);
    };
    if (auto texture = cachedIcon(*gameProCurr)) {
        tile->intitGame(gameProCurr);
        tile->show(ImageLoader::CreateSprite(texture));
        return;
    }
    if (std::shared_ptr<PromoGameOb> other = standIn ? fir->getGameHasIcon() : nullptr) {
        if (auto texture = cachedIcon(*other)) {
            tile->intitGame(other);
            tile->show(ImageLoader::CreateSprite(texture));
            return;
        }
    }
    tile->intitGame(gameProCurr);
    tile->show(nullptr);
}

void UIController::ShowPanelRating() {
    StartCoroutine(PanelRatingNextFrame());
}

Routine UIController::PanelRatingNextFrame() {
    // The flag is tested after the wait, so of two requests in one frame the first stores it and
    // the second ends without opening the panel.
    co_await NextFrame{};
    PlayerPrefsBase& prefs = Prefs();
    if (prefs.getInt(MenuNames::kIsFirstShowPopupRating) > 0) co_return;
    prefs.setInt(MenuNames::kIsFirstShowPopupRating, 1);
    Show(m_PanelRating, true);
}

// --- lighting ----------------------------------------------------------------------------------

namespace {
// Turns 0 to 255 channels into 0 to 1 with full opacity; 134 becomes about 0.525.
Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}
}  // namespace

// Turns the fog and directional light back on and brings the shadow distance down from the hub's
// 1000 to 60. LeaveBuilding calls it while the clouds are closed.
void UIController::LightingForMenu() {
    RenderSettings::ambientSkyColor = Rgb(255, 255, 255);
    RenderSettings::ambientEquatorColor = Rgb(255, 255, 255);
    RenderSettings::ambientGroundColor = Rgb(255, 255, 255);
    RenderSettings::fog = true;
    QualitySettings::shadowDistance = 60;
    if (DirectionLight) DirectionLight->SetEnabled(true);
}

// Lights the hub by ambient colours alone, with the directional light and fog off.
void UIController::LightingForBuilding() {
    RenderSettings::ambientSkyColor = Rgb(134, 156, 226);
    RenderSettings::ambientEquatorColor = Rgb(88, 124, 177);
    RenderSettings::ambientGroundColor = Rgb(255, 255, 255);
    RenderSettings::fog = false;
    QualitySettings::shadows = ShadowQuality::HardOnly;
    QualitySettings::shadowDistance = 1000;
    if (DirectionLight) DirectionLight->SetEnabled(false);
}

// Changes only the ambient colours and the fog; shadows and the directional light stay as they
// are.
void UIController::OpenXMasEvent() {
    RenderSettings::ambientSkyColor = Rgb(204, 150, 150);
    RenderSettings::ambientEquatorColor = Rgb(147, 82, 82);
    RenderSettings::ambientGroundColor = Rgb(46, 27, 23);
    RenderSettings::fog = false;
}

// Brings the fog back with a bluish sky colour, not the plain white that LightingForMenu sets, so
// the two are not interchangeable.
void UIController::CloseXMasEvent() {
    RenderSettings::ambientSkyColor = Rgb(160, 193, 255);
    RenderSettings::ambientEquatorColor = Rgb(255, 255, 255);
    RenderSettings::ambientGroundColor = Rgb(255, 255, 255);
    RenderSettings::fog = true;
}
