/*
 * Drives the ranking screen: two tabs, the player's own row, the name dialog and the loading
 * panel. Lists are drawn from the game manager's two caches first, and server replies overwrite
 * those caches. UpdateListPlayer does the drawing, merging the player's local gold and level into
 * whichever list it gets. Callbacks can outlive the panel, so they hold a Handle and check it
 * before touching members. Delayed hides carry a generation number that makes older timers
 * harmless.
 */
#include "net/ranking/RankPanel.h"

#include <algorithm>

#include "data/GameRes.h"
#include "data/PrefsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "net/PlayerInfoApi.h"
#include "net/ranking/LeaderboardSync.h"
#include "net/ranking/RankObject.h"
#include "ui/SideScreens.h"
#include "wire/Leaderboard.h"

namespace {

void SetMarker(Button* tab, bool on) {
    Transform* t = tab ? tab->transform : nullptr;
    if (t && t->childCount() > 0) t->GetChild(0)->gameObject->SetActive(on);
}

// Server money is 64-bit while a row takes an int, so it is limited before the cast; negative
// amounts become 0.
int Clamp(std::int64_t money) {
    return static_cast<int>(std::clamp<std::int64_t>(money, 0, wire::kMaxMoney));
}

}  // namespace

// Child order matters: UpdateListPlayer puts rank i + 1 into the row at index i.
std::vector<RankObject*> RankPanel::Rows() const {
    std::vector<RankObject*> out;
    if (!content) return out;
    for (Transform* c : content->transform()->children())
        if (auto* row = c->gameObject->GetComponent<RankObject>()) out.push_back(row);
    return out;
}

void RankPanel::BindButtons() {
    Handle<RankPanel> self(this);
    auto bind = [self](Button* b, void (RankPanel::*fn)()) {
        if (b)
            b->onClick.AddListener([self, fn] {
                // The handle is resolved at each click, so a listener that outlives the panel does
                // nothing.
                if (RankPanel* p = self.get()) (p->*fn)();
            });
    };
    bind(worldBtn, &RankPanel::OnClickGlobal);
    bind(countryBtn, &RankPanel::OnClickCountry);
    bind(backBtn, &RankPanel::OnBackClick);
    bind(updateNameBtn, &RankPanel::UpdateName);
    bind(refreshBtn, &RankPanel::Refresh);
    bind(renameBtn, &RankPanel::OpenInputName);
}

void RankPanel::Start() {
    m_started = true;
    if (m_CloseInputBtn)
        m_CloseInputBtn->SetActive(PlayerPrefs::GetInt(PrefKeys::kCountPlay.name, PrefKeys::kCountPlay.def) ==
                                   1);
    Handle<RankPanel> self(this);
    FillOwnRow(GameRes::PlayerTopGlobal());
    SelectTab(state);

    // The country list is loaded whichever tab is open, so that switching to it has data to show.
    GetPlayerInfo::Instance()->check(0, 1, [self](const PlayerData* data) {
        if (!data) return;  // nothing changes
        // The cache and the stored rank are updated before the panel is checked, so the reply is
        // useful even if the panel is gone.
        if (GameManager* gm = GameManager::Instance()) gm->rankCountry = *data;
        GameRes::SetPlayerTopCountry(data->top_country);
        RankPanel* p = self.get();
        if (!p) return;
        // Draws only for the first load and only while the country tab is open; otherwise the
        // reply would replace the global list on screen.
        if (!p->isRankCountryLoadOk && p->state == 1) p->UpdateListPlayer(*data, 1);
        p->isRankCountryLoadOk = true;
    });
}

void RankPanel::OnEnable() {
    GameManager* gm = GameManager::Instance();
    // Shows the cached list at once instead of waiting for the network.
    if (gm) UpdateListPlayer(state == 0 ? gm->rankGlobal : gm->rankCountry, state);
    if (GameRes::PlayerName().empty()) OpenInputName();
    LeaderboardSync::Push(LeaderboardSync::Reason::PanelOpened);
}

void RankPanel::SelectTab(int tab) {
    state = tab;
    SetMarker(worldBtn, tab == 0);
    SetMarker(countryBtn, tab != 0);
}

void RankPanel::OnClickGlobal() {
    SelectTab(0);
    if (GameManager* gm = GameManager::Instance()) UpdateListPlayer(gm->rankGlobal, 0);
}

void RankPanel::OnClickCountry() {
    SelectTab(1);
    if (GameManager* gm = GameManager::Instance()) UpdateListPlayer(gm->rankCountry, 1);
}

