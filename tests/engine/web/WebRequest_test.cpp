/*
 * Sends real HTTP requests to a small server on the loopback interface and checks what their
 * callbacks receive. The fixture sets up the server's routes and a log sink, and each test starts
 * requests and then calls Poll in a loop, since that is where callbacks run. An Outcome records
 * the reply through a pointer to itself, so it has to outlive its request. Every request gets at
 * most one callback: replies and failures are delivered, aborted requests stay silent. The table
 * of escaped form values needs no server.
 */
#include "engine/web/WebRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/log/Debug.h"
#include "tests/support/LoopbackServer.h"

using ::testing::HasSubstr;

namespace {

// Polls like the frame loop until done() holds or a generous limit passes; returns the polls made.
int PollUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    // The steady clock keeps the limit correct if the system time is changed during the wait.
    auto deadline = std::chrono::steady_clock::now() + limit;
    int polls = 0;
    // The condition is tested before each poll, so one that already holds costs no poll. Running
    // out of time is not reported, so callers have to check the outcome themselves.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        WebRequest::Poll();
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return polls;
}

// Remembers the one response a request gets, and where the callback ran.
struct Outcome {
    int calls = 0;
    WebResponse response;
    std::thread::id thread;

    // The returned function holds this, so the Outcome must not move or go away before the request
    // is answered or aborted.
    WebRequest::Callback Callback() {
        return [this](const WebResponse& r) {
            // Counted rather than flagged, so that a second delivery would show up.
            ++calls;
            response = r;
            thread = std::this_thread::get_id();
        };
    }
    bool Done() const { return calls > 0; }
};

// A port that refuses connections: bound, so nothing else takes it, but never listening.
class ClosedPort {
public:
    ClosedPort() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0 from the zero initialisation, which lets the system pick a free one;
        // getsockname reads it back after the bind.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t size = sizeof addr;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &size);
        m_port = ntohs(addr.sin_port);
    }
    // Closing gives the port back, so the object must live until the request to it has failed.
    ~ClosedPort() { close(m_fd); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_fd = -1;
    int m_port = 0;
};

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<MemoryLogSink>();
        Debug::AddSink(log);
        server.Get("/hello", [](const LoopbackRequest&) { return LoopbackReply{200, "hello world"}; });
        server.Get("/fail", [](const LoopbackRequest&) { return LoopbackReply{500, "server broke"}; });
        // Answers after 1.5 s, long enough to time out, abort or keep polling while the request is
        // pending.
        server.Get("/slow", [](const LoopbackRequest&) {
            return LoopbackReply{200, "late", "text/plain", std::chrono::milliseconds(1500)};
        });
        // Replies with 201 instead of 200, so a test can tell that the server's own status came
        // through.
        server.Post("/echo", [](const LoopbackRequest& r) { return LoopbackReply{201, r.body}; });
        ASSERT_TRUE(server.Start());
    }

    void TearDown() override {
        // The test body's Outcome objects are already gone here, so pending requests must be
        // dropped before anything polls again.
        WebRequest::AbortAll();
        server.Stop();
        Debug::RemoveSink(log);
    }

    LoopbackServer server;
    std::shared_ptr<MemoryLogSink> log;
};

}  // namespace

TEST_F(WebRequestTest, GetDeliversTheBodyOnThePollingThread) {
    Outcome out;
    RequestId id = WebRequest::Get(server.Url("/hello"), out.Callback());
    EXPECT_NE(id, 0u);
    EXPECT_EQ(WebRequest::Pending(), 1);
    EXPECT_EQ(out.calls, 0) << "callbacks only run inside Poll()";
    PollUntil([&] { return out.Done(); });

    ASSERT_EQ(out.calls, 1);
    EXPECT_TRUE(out.response.ok());
    EXPECT_EQ(out.response.code, 200);
    EXPECT_EQ(out.response.body, "hello world");
    EXPECT_EQ(out.response.error, "");
    EXPECT_FALSE(out.response.isNetworkError);
    EXPECT_EQ(out.thread, std::this_thread::get_id());
    EXPECT_EQ(WebRequest::Pending(), 0);

    // Further polls must not deliver the same reply twice.
    for (int i = 0; i < 20; ++i) WebRequest::Poll();
    EXPECT_EQ(out.calls, 1);
}

