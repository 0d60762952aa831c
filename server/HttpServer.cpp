/*
 * Puts the leaderboard behind an HTTP listener and ties both to the lifetime of one object. Start
 * opens the store, builds the rules object on it, binds, then gives the accept loop a thread of
 * its own; the handlers turn a request into an ApiRequest and the ApiResponse back into a reply.
 * Teardown runs in the opposite order, because the handlers hold a raw pointer to the board and
 * the board a reference to the store.
 */
#include "server/HttpServer.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "server/Rivals.h"

namespace server {

struct LeaderboardServer::Impl {
    std::unique_ptr<Store> store;
    std::unique_ptr<Leaderboard> board;
    httplib::Server http;
    std::thread thread;
    std::string bind;
    int port = 0;
    LogSink log;
    bool stopped = false;
};

LeaderboardServer::LeaderboardServer() : m_impl(std::make_unique<Impl>()) {}
LeaderboardServer::~LeaderboardServer() {
    Stop();
}

namespace {
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

std::unique_ptr<LeaderboardServer> LeaderboardServer::Start(const ServerConfig& config, std::string& error) {
    // On a failed start `self` is destroyed on return and its destructor runs Stop, which
    // therefore has to cope with a board, store or thread that was never created.
    std::unique_ptr<LeaderboardServer> self(new LeaderboardServer());
    Impl& m = *self->m_impl;
    m.log = config.log ? config.log : StderrLog();
    m.store = OpenStore(config.store, error);
    if (!m.store) return nullptr;
    // A negative count means the store could not be read, so only a real zero leads to seeding.
    if (config.rivals > 0 && m.store->Count() == 0) {
        if (!m.store->Import(GenerateRivals(config.rivals, 20260101u), error)) return nullptr;
        m.log(FormatLogLine("info", "rivals", {{"count", std::to_string(config.rivals)}}));
    }
    m.board = std::make_unique<Leaderboard>(*m.store, config.options, m.log);

    int threads = std::max(2, config.threads);
    m.http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m.http.set_payload_max_length(config.maxBodyBytes);
    m.http.set_tcp_nodelay(true);  // a reply is written in pieces; Nagle would hold the last one back
    m.http.set_keep_alive_max_count(1000000);
    m.http.set_keep_alive_timeout(std::max(1, config.keepAliveSeconds));
    m.http.set_read_timeout(5, 0);
    m.http.set_write_timeout(5, 0);

    Leaderboard* board = m.board.get();
    auto handle = [board](const httplib::Request& req, httplib::Response& res) {
        ApiRequest api;
        api.path = req.path;
        api.client = req.remote_addr;
        api.targetBytes = req.target.size();
        api.nowMs = NowMs();
        // httplib keeps params in a multimap, so a repeated field arrives as two pairs and the
        // board can refuse it; collecting them in a map would hide the repeat.
        for (const auto& [k, v] : req.params) api.params.emplace_back(k, v);
        ApiResponse out = board->Handle(api);
        res.status = out.status;
        if (out.retryAfter > 0) res.set_header("Retry-After", std::to_string(out.retryAfter));
        res.set_content(out.body, "application/json");
    };
    // Matching every path lets the board answer unknown ones with its own 404 in JSON.
    m.http.Get(".*", handle);
    m.http.Post(".*", handle);
    // httplib's own refusals (a body over the limit, a malformed request) answer in JSON too.
    LogSink log = m.log;
    m.http.set_error_handler([log](const httplib::Request& req, httplib::Response& res) {
        // httplib also calls this for error statuses the board has set; those replies already have
        // a body and a log line.
        if (!res.body.empty()) return;
        std::string reason = res.status == 413   ? "request body too large"
                             : res.status == 414 ? "request target too long"
                                                 : "bad request";
        log(FormatLogLine("warn", "refused",
                          {{"path", req.path},
                           {"client", req.remote_addr},
                           {"status", std::to_string(res.status)},
                           {"reason", reason}}));
        res.set_content("{\"status\":" + std::to_string(res.status) + ",\"error\":\"" + reason + "\"}",
                        "application/json");
    });

    m.bind = config.bind;
    if (config.port == 0) {
        m.port = m.http.bind_to_any_port(config.bind.c_str());
    } else {
        // Either way of binding leaves a port of 0 or less on failure, so the one test below
        // covers both.
        m.port = m.http.bind_to_port(config.bind.c_str(), config.port) ? config.port : -1;
    }
    if (m.port <= 0) {
        error = "cannot listen on " + config.bind + ":" + std::to_string(config.port);
        return nullptr;
    }
    // The thread refers to the heap-allocated Impl, whose address does not change when `self` is
    // handed to the caller.
    m.thread = std::thread([&m] { m.http.listen_after_bind(); });
    // stop() is a no-op until the loop runs, so Start returns only once it does.
    for (int i = 0; i < 5000 && !m.http.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m.log(FormatLogLine("info", "listening",
                        {{"addr", config.bind},
                         {"port", std::to_string(m.port)},
                         {"store", m.store->Kind()},
                         {"players", std::to_string(m.store->Count())}}));
    return self;
}

int LeaderboardServer::Port() const {
    return m_impl->port;
}

std::string LeaderboardServer::Url() const {
    std::string host = m_impl->bind == "0.0.0.0" ? "127.0.0.1" : m_impl->bind;
    return "http://" + host + ":" + std::to_string(m_impl->port);
}

// Valid only before Stop, which destroys the store.
Store& LeaderboardServer::store() {
    return *m_impl->store;
}

void LeaderboardServer::Stop() {
    Impl& m = *m_impl;
    if (m.stopped) return;
    // The destructor calls Stop again after an explicit one; the flag makes that second call
    // return at once.
    m.stopped = true;
    m.http.stop();
    if (m.thread.joinable()) m.thread.join();  // the pool finishes the requests it holds
    // Once the thread is joined no handler can still use the board, and it goes before the store
    // it refers to.
    m.board.reset();
    m.store.reset();
    if (m.log) m.log(FormatLogLine("info", "stopped", {}));
}

}  // namespace server
