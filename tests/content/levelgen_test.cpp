// The level generator: the committed maps are what the committed descriptions give, records land
// where the road needs them, and a bad description names its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/Tables.h"
#include "content/levelgen/LevelGen.h"
#include "engine/resources/Resources.h"
#include "game/level/MapRecords.h"
#include "tests/support/EngineFixture.h"

namespace {

// Reads in binary mode so that a difference in line endings counts as a difference. A file that
// cannot be opened gives an empty string, which then shows up as a mismatch against a non-empty
// one.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The records of one generated map, parsed and split by kind, in the order the file lists them.
struct Map {
    std::vector<ObjectSave> objects;
    std::vector<Door> doors;
    std::vector<TrollItemSave> trolls;
    // `nth` counts matches from 0 and goes down only on a matching name. For Find("Money10", 1)
    // the first match sees 1 and lowers it to 0, and the second is returned. The pointer leads
    // into `objects`, so it is valid only as long as this Map.
    const ObjectSave* Find(const std::string& name, int nth = 0) const {
        for (const ObjectSave& o : objects)
            if (o.nameObject == name && nth-- == 0) return &o;
        return nullptr;
    }
};

// Generates one description and parses the file at `index` of what it gives.
Map Generate(const std::string& text, size_t index = 0,
             std::vector<LevelGen::GeneratedFile>* files = nullptr) {
    std::vector<LevelGen::GeneratedFile> out;
    LevelGen::Stats stats;
    std::string error;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function has to return a Map.
    EXPECT_TRUE(LevelGen::Generate("test.txt", text, out, stats, error)) << error;
    if (files) *files = out;
    Map m;
    // An index past the last file gives an empty Map without a failure, so a caller has to check
    // that it found what it wanted.
    if (index >= out.size()) return m;
    MapSaving saving;
    EXPECT_TRUE(ParseMapSaving(out[index].text, saving, error)) << error;
    // Each list entry is itself a string holding one record, so it is parsed a second time, with
    // the parser for its kind. Generated text thus has to be readable by the game's own parsers at
    // both levels.
    for (const std::string& r : saving.m_ListObjects) {
        ObjectSave o;
        EXPECT_TRUE(ParseObjectSave(r, o, error)) << error;
        m.objects.push_back(o);
    }
    for (const std::string& r : saving.m_ListDoor) {
        Door d;
        EXPECT_TRUE(ParseDoor(r, d, error)) << error;
        m.doors.push_back(d);
    }
    for (const std::string& r : saving.m_ListTrollItem) {
        TrollItemSave t;
        EXPECT_TRUE(ParseTrollItemSave(r, t, error)) << error;
        m.trolls.push_back(t);
    }
    return m;
}

}  // namespace

TEST(LevelGen, CommittedMapsAreWhatTheDescriptionsGive) {
    namespace fs = std::filesystem;
    const fs::path source = NOTEDASH_SOURCE_DIR;
    std::vector<LevelGen::GeneratedFile> files;
    std::string error;
    ASSERT_TRUE(LevelGen::GenerateAll((source / "tools/levelgen").string(), files, error)) << error;
    // The maps go to a temporary folder, so the committed files stay untouched and can be compared
    // with the fresh ones.
    TempDir out;
    ASSERT_TRUE(LevelGen::WriteAll(files, out.path(), error)) << error;
    std::set<std::string> made;
    for (const LevelGen::GeneratedFile& f : files) {
        // Remembers the relative paths for the check in the other direction: a file in the asset
        // folders that no description produces is a failure too.
        made.insert(f.path);
        EXPECT_EQ(ReadFile(fs::path(out.path()) / f.path), ReadFile(source / "assets" / f.path))
            << f.path << " is out of date: run levelgen (tools/levelgen) and commit the maps";
    }
    // Nothing stale is left behind either.
    for (const char* folder : {"Map", "Stages"})
        for (const auto& e : fs::directory_iterator(source / "assets" / folder))
            EXPECT_TRUE(made.count(std::string(folder) + "/" + e.path().filename().string())) << e.path();
}

