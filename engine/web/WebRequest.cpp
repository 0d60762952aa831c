#include "engine/web/WebRequest.h"

#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "engine/log/Debug.h"
#include "engine/web/CurlLib.h"

using web_detail::Curl;
using web_detail::CurlLib;

namespace {

struct Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    WebRequest::Callback done;
    WebResponse response;
    std::string url;
    std::string localPath;  // a file:// address read here, without curl
    bool local = false;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct WebState {
    // Requests belong to the main thread; the lock only keeps a stray call from another thread safe.
    // It is never held while a callback runs, so callbacks may start or abort requests.
    std::mutex mutex;
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers;
    std::vector<RequestId> ready;  // finished, in order, waiting for their callbacks
};

WebState& State() {
    static WebState* state = new WebState();  // never destroyed: a callback may run during exit
    return *state;
}

// The absolute path of "file:///abs/path", taken as written: no escapes decoded, so that the path
// a caller checked is the one read ("%2e%2e" stays a name, never a way up). Empty for anything else.
std::string LocalPath(const std::string& url) {
    std::string path = url.substr(7);
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return {};
    return path;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (t->response.body.size() + bytes > t->maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop the transfer with a write error
    }
    t->response.body.append(data, bytes);
    return bytes;
}

bool IsSafeHeaderText(const std::string& text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

void Fail(WebState& s, Transfer& t, std::string error) {
    t.response = WebResponse{};
    t.response.isNetworkError = true;
    t.response.error = std::move(error);
    Debug::LogWarning(fmt::format("WebRequest: {} failed: {}", t.url, t.response.error));
    s.ready.push_back(t.id);
}

void Release(WebState& s, Transfer& t) {
    const CurlLib* curl = t.easy || t.headers ? Curl() : nullptr;
    if (!curl) return;
    if (t.easy) {
        curl->multi_remove_handle(s.multi, t.easy);
        curl->easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    curl->slist_free_all(t.headers);
    t.headers = nullptr;
}

// A local file answers whole or not at all, like curl's file:// (a found file counts as 200).
void ReadLocal(WebState& s, Transfer& t) {
    std::ifstream in(t.localPath, std::ios::binary);
    std::string body;
    if (in) {
        char chunk[16384];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            if (body.size() + static_cast<size_t>(in.gcount()) > t.maxBodyBytes) {
                Fail(s, t, fmt::format("reply larger than {} bytes", t.maxBodyBytes));
                return;
            }
            body.append(chunk, static_cast<size_t>(in.gcount()));
        }
    }
    if (!in.eof()) {
        Fail(s, t, "Couldn't read a file:// file");
        return;
    }
    t.response.code = 200;
    t.response.body = std::move(body);
    s.ready.push_back(t.id);
}

void Finish(WebState& s, Transfer& t, CURLcode result) {
    const CurlLib* curl = Curl();
    long code = 0;
    curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    // A local file has no status line: read whole, it counts as found.
    if (code == 0 && result == CURLE_OK && t.url.rfind("file://", 0) == 0) code = 200;
    Release(s, t);
    if (result != CURLE_OK) {
        std::string error = t.errorBuffer[0] ? t.errorBuffer : curl->easy_strerror(result);
        if (t.tooLarge) error = fmt::format("reply larger than {} bytes", t.maxBodyBytes);
        Fail(s, t, std::move(error));
        return;
    }
    t.response.code = code;
    if (code < 200 || code > 299) t.response.error = fmt::format("HTTP {}", code);
    s.ready.push_back(t.id);
}

// Sets up the transfer's handle; returns an error text, or empty when the request is running.
std::string Configure(WebState& s, Transfer& t, const std::string* body, const std::string& contentType,
                      const WebRequestOptions& opts) {
    // A file the caller checked is read at the next Poll() without the HTTP library.
    if (opts.allowFileUrl && !body && t.url.rfind("file://", 0) == 0) {
        t.localPath = LocalPath(t.url);
        if (t.localPath.empty()) return "not a local file address";
        t.local = true;
        return {};
    }
    const CurlLib* curl = Curl();
    if (!curl) return "the HTTP library could not start";
    auto curl_easy_setopt = curl->easy_setopt;
    auto curl_slist_append = curl->slist_append;
    if (!s.multi) s.multi = curl->multi_init();
    if (!s.multi) return "cannot create the transfer set";
    t.easy = curl->easy_init();
    if (!t.easy) return "cannot create a transfer";

    CURL* e = t.easy;
    if (curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()) != CURLE_OK) return "cannot set the address";
    // Only web addresses: a URL from a reply must not reach local files or other protocols. A caller
    // that checked a file address itself may open that one file; redirects never lead to files.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, opts.allowFileUrl ? "http,https,file" : "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
    // Signals for time-outs are unsafe in a program with other threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "NoteDash");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (opts.timeoutSeconds > 0) {
        long ms = static_cast<long>(opts.timeoutSeconds * 1000.0);
        if (ms < 1) ms = 1;
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }

