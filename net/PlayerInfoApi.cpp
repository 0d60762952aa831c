/*
 * Builds the leaderboard URLs and starts the requests. Each check takes a new id, files the
 * callback under it and posts; the reply or error later finds the callback by that id and uses it
 * once. Parameters travel in the query string, not in a body.
 */
#include "net/PlayerInfoApi.h"

#include "data/GameRes.h"
#include "data/PrefsKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/web/WebRequest.h"

bool DecodeRecord(const std::string& body, PlayerData& out, std::string& error) {
    return wire::DecodePlayerData(body, out, error);
}

std::string LeaderboardCountry() {
    // The device's country as the service layer stored it.
    std::string country = PlayerPrefs::GetString(PrefKeys::kCountryCode.name, PrefKeys::kCountryCode.def);
    return country.empty() ? std::string(wire::kDefaultCountry) : country;
}

void GetPlayerInfo::check(int page, int state, Callback cb) {
    std::int64_t idRequest = ApiManager::NewRequestId();
    // Filed before the request starts, so even a reply delivered during PostRequest would find its
    // callback.
    addQueueCallback(idRequest, std::move(cb));
    std::string country = WebRequest::EscapeURL(LeaderboardCountry());
    std::string userid = WebRequest::EscapeURL(GameRes::PlayerId());
    std::string p = std::to_string(page);
    std::string url = ApiManager::ServerUrl();
    if (state == 0)
        url +=
            std::string(wire::kPathLeaderboard) + "?page=" + p + "&userid=" + userid + "&country=" + country;
    else
        url += std::string(wire::kPathLeaderboardCountry) + "?country=" + country + "&page=" + p +
               "&userid=" + userid;
    PostRequest(idRequest, url);
}

void PushPlayerInfo::check(const std::string& data, Callback cb) {
    std::int64_t idRequest = ApiManager::NewRequestId();
    addQueueCallback(idRequest, std::move(cb));
    // The data must arrive already percent-encoded: escaping it again here would also encode its
    // "&" and "=" separators.
    PostRequest(idRequest, ApiManager::ServerUrl() + wire::kPathSaveData + "?" + data);
}
