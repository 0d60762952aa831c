#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/web/WebRequest.h"
#include "tests/support/EngineFixture.h"

namespace {

// Gives up after 5000 polls, with a sleep of at least 1 ms after each, so a reply that never comes
// costs some 5 s and yields a default-constructed response instead of a hang.
WebResponse Fetch(const std::string& url, bool allowFile) {
    WebRequestOptions opts;
    opts.allowFileUrl = allowFile;
    bool done = false;
    WebResponse got;
    WebRequest::Get(
        url, [&](const WebResponse& r) { got = r, done = true; }, opts);
    for (int i = 0; i < 5000 && !done; ++i) {
        WebRequest::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
}

TEST(WebRequestFiles, FileAddressesOnlyWhenTheCallerAllowsThem) {
    TempDir dir;
    std::ofstream(dir / "a.txt") << "hello";
    WebResponse refused = Fetch("file://" + (dir / "a.txt"), false);
    EXPECT_TRUE(refused.isNetworkError);
    EXPECT_TRUE(refused.body.empty());
    WebResponse read = Fetch("file://" + (dir / "a.txt"), true);
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.code, 200);
    EXPECT_EQ(read.body, "hello");
    EXPECT_FALSE(Fetch("file://" + (dir / "none.txt"), true).ok());
}

// Files are read by the game itself: the same answers as a web reply, whole or not at all. The path
// is the one written, the one a caller checked: escapes are not a way out of a folder.
TEST(WebRequestFiles, LocalAddressesReadTheFileAsWrittenOrFailAsAReplyWould) {
    TempDir dir;
    // The folder's name is literally "%2e%2e". If the escapes were decoded,
    // "pictures/%2e%2e/secret.txt" would become "pictures/../secret.txt" and reach the secret
    // written below; taken as written, it names a file that does not exist.
    std::filesystem::create_directories(dir / "pictures/%2e%2e");
    std::ofstream(dir / "a b.txt") << "spaced";
    std::ofstream(dir / "secret.txt") << "secret";
    std::ofstream(dir / "big.bin") << std::string(3000, 'x');
    struct Case {
        std::string url;
        bool ok;
        std::string body;
    };
    const Case cases[] = {
        {"file://" + (dir / "a b.txt"), true, "spaced"},
        {"file://" + (dir / "a%20b.txt"), false, ""},
        {"file://" + (dir / "pictures/%2e%2e/secret.txt"), false, ""},
        {"file://" + dir.path(), false, ""},  // a folder
        {"file://localhost" + (dir / "a b.txt"), false, ""},
        {"file://relative.txt", false, ""},
    };
    for (const Case& c : cases) {
        WebResponse r = Fetch(c.url, true);
        EXPECT_EQ(r.ok(), c.ok) << c.url << ": " << r.error;
        EXPECT_EQ(r.body, c.body) << c.url;
        if (!c.ok) EXPECT_FALSE(r.error.empty()) << c.url;
    }
    // The file holds 3000 bytes against a limit of 1000. The reply must be an error with an empty
    // body, not the first 1000 bytes.
    WebRequestOptions small;
    small.allowFileUrl = true;
    small.maxBodyBytes = 1000;
    WebResponse cut;
    bool done = false;
    WebRequest::Get(
        "file://" + (dir / "big.bin"), [&](const WebResponse& r) { cut = r, done = true; }, small);
    EXPECT_FALSE(done) << "answers from Poll, like every request";
    WebRequest::Poll();
    EXPECT_TRUE(done) << "a local file answers at the next Poll";
    EXPECT_TRUE(cut.isNetworkError);
    EXPECT_TRUE(cut.body.empty());
}

}  // namespace