TEST(LevelGen, AStraightLevelLaysRoadItemsGatesAndTheFinish) {
    Map m = Generate("level 1\nrun 10\nitem Money10 x2\ngate Wine\nfinish\n");
    // Road from 6 behind the start to the finish line at 10 + 3.6 (two items) + 6 (gate) = 19.6.
    const ObjectSave* road = m.Find("Ground");
    ASSERT_NE(road, nullptr);
    // A road record holds the centre and the length: from -6 to 19.6 is 25.6 long, with its middle
    // at 6.8.
    EXPECT_FLOAT_EQ(road->posZ, 6.8f);
    EXPECT_FLOAT_EQ(road->scaZ, 25.6f);
    EXPECT_FLOAT_EQ(road->scaX, 6);
    EXPECT_FLOAT_EQ(road->posY, -0.5f);
    ASSERT_NE(m.Find("Money10", 1), nullptr);
    // The items start 0.8 past the run's end at 10 and stand 1.6 apart, giving 10.8 and 12.4.
    // Their stretch ends at 13.6, and the gate stands 2 into its own stretch of 6, at 15.6.
    EXPECT_FLOAT_EQ(m.Find("Money10", 0)->posZ, 10.8f);
    EXPECT_FLOAT_EQ(m.Find("Money10", 1)->posZ, 12.4f);
    EXPECT_FLOAT_EQ(m.Find("Money10", 0)->posY, 1);
    ASSERT_EQ(m.doors.size(), 1u);
    EXPECT_EQ(m.doors[0].nameObject, "Gate_Wine");
    EXPECT_EQ(m.doors[0].nameItem, "Wine");
    EXPECT_FLOAT_EQ(m.doors[0].posZ, 15.6f);
    const ObjectSave* win = m.Find("IsWin");
    const ObjectSave* block = m.Find("SUPERFINISH");
    ASSERT_NE(win, nullptr);
    ASSERT_NE(block, nullptr);
    EXPECT_FLOAT_EQ(win->posZ, 19.6f);
    EXPECT_FLOAT_EQ(block->posZ, 19.6f);
    EXPECT_TRUE(m.trolls.empty());
}

TEST(LevelGen, ATurnPutsTheCornerAndATriggerTheRunnerMeetsAtItsCentre) {
    Map m = Generate("level 2\nscenery off\nrun 10\nturn right\nrun 10\nfinish\n");
    const ObjectSave* corner = m.Find("Rotate");
    ASSERT_NE(corner, nullptr);
    // The corner is a square of 6 that begins where the run ends, so its centre is 10 + 3 = 13.
    EXPECT_FLOAT_EQ(corner->posZ, 13);
    EXPECT_FLOAT_EQ(corner->scaX, 6);
    EXPECT_FLOAT_EQ(corner->scaZ, 6);
    const ObjectSave* turn = m.Find("TurnRight");
    ASSERT_NE(turn, nullptr);
    EXPECT_FLOAT_EQ(turn->posX, 0);
    // The trigger stands 0.55 beyond the corner's centre, not on it.
    EXPECT_FLOAT_EQ(turn->posZ, 13.55f);
    // The second leg runs along +x from the corner's edge.
    const ObjectSave* leg = m.Find("Ground", 1);
    ASSERT_NE(leg, nullptr);
    // The leg keeps its length in scaZ and is turned by 90 degrees. It starts at the corner's
    // edge, x = 3, and runs 10 to x = 13, so its centre is at 8 and the finish at 13.
    EXPECT_FLOAT_EQ(leg->rotY, 90);
    EXPECT_FLOAT_EQ(leg->posX, 8);
    EXPECT_FLOAT_EQ(leg->posZ, 13);
    EXPECT_FLOAT_EQ(leg->scaZ, 10);
    const ObjectSave* win = m.Find("IsWin");
    EXPECT_FLOAT_EQ(win->posX, 13);
    EXPECT_FLOAT_EQ(win->posZ, 13);
    EXPECT_FLOAT_EQ(win->rotY, 90);
}

TEST(LevelGen, ModulesStartAheadOfTheirAnchorAndEndWithTheNextOne) {
    std::vector<LevelGen::GeneratedFile> files;
    Map m = Generate("stage 3\nscenery off\nrun 30\n", 0, &files);
    // One module description gives two files, the normal map first and the troll map second.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, "Stages/Stage_3.json");
    EXPECT_EQ(files[1].path, "Stages/Stage_3_troll.json");
    const ObjectSave* road = m.Find("Ground");
    ASSERT_NE(road, nullptr);
    EXPECT_FLOAT_EQ(road->posZ, 35);  // from 20 to 50 in the module's frame
    const ObjectSave* anchor = m.Find("Stage");
    ASSERT_NE(anchor, nullptr);
    // The next module's content starts 20 ahead of this anchor: exactly where this road ends.
    EXPECT_FLOAT_EQ(anchor->posZ, 30);
    // Stage 49 gives a single file, unlike stage 3. Generate assigns to `files` instead of
    // appending, so the vector can be reused from call to call.
    Generate("stage 49\nrun 30\n", 0, &files);
    EXPECT_EQ(files.size(), 1u);
    Generate("start\nrun 20\n", 0, &files);
    EXPECT_EQ(files[0].path, "Stages/StageStart.json");
}