void RankPanel::OnBackClick() {
    // The registry's close brings the level view and the character back and plays "Button".
    SideScreens::Close(SideScreens::Get(SideScreenId::Ranking));
}

// The empty sprite keeps the background set in the scene. A rank of -1 makes the row show "?".
void RankPanel::FillOwnRow(int rank) {
    if (user)
        user->Initialized(rank, GameRes::PlayerName(), LeaderboardCountry(), GameRes::Gold(),
                          GameRes::Level(), "", false);
}

void RankPanel::OpenInputName() {
    if (!inputNameDialog) return;
    if (nametxt) nametxt->text = GameRes::PlayerName();
    if (m_WarningName) m_WarningName->SetActive(false);
    inputNameDialog->SetActive(true);
}

void RankPanel::CloseInputName() {
    if (inputNameDialog) inputNameDialog->SetActive(false);
}

void RankPanel::ShowWarning(const std::string& text) {
    if (!m_WarningName) return;
    Transform* box = m_WarningName->transform();
    if (box->childCount() > 0 && box->GetChild(0)->childCount() > 0)
        if (auto* t = box->GetChild(0)->GetChild(0)->gameObject->GetComponent<Text>()) t->text = text;
    m_WarningName->SetActive(true);
    // Each warning gets a new generation. If a second one appears while the first is waiting, the
    // first timer holds 1 while the counter is 2, so it does not hide the newer text early.
    StartCoroutine(HideWarning(++m_warningGeneration));
}

Routine RankPanel::HideWarning(int generation) {
    co_await WaitForSeconds(kWarningSeconds);
    if (generation == m_warningGeneration && m_WarningName) m_WarningName->SetActive(false);
}

void RankPanel::UpdateName() {
    std::string name = nametxt ? nametxt->text : std::string();
    int length = wire::Utf8Length(name);
    if (name.empty()) {
        ShowWarning("Please enter your name");
        return;
    }
    // Length is counted in characters, not bytes: 11 pass and 12 are refused, which matches the
    // longest name a row shows uncut. A negative length is refused with the same message.
    if (length < 0 || length >= 12) {
        ShowWarning("Need to be less than 12 characters");
        return;
    }
    // Name and id must be set before the push, since the query text is built from the stored
    // values. The name also serves as the id, so a rename asks the server for a different record.
    GameRes::SetPlayerName(name);
    GameRes::SetPlayerId(name);
    PlayerPrefs::Save();
    CloseInputName();
    FillOwnRow(GameRes::PlayerTopGlobal());
    LeaderboardSync::Push(LeaderboardSync::Reason::NameChanged);
}

void RankPanel::HideLoading() {
    // Cancels pending timers: their generation no longer matches, so they can't close a loading
    // panel opened later.
    ++m_hideGeneration;
    if (loadingPanel) loadingPanel->SetActive(false);
}

void RankPanel::ScheduleHide(float seconds) {
    StartCoroutine(HideAfter(seconds, ++m_hideGeneration));
}

Routine RankPanel::HideAfter(float seconds, int generation) {
    // With zero or negative seconds there is no wait and the panel is hidden at once.
    if (seconds > 0) co_await WaitForSeconds(seconds);
    if (generation == m_hideGeneration) HideLoading();
}

void RankPanel::ScrollToTop() {
    if (scroll) scroll->SetVerticalNormalizedPosition(1);
}

