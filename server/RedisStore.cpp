#include "server/RedisStore.h"

#include <hiredis/hiredis.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace server {
namespace {

// Compare-and-set of a player's hash: written only when its version is the expected one.
// Returns {1, previous country} or {0, ""}.
constexpr const char* kSaveScript =
    "local v = redis.call('HGET', KEYS[1], 'version') or '0' "
    "if v ~= ARGV[1] then return {0, ''} end "
    "local old = redis.call('HGET', KEYS[1], 'country') or '' "
    "redis.call('HSET', KEYS[1], 'name', ARGV[2], 'country', ARGV[3], 'money', ARGV[4], 'level', ARGV[5],"
    " 'token', ARGV[6], 'updated', ARGV[7], 'version', ARGV[8]) "
    "return {1, old}";

std::string PlayerKey(const std::string& id) {
    return "nd:{p:" + id + "}";
}
std::string BoardKey(const std::string& country) {
    return country.empty() ? std::string("nd:{b:global}") : "nd:{b:c:" + country + "}";
}

struct ReplyPtr {
    redisReply* r = nullptr;
    ~ReplyPtr() {
        if (r) freeReplyObject(r);
    }
    redisReply* operator->() const { return r; }
    explicit operator bool() const { return r != nullptr; }
};

std::string Text(const redisReply* r) {
    if (!r || (r->type != REDIS_REPLY_STRING && r->type != REDIS_REPLY_STATUS)) return {};
    return std::string(r->str, r->len);
}

std::int64_t Number(const redisReply* r, std::int64_t fallback) {
    if (!r) return fallback;
    if (r->type == REDIS_REPLY_INTEGER) return r->integer;
    if (r->type != REDIS_REPLY_STRING) return fallback;
    try {
        return std::stoll(std::string(r->str, r->len));
    } catch (...) {
        return fallback;
    }
}

class Args {
public:
    Args& operator<<(std::string s) {
        m_store.push_back(std::move(s));
        return *this;
    }
    int count() const { return static_cast<int>(m_store.size()); }
    const char** argv() {
        m_argv.clear();
        m_len.clear();
        for (const std::string& s : m_store) {
            m_argv.push_back(s.data());
            m_len.push_back(s.size());
        }
        return m_argv.data();
    }
    const size_t* lens() const { return m_len.data(); }

private:
    std::vector<std::string> m_store;
    std::vector<const char*> m_argv;
    std::vector<size_t> m_len;
};

class RedisStore final : public Store {
public:
    RedisStore(std::string host, int port) : m_host(std::move(host)), m_port(port) {}
    ~RedisStore() override {
        for (redisContext* c : m_idle) redisFree(c);
    }

    bool Connect(std::string& error) {
        redisContext* c = Acquire(error);
        if (!c) return false;
        Release(c);
        return true;
    }

    std::string Kind() const override { return "redis"; }

    std::optional<PlayerRecord> Load(const std::string& userId, std::string& error) override {
        Args a;
        a << "HMGET" << PlayerKey(userId) << "name"
          << "country"
          << "money"
          << "level"
          << "token"
          << "updated"
          << "version";
        std::vector<ReplyPtr> replies(1);
        if (!Run({&a}, replies, error)) return std::nullopt;
        redisReply* r = replies[0].r;
        if (r->type != REDIS_REPLY_ARRAY || r->elements != 7 || r->element[6]->type == REDIS_REPLY_NIL)
            return std::nullopt;
        PlayerRecord rec;
        rec.userId = userId;
        rec.name = Text(r->element[0]);
        rec.country = Text(r->element[1]);
        rec.money = Number(r->element[2], 0);
        rec.level = static_cast<int>(Number(r->element[3], 1));
        rec.tokenHash = Text(r->element[4]);
        rec.updatedMs = Number(r->element[5], 0);
        rec.version = Number(r->element[6], 0);
        return rec;
    }

    SaveResult Save(const PlayerRecord& rec, std::string& error) override {
        Args cas = SaveArgs(rec);
        std::vector<ReplyPtr> replies(1);
        if (!Run({&cas}, replies, error)) return SaveResult::Failed;
        redisReply* r = replies[0].r;
        if (r->type != REDIS_REPLY_ARRAY || r->elements != 2) {
            error = "unexpected reply to the save script";
            return SaveResult::Failed;
        }
        if (Number(r->element[0], 0) != 1) return SaveResult::Conflict;
        if (!Place(rec, Text(r->element[1]), error)) return SaveResult::Failed;
        m_generation.fetch_add(1, std::memory_order_release);
        return SaveResult::Ok;
    }

