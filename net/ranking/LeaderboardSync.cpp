/*
 * Pushes the player's record and then refreshes the cached global list, so the list is asked for
 * after the server has answered the push. Push applies the throttle, sends Query's text and stores
 * any token that comes back; its callback calls FetchGlobal on success and on failure. Replies
 * arrive later, so callbacks carry the id they were sent for and compare it before storing a rank.
 */
#include "net/ranking/LeaderboardSync.h"

#include "data/GameRes.h"
#include "data/PrefsKeys.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/web/WebRequest.h"
#include "game/GameManager.h"
#include "net/PlayerInfoApi.h"

namespace {
std::int64_t g_lastPushMs = 0;
// Tells "nothing sent yet" apart from a real send time, so the first push is not throttled.
bool g_pushed = false;
}  // namespace

void LeaderboardSync::ResetThrottle() {
    g_pushed = false;
    g_lastPushMs = 0;
}

std::string LeaderboardSync::Query() {
    const std::string id = GameRes::PlayerId();
    std::string q =
        "userid=" + WebRequest::EscapeURL(id) + "&name=" + WebRequest::EscapeURL(GameRes::PlayerName()) +
        "&country=" + WebRequest::EscapeURL(LeaderboardCountry()) +
        "&money=" + std::to_string(GameRes::Gold()) + "&level=" + std::to_string(GameRes::Level());
    std::string token = PlayerPrefs::GetString(PrefKeys::kPlayerToken.name, PrefKeys::kPlayerToken.def);
    // The token is bound to the id it was issued for; after a change of id the stored one is left
    // out.
    if (!token.empty() &&
        PlayerPrefs::GetString(PrefKeys::kPlayerTokenId.name, PrefKeys::kPlayerTokenId.def) == id)
        q += "&token=" + WebRequest::EscapeURL(token);
    return q;
}

void LeaderboardSync::FetchGlobal(std::function<void()> arrived) {
    if (ApiManager::ServerUrl().empty()) return;
    const std::string id = GameRes::PlayerId();
    GetPlayerInfo::Instance()->check(0, 0, [id, arrived](const PlayerData* data) {
        if (!data) return;
        if (GameManager* gm = GameManager::Instance()) gm->rankGlobal = *data;
        // The player may have changed id while the request was running; a rank for the old id must
        // not be stored for the new one.
        if (data->top_global > 0 && !id.empty() && GameRes::PlayerId() == id)
            GameRes::SetPlayerTopGlobal(data->top_global);
        if (arrived) arrived();
    });
}

void LeaderboardSync::OnLevelWon(std::function<void()> listArrived) {
    // Push fetches the list itself once its reply is in, so a direct fetch is needed only when
    // nothing was sent.
    if (!Push(Reason::LevelWon, listArrived)) FetchGlobal(listArrived);
}

bool LeaderboardSync::Push(Reason reason, std::function<void()> listArrived) {
    const std::string id = GameRes::PlayerId();
    if (id.empty() || GameRes::PlayerName().empty() || ApiManager::ServerUrl().empty()) return false;
    std::int64_t now = Clock::NowMillis();
    if (reason != Reason::NameChanged && g_pushed && now - g_lastPushMs < kMinIntervalMs) return false;
    // Marked at sending, not at the reply, so a failed push also uses up the interval. A name
    // change skips the check but still restarts it.
    g_pushed = true;
    g_lastPushMs = now;
    PushPlayerInfo::Instance()->check(Query(), [id, listArrived](const PlayerData* data) {
        if (!data) {  // refused or unreachable: nothing changes, the list is still worth a look
            FetchGlobal(listArrived);
            return;
        }
        if (!data->token.empty()) {
            PlayerPrefs::SetString(PrefKeys::kPlayerToken.name, data->token);
            PlayerPrefs::SetString(PrefKeys::kPlayerTokenId.name, id);
            PlayerPrefs::Save();  // a lost token would lock this id out
        }
        if (data->top_global > 0 && GameRes::PlayerId() == id) GameRes::SetPlayerTopGlobal(data->top_global);
        FetchGlobal(listArrived);
    });
    return true;
}
