/*
 * Stores each player as a Redis hash and ranks players in sorted sets scored by money. A store
 * call builds its commands as Args and passes them to Run, which picks a Pipeline and blocks until
 * that pipeline's I/O thread has filled in the replies. A save goes in two steps: the script
 * decides on the hash by version, and only an accepted write moves on to the boards. The
 * generation counter is raised after the boards are written, so a reader that sees the new number
 * also finds the new ranks.
 */
#include "server/RedisStore.h"

#include <hiredis/hiredis.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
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

// The id sits inside the braces, so it alone spreads players over cluster slots: id "rival:7"
// gives "nd:{p:rival:7}".
std::string PlayerKey(const std::string& id) {
    return "nd:{p:" + id + "}";
}
// Country "us" gives "nd:{b:c:us}". The extra "c:" keeps a country string of "global" from landing
// on the global board's key.
std::string BoardKey(const std::string& country) {
    return country.empty() ? std::string("nd:{b:global}") : "nd:{b:c:" + country + "}";
}

// Owns one hiredis reply. Vectors of these are created at full size and filled in place through r,
// because a copy would share the pointer and free it twice.
struct ReplyPtr {
    redisReply* r = nullptr;
    ~ReplyPtr() {
        if (r) freeReplyObject(r);
    }
    redisReply* operator->() const { return r; }
    explicit operator bool() const { return r != nullptr; }
};

// Nil, integer and error replies all become an empty string. The length is passed on, so zero
// bytes inside a value survive.
std::string Text(const redisReply* r) {
    if (!r || (r->type != REDIS_REPLY_STRING && r->type != REDIS_REPLY_STATUS)) return {};
    return std::string(r->str, r->len);
}

// Hash fields and scores arrive as strings, hence the parsing. Text that does not start with a
// number, or is out of range, makes stoll throw and yields the fallback.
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

// One command under construction. It owns its strings, so the raw pointers given to hiredis stay
// valid while the caller waits in Submit.
class Args {
public:
    Args& operator<<(std::string s) {
        m_store.push_back(std::move(s));
        return *this;
    }
    int count() const { return static_cast<int>(m_store.size()); }
    const std::string& at(int i) const { return m_store[static_cast<std::size_t>(i)]; }
    void set(int i, const std::string& s) { m_store[static_cast<std::size_t>(i)] = s; }
    // Rebuilds both arrays on each call, since set may have replaced a string in between. Call it
    // before lens(), which only returns what this left behind.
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

// Requests from every server thread share a few connections: one I/O thread per connection takes
// whatever is queued, writes it as one pipeline and hands each caller its replies. Redis then
// reads many commands per wake-up instead of one, which is what lets a single Redis keep up.
class Pipeline {
public:
    Pipeline(std::string host, int port) : m_host(std::move(host)), m_port(port), m_io([this] { Loop(); }) {}
    // The flag changes under the mutex so the I/O thread cannot miss it between testing its
    // condition and going to sleep. The context is freed after the join, when nothing else can be
    // using it.
    ~Pipeline() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_work.notify_all();
        m_io.join();
        if (m_ctx) redisFree(m_ctx);
    }

    // An empty batch is enough to test the connection: Serve connects and loads the script before
    // it looks at any command.
    bool Connect(std::string& error) {
        std::vector<Args*> none;
        std::vector<ReplyPtr> replies;
        bool noScript = false;
        return Submit(none, replies, error, noScript);
    }

    // The batch lives on this stack frame and the queue holds only its address, so the wait must
    // last until the I/O thread is finished with it. The caller provides one reply slot per
    // command. True means every reply arrived; an individual reply may still be a Redis error.
    bool Submit(const std::vector<Args*>& cmds, std::vector<ReplyPtr>& replies, std::string& error,
                bool& noScript) {
        Batch b;
        b.cmds = &cmds;
        b.replies = &replies;
        std::future<void> done = b.ready.get_future();
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(&b);
        }
        m_work.notify_one();
        done.wait();
        if (!b.ok) error = b.error;
        noScript = b.noScript;
        return b.ok;
    }

