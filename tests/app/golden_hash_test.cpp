// Autoplayed levels end in the committed state: a change of gameplay, physics, the random source
// or the built-in player shows up here. When the change is meant, regenerate the hashes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace {

const char* kGoldenFile = NOTEDASH_SOURCE_DIR "/tests/app/golden_hashes.txt";
const char* kHowToUpdate =
    "If gameplay changed on purpose, run `make build && tools/update-golden-hashes` and commit "
    "tests/app/golden_hashes.txt with the change; if not, a change broke determinism.";

struct GoldenCase {
    int level = 0;
    std::string mode, character;
    int seed = 0;
    std::string hash;
};

struct GoldenFile {
    std::string build;  // the build the hashes were made with
    std::vector<GoldenCase> cases;
};

// Reads the file into a build name and its cases. A file that can't be opened gives an empty build
// and no cases, with no error here; the ListsTheCasesAndTheirBuild test is what turns that into a
// failure.
GoldenFile ReadGolden() {
    GoldenFile g;
    std::ifstream in(kGoldenFile);
    std::string line;
    while (std::getline(in, line)) {
        // The prefix is 9 characters long, so substr(9) starts at the build name. The line also
        // begins with '#', so the next check keeps it from being read as a case.
        if (line.rfind("# build: ", 0) == 0) g.build = line.substr(9);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        GoldenCase c;
        // A line with fewer than five fields, or with a word where a number belongs, is dropped
        // without a message.
        if (fields >> c.level >> c.mode >> c.character >> c.seed >> c.hash) g.cases.push_back(c);
    }
    return g;
}

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << "level " << c.level << " " << c.mode << " " << c.character << " seed " << c.seed;
}

// GoogleTest takes only letters, digits and underscores here and wants each name once, so two
// lines with the same level, mode, character and seed would clash. Level 25, normal, woman, seed 3
// becomes Level25_normal_woman_Seed3.
std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
    const GoldenCase& c = info.param;
    return "Level" + std::to_string(c.level) + "_" + c.mode + "_" + c.character + "_Seed" +
           std::to_string(c.seed);
}

// The same run as tools/update-golden-hashes plays.
nlohmann::json Play(const GoldenCase& c, const std::string& dataDir) {
    // Only "troll" and "woman" add a flag; other words in those fields play the default. Standard
    // error is dropped to keep it out of the text parsed as JSON.
    std::string command = BuiltBinary("notedash") +
                          " --headless --no-splash --autoplay --until-end --level " +
                          std::to_string(c.level) + " --seed " + std::to_string(c.seed) +
                          (c.mode == "troll" ? " --troll" : "") + (c.character == "woman" ? " --woman" : "") +
                          " --data-dir " + dataDir + " --report - 2>/dev/null";
    ProcessResult r = RunCommand(command);
    EXPECT_EQ(r.exitCode, 0) << command;
    return nlohmann::json::parse(r.out, nullptr, false);
}

class GoldenHash : public ::testing::TestWithParam<GoldenCase> {};

}  // namespace

TEST(GoldenHashFile, ListsTheCasesAndTheirBuild) {
    GoldenFile g = ReadGolden();
    EXPECT_FALSE(g.build.empty()) << kGoldenFile;
    ASSERT_GE(g.cases.size(), 6u) << kGoldenFile;
    bool troll = false, woman = false, random = false;
    for (const GoldenCase& c : g.cases) {
        EXPECT_EQ(c.hash.size(), 16u) << "level " << c.level << ": " << c.hash;
        troll |= c.mode == "troll";
        woman |= c.character == "woman";
        random |= c.mode == "normal" && c.level > 20;  // assembled from stage modules at random
    }
    EXPECT_TRUE(troll && woman && random);
}

TEST_P(GoldenHash, AutoplayedLevelEndsInTheCommittedState) {
    const GoldenCase& c = GetParam();
    TempDir dir;
    nlohmann::json report = Play(c, dir.path());
    ASSERT_FALSE(report.is_discarded());
    std::string build = report.value("build", "");
    const std::string goldenBuild = ReadGolden().build;
    // Another compiler or machine may round floats differently: the hashes hold for their build.
    if (build != goldenBuild)
        GTEST_SKIP() << "hashes were made with '" << goldenBuild << "', this is '" << build << "'";
    // Comes after the build check, so on another build neither the result nor the hash is
    // compared.
    EXPECT_EQ(report.value("result", ""), "win");
    EXPECT_EQ(report.value("state_hash", ""), c.hash)
        << "State hash drifted for level " << c.level << " (" << c.mode << ", " << c.character << ", seed "
        << c.seed << "); parts now: " << report["state_hash_parts"].dump() << ". " << kHowToUpdate;
}

// ReadGolden runs here while tests are being registered, before main. That works because
// kGoldenFile is set from a literal and needs no earlier start-up code.
INSTANTIATE_TEST_SUITE_P(Committed, GoldenHash, ::testing::ValuesIn(ReadGolden().cases), CaseName);
