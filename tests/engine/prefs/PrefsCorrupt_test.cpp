/*
 * Damages store files on disk and checks how PlayerPrefs::Open recovers. Tests fill a store
 * through PlayerPrefs, close it, change its bytes or rows behind its back with file streams or the
 * sqlite3 API, and open it again. A file that is broken as a whole, or has a value that fails its
 * checksum, is renamed aside and replaced by an empty store; a row with an impossible type or
 * value costs just that key. Closing before each edit matters, because an open store could hold
 * data outside the main file.
 */
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps the bytes exact, which the comparison with the damaged original relies on.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    // The folder may not exist yet: one test writes garbage before any store has been opened.
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next Open.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A real store with enough keys to fill several pages, closed so that everything is in the main file.
std::string MakeStore(const std::string& path) {
    EXPECT_TRUE(PlayerPrefs::Open(path));
    // 400 values of 50 characters are at least 20000 bytes, so the file reaches well past byte
    // 8192, where the "page torn" damage ends.
    for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(50, 'v'));
    // The "value changed" damage searches for this number's bytes, 0x10 0x92, right after the key,
    // so the two must be changed together.
    PlayerPrefs::SetInt("gold", 4242);
    PlayerPrefs::Close();
    return ReadAll(path);
}

std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // A result of 0 means the name starts with the prefix; the store itself, prefs.db, doesn't
        // match.
        if (entry.path().filename().string().find("prefs.db.corrupt-") == 0) found.push_back(entry.path());
    }
    return found;
}

// One way to break a store. `apply` is a plain function pointer, so the lambdas in the table can't
// capture; it gets its own copy of the bytes and returns the damaged ones.
struct Damage {
    const char* name;
    std::string (*apply)(std::string store);
};

// Replaces the first `from` in the file with `to` (of the same length).
std::string Patch(std::string s, const std::string& from, const std::string& to) {
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << "the store has no bytes to damage";
    // EXPECT doesn't stop the function, so a failed search has to be handled here: replace at npos
    // would throw.
    return at == std::string::npos ? s : s.replace(at, to.size(), to);
}

// Each entry becomes one test case. Apart from the first, they overwrite bytes in place and keep
// the file's length, so the rest of the layout stays valid. In "rows out of order", "kez150" sorts
// after all the "key..." names but still sits among them.
const Damage kDamages[] = {
    {"not a database", [](std::string) { return std::string(5000, 'G'); }},
    {"header overwritten", [](std::string s) { return s.replace(0, 16, "Not SQLite here!"); }},
    {"page torn", [](std::string s) { return s.replace(4096, 4096, std::string(4096, '\x5a')); }},
    // The schema format number: SQLite answers "unsupported file format", which once left the
    // file in place and every later run in memory.
    {"unsupported file format", [](std::string s) { return s.replace(44, 4, "\xff\xff\xff\xff"); }},
    // Two keys out of order: the quick check at open let this through.
    {"rows out of order", [](std::string s) { return Patch(s, "key150", "kez150"); }},
    // A stored 4242 (0x1092) that reads back as 365 (0x016d): only the row's checksum shows it.
    {"value changed",
     [](std::string s) { return Patch(s, std::string("gold\x10\x92", 6), std::string("gold\x01\x6d", 6)); }},
};

}  // namespace

// Joins the fixture's paths and log with gtest's parameter, so each Damage runs in a fresh folder.
class PrefsCorruptTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsCorruptTest, CorruptFileIsMovedAsideAndAFreshStoreOpens) {
    std::string damaged = GetParam().apply(MakeStore(storePath));
    WriteAll(storePath, damaged);

    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(log->Contains("store " + storePath + " is corrupt or unreadable"));
    EXPECT_TRUE(log->Contains("starting a fresh store"));

    std::vector<fs::path> moved = MovedAside(dir / "data");
    // An ASSERT, because moved[0] below needs an element.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadAll(moved[0]), damaged) << "the damaged file is kept as it was";

    // Nothing is salvaged from the damaged file; the new store starts empty.
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    PlayerPrefs::SetInt("after", 5);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 5);
    // Still one: the fresh store passes its own check on reopening and isn't moved aside in turn.
    EXPECT_EQ(MovedAside(dir / "data").size(), 1u);
}

