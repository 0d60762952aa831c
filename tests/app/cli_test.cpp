#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace {

TEST(NotedashCli, HeadlessRunReportsItsFrames) {
    TempDir dir;
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --frames 600 --report - --data-dir " + dir.path() +
                        " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    EXPECT_EQ(j["frames"], 600);
    EXPECT_EQ(j["scene"], "Game");
    EXPECT_NEAR(j["simulated_seconds"].get<double>(), 10.0, 1e-3);
}

TEST(NotedashCli, BadFlagsAreUsageErrors) {
    for (const char* args : {"--bogus", "--frames abc", "--frames 0", "--level -3", "--window 12", "--assets /no/such"}) {
        auto r = RunCommand(BuiltBinary("notedash") + " --headless " + args + " 2>&1");
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.out;
        EXPECT_NE(r.out.find("notedash:"), std::string::npos) << args;
    }
}

TEST(NotedashCli, ReportFileIsWritten) {
    TempDir dir;
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --frames 5 --report " + (dir / "r.json") +
                        " --data-dir " + dir.path() + " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0);
    auto text = RunCommand("cat " + (dir / "r.json")).out;
    EXPECT_EQ(nlohmann::json::parse(text)["frames"], 5);
}

}  // namespace