    for (const auto& [name, value] : opts.headers) {
        // A line break would let a caller's value smuggle extra headers into the request.
        if (name.empty() || name.find(':') != std::string::npos || !IsSafeHeaderText(name) ||
            !IsSafeHeaderText(value)) {
            Debug::LogError(fmt::format("WebRequest: header \"{}\" of {} is malformed and not sent",
                                        IsSafeHeaderText(name) ? name : "?", t.url));
            continue;
        }
        t.headers = curl_slist_append(t.headers, fmt::format("{}: {}", name, value).c_str());
    }
    if (body) {
        if (!contentType.empty()) {
            if (!IsSafeHeaderText(contentType)) return "malformed content type";
            t.headers = curl_slist_append(t.headers, fmt::format("Content-Type: {}", contentType).c_str());
        }
        // curl would otherwise wait for "100 Continue" before sending a larger body.
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        if (curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body->data()) != CURLE_OK)
            return "cannot copy the body";
    }
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    CURLMcode mc = curl->multi_add_handle(s.multi, e);
    if (mc != CURLM_OK) return fmt::format("cannot start the transfer: {}", curl->multi_strerror(mc));
    return {};
}

RequestId Start(const std::string& url, const std::string* body, const std::string& contentType,
                WebRequest::Callback done, const WebRequestOptions& opts) {
    WebState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        auto t = std::make_unique<Transfer>();
        t->id = s.nextId++;
        t->url = url;
        t->done = std::move(done);
        t->maxBodyBytes = opts.maxBodyBytes;
        Transfer& ref = *t;
        s.transfers.emplace(ref.id, std::move(t));
        // A request that cannot start still answers, from the next Poll(), like any other failure.
        std::string error = Configure(s, ref, body, contentType, opts);
        if (!error.empty()) {
            Release(s, ref);
            Fail(s, ref, std::move(error));
        }
        return ref.id;
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("WebRequest: cannot start {}: {}", url, e.what()));
        return 0;
    }
}

}  // namespace

RequestId WebRequest::Get(const std::string& url, Callback done, const WebRequestOptions& opts) {
    return Start(url, nullptr, {}, std::move(done), opts);
}

RequestId WebRequest::Post(const std::string& url, const std::string& body, const std::string& contentType,
                           Callback done, const WebRequestOptions& opts) {
    return Start(url, &body, contentType, std::move(done), opts);
}

void WebRequest::Abort(RequestId id) {
    WebState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.transfers.find(id);
    if (it == s.transfers.end()) return;
    Release(s, *it->second);
    s.transfers.erase(it);
}

void WebRequest::AbortAll() {
    WebState& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& [id, t] : s.transfers) Release(s, *t);
    s.transfers.clear();
    s.ready.clear();
}

void WebRequest::Poll() {
    WebState& s = State();
    std::vector<RequestId> ready;
    {
        std::lock_guard lock(s.mutex);
        if (s.transfers.empty()) return;
        for (auto& [id, t] : s.transfers)
            if (t->local) {
                t->local = false;
                ReadLocal(s, *t);
            }
        if (s.multi) {
            const CurlLib* curl = Curl();
            int running = 0;
            CURLMcode mc = curl->multi_perform(s.multi, &running);
            if (mc != CURLM_OK) Debug::LogError(fmt::format("WebRequest: {}", curl->multi_strerror(mc)));
            int queued = 0;
            while (CURLMsg* msg = curl->multi_info_read(s.multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
                CURLcode result = msg->data.result;  // msg is invalid once the handle is removed
                if (t) Finish(s, *t, result);
            }
        }
        ready.swap(s.ready);
    }

    for (RequestId id : ready) {
        std::unique_ptr<Transfer> t;
        {
            std::lock_guard lock(s.mutex);
            auto it = s.transfers.find(id);
            if (it == s.transfers.end()) continue;  // aborted by an earlier callback
            t = std::move(it->second);
            s.transfers.erase(it);
        }
        if (!t->done) continue;
        try {
            t->done(t->response);
        } catch (const std::exception& e) {
            Debug::LogError(fmt::format("WebRequest: callback of {} threw: {}", t->url, e.what()));
        } catch (...) {
            Debug::LogError(fmt::format("WebRequest: callback of {} threw", t->url));
        }
    }
}

int WebRequest::Pending() {
    WebState& s = State();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.transfers.size());
}

std::string WebRequest::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
                    c == '-' || c == '.' || c == '_';
        if (keep) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}