// gtest allows just letters, digits and underscores in these names, so "page torn" becomes
// "page_torn".
INSTANTIATE_TEST_SUITE_P(Damages, PrefsCorruptTest, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

TEST_F(PrefsTest, AStoreFromBeforeChecksumsIsReadAndGetsThem) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file but not its folder.
    fs::create_directories(fs::path(storePath).parent_path());
    ASSERT_EQ(sqlite3_open(storePath.c_str(), &db), SQLITE_OK);
    // Builds the older layout by hand: three columns and no checksum. Type 0 marks an int and 2 a
    // text, as the reads below confirm.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                           "WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES('game_res_level', 0, 12), ('name', 2, 'Ann');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    EXPECT_EQ(PlayerPrefs::GetInt("game_res_level"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    PlayerPrefs::Close();
    // Summed at that open: a later change of the value is now found.
    std::string bytes = ReadAll(storePath);
    size_t at = bytes.find("Ann");
    ASSERT_NE(at, std::string::npos);
    // "Bob" is as long as "Ann", so the file stays well formed and the checksum alone can give the
    // change away.
    WriteAll(storePath, bytes.replace(at, 3, "Bob"));
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    EXPECT_TRUE(log->Contains("the stored value of \"name\" does not match its checksum"));
    // One bad checksum sets the whole file aside, so the name is gone rather than read as "Bob".
    EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
    EXPECT_EQ(MovedAside(dir / "data").size(), 1u);
}

TEST_F(PrefsTest, SqlThatAStoreFileBringsDoesNotRun) {
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    PlayerPrefs::SetInt("game_res_gold", 10);
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath.c_str(), &db), SQLITE_OK);
    // If this trigger ran, an update of prefs would leave a row in spy, which can be counted
    // afterwards.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE spy (n INTEGER);"
                           "CREATE TRIGGER snoop AFTER UPDATE ON prefs BEGIN INSERT INTO spy VALUES (1); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    PlayerPrefs::SetInt("game_res_gold", 20);
    EXPECT_EQ(PlayerPrefs::GetInt("game_res_gold"), 20);
    PlayerPrefs::Close();
    ASSERT_EQ(sqlite3_open(storePath.c_str(), &db), SQLITE_OK);
    // Starts at -1 so a failed query, which never calls the callback, isn't mistaken for zero
    // rows.
    int rows = -1;
    sqlite3_exec(
        db, "SELECT count(*) FROM spy", [](void* out, int, char** v, char**) {
            *static_cast<int*>(out) = std::atoi(v[0]);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(rows, 0) << "the file's trigger ran";
}

TEST_F(PrefsTest, SecondCorruptionGetsItsOwnName) {
    WriteAll(storePath, "garbage one");
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    PlayerPrefs::Close();
    WriteAll(storePath, "garbage two");
    ASSERT_TRUE(PlayerPrefs::Open(storePath));

    std::vector<fs::path> moved = MovedAside(dir / "data");
    ASSERT_EQ(moved.size(), 2u);
    // Directory order is unspecified, so the contents are compared as a set. Finding both texts
    // shows that the second file didn't overwrite the first.
    std::set<std::string> contents{ReadAll(moved[0]), ReadAll(moved[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"garbage one", "garbage two"}));
}

TEST_F(PrefsTest, MalformedStoredValueGivesTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    PlayerPrefs::SetInt("good", 1);
    PlayerPrefs::Close();

    // Rows another tool could have written: a type tag that lies, an out-of-range int, an unknown type.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath.c_str(), &db), SQLITE_OK);
    // 9999999999 fits SQLite's 64-bit integer but not an int, whose maximum is 2147483647, so it
    // must be refused rather than cut down.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs(key, type, value) VALUES('liar', 0, 'abc');"
                           "INSERT INTO prefs(key, type, value) VALUES('huge', 0, 9999999999);"
                           "INSERT INTO prefs(key, type, value) VALUES('alien', 7, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    EXPECT_EQ(PlayerPrefs::GetInt("liar", -1), -1);
    // The row is tagged int but holds text, and neither getter accepts it: tag and content have to
    // agree.
    EXPECT_EQ(PlayerPrefs::GetString("liar", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("huge", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("alien", 2.0f), 2.0f);
    // Bad rows don't condemn the file: their neighbours still read.
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    EXPECT_TRUE(log->Contains("key \"liar\" holds a malformed value"));
    EXPECT_TRUE(log->Contains("key \"huge\" holds a malformed value"));
    // Two failed reads of "liar", one line in the log.
    EXPECT_EQ(log->Count("key \"liar\""), 1u);
    // A malformed value can still be replaced.
    PlayerPrefs::SetInt("liar", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("liar"), 3);
}