void RankPanel::Refresh() {
    if ((state == 0 && isLoadGlobalData) || (state == 1 && isLoadCountryData)) return;
    const float calledAt = Time::time();
    // The loading panel is not raised while the player is typing a name.
    bool dialogOpen = inputNameDialog && inputNameDialog->activeSelf();
    if (!dialogOpen) {
        if (loadingPanel) loadingPanel->SetActive(true);
        ScheduleHide(kLoadingSeconds);  // replaces a pending hide
    }
    GameManager* gm = GameManager::Instance();
    // A reply recent enough is redrawn from the cache without a request. The time is shared by
    // both tabs, so a reply for one also counts for the other.
    if (preloadTime > 0 && calledAt - preloadTime < kCacheSeconds) {
        if (gm) UpdateListPlayer(state == 0 ? gm->rankGlobal : gm->rankCountry, state);
        isLoadGlobalData = state == 0;
        isLoadCountryData = state != 0;
        return;
    }
    // Copied because the player may switch tabs before the reply; the reply must go to the cache
    // of the tab it was asked for.
    const int tab = state;
    Handle<RankPanel> self(this);
    GetPlayerInfo::Instance()->check(0, tab, [self, tab, calledAt](const PlayerData* data) {
        RankPanel* p = self.get();
        if (!data || !p) return;  // the 3-second timer hides the loading panel
        p->preloadTime = Time::time();
        if (tab == 0)
            p->isLoadGlobalData = false;
        else
            p->isLoadCountryData = false;
        // Kept as the tab's cache too, so the next look within 180 s shows this list, not an older one.
        if (GameManager* g = GameManager::Instance()) (tab == 0 ? g->rankGlobal : g->rankCountry) = *data;
        if (tab == 0 && data->top_global > 0) GameRes::SetPlayerTopGlobal(data->top_global);
        if (tab != 0) GameRes::SetPlayerTopCountry(data->top_country);
        // A reply for a tab no longer open updates its cache but leaves the visible list and
        // scroll position alone.
        if (p->state == tab) {
            p->UpdateListPlayer(*data, tab);
            p->ScrollToTop();
        }
        // Keeps the loading panel up for a minimum time so a quick reply doesn't make it flash.
        // The rest of that time is scheduled as a new hide, which replaces the longer one from the
        // start of the refresh.
        float elapsed = Time::time() - calledAt;
        if (elapsed > kLoadingMinSeconds)
            p->HideLoading();
        else
            p->ScheduleHide(kLoadingMinSeconds - elapsed);
    });
}

// The list is taken by value on purpose: it is edited and sorted below, and a reference would
// change the game manager's cache.
void RankPanel::UpdateListPlayer(PlayerData playerData, int listState) {
    std::vector<RankObject*> rows = Rows();
    std::vector<Infor>& list = playerData.data;
    // Measured before the player's own entry is added. With 10 entries and 10 rows, adding the
    // player makes 11 but 10 are drawn, so a player who sorts last falls off the list.
    const int n = std::max(static_cast<int>(list.size()), static_cast<int>(rows.size()));
    const std::string me = GameRes::PlayerId();
    const int gold = GameRes::Gold(), level = GameRes::Level();
    const std::string country = LeaderboardCountry();

    bool found = false;
    for (Infor& e : list)
        if (!me.empty() && e.userId == me) {
            // Local gold replaces the server's figure, so the position reflects what the player
            // has now.
            e.money = gold;
            found = true;
        }
    if (!found) list.push_back({me, GameRes::PlayerName(), country, gold, level, 0});
    // A stable sort keeps the incoming order on equal money, so a player just appended lands after
    // those with the same amount.
    std::stable_sort(list.begin(), list.end(),
                     [](const Infor& a, const Infor& b) { return a.money > b.money; });

    bool ownShown = false;
    const int limit = std::min(n, kMaxRows);
    for (int i = 0; i < limit; ++i) {
        RankObject* row = i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : nullptr;
        if (i >= static_cast<int>(list.size())) {
            if (row) row->gameObject->SetActive(false);
            continue;
        }
        Infor& e = list[static_cast<size_t>(i)];
        e.top = i + 1;
        const bool mine = e.userId == me;
        if (mine) {
            // Done before a list row is created, so the own row gets its rank even when the loop
            // stops for lack of a row.
            FillOwnRow(i + 1);
            ownShown = true;
        }
        if (!row) {
            // Rows are made on demand up to the limit; with no factory or container the list ends
            // at the rows that exist.
            if (!makeRow || !content) break;
            row = makeRow(content->transform(), i);
            if (!row) break;
        }
        row->gameObject->SetActive(true);
        // Ranks from 4 down share the fourth background: index 7 is cut to 3. With fewer than four
        // sprites the empty name leaves the row's background unchanged.
        std::string picture = bg.size() >= 4 ? bg[static_cast<size_t>(std::min(i, 3))] : std::string();
        row->Initialized(i + 1, mine ? GameRes::PlayerName() : e.name, mine ? country : e.country,
                         mine ? gold : Clamp(e.money), mine ? level : e.level, picture, false);
    }
    // Rows past the list stay hidden (never destroyed).
    for (size_t i = static_cast<size_t>(limit); i < rows.size(); ++i) rows[i]->gameObject->SetActive(false);
    // The player is not among the drawn ranks, so the own row falls back to a number kept
    // elsewhere: the stored country rank, or the game manager's topFake, or -1 without a manager.
    if (!ownShown) {
        GameManager* gm = GameManager::Instance();
        FillOwnRow(listState == 1 ? GameRes::PlayerTopCountry() : (gm ? gm->topFake : -1));
    }
}
