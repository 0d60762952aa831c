/*
 * Serves test replies over real HTTP and keeps a copy of what clients sent. Get and Post wrap a
 * handler so that a request is first recorded, then answered, then counted. Start binds a port and
 * runs the accept loop on its own thread; Stop ends that loop and joins the thread. Server threads
 * and the test thread meet in the request list, guarded by a mutex, and in an atomic counter.
 */
#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

namespace {

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char above 127 can become,
    // hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string First(const std::multimap<std::string, std::string>& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

}  // namespace

std::string LoopbackRequest::Header(const std::string& name) const {
    // Wrap stores header names in lower case, so "Content-Type" has to be looked up as
    // "content-type".
    return First(headers, Lower(name));
}
std::string LoopbackRequest::Param(const std::string& name) const {
    return First(params, name);
}

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = -1;
    mutable std::mutex mutex;
    std::vector<LoopbackRequest> requests;
    std::atomic<int> answered{0};

    httplib::Server::Handler Wrap(Handler handler) {
        return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            LoopbackRequest r;
            r.method = req.method;
            r.path = req.path;
            r.body = req.body;
            for (const auto& [k, v] : req.headers) r.headers.emplace(Lower(k), v);
            for (const auto& [k, v] : req.params) r.params.emplace(k, v);
            {
                // The lock covers only the push, so a slow handler does not hold up other requests
                // or a test reading the list, and a handler may itself call Requests().
                std::lock_guard lock(mutex);
                requests.push_back(r);
            }
            LoopbackReply reply = handler(r);
            if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
            res.status = reply.status;
            res.set_content(reply.body, reply.contentType.c_str());
            // Counted after the delay but before httplib sends the reply, so the client may still
            // be waiting when the count rises.
            ++answered;
        };
    }
};

LoopbackServer::LoopbackServer() : m_impl(std::make_unique<Impl>()) {
    // One request per connection: an idle keep-alive connection would hold Stop() for seconds.
    m_impl->server.set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Get(const std::string& pattern, Handler handler) {
    m_impl->server.Get(pattern, m_impl->Wrap(std::move(handler)));
}

void LoopbackServer::Post(const std::string& pattern, Handler handler) {
    m_impl->server.Post(pattern, m_impl->Wrap(std::move(handler)));
}

bool LoopbackServer::Start() {
    if (m_impl->thread.joinable()) return true;
    // Binding before the thread starts means Port() and Url() are valid once Start() returns true.
    m_impl->port = m_impl->server.bind_to_any_port("127.0.0.1");
    if (m_impl->port <= 0) return false;
    m_impl->thread = std::thread([this] { m_impl->server.listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it.
    for (int i = 0; i < 5000 && !m_impl->server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return m_impl->server.is_running();
}

void LoopbackServer::Stop() {
    // Makes a second call harmless, such as the destructor's after a test has already stopped the
    // server.
    if (!m_impl->thread.joinable()) return;
    m_impl->server.stop();
    m_impl->thread.join();
}

int LoopbackServer::Port() const {
    return m_impl->port;
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + path;
}

std::vector<LoopbackRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->requests;
}

int LoopbackServer::Received() const {
    std::lock_guard lock(m_impl->mutex);
    return static_cast<int>(m_impl->requests.size());
}

int LoopbackServer::Answered() const {
    return m_impl->answered.load();
}