private:
    struct Batch {
        const std::vector<Args*>* cmds = nullptr;
        std::vector<ReplyPtr>* replies = nullptr;
        std::promise<void> ready;  // one waiter each, no herd on a shared lock; safe to drop once set
        bool ok = false;
        bool noScript = false;
        std::string error;
    };

    // Distinguishes three states: a healthy connection is used as it is, a failed or absent one is
    // opened again, and a healthy one with the reload flag set only loads the script again. On
    // failure no context is kept, so the next batch starts from a fresh connect.
    bool EnsureConnected(std::string& error) {
        if (m_ctx && !m_ctx->err && !m_reloadScript) return true;
        if (m_ctx && m_ctx->err) {
            redisFree(m_ctx);
            m_ctx = nullptr;
        }
        if (!m_ctx) {
            timeval timeout{2, 0};
            m_ctx = redisConnectWithTimeout(m_host.c_str(), m_port, timeout);
            if (!m_ctx || m_ctx->err) {
                error = "cannot reach redis at " + m_host + ":" + std::to_string(m_port) + ": " +
                        (m_ctx ? m_ctx->errstr : "out of memory");
                if (m_ctx) redisFree(m_ctx);
                m_ctx = nullptr;
                return false;
            }
            // The connect timeout covers only the connect. This one limits later reads and writes,
            // so a stalled server fails the batch instead of blocking its callers for good.
            redisSetTimeout(m_ctx, timeout);
        }
        // hiredis sends a %s value as a single argument, so the spaces in the script do not split
        // it.
        ReplyPtr loaded{static_cast<redisReply*>(redisCommand(m_ctx, "SCRIPT LOAD %s", kSaveScript))};
        if (!loaded || loaded->type != REDIS_REPLY_STRING) {
            error = "cannot load the save script: " + (loaded ? Text(loaded.r) : std::string(m_ctx->errstr));
            redisFree(m_ctx);
            m_ctx = nullptr;
            return false;
        }
        m_sha = Text(loaded.r);
        m_reloadScript = false;
        return true;
    }

    // Appends the commands of all batches first, then reads the replies in the same order. Redis
    // answers a connection in order, and position is all that ties a reply to its command, so both
    // passes must walk the batches alike.
    void Serve(std::vector<Batch*>& batches) {
        std::string error;
        if (!EnsureConnected(error)) {
            for (Batch* b : batches) b->error = error;
            return;
        }
        for (Batch* b : batches) {
            for (Args* a : *b->cmds) {
                // SaveArgs leaves a placeholder in slot 1. The digest belongs to this connection's
                // state, so it is filled in here, and again when a command is resent.
                if (a->count() > 1 && a->at(0) == "EVALSHA") a->set(1, m_sha);
                const char** argv = a->argv();
                redisAppendCommandArgv(m_ctx, a->count(), argv, a->lens());
            }
        }
        bool broken = false;
        for (Batch* b : batches) {
            // A batch without commands skips the inner loop, so its result is settled here.
            b->ok = !broken;
            for (std::size_t i = 0; i < b->cmds->size(); ++i) {
                void* raw = nullptr;
                // After one failed read the remaining replies cannot be matched, so every later
                // batch with commands fails with the same error. With batches of 2, 1 and 3
                // commands and a failure on the third reply, the first succeeds and the other two
                // fail.
                if (broken || redisGetReply(m_ctx, &raw) != REDIS_OK || !raw) {
                    if (!broken) error = std::string("redis: ") + m_ctx->errstr;
                    broken = true;
                    b->ok = false;
                    b->error = error;
                    break;
                }
                auto* r = static_cast<redisReply*>(raw);
                (*b->replies)[i].r = r;
                // Redis error text begins with a code, so a prefix test is enough. The flag makes
                // EnsureConnected load the script before this pipeline's next batch, which is how
                // the second attempt in Run can succeed.
                if (r->type == REDIS_REPLY_ERROR && std::string(r->str, r->len).rfind("NOSCRIPT", 0) == 0) {
                    b->noScript = true;
                    m_reloadScript = true;
                }
            }
        }
        // Dropping the context also discards replies still on their way, which would otherwise be
        // read as answers to the next batch.
        if (broken) {
            redisFree(m_ctx);
            m_ctx = nullptr;
        }
    }

    void Loop() {
        std::vector<Batch*> batches;
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_work.wait(lock, [&] { return m_stop || !m_queue.empty(); });
                // Stopping waits for an empty queue, so callers already queued still get their
                // answer.
                if (m_queue.empty() && m_stop) return;
                // Taking the whole queue at once frees the mutex during network work. Whatever
                // queues up meanwhile forms the next pipeline.
                batches.swap(m_queue);
            }
            Serve(batches);
            // Once its promise is set, a batch may vanish with its caller's stack frame, so it
            // must not be touched after this.
            for (Batch* b : batches) b->ready.set_value();
            batches.clear();
        }
    }

    std::string m_host;
    int m_port;
    redisContext* m_ctx = nullptr;  // used by the I/O thread only
    std::string m_sha;
    bool m_reloadScript = false;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::vector<Batch*> m_queue;
    bool m_stop = false;
    // Declared last: members are built in this order, and the thread starts running Loop at once,
    // using the mutex, queue and flags above.
    std::thread m_io;
};

