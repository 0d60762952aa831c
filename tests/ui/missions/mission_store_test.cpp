// The mission document as text: the engine's plain JSON form, the default list the game ships, and
// what a damaged stored document or resource keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ui/missions/MissionStore.h"

namespace {

// Built by hand rather than through MissionStore::Write, so the write test compares against text
// the store did not make. desc goes in unescaped, so it must hold no quote or backslash;
// out-of-range numbers pass straight through, as the damaged cases need.
std::string M(int id, int current, int require, int reward, int type, const char* desc = "d") {
    return "{\"description\":\"" + std::string(desc) + "\",\"id\":" + std::to_string(id) +
           ",\"isCompleted\":false,\"currentAmount\":" + std::to_string(current) +
           ",\"requireAmount\":" + std::to_string(require) + ",\"goldReward\":" + std::to_string(reward) +
           ",\"missionType\":" + std::to_string(type) + ",\"rewardObject\":0}";
}

// A comma goes in front of a mission only once the list has text. Entries need not be missions:
// one case passes a bare 7.
std::string Doc(const std::vector<std::string>& missions) {
    std::string list;
    for (const std::string& m : missions) list += (list.empty() ? "" : ",") + m;
    return "{\"listMission\":[" + list + "],\"mainMission\":[]}";
}

std::vector<int> Ids(const std::vector<Mission>& list) {
    std::vector<int> ids;
    for (const Mission& m : list) ids.push_back(m.id);
    return ids;
}

// Binary mode keeps line endings as they are on disk, since the result is compared byte for byte
// with the built-in copy. A file that cannot be opened gives an empty string.
std::string ReadAsset(const char* path) {
    std::ifstream in(std::string(NOTEDASH_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(MissionStore, WritesTheEnginesPlainFormFieldsInOrder) {
    MissionData d;
    d.listMission.push_back({.description = "买下城堡 · Buy a castle",
                             .id = 6,
                             .currentAmount = 2,
                             .requireAmount = 3,
                             .goldReward = 2500,
                             .missionType = MissionType::CollectCastle});
    // The expected text pins the key order, CollectCastle as the number 5, and the Chinese as
    // plain UTF-8 rather than escapes.
    const std::string text = MissionStore::Write(d);
    EXPECT_EQ(text, Doc({M(6, 2, 3, 2500, 5, "买下城堡 · Buy a castle")}));
    MissionStore::ReadResult r = MissionStore::Read(text);
    EXPECT_TRUE(r.clean);
    EXPECT_EQ(r.data, d);
}

// The list the game ships: every type on offer from the start, two languages, sane numbers, and
// the copy built into the game is the file itself.
TEST(MissionStore, TheDefaultListOffersEveryTypeInBothLanguages) {
    const std::string asset = ReadAsset("assets/mission.json");
    EXPECT_EQ(asset, MissionStore::BuiltInText()) << "the built-in copy is stale: reconfigure";
    MissionStore::ReadResult r = MissionStore::Read(asset);
    ASSERT_TRUE(r.clean) << r.problem;
    const std::vector<Mission>& list = r.data.listMission;
    ASSERT_GE(list.size(), 16u);

    std::set<int> ids, offered, all;
    for (size_t i = 0; i < list.size(); ++i) {
        const Mission& m = list[i];
        SCOPED_TRACE(m.description);
        // FromStored matches stored missions to the defaults by id, so a repeated id would be
        // ambiguous; insert reports false for one.
        EXPECT_TRUE(ids.insert(m.id).second) << "id " << m.id << " twice";
        EXPECT_FALSE(m.isCompleted);
        EXPECT_EQ(m.currentAmount, 0);
        EXPECT_GE(m.goldReward, 500);
        EXPECT_LE(m.goldReward, MissionRules::kRewardCap);
        all.insert(static_cast<int>(m.missionType));
        // Only the first kOffered entries go into this set, so the last check depends on the order
        // of the file as well as its contents.
        if (i < static_cast<size_t>(MissionRules::kOffered)) offered.insert(static_cast<int>(m.missionType));
        // "骑车回家 · Ride home on a bike": Chinese, then English.
        const size_t dot = m.description.find(" · ");
        // Must stop on failure: npos + 4 wraps round to 3, and the check of the English half would
        // read the wrong byte.
        ASSERT_NE(dot, std::string::npos);
        // 0xE4 is the UTF-8 lead byte where the main block of Chinese characters begins (U+4E00 is
        // E4 B8 80), so an ASCII first letter fails.
        EXPECT_GE(static_cast<unsigned char>(m.description[0]), 0xE4);
        // The separator is four bytes long: a space, two bytes for the middle dot, and a space.
        // The cast is needed because isupper is undefined for negative char values.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(m.description[dot + 4])));
    }
    EXPECT_EQ(all.size(), 8u);
    EXPECT_EQ(offered.size(), 8u);
}

// What a damaged document keeps: every whole mission before the fault; never a mission cut off
// mid-way, nor one with a field out of range.
TEST(MissionStore, ADamagedDocumentKeepsTheWholeMissionsBeforeTheFault) {
    const std::string a = M(1, 4, 5, 500, 0), b = M(2, 1, 3, 800, 1);
    // The cut inside a number keeps two characters past the 13 of "goldReward":, so the text ends
    // in 90. That is a valid number on its own, yet mission 3 must not be kept.
    const std::string whole = Doc({a, b, M(3, 2, 9, 900, 2)});
    // A syntax fault ends the reading: what came before stays and dropped is 0. A mission that
    // parses but has a bad field is left out and counted in dropped, and reading goes on, so b
    // after it is kept. Nesting too deep does both: one dropped, and b lost.
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> kept;
        int dropped;
    } cases[] = {
        {"empty", "", {}, 0},
        {"not JSON", "MissionData", {}, 0},
        {"a list", "[1,2,3]", {}, 0},
        {"no list", "{\"mainMission\":[]}", {}, 0},
        {"the list not a list", "{\"listMission\":{}}", {}, 0},
        {"cut inside the third", whole.substr(0, whole.find("\"id\":3") + 20), {1, 2}, 0},
        {"cut inside a number", whole.substr(0, whole.find("\"goldReward\":900") + 15), {1, 2}, 0},
        {"garbage after a whole document", whole + "}x", {1, 2, 3}, 0},
        {"a text for a number",
         Doc({a, "{\"id\":3,\"requireAmount\":\"3\",\"missionType\":2}", b}),
         {1, 2},
         1},
        {"requirement 0", Doc({a, M(3, 0, 0, 100, 2), b}), {1, 2}, 1},
        {"negative counter", Doc({a, M(3, -5, 3, 100, 2)}), {1}, 1},
        {"type 8", Doc({a, M(3, 0, 3, 100, 8)}), {1}, 1},
        {"reward above the cap", Doc({M(3, 0, 3, 10001, 2), a}), {1}, 1},
        {"id -2", Doc({M(-2, 0, 3, 100, 2), a}), {1}, 1},
        {"a counter past the int range",
         Doc({a, "{\"id\":3,\"currentAmount\":99999999999,\"requireAmount\":3,\"missionType\":2}"}),
         {1},
         1},
        {"a fraction", Doc({a, "{\"id\":3,\"requireAmount\":2.5,\"missionType\":2}"}), {1}, 1},
        {"no requirement", Doc({a, "{\"id\":3,\"missionType\":2,\"goldReward\":9}"}), {1}, 1},
        {"not an object", Doc({a, "7", b}), {1, 2}, 1},
        {"nested too deep", "{\"listMission\":[" + a + ",[[[[[[[[[[1]]]]]]]]]]," + b + "]}", {1}, 1},
        {"bad UTF-8", Doc({a, M(3, 0, 3, 100, 2, "\xC3\x28"), b}), {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionStore::ReadResult r = MissionStore::Read(c.text);
        EXPECT_FALSE(r.clean);
        EXPECT_FALSE(r.problem.empty());
        EXPECT_EQ(Ids(r.data.listMission), c.kept);
        EXPECT_EQ(r.dropped, c.dropped);
    }
    // A field left out keeps its default; only the requirement and the type are needed.
    MissionStore::ReadResult r =
        MissionStore::Read("{\"listMission\":[{\"requireAmount\":2,\"missionType\":7}]}");
    ASSERT_TRUE(r.clean);
    EXPECT_EQ(r.data.listMission[0], (Mission{.requireAmount = 2, .missionType = MissionType::CollectSpeak}));
}

TEST(MissionStore, AStoredDocumentThatFailsFallsBackToTheDefaultsKeepingWhatParsed) {
    MissionData defaults =
        MissionStore::Read(Doc({M(1, 0, 2, 500, 0), M(2, 0, 2, 800, 1), M(3, 0, 3, 1000, 2)})).data;
    // Starts as true so that the first call has to set it to false itself.
    bool repaired = true;

    // Clean: as stored, even with fewer missions than the defaults.
    MissionData stored = MissionStore::FromStored(Doc({M(2, 7, 10, 4000, 1)}), defaults, repaired);
    EXPECT_FALSE(repaired);
    EXPECT_EQ(Ids(stored.listMission), (std::vector<int>{2}));

    // Damaged: the defaults, mission 2 with its counter, and mission 9 the defaults lack kept at the end.
    const std::string damaged = Doc({M(2, 7, 10, 4000, 1), M(9, 3, 5, 100, 4), M(1, 1, 1, 1, 0)});
    // The text after the last mission is 19 characters long, so cutting 40 ends inside mission 1's
    // own object. Missions 2 and 9 stay whole.
    stored = MissionStore::FromStored(damaged.substr(0, damaged.size() - 40), defaults, repaired);
    EXPECT_TRUE(repaired);
    EXPECT_EQ(Ids(stored.listMission), (std::vector<int>{1, 2, 3, 9}));
    // Mission 1 had a counter of 1 in the document but was cut off, so the default's 0 stands.
    EXPECT_EQ(stored.listMission[0].currentAmount, 0);
    EXPECT_EQ(stored.listMission[1].currentAmount, 7);
    // The stored requirement wins too, 10 over the default 2; with the counter alone carried over,
    // 7 against 2 would make the mission claimable.
    EXPECT_EQ(stored.listMission[1].requireAmount, 10);
    EXPECT_EQ(stored.listMission[3].currentAmount, 3);

    stored = MissionStore::FromStored("not a document", defaults, repaired);
    EXPECT_TRUE(repaired);
    EXPECT_EQ(stored, defaults);
}

TEST(MissionRules, AClaimMultipliesByFiveWithTheRewardCappedAndTheRequirementBounded) {
    EXPECT_EQ(MissionRules::NextRequire(3), 15);
    EXPECT_EQ(MissionRules::NextRequire(15), 75);
    EXPECT_EQ(MissionRules::NextReward(2500), 10000);
    EXPECT_EQ(MissionRules::NextReward(10000), 10000);
    // Five times 400000000 is 2000000000, which still fits an int, and the bound already holds
    // there. A claim made at the bound leaves the requirement unchanged.
    EXPECT_EQ(MissionRules::NextRequire(400000000), MissionRules::kMaxRequire);
    EXPECT_EQ(MissionRules::NextRequire(MissionRules::kMaxRequire), MissionRules::kMaxRequire);
}

}  // namespace
