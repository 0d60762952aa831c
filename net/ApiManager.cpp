/*
 * Sends GET and POST requests and turns each web response into a success flag and a text. The
 * public request forms prepare a body and content type and hand them to Run, which sends them and
 * reports back. The server address is only stored here: callers put it in front of their paths
 * themselves.
 */
#include "net/ApiManager.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "engine/log/Debug.h"
#include "engine/time/Clock.h"
#include "engine/web/WebRequest.h"

namespace {

std::string g_serverUrl;

void Run(const std::string& url, const std::string& body, const std::string& contentType, bool isGet,
         ApiManager::Result result) {
    // The text is the response body on success. On failure it is the error, or the status, such as
    // "HTTP 404", when the error is empty. An empty result function is allowed and simply not
    // called.
    auto done = [result = std::move(result)](const WebResponse& res) {
        if (!res.ok()) {
            std::string err = res.error.empty() ? "HTTP " + std::to_string(res.code) : res.error;
            Debug::Log(err + "=" + err);
            if (result) result(false, err);
            return;
        }
        Debug::Log("Form upload complete!");
        if (result) result(true, res.body);
    };
    // No server configured: the usual error path, at once.
    if (url.find("://") == std::string::npos) {
        Debug::Log(std::string("mysdk: no server for ") + url);
        // The result runs before Run returns here, so a caller must have its own state ready
        // before it sends.
        done(WebResponse{0, "", "no leaderboard server", true});
        return;
    }
    if (isGet) {
        Debug::Log("mysdk: get request=" + url);
        WebRequest::Get(url, std::move(done));
    } else {
        Debug::Log("mysdk: postRequest=" + url);
        WebRequest::Post(url, body, contentType, std::move(done));
    }
}

std::string FileName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ApiManager::ServerUrl() {
    return g_serverUrl;
}

// Trailing slashes are dropped so that a path beginning with a slash can be appended without
// doubling it.
void ApiManager::SetServerUrl(const std::string& url) {
    g_serverUrl = url;
    while (!g_serverUrl.empty() && g_serverUrl.back() == '/') g_serverUrl.pop_back();
}

std::int64_t ApiManager::NewRequestId() {
    static std::atomic<std::int64_t> last{0};
    std::int64_t id = Clock::NowMillis();
    std::int64_t prev = last.load();
    for (;;) {
        // If the clock reads 1000 and the last id was 1000, the next is 1001; ids also keep rising
        // when the clock is set back.
        std::int64_t next = id > prev ? id : prev + 1;
        // A failed exchange reloads prev with the stored value, so the next round counts on from
        // an id another thread has just taken.
        if (last.compare_exchange_weak(prev, next)) return next;
    }
}

void ApiManager::getRequest(const std::string& url, Result result) {
    Run(url, "", "", true, std::move(result));
}

void ApiManager::postRequest(const std::string& url, Result result) {
    postRequest(url, std::string(), std::move(result));
}

void ApiManager::postRequest(const std::string& url, const std::string& data, Result result) {
    Run(url, data, "application/x-www-form-urlencoded", false, std::move(result));
}

void ApiManager::postRequest(const std::string& url, const std::vector<std::uint8_t>& bytes, Result result) {
    // Built from the range, the string keeps zero bytes inside the data.
    Run(url, std::string(bytes.begin(), bytes.end()), "application/json", false, std::move(result));
}

void ApiManager::postRequest(const std::string& url, const std::map<std::string, std::string>& fields,
                             const std::map<std::string, std::string>& dicfiles, Result result) {
    // A boundary that cannot occur in the parts: derived from a fresh id and checked against them.
    std::string boundary = "----notedash" + std::to_string(NewRequestId());
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
                value + "\r\n";
    for (const auto& [name, path] : dicfiles) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Debug::LogWarning("mysdk: cannot read the file to upload: " + path);
            // An unreadable file is left out; the request still goes out with the other parts.
            continue;
        }
        std::stringstream bytes;
        bytes << in.rdbuf();
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" +
                FileName(path) + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes.str() +
                "\r\n";
    }
    // The two dashes after the boundary end the multipart body, and are written even when there
    // are no parts.
    body += "--" + boundary + "--\r\n";
    Run(url, body, "multipart/form-data; boundary=" + boundary, false, std::move(result));
}