    bool Import(const std::vector<PlayerRecord>& records, std::string& error) override {
        constexpr std::size_t kBatch = 2000;
        for (std::size_t start = 0; start < records.size(); start += kBatch) {
            std::size_t end = std::min(records.size(), start + kBatch);
            std::vector<Args> cas;
            cas.reserve(end - start);
            for (std::size_t i = start; i < end; ++i) cas.push_back(SaveArgs(records[i]));
            std::vector<Args*> cmds;
            for (Args& a : cas) cmds.push_back(&a);
            std::vector<ReplyPtr> replies(cmds.size());
            if (!Run(cmds, replies, error)) return false;
            std::vector<Args> boards;
            for (std::size_t i = start; i < end; ++i) {
                redisReply* r = replies[i - start].r;
                if (r->type != REDIS_REPLY_ARRAY || r->elements != 2 || Number(r->element[0], 0) != 1)
                    continue;
                const PlayerRecord& rec = records[i];
                boards.emplace_back() << "ZADD" << BoardKey("") << std::to_string(rec.money) << rec.userId;
                boards.emplace_back()
                    << "ZADD" << BoardKey(rec.country) << std::to_string(rec.money) << rec.userId;
            }
            std::vector<Args*> bcmds;
            for (Args& a : boards) bcmds.push_back(&a);
            std::vector<ReplyPtr> breplies(bcmds.size());
            if (!bcmds.empty() && !Run(bcmds, breplies, error)) return false;
        }
        m_generation.fetch_add(1, std::memory_order_release);
        return true;
    }

    bool Page(const std::string& country, int offset, int count, std::vector<wire::Infor>& out,
              std::string& error) override {
        out.clear();
        if (offset < 0 || count <= 0) return true;
        Args range;
        range << "ZREVRANGE" << BoardKey(country) << std::to_string(offset)
              << std::to_string(offset + count - 1) << "WITHSCORES";
        std::vector<ReplyPtr> replies(1);
        if (!Run({&range}, replies, error)) return false;
        redisReply* r = replies[0].r;
        if (r->type != REDIS_REPLY_ARRAY) return true;
        std::vector<Args> gets;
        for (std::size_t i = 0; i + 1 < r->elements; i += 2) {
            wire::Infor row;
            row.userId = Text(r->element[i]);
            row.money = Number(r->element[i + 1], 0);
            row.top = offset + static_cast<int>(i / 2) + 1;
            out.push_back(std::move(row));
            gets.emplace_back() << "HMGET" << PlayerKey(out.back().userId) << "name"
                                << "country"
                                << "level";
        }
        if (gets.empty()) return true;
        std::vector<Args*> cmds;
        for (Args& a : gets) cmds.push_back(&a);
        std::vector<ReplyPtr> rows(cmds.size());
        if (!Run(cmds, rows, error)) return false;
        for (std::size_t i = 0; i < out.size(); ++i) {
            redisReply* h = rows[i].r;
            if (h->type != REDIS_REPLY_ARRAY || h->elements != 3) continue;
            out[i].name = Text(h->element[0]);
            out[i].country = Text(h->element[1]);
            out[i].level = static_cast<int>(Number(h->element[2], 0));
        }
        return true;
    }

    bool Ranks(const std::string& userId, const std::string& country, int& global, int& inCountry,
               std::string& error) override {
        Args g, c;
        g << "ZREVRANK" << BoardKey("") << userId;
        c << "ZREVRANK" << BoardKey(country) << userId;
        std::vector<Args*> cmds{&g};
        if (!country.empty()) cmds.push_back(&c);
        std::vector<ReplyPtr> replies(cmds.size());
        if (!Run(cmds, replies, error)) return false;
        auto rank = [](redisReply* r) {
            return r->type == REDIS_REPLY_INTEGER ? static_cast<int>(r->integer) + 1 : -1;
        };
        global = rank(replies[0].r);
        inCountry = country.empty() ? -1 : rank(replies[1].r);
        return true;
    }

    std::int64_t Count() override {
        Args a;
        a << "ZCARD" << BoardKey("");
        std::vector<ReplyPtr> replies(1);
        std::string error;
        if (!Run({&a}, replies, error)) return -1;
        return Number(replies[0].r, -1);
    }

    std::uint64_t Generation() const override { return m_generation.load(std::memory_order_acquire); }

private:
    Args SaveArgs(const PlayerRecord& rec) {
        Args a;
        a << "EVALSHA" << m_sha << "1" << PlayerKey(rec.userId) << std::to_string(rec.version - 1) << rec.name
          << rec.country << std::to_string(rec.money) << std::to_string(rec.level) << rec.tokenHash
          << std::to_string(rec.updatedMs) << std::to_string(rec.version);
        return a;
    }

