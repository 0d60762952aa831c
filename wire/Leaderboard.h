#pragma once
// The leaderboard's wire format, shared by the game's client and notedash-server: paths, query
// keys, the reply record and the rules a name or country must follow. Kept free of game headers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

inline constexpr const char* kPathLeaderboard = "/api/glintway/leaderboard";
inline constexpr const char* kPathLeaderboardCountry = "/api/glintway/leaderboard_country";
inline constexpr const char* kPathSaveData = "/api/glintway/savedata";
inline constexpr const char* kPathHealth = "/health";

inline constexpr int kPageSize = 100;
inline constexpr int kMaxPage = 10000;
inline constexpr int kMaxNameChars = 11;  // the panel refuses 12 and more
inline constexpr int kMaxIdBytes = 96;    // a name (at most 44 bytes) and a 36-character GUID
inline constexpr int kMaxLevel = 1000000;
inline constexpr std::int64_t kMaxMoney = 2147483647;  // the balance is a 32-bit integer
inline constexpr const char* kDefaultCountry = "default";

// A row of a board. `top` is the 1-based position on the board the reply came from.
struct Infor {
    std::string userId;
    std::string name;
    std::string country;
    std::int64_t money = 0;
    int level = 0;
    int top = 0;
};

// A reply. `token` is set only on the first write of an id: the client keeps it and sends it
// with every later write of that id.
struct PlayerData {
    int top_global = -1;
    int top_country = -1;
    int status = 0;
    std::vector<Infor> data;
    std::string token;
};

std::string EncodePlayerData(const PlayerData& data);
// Members may be missing (defaults stay); a wrong type, a number out of range or a body that is
// not JSON fails with a reason in `error`.
bool DecodePlayerData(std::string_view body, PlayerData& out, std::string& error);
// The JSON text of the rows alone, so a server can cache a page and splice it into replies.
std::string EncodeRows(const std::vector<Infor>& rows);
std::string EncodeReply(int topGlobal, int topCountry, int status, const std::string& rowsJson,
                        const std::string& token);

// Valid UTF-8 without control characters, 1 to kMaxNameChars code points.
bool IsValidName(std::string_view name);
// Counts code points; -1 when the text is not valid UTF-8.
int Utf8Length(std::string_view text);
// Two ASCII letters (lowered by NormaliseCountry) or "default".
bool IsValidCountry(std::string_view country);
std::string NormaliseCountry(std::string_view country);
// 1 to kMaxIdBytes bytes of valid UTF-8 without control characters.
bool IsValidUserId(std::string_view id);

}  // namespace wire
