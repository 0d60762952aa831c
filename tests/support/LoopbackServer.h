#pragma once
// A real HTTP server on 127.0.0.1, on a port the system picks, for tests of clients.
// Handlers run on the server's own threads; the server records every request it receives.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct LoopbackRequest {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;  // names in lower case
    std::multimap<std::string, std::string> params;   // query fields, and form fields of a form body

    // The first value of a header (name in any case), or empty.
    std::string Header(const std::string& name) const;
    std::string Param(const std::string& name) const;
};

struct LoopbackReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::chrono::milliseconds delay{0};  // the server waits this long before answering
};

class LoopbackServer {
public:
    using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;

    LoopbackServer();
    ~LoopbackServer();  // stops the server
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Routes are set before Start(); the pattern is a regular expression over the whole path.
    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);

    // Binds 127.0.0.1 on a free port and serves from a thread; false when it could not bind.
    bool Start();
    // Waits for handlers in progress (including delayed replies), then closes the port.
    void Stop();

    int Port() const;
    std::string Url(const std::string& path = "/") const;

    std::vector<LoopbackRequest> Requests() const;  // every request received, in order of arrival
    int Received() const;
    int Answered() const;  // handlers that have returned

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