TEST(LevelGen, TrollLinesExistOnlyInTheTrollMapAndArmed) {
    const char* text = "level 3\nrun 5\ntroll wallup\nhot\nrun 5\nfinish\n";
    // Both maps come from the same text; index 0 is the normal one and index 1 the troll one.
    Map normal = Generate(text, 0);
    Map troll = Generate(text, 1);
    // The temptation is a troll object in both; the trick wall only in the troll map.
    ASSERT_EQ(normal.trolls.size(), 1u);
    EXPECT_EQ(normal.trolls[0].nameObject, "HotBG");
    EXPECT_EQ(normal.trolls[0].trollType, 2);
    ASSERT_EQ(troll.trolls.size(), 2u);
    EXPECT_EQ(troll.trolls[0].nameObject, "TrollWallUp");
    EXPECT_EQ(troll.trolls[0].trollType, 0);
    EXPECT_TRUE(troll.trolls[0].isTroll);
    // The plain temptation plays no trick, even in troll mode.
    EXPECT_FALSE(troll.trolls[1].isTroll);
    // The road is the same length in both.
    EXPECT_FLOAT_EQ(normal.Find("IsWin")->posZ, troll.Find("IsWin")->posZ);
}

TEST(LevelGen, LabelsWithQuotesBackslashesAndUnicodeComeOutReadable) {
    Map m = Generate("level 1\ngate Wine label \"Bar\" \\ 酒吧\nfinish\n");
    ASSERT_EQ(m.doors.size(), 1u);
    EXPECT_EQ(m.doors[0].nameItem, "\"Bar\" \\ 酒吧");
}

TEST(LevelGen, TheOtherEndingsLayTheirPieces) {
    // The fight: its trigger a unit before the ring, which starts where the road ends.
    Map fight = Generate("level 3\nrun 10\nfight\n");
    ASSERT_NE(fight.Find("FTBattle"), nullptr);
    EXPECT_FLOAT_EQ(fight.Find("FTBattle")->posZ, 10);
    EXPECT_FLOAT_EQ(fight.Find("FTTriggerBattle")->posZ, 9);
    // A fight replaces the usual ending, so neither the finish block nor its win trigger may be
    // laid as well.
    EXPECT_EQ(fight.Find("SUPERFINISH"), nullptr);
    EXPECT_EQ(fight.Find("IsWin"), nullptr);
    // The board and its four plots, two a side.
    Map board = Generate("level 5\nrun 10\nboard\n");
    ASSERT_NE(board.Find("BuildingBoard"), nullptr);
    for (int id = 0; id < 4; ++id) {
        const ObjectSave* plot = board.Find("BuildingPlot" + std::to_string(id));
        ASSERT_NE(plot, nullptr) << id;
        // The plots lie beyond the road's end at 10, four units to either side of its middle line.
        EXPECT_GT(plot->posZ, 10);
        EXPECT_FLOAT_EQ(std::abs(plot->posX), 4);
    }
    // The Map here is a temporary that dies with the statement, so the pointer is compared at once
    // and not kept.
    EXPECT_NE(Generate("level 8\nrun 10\nstatusgate\n").Find("ReviewGame"), nullptr);
    // A finish module names its ending in its header and its file.
    std::vector<LevelGen::GeneratedFile> files;
    Generate("finish fight\nrun 5\nfight\n", 0, &files);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].path, "Stages/StageFinish_Fight.json");
    // A temptation armed in the troll map only.
    Map troll = Generate("level 7\nrun 4\ntroll hug\nfinish\n", 1);
    ASSERT_EQ(troll.trolls.size(), 1u);
    EXPECT_EQ(troll.trolls[0].nameObject, "HotBG");
    EXPECT_TRUE(troll.trolls[0].isTroll);
    EXPECT_FLOAT_EQ(troll.trolls[0].rotY, 180);
    // In the normal map `troll hug` leaves nothing behind, whereas a plain `hot` line appears in
    // both maps.
    EXPECT_TRUE(Generate("level 7\nrun 4\ntroll hug\nfinish\n", 0).trolls.empty());
}

