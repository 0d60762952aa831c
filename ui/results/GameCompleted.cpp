/*
 * Runs the won-level panel from its activation until the next level is requested. OnEnable
 * compares the stored level counters to tell a new win from the same one shown again, and banks
 * the reward R for a new win only. A rewarded ad leads through OnBonusReward and CountUp to
 * BankBonus, where m_BonusPending lets the extra 2R be paid once, whether the count-up ends or the
 * panel is disabled first. Continue passes through up to two ads to CloseAndRestart, guarded by
 * m_Continuing. Ad and server callbacks can arrive late, so they hold a Handle and check the panel
 * again.
 */
#include "ui/results/GameCompleted.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "data/GameRes.h"
#include "data/PrefsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "net/ranking/LeaderboardSync.h"
#include "net/ranking/RankObject.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MRXUtils.h"
#include "publisher/PublisherKeys.h"
#include "publisher/StaticStringConst.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "ui/menu/UIController.h"
#include "ui/results/MoneyFx.h"
#include "ui/results/ResultsNames.h"

namespace {

bool IsTroll() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->isTrollMode;
}

std::string DeviceCountry() {
    return PlayerPrefs::GetString(PrefKeys::kCountryCode.name, PrefKeys::kCountryCode.def);
}

// One of the two paths runs per call, so an amount is not added twice.
void Bank(int amount) {
    if (UIController* ui = UIController::Instance())
        ui->UpdateMoneyTotal(amount, true);
    else
        GameRes::AddGold(amount, fmt::format("Add Gold: {}", amount), true, 0);
}

// Changes the button's own image only; its label keeps its alpha.
void SetAlpha(Button* b, float alpha) {
    if (!b) return;
    if (auto* img = b->GetComponent<Image>()) img->color.a = alpha;
}

void HideNative() {
    if (MRXSDKManager* sdk = MRXSDKManager::Instance()) sdk->HideNative();
}

}  // namespace

// The podium places are 73 units apart. Any other rank, 0 included, gets the resting height.
float GameCompleted::OwnRowHeight(int rank) {
    switch (rank) {
        case 1:
            return 169;
        case 2:
            return 96;
        case 3:
            return 23;
        default:
            return kOwnRowRest;
    }
}

// Listeners are added here and not in OnEnable, because each new showing would add them again and
// one press would then act several times.
void GameCompleted::Awake() {
    Handle<GameCompleted> self(this);
    if (btnBonusMoney)
        btnBonusMoney->onClick.AddListener([self] {
            if (GameCompleted* g = self.get()) g->OnClickBonus();
        });
    if (btnContinue)
        btnContinue->onClick.AddListener([self] {
            if (GameCompleted* g = self.get()) g->OnClickContinue();
        });
}

void GameCompleted::OnEnable() {
    const bool troll = IsTroll();
    const WinKey key{troll, GameRes::Level(), GameRes::LevelTroll()};
    // m_Shown starts with levels of -1, so the first showing counts as a new win.
    const bool again = key == m_Shown;
    m_Continuing = false;

    PlayerController* player = PlayerController::Instance();
    if (m_Satus) m_Satus->text = (player && !troll ? player->GetStatus() : std::string("WIN")) + "!";

    if (!again) {
        m_Shown = key;
        m_CheckReward = false;
        m_BonusPending = false;
        LoadMap* map = LoadMap::Instance();
        // Without a map the cube counts as 0 and adds 1. With the counter at 12 and cube 3 the
        // reward is 12 + 4 * 4 = 28.
        int cube = map ? map->idFinishCube : 0;
        // The win has already moved the normal counter on (troll wins move the troll counter).
        m_MoneyEarn = GameRes::Level() + (cube + 1) * (cube + 1);
        Bank(m_MoneyEarn);
        m_Banked = m_MoneyEarn;
        // The server ranks the banked reward too; the list it sends back refreshes this ranking.
        Handle<GameCompleted> self(this);
        // The answer may come after the panel has been hidden or destroyed; it is then ignored.
        LeaderboardSync::OnLevelWon([self] {
            GameCompleted* p = self.get();
            if (p && p->gameObject->activeInHierarchy()) p->UpdateRanking();
        });
    }

    // The bonus counts up, and its coins land, on the panel's own money label.
    ShowGold(UIController::Convert(GameRes::Gold()));
    // Remembers the old coin target so that OnDisable can put it back. The comparison keeps the
    // panel's own label from being stored as the old target.
    if (MoneyFx* fx = MoneyFx::Instance(); fx && m_TextGold && fx->endPos != m_TextGold->transform) {
        m_MenuCounter = Handle<Transform>(fx->endPos);
        fx->endPos = m_TextGold->transform;
    }

    // Shown again for the same win: the reward is not banked twice and a taken bonus stays taken.
    if (btnBonusMoney) btnBonusMoney->gameObject->SetActive(!m_CheckReward);
    // A taken bonus brings the panel back in its final state: 3R on the label and a solid continue
    // button at once. Otherwise continue stays hidden until ShowContinueLater brings it in without
    // a background.
    if (m_CheckReward) {
        if (m_TextMoneyEarn) m_TextMoneyEarn->text = fmt::format("+{}", 3 * m_MoneyEarn);
        ShowContinue(true, 1);
    } else {
        if (m_TextMoneyEarn) m_TextMoneyEarn->text = fmt::format("+{}", m_MoneyEarn);
        ShowContinue(false, 0);
        StartCoroutine(ShowContinueLater());
    }
    UpdateRanking();

    MRXSDKManager* sdk = MRXSDKManager::Instance();
    if (sdk && m_nativeAd_left) sdk->ShowNative(m_nativeAd_left, "NA_LevelSucc", nullptr);
    // What follows is reported once per win; the native ad above is requested on every showing.
    if (again || !sdk) return;

    // The win has already raised the counter, so the level played is one less: a normal counter of
    // 8 gives "normal_7".
    const int played = (troll ? GameRes::LevelTroll() : GameRes::Level()) - 1;
    const std::string name = fmt::format("{}{}", troll ? "hard_" : "normal_", played);
    sdk->NotifyGameEnd(name, true);
    LoadMap::hasEnterLevel().erase(name);
    // Asks for a review when normal level 2 ends, unless the stored flag is set. The lost-level
    // panel uses the same flag, so only one of the two asks.
    if (MRXUtils::GetPlayerPrefsIntByKey(PrefKeys::kHasShowReview, 0) == 0 && !troll && played == 2) {
        sdk->Review();
        MRXUtils::SavePlayerPrefsIntByKeyValue(PrefKeys::kHasShowReview, 1);
    }
}