TEST_F(WebRequestTest, ServerErrorIsAReplyNotANetworkError) {
    Outcome out;
    WebRequest::Get(server.Url("/fail"), out.Callback());
    PollUntil([&] { return out.Done(); });

    ASSERT_EQ(out.calls, 1);
    EXPECT_FALSE(out.response.ok());
    EXPECT_FALSE(out.response.isNetworkError);
    EXPECT_EQ(out.response.code, 500);
    // A failing status still hands over the body; only ok() and the error text mark it as a
    // failure.
    EXPECT_EQ(out.response.body, "server broke");
    EXPECT_EQ(out.response.error, "HTTP 500");

    Outcome missing;
    WebRequest::Get(server.Url("/no-such-page"), missing.Callback());
    PollUntil([&] { return missing.Done(); });
    EXPECT_EQ(missing.response.code, 404);
    EXPECT_FALSE(missing.response.ok());
}

TEST_F(WebRequestTest, RefusedConnectionIsANetworkError) {
    ClosedPort closed;
    Outcome out;
    WebRequest::Get(closed.Url(), out.Callback());
    PollUntil([&] { return out.Done(); });

    ASSERT_EQ(out.calls, 1);
    EXPECT_TRUE(out.response.isNetworkError);
    EXPECT_FALSE(out.response.ok());
    // No HTTP status was received, so the code stays 0.
    EXPECT_EQ(out.response.code, 0);
    EXPECT_THAT(out.response.error, HasSubstr("connect"));
    EXPECT_TRUE(log->Contains(closed.Url()));
}

TEST_F(WebRequestTest, TimeoutIsANetworkError) {
    Outcome out;
    WebRequestOptions opts;
    // Well below the 1.5 s the server takes to reply.
    opts.timeoutSeconds = 0.3;
    WebRequest::Get(server.Url("/slow"), out.Callback(), opts);
    PollUntil([&] { return out.Done(); });

    ASSERT_EQ(out.calls, 1);
    EXPECT_TRUE(out.response.isNetworkError);
    EXPECT_EQ(out.response.code, 0);
    EXPECT_THAT(out.response.error, HasSubstr("timed out"));
}

TEST_F(WebRequestTest, RequestsThatCannotStartStillAnswerFromPoll) {
    // An empty string, text that is no URL, and two schemes other than HTTP.
    const char* urls[] = {"", "not a url", "file:///etc/passwd", "ftp://127.0.0.1/x"};
    for (const char* url : urls) {
        Outcome out;
        WebRequest::Get(url, out.Callback());
        // Even a request that fails at once must not call back from inside Get; the caller hears
        // of it from a later poll, as with any other failure.
        EXPECT_EQ(out.calls, 0) << url;
        PollUntil([&] { return out.Done(); });
        ASSERT_EQ(out.calls, 1) << url;
        EXPECT_TRUE(out.response.isNetworkError) << url;
        EXPECT_EQ(out.response.code, 0) << url;
        EXPECT_FALSE(out.response.error.empty()) << url;
        EXPECT_EQ(out.response.body, "") << url;
    }
}

TEST_F(WebRequestTest, PostSendsBodyContentTypeAndHeaders) {
    // The explicit length 7 covers the five characters of "&raw=", the zero byte and 0xff; without
    // it the string would end at the zero. The body must arrive byte for byte, so it mixes escaped
    // text, raw bytes and a long tail.
    const std::string body = WebRequest::EscapeURL("name") + "=" + WebRequest::EscapeURL("Bob & 亿") +
                             std::string("&raw=\0\xff", 7) + std::string(5000, 'z');
    WebRequestOptions opts;
    // The second value contains a line break that would start a header line of its own, and the
    // third name contains a colon. Both headers are left out whole and logged, while the valid one
    // is still sent.
    opts.headers = {{"X-Game", "notedash"}, {"X-Evil", "1\r\nX-Injected: yes"}, {"Bad:Name", "v"}};
    Outcome out;
    WebRequest::Post(server.Url("/echo"), body, "application/x-www-form-urlencoded", out.Callback(), opts);
    PollUntil([&] { return out.Done(); });

    ASSERT_EQ(out.calls, 1);
    EXPECT_TRUE(out.response.ok());
    EXPECT_EQ(out.response.code, 201);
    EXPECT_EQ(out.response.body, body);

    std::vector<LoopbackRequest> seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].Header("X-Game"), "notedash");
    EXPECT_EQ(seen[0].Header("X-Injected"), "");
    EXPECT_EQ(seen[0].Header("X-Evil"), "");
    EXPECT_EQ(log->Count("is malformed and not sent"), 2u);
}