constexpr int kPipelines = 2;

class RedisStore final : public Store {
public:
    RedisStore(std::string host, int port) : m_host(std::move(host)), m_port(port) {
        for (int i = 0; i < kPipelines; ++i) m_pipes.push_back(std::make_unique<Pipeline>(m_host, m_port));
    }

    // Goes to each pipeline directly, because Run would test only the one whose turn it is.
    bool Connect(std::string& error) {
        for (auto& p : m_pipes)
            if (!p->Connect(error)) return false;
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
        // HMGET answers a missing key with an array of nils, not an error. The script writes the
        // version on every save, so a nil there means no record, and error stays untouched.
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

    // The script settles the version race, and Place runs only for the winner, so a conflicting
    // save leaves the boards alone. Hash and boards carry different hash tags, so in a cluster one
    // script could not cover both.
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

    // Works in chunks: 4500 records go as 2000, 2000 and 500. A record with version 1 sends "0" as
    // the expected version, which a missing hash matches and an existing player's does not.
    // Refused records are skipped, and their board entries are left as they were.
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
            // Addresses are collected only after boards has stopped growing, since emplace_back
            // may move its elements.
            for (Args& a : boards) bcmds.push_back(&a);
            std::vector<ReplyPtr> breplies(bcmds.size());
            if (!bcmds.empty() && !Run(bcmds, breplies, error)) return false;
        }
        m_generation.fetch_add(1, std::memory_order_release);
        return true;
    }

    // Takes two round trips: the first fetches ids and scores in rank order, the second fetches
    // the display fields of just those ids. Money comes from the score, so it agrees with the
    // row's place.
    bool Page(const std::string& country, int offset, int count, std::vector<wire::Infor>& out,
              std::string& error) override {
        out.clear();
        if (offset < 0 || count <= 0) return true;
        Args range;
        // The end index is inclusive, hence the minus one: offset 20 and count 10 ask for 20 to
        // 29. Equal scores come back in descending member order, as the interface promises.
        range << "ZREVRANGE" << BoardKey(country) << std::to_string(offset)
              << std::to_string(offset + count - 1) << "WITHSCORES";
        std::vector<ReplyPtr> replies(1);
        if (!Run({&range}, replies, error)) return false;
        redisReply* r = replies[0].r;
        if (r->type != REDIS_REPLY_ARRAY) return true;
        std::vector<Args> gets;
        // Members and scores alternate, so i moves in twos. With offset 20, i = 4 is the third
        // pair and gets top 20 + 2 + 1 = 23.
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
        // out and gets grew together, so index i names the same player in both. A reply of another
        // shape leaves the row with its id, money and rank.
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
        // An empty country would make c ask for the global board a second time, so it is left out
        // and the country rank stays -1.
        if (!country.empty()) cmds.push_back(&c);
        std::vector<ReplyPtr> replies(cmds.size());
        if (!Run(cmds, replies, error)) return false;
        auto rank = [](redisReply* r) {
            // ZREVRANK counts from 0 and answers nil for an absent member: 0 becomes rank 1, nil
            // becomes -1.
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
    // The order must match the script: one key, then ARGV[1] as the expected version through
    // ARGV[8] as the new one. A record at version 5 sends 4 and 5.
    Args SaveArgs(const PlayerRecord& rec) {
        Args a;
        a << "EVALSHA"
          << "sha"
          << "1" << PlayerKey(rec.userId) << std::to_string(rec.version - 1) << rec.name << rec.country
          << std::to_string(rec.money) << std::to_string(rec.level) << rec.tokenHash
          << std::to_string(rec.updatedMs) << std::to_string(rec.version);
        return a;
    }

    // Boards follow the player's hash; a country change leaves the old board.
    bool Place(const PlayerRecord& rec, const std::string& oldCountry, std::string& error) {
        Args g, c, rm;
        g << "ZADD" << BoardKey("") << std::to_string(rec.money) << rec.userId;
        c << "ZADD" << BoardKey(rec.country) << std::to_string(rec.money) << rec.userId;
        std::vector<Args*> cmds{&g, &c};
        // The script returns an empty old country for a new player, so there is nothing to remove.
        // A move from "us" to "de" adds to the global and "de" boards and removes from "us".
        if (!oldCountry.empty() && oldCountry != rec.country) {
            rm << "ZREM" << BoardKey(oldCountry) << rec.userId;
            cmds.push_back(&rm);
        }
        std::vector<ReplyPtr> replies(cmds.size());
        return Run(cmds, replies, error);
    }

    // Sends the commands as one unit of a shared pipeline and waits for their replies.
    bool Run(const std::vector<Args*>& cmds, std::vector<ReplyPtr>& replies, std::string& error) {
        // Pipelines take turns. Both attempts use the same one, because the reload flag is kept
        // per pipeline.
        Pipeline& p = *m_pipes[m_next.fetch_add(1, std::memory_order_relaxed) % m_pipes.size()];
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Serve overwrites the raw pointers, so replies from a first attempt must be freed
            // here or they would leak.
            for (ReplyPtr& r : replies) {
                if (r.r) freeReplyObject(r.r);
                r.r = nullptr;
            }
            bool noScript = false;
            if (!p.Submit(cmds, replies, error, noScript)) return false;
            if (noScript) continue;  // the pipeline has loaded the script again
            // One error reply fails the whole call. After a true result, callers may therefore use
            // every reply without testing for null or an error.
            for (ReplyPtr& r : replies) {
                if (r->type == REDIS_REPLY_ERROR) {
                    error = "redis: " + std::string(r->str, r->len);
                    return false;
                }
            }
            return true;
        }
        error = "redis: the save script could not be loaded";
        return false;
    }

    std::vector<std::unique_ptr<Pipeline>> m_pipes;
    std::atomic<unsigned> m_next{0};
    std::string m_host;
    int m_port;
    std::atomic<std::uint64_t> m_generation{0};
};

}  // namespace

std::unique_ptr<Store> OpenRedisStore(const std::string& host, int port, std::string& error) {
    auto store = std::make_unique<RedisStore>(host, port);
    // The I/O threads already run at this point; on failure, destroying the store stops and joins
    // them.
    if (!store->Connect(error)) return nullptr;
    return store;
}

}  // namespace server