void GameCompleted::OnDisable() {
    m_Scroll.Kill();
    // Left before the count-up ended: the earned bonus is banked all the same.
    BankBonus();
    // Gives the coin target back only if it is still this panel's label; a target set by other
    // code in the meantime is kept.
    if (MoneyFx* fx = MoneyFx::Instance(); fx && m_TextGold && fx->endPos == m_TextGold->transform)
        fx->endPos = m_MenuCounter.get();
}

void GameCompleted::ShowGold(const std::string& text) {
    if (m_TextGold) m_TextGold->text = text;
}

void GameCompleted::ShowContinue(bool shown, float backgroundAlpha) {
    if (!btnContinue) return;
    btnContinue->gameObject->SetActive(shown);
    SetAlpha(btnContinue, backgroundAlpha);
}

Routine GameCompleted::ShowContinueLater() {
    co_await WaitForSeconds{kShowContinueAfter};
    if (btnContinue) btnContinue->gameObject->SetActive(true);
    // The bonus may have been earned during the wait. OnBonusReward has then made the background
    // solid, and this must not clear it again.
    if (!m_CheckReward) SetAlpha(btnContinue, 0);
}

void GameCompleted::OnClickBonus() {
    if (m_CheckReward) return;
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    Handle<GameCompleted> self(this);
    ads->showGift(GameRes::Level(), "bonus_money_game_completed", [self](AD_State state) {
        GameCompleted* g = self.get();
        if (g && state == AD_State::AD_REWARD_OK) g->OnBonusReward();
    });
}

void GameCompleted::OnBonusReward() {
    // A second reward (the button pressed twice) or one arriving after the panel closed pays nothing.
    if (m_CheckReward || !gameObject->activeInHierarchy()) return;
    FIRhelper::logEvent(ResultsNames::kClickX2Money);
    if (MoneyFx* fx = MoneyFx::Instance(); fx && btnBonusMoney)
        fx->PlayFx3(btnBonusMoney->transform->position());
    if (btnBonusMoney) btnBonusMoney->gameObject->SetActive(false);
    // m_CheckReward bars a second reward from now on, while m_BonusPending marks the 2R as owed
    // until BankBonus pays them.
    m_CheckReward = true;
    m_BonusPending = true;
    SetAlpha(btnContinue, 1);
    HideNative();
    if (m_TextMoneyEarn) m_TextMoneyEarn->text = fmt::format("+{}", 3 * m_MoneyEarn);
    // Read before the bonus is banked; R is already in it, so CountUp adds only 2R on top.
    m_GoldBefore = GameRes::Gold();
    StartCoroutine(CountUp());
}