TEST_F(WebRequestTest, SlowReplyDoesNotStallPoll) {
    Outcome out;
    WebRequest::Get(server.Url("/slow"), out.Callback());
    int pollsWhilePending = PollUntil([&] { return out.Done(); });

    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.response.body, "late");
    // The reply takes 1.5 s; a Poll() that waited on the network would manage only a handful of calls.
    EXPECT_GT(pollsWhilePending, 100);
}

TEST_F(WebRequestTest, AbortCancelsWithoutCallback) {
    Outcome aborted;
    Outcome other;
    RequestId id = WebRequest::Get(server.Url("/slow"), aborted.Callback());
    WebRequest::Get(server.Url("/slow"), other.Callback());
    // Waits until both requests have reached the server, so that the abort hits one already under
    // way.
    PollUntil([&] { return server.Received() == 2; });
    WebRequest::Abort(id);
    // Aborting the same id again, or an id that was never given out, must leave the other request
    // alone.
    WebRequest::Abort(id);
    WebRequest::Abort(987654321);
    EXPECT_EQ(WebRequest::Pending(), 1);

    // Waiting for the server to answer both gives the aborted request's reply the chance to
    // arrive; the polls that follow would then deliver it by mistake.
    PollUntil([&] { return other.Done() && server.Answered() == 2; });
    for (int i = 0; i < 50; ++i) WebRequest::Poll();
    EXPECT_EQ(aborted.calls, 0);
    EXPECT_EQ(other.calls, 1);
    EXPECT_EQ(WebRequest::Pending(), 0);
}

TEST_F(WebRequestTest, CallbacksMayStartAndAbortRequests) {
    Outcome second;
    Outcome victim;
    RequestId victimId = 0;
    int firstCalls = 0;
    // The id is stored before the first callback can use it, because callbacks run only while
    // polling.
    victimId = WebRequest::Get(server.Url("/slow"), victim.Callback());
    WebRequest::Get(server.Url("/hello"), [&](const WebResponse&) {
        ++firstCalls;
        WebRequest::Abort(victimId);
        WebRequest::Get(server.Url("/hello"), second.Callback());
        throw std::runtime_error("boom");  // a throwing callback must not unwind through Poll()
    });
    // The second request was started just before the throw and must still be carried out.
    PollUntil([&] { return second.Done(); });

    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.response.body, "hello world");
    EXPECT_EQ(victim.calls, 0);
    EXPECT_TRUE(log->Contains("threw: boom"));
}

TEST_F(WebRequestTest, OversizedReplyIsCutOff) {
    Outcome out;
    WebRequestOptions opts;
    // The reply "hello world" has 11 bytes. Going over the limit turns the whole request into a
    // network error, and the part already read is not handed out.
    opts.maxBodyBytes = 5;
    WebRequest::Get(server.Url("/hello"), out.Callback(), opts);
    PollUntil([&] { return out.Done(); });
    EXPECT_TRUE(out.response.isNetworkError);
    EXPECT_EQ(out.response.body, "");
    EXPECT_THAT(out.response.error, HasSubstr("larger than 5 bytes"));
}

TEST_F(WebRequestTest, AbortAllDropsEverything) {
    Outcome a, b;
    WebRequest::Get(server.Url("/slow"), a.Callback());
    // This one has already failed but its callback has not been delivered yet, so AbortAll must
    // drop waiting results as well as running transfers.
    WebRequest::Get("not a url", b.Callback());
    WebRequest::AbortAll();
    EXPECT_EQ(WebRequest::Pending(), 0);
    for (int i = 0; i < 20; ++i) WebRequest::Poll();
    EXPECT_EQ(a.calls + b.calls, 0);
}

TEST(WebRequestEscape, FormValueEncoding) {
    struct Case {
        // A std::string rather than a plain literal, so that the row with a single zero byte keeps
        // its length of 1.
        std::string in;
        std::string out;
    };
    // Letters, digits and - _ . * pass unchanged and a space becomes a plus, so a real plus has to
    // turn into %2B to stay distinct. Everything else is escaped byte by byte in upper-case hex: é
    // is two bytes in UTF-8 and gives %C3%A9, and a lone 0xff, which is not valid UTF-8, still
    // gives %FF.
    const Case cases[] = {
        {"", ""},
        {"abcXYZ019", "abcXYZ019"},
        {"-_.*", "-_.*"},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},
        {"&=?/#%", "%26%3D%3F%2F%23%25"},
        {"~!'()", "%7E%21%27%28%29"},
        {"\n\t", "%0A%09"},
        {std::string("\0", 1), "%00"},
        {"亿", "%E4%BA%BF"},
        {"é", "%C3%A9"},
        {"\xff", "%FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebRequest::EscapeURL(c.in), c.out) << c.in;
}
