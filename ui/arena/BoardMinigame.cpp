/*
 * Runs the arena's games from countdown to payout. Enabling sets a pending flag, GameStart takes
 * the widgets from the panel and resets the player, the bots and the camera, and Update counts
 * down and sets them going; Result ends the game, pays the reward and opens the popup. From there
 * the bonus ad can add twice the reward, and Next leads to a new GameStart. m_Games numbers the
 * games: coroutines and ad callbacks carry the number they began with and compare it when they
 * wake, and m_BonusPending marks a bonus still owed, which BankBonus pays.
 */
#include "ui/arena/BoardMinigame.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "game/PoolNames.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "ui/arena/ArenaLayers.h"
#include "ui/arena/ArenaLayout.h"
#include "ui/arena/ArenaNames.h"
#include "ui/arena/BRCameraFollow.h"
#include "ui/arena/EarnPlayer.h"
#include "ui/arena/EnemyBot.h"
#include "ui/arena/MiniGameHud.h"
#include "ui/menu/UIController.h"
#include "ui/results/MoneyFx.h"

namespace {

Handle<BoardMinigame> s_instance;

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void Bank(int amount) {
    if (UIController* ui = UIController::Instance())
        ui->UpdateMoneyTotal(amount, true);
    else
        GameRes::AddGold(amount, fmt::format("Add Gold: {}", amount), true, 0);
}

// The panel is found while hidden: the canvas first, then the panel under it.
MiniGameHud* FindHud(const std::string& path) {
    // Splits at the first slash: "Canvas/PanelMiniGame" finds the object Canvas, then
    // PanelMiniGame beneath it. A path with no slash gives null.
    size_t slash = path.find('/');
    GameObject* canvas = GameObject::Find(path.substr(0, slash));
    if (!canvas || slash == std::string::npos) return nullptr;
    Transform* t = canvas->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject->GetComponent<MiniGameHud>() : nullptr;
}

std::string TotalLine(int gold) {
    return fmt::format("总额 Total  {}", UIController::Convert(gold));
}

}  // namespace

BoardMinigame* BoardMinigame::Instance() {
    return s_instance.get();
}

void BoardMinigame::Awake() {
    s_instance = this;
}

void BoardMinigame::OnDestroy() {
    if (s_instance.get() == this) s_instance = {};
}

void BoardMinigame::OnEnable() {
    s_instance = this;
    ArenaLayers::Register();
    // OnSpawned or the first Update, whichever comes first, starts the game and clears the flag,
    // so one enabling gives one start.
    m_StartPending = true;
}

void BoardMinigame::OnSpawned() {
    if (m_StartPending) GameStart();
}

void BoardMinigame::OnDisable() {
    // Leaving while the bonus is still counting up must not lose it, so it is paid here at once.
    BankBonus();
    m_CountingDown = false;
    m_StartPending = false;
}

void BoardMinigame::OnDespawned() {
    ClearBoard();
}

// What the arena spread outside itself, and the hands and homes, back to the pool.
void BoardMinigame::ClearBoard() {
    BankBonus();
    m_CountingDown = false;
    m_WaitingAd = false;
    _gameState = GameState::EndTime;
    if (m_EarnPlayer) m_EarnPlayer->ClearAll();
    for (EnemyBot* bot : m_Enemys)
        if (bot) bot->ClearAll();
    ObjectPool& pool = BoardPool();
    // A bundle may have gone back to the pool already; despawning is limited to those still out.
    for (const Handle<GameObject>& h : m_Bundles)
        if (GameObject* go = h.get(); go && pool.IsSpawned(go)) pool.Despawn(go);
    m_Bundles.clear();
    Show(m_PopupComplete, false);
    if (m_TimeDown) Show(m_TimeDown->gameObject, false);
    if (m_Hud && m_Hud->handsBar) Show(m_Hud->handsBar->gameObject, false);
}

void BoardMinigame::TakeScreen() {
    m_Hud = FindHud(panelPath);
    if (!m_Hud) return;
    m_TimeDown = m_Hud->countdown;
    m_PopupComplete = m_Hud->popup;
    m_MoneyEarnTxt = m_Hud->reward;
    m_BonusBtn = m_Hud->bonus;
    m_NextBtn = m_Hud->next;
    m_BackMinigame = m_Hud->back;
    if (EarnPlayer* p = m_EarnPlayer) {
        p->joystick = m_Hud->joystick;
        p->timeDownText = m_Hud->clockSeconds;
        p->timeDownTexts = m_Hud->clockHundredths;
        p->m_TextMoneyEarn = m_Hud->banked;
        p->m_FillBar = m_Hud->handsFill;
        p->m_TutBtn = m_Hud->hint;
        if (cameraFollow) p->cameraMain = cameraFollow->GetComponent<Camera>();
    }
}