TEST(LevelGen, ABadDescriptionNamesTheFileAndLine) {
    // `message` is a part of the expected error, not the whole of it.
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"level 1\nrun x\nfinish\n", "test.txt:2: 'run' needs a length"},
        {"level 1\nrun 5\njump over\nfly\n", "test.txt:4: unknown command 'fly'"},
        {"level 1\ngate Lottery\nfinish\n", "test.txt:2: unknown gate category 'Lottery'"},
        {"level 1\nrun 5\n", "a level must end with 'finish'"},
        {"level 1\nfinish\nrun 5\n", "test.txt:3: nothing may follow 'finish'"},
        {"level 21\nrun 5\nfinish\n", "test.txt:1: 'level' needs a number from 1 to 20"},
        {"road 3\n", "the first line must be"},
        {"stage 2\nrun 5\nturn right\nrun 5\n", "a module must end heading the way it began"},
        {"start\nrun 12\n", "the start module must run straight"},
        {"level 4\nrun 10\nturn right\nrun 10\nturn right\nrun 10\nturn right\nrun 30\nfinish\n",
         "runs into leg"},
        {"level 5\nitem Money10 x0\nfinish\n", "bad count 'x0'"},
        // The game's own checks: each of these once gave a map the game cannot read, exhausted
        // memory, or converted an out-of-range float to an int.
        {"level 1\nitem Money\x01Ten\nfinish\n", "test.txt:2: only printable UTF-8 text"},
        {"level 1\ngate Wine label Caf\xe9\nfinish\n", "test.txt:2: only printable UTF-8 text"},
        {"level 1\nitem Money10 x1e9\nfinish\n", "test.txt:2: bad count 'x1e9' (1 to 1000)"},
        {"level 1\nitem Money10 x3e10\nfinish\n", "test.txt:2: bad count"},
        {"level 1\nrun 1e300\nfinish\n", "test.txt:2: 'run' needs a length"},
        {"level 1\nrun 60000\nrun 60000\nfinish\n", "test.txt:3: the road runs past 100000 units"},
        {"level 1\narc Money10 x10 at 99999 height 10\nfinish\n", "outside what a map may hold"},
        {"level 1\ngap 2000\nfinish\n", "'DeadZone' would stand at"},
        {"level 1\nscenery off\nitem Money10 x1000\nitem Money10 x1000\nitem Money10 x1000\n"
         "item Money10 x1000\nitem Money10 x1000\nitem Money10 x1\nfinish\n",
         "test.txt:8: more than the 5000 records a map may hold"},
        {"stage 3\nrun 5\nfight\n", "test.txt:3: only a level or the finish module has an ending"},
        {"level 3\nrun 5\nboard\nrun 2\n", "test.txt:4: nothing may follow 'board'"},
        {"finish gate\nrun 5\nfight\n", "'finish gate' must end with 'statusgate'"},
        {"level 2\nrun 5\ntroll kiss\nfinish\n", "write 'troll wallup|walldown|money|boom|spinner|box|hug'"},
    };
    for (const Case& c : cases) {
        std::vector<LevelGen::GeneratedFile> out;
        LevelGen::Stats stats;
        std::string error;
        EXPECT_FALSE(LevelGen::Generate("test.txt", c.text, out, stats, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

// The stats count what the template tables pay, not a copy of their amounts.
TEST(LevelGen, TheStatsTakeTheAmountsFromTheTemplateTables) {
    // The overlay's amounts are arbitrary, so the sums below can come out right only if the
    // generator reads these tables.
    TempDir overlay;
    std::filesystem::create_directories(overlay / "templates");
    std::ofstream(overlay / "templates/items.json") << R"({"items": [{"name": "Money10", "amount": 7}]})";
    std::ofstream(overlay / "templates/gates.json")
        << R"({"gates": [{"category": "Book", "amount": 33}, {"category": "Casino", "amount": -44}]})";
    std::ofstream(overlay / "templates/track.json") << R"({"trollMoney": {"amount": 9}})";
    // The resource roots are shared by the whole process, so they are saved here and put back
    // before the test ends. The tables are reloaded after each change, or the ones read earlier
    // could stay in use.
    const std::vector<std::string> roots = Resources::Roots();
    Resources::SetRoots({overlay.path()});
    Content::ReloadTables();
    std::vector<LevelGen::GeneratedFile> out;
    LevelGen::Stats stats;
    std::string error;
    // EXPECT and not ASSERT: leaving the test here would skip the restore below and hand the
    // overlay to later tests.
    EXPECT_TRUE(LevelGen::Generate("test.txt",
                                   "level 1\nitem Money10 x2\ngate Book\ngate Casino\nitem TrollMoney\n"
                                   "item Money20\nfinish\n",
                                   out, stats, error))
        << error;
    Resources::SetRoots(roots);
    Content::ReloadTables();
    // Two items at 7, the Book gate's 33 and the 9 of TrollMoney make 56. The Casino gate's
    // negative amount goes to badItems with its sign and is not taken off the money sum.
    EXPECT_EQ(stats.moneyItems, 2 * 7 + 33 + 9);  // Money20 is in no table here: not counted
    EXPECT_EQ(stats.badItems, -44);
}