Routine GameCompleted::CountUp() {
    co_await WaitForSeconds{kCountUpDelay};
    const double bonus = 2.0 * m_MoneyEarn;
    float t = 0;
    // The loop ends at 0.75 s, so the count gets to about three quarters of the bonus and
    // BankBonus then shows the full total. With R = 28 the bonus is 56 and the count is at about
    // +42 when it stops. The limit of 1 keeps a very long frame from showing more than the bonus.
    while (t < kCountUpStop) {
        t += Time::deltaTime();
        const std::string shown =
            std::to_string(static_cast<long long>(m_GoldBefore + bonus * std::min(t, 1.0f)));
        UIController* ui = UIController::Instance();
        if (ui && ui->m_Money) ui->m_Money->text = shown;
        ShowGold(shown);
        co_await NextFrame{};
    }
    BankBonus();
    UpdateRanking();
}

void GameCompleted::BankBonus() {
    if (!m_BonusPending) return;
    // Cleared before banking, so the later call from OnDisable finds nothing left to pay.
    m_BonusPending = false;
    // R was banked in OnEnable, so 2R more makes 3R: for R = 28 this adds 56, 84 in all.
    Bank(2 * m_MoneyEarn);
    m_Banked = 3 * m_MoneyEarn;
    ShowGold(UIController::Convert(GameRes::Gold()));
}

void GameCompleted::OnClickContinue() {
    if (m_Continuing) return;
    m_Continuing = true;
    Handle<GameCompleted> self(this);
    auto afterInterstitial = [self] {
        GameCompleted* g = self.get();
        // OnEnable clears m_Continuing, so an answer left over from an earlier showing does not
        // close the new one.
        if (!g || !g->m_Continuing) return;
        AdsHelper* ads = AdsHelper::Instance();
        bool shown = false;
        // A player who has watched the bonus ad is spared this second ad.
        if (!g->m_CheckReward && ads) {
            shown =
                ads->showFull(false, GameRes::Level() - 1, false, false, "continue_game_completed", true,
                              true, [self](AD_State state) {
                                  GameCompleted* g2 = self.get();
                                  if (g2 && (state == AD_State::AD_CLOSE || state == AD_State::AD_SHOW_FAIL))
                                      g2->CloseAndRestart();
                              });
        }
        // Once the ad is up, the restart waits for its close or failure report; otherwise the
        // level restarts right away.
        if (shown) {
            HideNative();
            return;
        }
        g->CloseAndRestart();
        HideNative();
    };
    if (MRXSDKManager* sdk = MRXSDKManager::Instance())
        sdk->PlayInterstitialAd(StaticStringConst::IV_Level_Succ, afterInterstitial, IVADType::IV1);
    else
        afterInterstitial();
}

void GameCompleted::CloseAndRestart() {
    // The first call clears the flag below, so a second ad report does not restart the level
    // again.
    if (!m_Continuing) return;
    if (UIController* ui = UIController::Instance())
        ui->SetWinGame(false);
    else
        gameObject->SetActive(false);
    m_Continuing = false;
    if (GameManager* gm = GameManager::Instance()) gm->Restart();
}

// --- ranking -----------------------------------------------------------------------------------

RankObject* GameCompleted::Row(int i) {
    if (!content) return nullptr;
    // Counts only children that carry a RankObject. If there are fewer than i + 1, one new row is
    // built; callers count up from 0, so that row becomes number i. Returns null if there is no
    // content or no builder.
    int seen = 0;
    for (Transform* c : content->transform->children()) {
        auto* row = c->gameObject->GetComponent<RankObject>();
        if (!row) continue;
        if (seen++ == i) {
            c->gameObject->SetActive(true);
            return row;
        }
    }
    if (!topPrefabs) return nullptr;
    RankObject* row = topPrefabs(content->transform);
    if (row) row->gameObject->SetActive(true);
    return row;
}

// Rows left over from a longer list shown earlier.
void GameCompleted::HideRowsFrom(int n) {
    // The first n rows stay. The rest are hidden and not destroyed, so Row can use them again for
    // a longer list. content must be set, which UpdateRanking checks.
    int seen = 0;
    for (Transform* c : content->transform->children())
        if (c->gameObject->GetComponent<RankObject>() && seen++ >= n) c->gameObject->SetActive(false);
}

void GameCompleted::ScrollList(float fromY, float toY) {
    // Two scrolls at once would both write the position, so the running one is stopped first. The
    // tween can outlive the list, hence the Handle in both of its functions.
    m_Scroll.Kill();
    content->SetAnchoredPosition({content->anchoredPosition().x, fromY});
    Handle<RectTransform> list(content);
    m_Scroll = DOTween::To([list] { return list ? list->anchoredPosition().y : 0.0f; },
                           [list](float y) {
                               if (RectTransform* rt = list.get())
                                   rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
                           },
                           toY, kScrollTime)
                   .SetEase(Ease::OutCubic)
                   .SetTarget(content);
}

