/*
 * Answers health checks, reads of the global and per-country boards, and saves of a player's
 * record. A request passes the path, target length and per-client rate checks before its fields
 * are parsed; a read then combines the caller's own ranks with a page of rows, often from memory,
 * while a save checks token, level and money against the stored record and writes with a version
 * number. Handle runs on many threads at once, sharing the two rate limiters and the page cache,
 * which is guarded by a mutex.
 */
#include "server/Leaderboard.h"

#include <charconv>
#include <map>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "server/RateLimiter.h"
#include "server/Token.h"

namespace server {
namespace {

// Carries the status and text of a refusal out of the parsing helpers, which have no access to the
// log; Handle turns it into a reply.
struct Refusal {
    int status;
    std::string reason;
};

// The replace handler matters because a reason can include text from the store: with the default
// one, dump throws on bytes that are not valid UTF-8.
ApiResponse ErrorReply(int status, const std::string& reason) {
    nlohmann::json body{{"status", status}, {"error", reason}};
    return {status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), 0};
}

// A decimal integer in [lo, hi], nothing else around it.
bool ParseInt(const std::string& text, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    // Twenty characters is the longest 64-bit value, sign included. from_chars takes no leading
    // space or plus sign, and the `end` test refuses trailing text: "12a" stops at the 'a' and
    // fails. `out` is written only on success.
    if (text.empty() || text.size() > 20) return false;
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Keeps a reference to the request's list, so it must not outlive the request.
class Params {
public:
    explicit Params(const std::vector<std::pair<std::string, std::string>>& list) : m_list(list) {}
    // The value of a field; a repeated field is a refusal, so no layer can pick another copy.
    bool Get(const char* key, std::string& out, bool& present, Refusal& refusal) const {
        // A missing field is not a refusal: the call returns true with `present` false and leaves
        // `out` as it was, which is how defaults set by the caller survive.
        present = false;
        for (const auto& [k, v] : m_list) {
            if (k != key) continue;
            if (present) {
                refusal = {400, std::string("parameter '") + key + "' is repeated"};
                return false;
            }
            present = true;
            out = v;
        }
        return true;
    }

private:
    const std::vector<std::pair<std::string, std::string>>& m_list;
};

}  // namespace

struct Leaderboard::Impl {
    LeaderboardOptions options;
    LogSink log;
    RateLimiter perClient;
    RateLimiter perId;

    // Rows of one page as encoded text, with the store generation and the time they belong to.
    // `refreshing` is the one field that changes after construction, and only under cacheMutex.
    struct CachedPage {
        std::uint64_t generation;
        std::int64_t builtMs;
        std::string rowsJson;
        bool refreshing = false;  // one thread rebuilds a stale page; the others serve it meanwhile
    };
    // A plain mutex held only to swap pointers: a reader-preferring lock starved the refreshes.
    std::mutex cacheMutex;
    // Keyed by board name and page number; the empty name is the global board, so {"", 0} is its
    // first page.
    std::map<std::pair<std::string, int>, std::shared_ptr<CachedPage>> cache;

    // The id limit is given per minute but the limiter counts per second: 6 a minute becomes 0.1
    // tokens a second, one every ten seconds once the burst is spent.
    Impl(LeaderboardOptions o, LogSink l)
        : options(o),
          log(std::move(l)),
          perClient(o.clientPerSecond, o.clientBurst),
          perId(o.idWritesPerMinute / 60.0, o.idBurst) {}