    // Boards follow the player's hash; a country change leaves the old board.
    bool Place(const PlayerRecord& rec, const std::string& oldCountry, std::string& error) {
        Args g, c, rm;
        g << "ZADD" << BoardKey("") << std::to_string(rec.money) << rec.userId;
        c << "ZADD" << BoardKey(rec.country) << std::to_string(rec.money) << rec.userId;
        std::vector<Args*> cmds{&g, &c};
        if (!oldCountry.empty() && oldCountry != rec.country) {
            rm << "ZREM" << BoardKey(oldCountry) << rec.userId;
            cmds.push_back(&rm);
        }
        std::vector<ReplyPtr> replies(cmds.size());
        return Run(cmds, replies, error);
    }

    redisContext* Acquire(std::string& error) {
        {
            std::lock_guard lock(m_poolMutex);
            if (!m_idle.empty()) {
                redisContext* c = m_idle.back();
                m_idle.pop_back();
                return c;
            }
        }
        timeval timeout{2, 0};
        redisContext* c = redisConnectWithTimeout(m_host.c_str(), m_port, timeout);
        if (!c || c->err) {
            error = "cannot reach redis at " + m_host + ":" + std::to_string(m_port) + ": " +
                    (c ? c->errstr : "out of memory");
            if (c) redisFree(c);
            return nullptr;
        }
        redisSetTimeout(c, timeout);
        ReplyPtr loaded{static_cast<redisReply*>(redisCommand(c, "SCRIPT LOAD %s", kSaveScript))};
        if (!loaded || loaded->type != REDIS_REPLY_STRING) {
            error = "cannot load the save script: " + (loaded ? Text(loaded.r) : std::string(c->errstr));
            redisFree(c);
            return nullptr;
        }
        std::lock_guard lock(m_poolMutex);
        m_sha = Text(loaded.r);
        return c;
    }

    void Release(redisContext* c) {
        std::lock_guard lock(m_poolMutex);
        m_idle.push_back(c);
    }

    // Sends the commands in one pipeline and reads every reply. A broken connection is dropped,
    // and a script that Redis forgot (it restarted) is loaded again once.
    bool Run(const std::vector<Args*>& cmds, std::vector<ReplyPtr>& replies, std::string& error) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            redisContext* c = Acquire(error);
            if (!c) return false;
            for (Args* a : cmds) {
                int n = a->count();
                const char** argv = a->argv();
                if ((*a).count() > 1 && std::string(argv[0]) == "EVALSHA") {
                    std::lock_guard lock(m_poolMutex);
                    argv[1] = m_sha.c_str();
                }
                redisAppendCommandArgv(c, n, argv, a->lens());
            }
            bool broken = false, noScript = false;
            for (std::size_t i = 0; i < cmds.size(); ++i) {
                void* raw = nullptr;
                if (redisGetReply(c, &raw) != REDIS_OK || !raw) {
                    error = std::string("redis: ") + c->errstr;
                    broken = true;
                    break;
                }
                replies[i].r = static_cast<redisReply*>(raw);
                if (replies[i]->type == REDIS_REPLY_ERROR) {
                    std::string text(replies[i]->str, replies[i]->len);
                    if (text.rfind("NOSCRIPT", 0) == 0)
                        noScript = true;
                    else
                        error = "redis: " + text;
                }
            }
            if (broken) {
                redisFree(c);
                for (ReplyPtr& r : replies) {
                    if (r.r) freeReplyObject(r.r);
                    r.r = nullptr;
                }
                if (attempt == 0) continue;
                return false;
            }
            if (noScript && attempt == 0) {
                redisFree(c);  // the next connection loads the script again
                for (ReplyPtr& r : replies) {
                    if (r.r) freeReplyObject(r.r);
                    r.r = nullptr;
                }
                continue;
            }
            Release(c);
            for (ReplyPtr& r : replies)
                if (!r.r || r->type == REDIS_REPLY_ERROR) return false;
            return true;
        }
        return false;
    }

    std::string m_host;
    int m_port;
    std::mutex m_poolMutex;
    std::vector<redisContext*> m_idle;
    std::string m_sha;
    std::atomic<std::uint64_t> m_generation{0};
};

}  // namespace

std::unique_ptr<Store> OpenRedisStore(const std::string& host, int port, std::string& error) {
    auto store = std::make_unique<RedisStore>(host, port);
    if (!store->Connect(error)) return nullptr;
    return store;
}

}  // namespace server