void GameCompleted::UpdateRanking() {
    GameManager* gm = GameManager::Instance();
    // No leaderboard data yet: whatever the block showed stays.
    if (!gm || gm->rankGlobal.data.empty() || !content) return;
    if (emptyRanking) emptyRanking->SetActive(false);
    if (GameRes::PlayerTopGlobal() <= 100)
        ShowRealRanking();
    else
        ShowSimulatedRanking();
}

void GameCompleted::ShowRealRanking() {
    const std::vector<Infor>& list = GameManager::Instance()->rankGlobal.data;
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        const Infor& e = list[static_cast<size_t>(i)];
        if (RankObject* row = Row(i))
            row->Initialized(e.top, e.name, e.country, static_cast<int>(e.money), e.level, "", true);
    }
    HideRowsFrom(n);

    const int rank = GameRes::PlayerTopGlobal();
    if (user) user->gameObject->SetActive(true);
    if (user)
        user->Initialized(rank, GameRes::PlayerName(), DeviceCountry(), GameRes::Gold(), GameRes::Level(), "",
                          true);

    // The list starts at its end and scrolls up to the player, two places short of the own rank.
    // One row is 6970.551 / 93, about 74.95 units, so rank 50 stops at 47 rows, about 3523. Ranks
    // 1 to 3 stop at the top.
    const int s = rank >= 3 ? rank - 3 : 0;
    ScrollList(kListEnd, static_cast<float>(s) * kListEnd / kListRows);
    if (rank <= 3 && user) StartCoroutine(SlideOwnRow(OwnRowHeight(rank)));
}

Routine GameCompleted::SlideOwnRow(float target) {
    auto* rt = user ? user->GetComponent<RectTransform>() : nullptr;
    if (!rt) co_return;
    float t = 0;
    while (t < kOwnRowSlideTime) {
        // Speeds up from rest and arrives after about 1.41 s, where t * t / 2 reaches 1. For rank
        // 1 at t = 1 the height is -50 + 219 * 0.5 = 59.5.
        float k = std::min(t * t / 2, 1.0f);
        rt->SetAnchoredPosition({rt->anchoredPosition().x, kOwnRowRest + (target - kOwnRowRest) * k});
        co_await NextFrame{};
        t += Time::deltaTime();
    }
    // The loop can end on a long frame before the target was drawn, so the exact height is set
    // here.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, target});
}

void GameCompleted::ShowSimulatedRanking() {
    GameManager* gm = GameManager::Instance();
    const std::vector<Infor>& list = gm->rankGlobal.data;
    const int r = Random::Range(1, 10);
    // Each call moves the player up by r places, not beyond rank 1. UpdateRanking can run several
    // times for one win, and the rank moves each time.
    gm->topFake = std::max(1, gm->topFake - r);
    const int gold = GameRes::Gold();
    const std::string country = DeviceCountry();
    const int n = std::min(static_cast<int>(list.size()), 100);
    for (int i = 0; i < n; ++i) {
        const Infor& e = list[static_cast<size_t>(i)];
        RankObject* row = Row(i);
        if (!row) continue;
        // Row 3 is the player, with three rows above and the rest below, 255 apart. With 1000 gold
        // and topFake 500, row 0 has rank 497 and 1765, row 3 has rank 500 and 1000, and row 7
        // would be negative and shows 0.
        int money = std::max(0, gold + (3 - i) * 255);
        int rank = i + gm->topFake - 3;
        if (i == 3) {
            row->Initialized(rank, "YOU", country, money, e.level, "", true);
        } else {
            // Pairs the name of one entry with the country of a randomly chosen one. The index
            // relies on Random::Range leaving out n.
            const Infor& other = list[static_cast<size_t>(Random::Range(0, n))];
            row->Initialized(rank, e.name, other.country, money, e.level, "", true);
        }
    }
    HideRowsFrom(n);
    if (user) user->gameObject->SetActive(true);
    if (user)
        user->Initialized(gm->topFake, GameRes::PlayerName(), country, gold, GameRes::Level(), "", true);

    // Starts r rows down and ends at the top, to match the r places gained: r = 4 starts at about
    // 300.
    ScrollList(static_cast<float>(r) * kListEnd / kListRows, 0);
    if (user) StartCoroutine(CountDownOwnRank(gm->topFake, r));
}

Routine GameCompleted::CountDownOwnRank(int toRank, int r) {
    float t = 0;
    while (t < kScrollTime) {
        t += Time::deltaTime();
        if (user && user->indexTxt) {
            // Falls from toRank + r to toRank within the first second, then repeats the final rank
            // until the scroll ends. With toRank 496 and r = 4, half a second in shows #498.
            float shown = static_cast<float>(toRank + r) - static_cast<float>(r) * std::min(t, 1.0f);
            user->indexTxt->text = fmt::format("#{}", static_cast<int>(shown));
        }
        co_await NextFrame{};
    }
}