    void Log(const char* level, const char* event, std::initializer_list<LogField> fields) {
        if (log) log(FormatLogLine(level, event, fields));
    }
};

// The store is held by reference and must outlive this object.
Leaderboard::Leaderboard(Store& store, LeaderboardOptions options, LogSink log)
    : m_store(store), m_impl(std::make_unique<Impl>(options, std::move(log))) {}
Leaderboard::~Leaderboard() = default;

namespace {

struct ReadQuery {
    int page = 0;
    std::string userId;
    std::string country = wire::kDefaultCountry;
};

bool ParseRead(const Params& p, ReadQuery& q, Refusal& refusal) {
    std::string v;
    bool present;
    if (!p.Get("page", v, present, refusal)) return false;
    std::int64_t page = 0;
    if (present && !ParseInt(v, 0, wire::kMaxPage, page)) {
        refusal = {400, "page must be a whole number from 0 to " + std::to_string(wire::kMaxPage)};
        return false;
    }
    q.page = static_cast<int>(page);
    if (!p.Get("userid", q.userId, present, refusal)) return false;
    // An empty userid counts as none given: the page is still served, without ranks.
    if (present && !q.userId.empty() && !wire::IsValidUserId(q.userId)) {
        refusal = {400, "userid must be 1 to " + std::to_string(wire::kMaxIdBytes) +
                            " bytes of UTF-8 without control characters"};
        return false;
    }
    if (!p.Get("country", v, present, refusal)) return false;
    if (present) {
        if (!wire::IsValidCountry(v)) {
            refusal = {400, "country must be a two-letter code or \"default\""};
            return false;
        }
        q.country = wire::NormaliseCountry(v);
    }
    return true;
}

}  // namespace

// Takes every request through one path of early returns. Each refusal goes through `refuse`, so it
// is logged and answered in the same JSON shape; the two 429 cases then add the wait in seconds.
ApiResponse Leaderboard::Handle(const ApiRequest& req) {
    Impl& m = *m_impl;
    auto refuse = [&](int status, const std::string& reason) {
        m.Log("warn", "refused",
              {{"path", req.path},
               {"client", req.client},
               {"status", std::to_string(status)},
               {"reason", reason}});
        return ErrorReply(status, reason);
    };

    // Health comes before the rate limit, so frequent probes neither use up a client's tokens nor
    // get a 429.
    if (req.path == wire::kPathHealth) {
        std::int64_t n = m_store.Count();
        if (n < 0) return refuse(503, "store unreachable");
        nlohmann::json body{{"status", "ok"}, {"store", m_store.Kind()}, {"players", n}};
        return {200, body.dump(), 0};
    }
    bool isBoard = req.path == wire::kPathLeaderboard, isCountry = req.path == wire::kPathLeaderboardCountry,
         isSave = req.path == wire::kPathSaveData;
    if (!isBoard && !isCountry && !isSave) return refuse(404, "no such endpoint");
    if (req.targetBytes > m.options.maxTargetBytes)
        return refuse(414,
                      "request target longer than " + std::to_string(m.options.maxTargetBytes) + " bytes");
    // Counted before the fields are parsed, so malformed requests use up tokens as well.
    if (!m.perClient.Allow(req.client, req.nowMs)) {
        ApiResponse r = refuse(429, "too many requests from this client");
        r.retryAfter = m.perClient.RetryAfter(req.client, req.nowMs);
        return r;
    }

    Params params(req.params);
    Refusal refusal{400, ""};
    std::string error;

    if (!isSave) {
        ReadQuery q;
        if (!ParseRead(params, q, refusal)) return refuse(refusal.status, refusal.reason);
        std::string board = isCountry ? q.country : std::string();
        int global = -1, inCountry = -1;
        // Ranks are looked up for each request and never cached, since they belong to one player
        // while a page is shared by everyone. Both stay -1 when no userid is given.
        if (!q.userId.empty() && !m_store.Ranks(q.userId, q.country, global, inCountry, error))
            return refuse(503, "store unavailable: " + error);
        // Read before the rows. If a write moves the generation from 7 to 8 while the page is
        // being built, the page is stored as 7 and the next request sees it as stale; reading it
        // afterwards could label old rows as current.
        std::uint64_t generation = m_store.Generation();
        auto key = std::make_pair(board, q.page);
        std::shared_ptr<Impl::CachedPage> hit;
        bool rebuild = true;
        if (m.options.pageCacheMs > 0) {
            std::lock_guard lock(m.cacheMutex);
            auto it = m.cache.find(key);
            if (it != m.cache.end()) {
                hit = it->second;
                // With a limit of 1000 ms, a page built at 5000 is fresh up to 5999, and only
                // while the generation is unchanged.
                bool fresh =
                    hit->generation == generation && req.nowMs - hit->builtMs < m.options.pageCacheMs;
                if (fresh || hit->refreshing) {
                    rebuild = false;
                } else {
                    // This thread takes on the rebuild. Others that find the flag set serve the
                    // old rows instead of querying the store too. A page not cached yet has no
                    // flag, so several threads may build it at the same time.
                    hit->refreshing = true;
                }
            }
        }
        // A cached page is never changed once built, so its text is read in place (hit keeps it alive).
        std::string rows;
        // Points at the string object itself, so the rows assigned to it further down are seen
        // through it.
        const std::string* shown = &rows;
        if (!rebuild) {
            shown = &hit->rowsJson;
        } else {
            std::vector<wire::Infor> page;
            bool ok = m_store.Page(board, q.page * wire::kPageSize, wire::kPageSize, page, error);
            if (ok) rows = wire::EncodeRows(page);
            if (m.options.pageCacheMs > 0) {
                std::lock_guard lock(m.cacheMutex);
                if (ok) {
                    // Clearing the whole map keeps it to 4097 pages at most; readers still using a
                    // dropped page hold it through their shared_ptr.
                    if (m.cache.size() > 4096) m.cache.clear();
                    // Puts a new object in place instead of editing the old one, which other
                    // threads may be reading without the lock. The new page starts with
                    // `refreshing` false.
                    m.cache[key] =
                        std::make_shared<Impl::CachedPage>(Impl::CachedPage{generation, req.nowMs, rows});
                } else if (hit) {
                    // The old page stays in the map after a failure, so the flag must be cleared
                    // or no later request would try to rebuild it.
                    hit->refreshing = false;
                }
            }
            if (!ok) return refuse(503, "store unavailable: " + error);
        }
        if (m.options.logReads)
            m.Log("info", "read",
                  {{"path", req.path}, {"client", req.client}, {"page", std::to_string(q.page)}});
        return {200, wire::EncodeReply(global, inCountry, 0, *shown, ""), 0};
    }

    // savedata: userid, name, country, money, level and, after the first write, token.
    std::string userId, name, country, moneyText, levelText, token;
    // Same order as the fields above. Only has[5] is consulted: a missing money or level stays an
    // empty string, which ParseInt refuses, and a missing country becomes the default.
    bool has[6];
    if (!params.Get("userid", userId, has[0], refusal) || !params.Get("name", name, has[1], refusal) ||
        !params.Get("country", country, has[2], refusal) ||
        !params.Get("money", moneyText, has[3], refusal) ||
        !params.Get("level", levelText, has[4], refusal) || !params.Get("token", token, has[5], refusal))
        return refuse(refusal.status, refusal.reason);
    if (!wire::IsValidUserId(userId))
        return refuse(400, "userid must be 1 to " + std::to_string(wire::kMaxIdBytes) +
                               " bytes of UTF-8 without control characters");
    if (!wire::IsValidName(name))
        return refuse(400, "name must be 1 to " + std::to_string(wire::kMaxNameChars) +
                               " characters of UTF-8 without control characters");
    if (country.empty()) country = wire::kDefaultCountry;
    if (!wire::IsValidCountry(country))
        return refuse(400, "country must be a two-letter code or \"default\"");
    country = wire::NormaliseCountry(country);
    std::int64_t money = 0, level = 0;
    if (!ParseInt(moneyText, 0, wire::kMaxMoney, money))
        return refuse(400, "money must be a whole number from 0 to " + std::to_string(wire::kMaxMoney));
    if (!ParseInt(levelText, 1, wire::kMaxLevel, level))
        return refuse(400, "level must be a whole number from 1 to " + std::to_string(wire::kMaxLevel));
    if (has[5] && (token.size() != 32 || token.find_first_not_of("0123456789abcdef") != std::string::npos))
        return refuse(400, "token is malformed");
    // Charged once the fields are valid, so a malformed save costs the id nothing, and outside the
    // retry loop, so a conflict is not charged twice.
    if (!m.perId.Allow(userId, req.nowMs)) {
        ApiResponse r = refuse(429, "too many writes for this id");
        r.retryAfter = m.perId.RetryAfter(userId, req.nowMs);
        return r;
    }

    // A concurrent writer of the same id makes Save report a conflict: read again and re-check.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // An empty result means a new id only while `error` is empty too; otherwise the load
        // failed, and carrying on would treat an existing player as new.
        std::optional<PlayerRecord> prev = m_store.Load(userId, error);
        if (!error.empty()) return refuse(503, "store unavailable: " + error);
        PlayerRecord rec;
        rec.userId = userId;
        rec.name = name;
        rec.country = country;
        rec.money = money;
        rec.level = static_cast<int>(level);
        rec.updatedMs = req.nowMs;
        std::string newToken;
        std::int64_t ceiling;
        if (prev) {
            if (!has[5]) return refuse(403, "this id needs its write token");
            if (!TokenMatches(token, prev->tokenHash)) return refuse(403, "token does not match this id");
            if (rec.level < prev->level) return refuse(409, "level cannot go down");
            // The wall clock can step backwards, so elapsed time is held at 0 or more.
            ceiling = MoneyCeiling(m.options.ceiling, prev->money, prev->level, rec.level,
                                   std::max<std::int64_t>(0, req.nowMs - prev->updatedMs));
            rec.tokenHash = prev->tokenHash;
            // Two writers that both read version 4 both offer 5; the one that loses gets a
            // conflict and goes round again with the newer record.
            rec.version = prev->version + 1;
        } else {
            // A first write is measured from no money at level 1. The -1 stands where an update
            // passes elapsed time, which is never negative there.
            ceiling = MoneyCeiling(m.options.ceiling, 0, 1, rec.level, -1);
            // Only the hash is stored, and the token itself goes out in this one reply. If another
            // first write for the id wins the race, this token is dropped and the next pass asks
            // for the winner's.
            newToken = NewToken();
            if (newToken.empty()) return refuse(503, "no random source for a token");
            rec.tokenHash = HashToken(newToken);
            rec.version = 1;
        }
        if (rec.money > ceiling)
            return refuse(422, "money " + std::to_string(rec.money) +
                                   " is more than the game can have paid (" + std::to_string(ceiling) + ")");
        SaveResult saved = m_store.Save(rec, error);
        if (saved == SaveResult::Conflict) continue;
        if (saved == SaveResult::Failed) return refuse(503, "store unavailable: " + error);
        int global = -1, inCountry = -1;
        // The result is ignored on purpose: the record is already saved, and an error here would
        // keep a new token from reaching its owner.
        m_store.Ranks(userId, country, global, inCountry, error);
        m.Log("info", "write",
              {{"client", req.client},
               {"userid", userId},
               {"money", std::to_string(rec.money)},
               {"level", std::to_string(rec.level)},
               {"country", country},
               {"first", prev ? "0" : "1"}});
        wire::Infor row{userId, name, country, rec.money, rec.level, global};
        return {200, wire::EncodeReply(global, inCountry, 0, wire::EncodeRows({row}), newToken), 0};
    }
    return refuse(409, "concurrent writes for this id; try again");
}

}  // namespace server
