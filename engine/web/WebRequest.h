#pragma once
// Web requests that complete on the main thread. Transfers run inside Poll(), which the frame loop
// calls once per frame; Poll() never waits on the network, and every completion callback runs inside it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using RequestId = std::uint64_t;  // 0 is never a request

struct WebResponse {
    long code = 0;                // HTTP status; 0 when no reply arrived
    std::string body;             // raw bytes of the reply
    std::string error;            // empty on success; the transport error or "HTTP <code>" otherwise
    bool isNetworkError = false;  // no usable reply: refused, timed out, malformed URL, cut short

    bool ok() const { return !isNetworkError && code >= 200 && code <= 299; }
};

struct WebRequestOptions {
    double timeoutSeconds = 15.0;  // whole transfer; 0 or less means no limit
    std::vector<std::pair<std::string, std::string>> headers;
    std::size_t maxBodyBytes = 64u << 20;  // a larger reply fails as a network error
    bool allowFileUrl = false;             // also file:// (a found file answers 200); off for outside URLs
};

class WebRequest {
public:
    using Callback = std::function<void(const WebResponse&)>;

    static RequestId Get(const std::string& url, Callback done, const WebRequestOptions& opts = {});
    // An empty contentType sends no Content-Type header.
    static RequestId Post(const std::string& url, const std::string& body, const std::string& contentType,
                          Callback done, const WebRequestOptions& opts = {});
    // Cancels a pending request; its callback never runs. Unknown or finished ids are ignored.
    static void Abort(RequestId id);
    static void AbortAll();
    // Advances every transfer without blocking and runs the callbacks of those that finished.
    static void Poll();
    // Requests started and not yet delivered or aborted.
    static int Pending();
    // Percent-encoding of a form value: letters, digits and "*-._" stay, space becomes '+',
    // every other byte of the UTF-8 text becomes %XX.
    static std::string EscapeURL(std::string_view text);
};
