#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/web/WebRequest.h"
#include "tests/support/EngineFixture.h"

namespace {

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

}  // namespace
