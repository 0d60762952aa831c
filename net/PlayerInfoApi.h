#pragma once
// The leaderboard requests: GetPlayerInfo (a page of the global or the country list) and
// PushPlayerInfo (the player's record). Both answer with a PlayerData, or null on any failure.
#include <string>

#include "net/PlayerData.h"
#include "net/SingleTonApi.h"

class GetPlayerInfo : public SingleTonApi<GetPlayerInfo, PlayerData> {
public:
    // state 0: the global list; anything else: the list of the device's country.
    void check(int page, int state, Callback cb);

    void Process(std::int64_t idRequest, const PlayerData& data) override { Answer(idRequest, &data); }
    void OnError(std::int64_t idRequest, const std::string&) override { Answer(idRequest, nullptr); }
};

class PushPlayerInfo : public SingleTonApi<PushPlayerInfo, PlayerData> {
public:
    // `data` is the ready-made query text.
    void check(const std::string& data, Callback cb);

    void Process(std::int64_t idRequest, const PlayerData& data) override { Answer(idRequest, &data); }
    void OnError(std::int64_t idRequest, const std::string&) override { Answer(idRequest, nullptr); }
};

// The device country code, or "default" when there is none.
std::string LeaderboardCountry();