void BoardMinigame::GameStart() {
    m_StartPending = false;
    TakeScreen();
    // Pays what the last game still owes while m_MoneyEarn holds that game's reward; Result
    // overwrites it later.
    BankBonus();
    m_CheckReward = false;
    m_WaitingAd = false;
    _gameState = GameState::EndTime;
    Show(m_PopupComplete, false);
    const bool isMan = GameRes::IsMan() == 1;
    if (m_EarnPlayer) m_EarnPlayer->ResetPlayer(isMan);
    for (EnemyBot* bot : m_Enemys)
        if (bot) bot->ResetBot(isMan);
    if (cameraFollow) cameraFollow->Initialize();
    m_CountingDown = true;
    m_Countdown = kCountdown;
    if (m_TimeDown) {
        m_TimeDown->text = std::to_string(static_cast<int>(kCountdown) - 1);
        Show(m_TimeDown->gameObject, true);
    }
    ++m_Games;
    Note(fmt::format("game {} {}", m_Games, isMan ? "man" : "woman"));
}

void BoardMinigame::Update() {
    if (m_StartPending) GameStart();
    if (!m_CountingDown) return;
    m_Countdown -= Time::deltaTime();
    if (m_Countdown > 0) {
        // The cast drops the fraction, so 2.4 seconds left reads "2", and the last second reads
        // "START" instead of "0".
        if (m_TimeDown)
            m_TimeDown->text = m_Countdown < 1 ? "START" : std::to_string(static_cast<int>(m_Countdown));
        return;
    }
    m_CountingDown = false;
    if (m_TimeDown) Show(m_TimeDown->gameObject, false);
    if (m_EarnPlayer) m_EarnPlayer->StartPlaying();
    for (EnemyBot* bot : m_Enemys)
        if (bot) bot->StartPlaying();
    _gameState = GameState::Start;
    Note("go");
}

// The hands' bar floats over the player's head while the clock runs.
void BoardMinigame::LateUpdate() {
    if (!m_Hud || !m_Hud->handsBar) return;
    GameObject* bar = m_Hud->handsBar->gameObject;
    Camera* cam = cameraFollow ? cameraFollow->GetComponent<Camera>() : nullptr;
    bool shown = _gameState == GameState::Start && m_EarnPlayer && cam;
    Vector3 at;
    if (shown) {
        at = cam->WorldToScreenPoint(m_EarnPlayer->transform->position() + Vector3{0, 2.8f, 0});
        // A point behind the camera projects to the screen too; z > 0 keeps the bar to a player in
        // front of it.
        shown = at.z > 0;
    }
    if (bar->activeSelf() != shown) bar->SetActive(shown);
    // Moved only when it really moves: each move lays the canvas out again.
    Vector3 now = bar->transform()->position();
    if (shown && (std::fabs(now.x - at.x) > 0.25f || std::fabs(now.y - at.y) > 0.25f))
        bar->transform()->SetPosition({at.x, at.y, 0});
}

void BoardMinigame::Result(int reward) {
    _gameState = GameState::EndTime;
    ++m_Ended;
    for (EnemyBot* bot : m_Enemys)
        if (bot) bot->StopPlaying();
    Show(m_PopupComplete, true);
    if (m_BonusBtn) Show(m_BonusBtn->gameObject, true);
    ShowNext(false, 0);
    m_MoneyEarn = reward;
    if (m_MoneyEarnTxt) m_MoneyEarnTxt->text = fmt::format("+{}", reward);
    // The plain reward is banked now, before any choice in the popup, so leaving the arena cannot
    // lose it; the bonus later adds just the difference.
    Bank(reward);
    m_Banked = reward;
    if (m_Hud && m_Hud->total) m_Hud->total->text = TotalLine(GameRes::Gold());
    StartCoroutine(ShowNextLater(m_Games));
    if (cameraFollow) cameraFollow->EndCamera();
    Note(fmt::format("end reward {}", reward));
}

bool BoardMinigame::popupShown() const {
    return m_PopupComplete && m_PopupComplete->activeInHierarchy();
}

void BoardMinigame::ShowNext(bool shown, float backgroundAlpha) {
    if (!m_NextBtn) return;
    m_NextBtn->gameObject->SetActive(shown);
    // The alpha belongs to the button's background alone: at 0 the label stands without its box,
    // which is how Next looks until the bonus has been taken.
    if (auto* img = m_NextBtn->GetComponent<Image>()) img->color.a = backgroundAlpha;
}

Routine BoardMinigame::ShowNextLater(int game) {
    co_await WaitForSeconds{kShowNextAfter};
    // A new game begun within the wait has its own popup still to come, so this wake must not show
    // its button.
    if (game != m_Games || !m_NextBtn) co_return;
    ShowNext(true, m_CheckReward ? 1.0f : 0.0f);
}

void BoardMinigame::OnClickBonus() {
    if (m_CheckReward || !popupShown()) return;
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    Handle<BoardMinigame> self(this);
    const int game = m_Games;
    ads->showGift(GameRes::Level(), ArenaNames::kAdBonus, [self, game](AD_State state) {
        BoardMinigame* b = self.get();
        if (b && state == AD_State::AD_REWARD_OK && game == b->m_Games) b->OnBonusReward();
    });
}

void BoardMinigame::OnBonusReward() {
    // A second reward, or one arriving once the popup is gone, pays nothing.
    if (m_CheckReward || !popupShown()) return;
    FIRhelper::logEvent(ArenaNames::kEventBonus);
    if (MoneyFx* fx = MoneyFx::Instance(); fx && m_BonusBtn) fx->PlayFx3(m_BonusBtn->transform->position());
    if (m_BonusBtn) Show(m_BonusBtn->gameObject, false);
    // Set at once, while the money waits for CountUp: it blocks a second payment, lets Next keep a
    // solid background and spares the player the ad on Next.
    m_CheckReward = true;
    m_BonusPending = true;
    if (m_NextBtn)
        if (auto* img = m_NextBtn->GetComponent<Image>()) img->color.a = 1;
    if (m_MoneyEarnTxt) m_MoneyEarnTxt->text = fmt::format("+{}", 3 * m_MoneyEarn);
    // Already includes the plain reward that Result banked, so the count covers the bonus alone.
    m_GoldBefore = GameRes::Gold();
    StartCoroutine(CountUp(m_Games));
    Note(fmt::format("bonus {}", 2 * m_MoneyEarn));
}

// The menu's money label (and the popup's total) count three quarters of the way up, then the
// bonus is banked and the label jumps to the total.
Routine BoardMinigame::CountUp(int game) {
    co_await WaitForSeconds{kCountUpDelay};
    // With 500 in gold and a reward of 120 the bonus is 240: at t = 0.5 the labels read 620, and
    // BankBonus then brings the gold to 740. The count changes text, not money.
    const double bonus = 2.0 * m_MoneyEarn;
    float t = 0;
    while (t < kCountUpStop && game == m_Games && m_BonusPending) {
        t += Time::deltaTime();
        const long long shown = static_cast<long long>(m_GoldBefore + bonus * std::min(t, 1.0f));
        UIController* ui = UIController::Instance();
        if (ui && ui->m_Money) ui->m_Money->text = std::to_string(shown);
        if (m_Hud && m_Hud->total) m_Hud->total->text = fmt::format("总额 Total  {}", shown);
        co_await NextFrame{};
    }
    BankBonus();
}

// Several paths call this: CountUp's end, Next, a new game, disabling and clearing. The flag is
// cleared before paying, so the first one pays and the rest find nothing. Result already paid one
// share, hence two here: a reward of 120 gives 120 + 240 = 360.
void BoardMinigame::BankBonus() {
    if (!m_BonusPending) return;
    m_BonusPending = false;
    Bank(2 * m_MoneyEarn);
    m_Banked = 3 * m_MoneyEarn;
    if (m_Hud && m_Hud->total) m_Hud->total->text = TotalLine(GameRes::Gold());
}

void BoardMinigame::OnClickNext() {
    if (m_WaitingAd || !popupShown()) return;
    BankBonus();
    // The player has watched the bonus ad, so the next game starts without another.
    if (m_CheckReward) {
        GameStart();
        return;
    }
    AdsHelper* ads = AdsHelper::Instance();
    // Blocks a second press while the ad is up. GameStart and ClearBoard clear it, so an ad
    // closing after the arena was left starts nothing.
    m_WaitingAd = true;
    Handle<BoardMinigame> self(this);
    const int game = m_Games;
    bool shown = ads && ads->showFull(false, GameRes::Level() - 1, false, false, ArenaNames::kAdContinue,
                                      true, true, [self, game](AD_State state) {
                                          BoardMinigame* b = self.get();
                                          if (!b || !b->m_WaitingAd || game != b->m_Games) return;
                                          if (state == AD_State::AD_CLOSE || state == AD_State::AD_SHOW_FAIL)
                                              b->GameStart();
                                      });
    if (!shown) GameStart();
}

void BoardMinigame::SpawnBundle(Vector3 at) {
    ObjectPool& pool = BoardPool();
    // Drops the handles of bundles that are gone or back in the pool, so the list does not grow
    // through a long game.
    m_Bundles.erase(std::remove_if(m_Bundles.begin(), m_Bundles.end(),
                                   [&pool](const Handle<GameObject>& h) {
                                       GameObject* go = h.get();
                                       return !go || !pool.IsSpawned(go);
                                   }),
                    m_Bundles.end());
    if (GameObject* go = pool.Spawn(ArenaNames::kBundle, at, Quaternion::identity()))
        m_Bundles.emplace_back(go);
}

void BoardMinigame::Note(const std::string& line) {
    // At the limit a line is neither kept nor printed; the log holds the first kLogLimit lines.
    if (m_Log.size() >= kLogLimit) return;
    m_Log.push_back(fmt::format("{:.2f} {}", Time::timeAsDouble(), line));
    Debug::Log("arena: " + m_Log.back());
}
