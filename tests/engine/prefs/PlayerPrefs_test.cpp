/*
 * Checks the static PlayerPrefs store in memory, on disk, after reopening and from a second
 * process. WriteSample and CheckSample form a pair: one stores a value of each awkward shape, the
 * other reports which came back changed, so the same round trip can be run against any state of
 * the store. The store is global, so what a read sees depends on the last Open or Close. The
 * fixture supplies a scratch folder, a store path in it and a captured log.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

// Big enough to show up any fixed-size buffer or length limit on the way to the store and back.
const std::string kLongText(100000, 'x');
// The length is passed because construction from a plain C string would stop at the zero byte and
// give "a".
const std::string kNulText("a\0b", 3);

// One value of each shape the game stores, written the same way in every test that needs them.
void WriteSample() {
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("negZero", -0.0f);
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("name", "亿万富翁 Bob");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("long", kLongText);
    PlayerPrefs::SetString("nul", kNulText);
}

// Returns an empty text when every sample value reads back exactly, else what differs.
std::string CheckSample() {
    // Differences are collected as text rather than asserted, so the forked child, which reports
    // through its exit code, can use this function too.
    std::string diff;
    auto expect = [&](bool same, const char* what) {
        if (!same) diff += std::string(what) + " ";
    };
    expect(PlayerPrefs::GetInt("level") == 12, "level");
    expect(PlayerPrefs::GetInt("min") == INT_MIN, "min");
    expect(PlayerPrefs::GetInt("max") == INT_MAX, "max");
    expect(PlayerPrefs::GetFloat("volume") == 0.1f, "volume");
    // The default of 1.0f makes a missing key fail. -0.0f == 0.0f is true, so the sign bit is
    // needed to see that the sign survived.
    float negZero = PlayerPrefs::GetFloat("negZero", 1.0f);
    expect(negZero == 0.0f && std::signbit(negZero), "negZero");
    expect(PlayerPrefs::GetFloat("inf") == std::numeric_limits<float>::infinity(), "inf");
    // NaN is unequal to itself, so == would fail even on a correct read.
    expect(std::isnan(PlayerPrefs::GetFloat("nan")), "nan");
    expect(PlayerPrefs::GetString("name") == "亿万富翁 Bob", "name");
    // A missing key also reads as empty with the usual default; HasKey and the default "d" tell a
    // stored empty text from no text.
    expect(PlayerPrefs::HasKey("empty") && PlayerPrefs::GetString("empty", "d").empty(), "empty");
    expect(PlayerPrefs::GetString("long") == kLongText, "long");
    expect(PlayerPrefs::GetString("nul") == kNulText, "nul");
    return diff;
}

}  // namespace

TEST_F(PrefsTest, InMemoryUntilOpened) {
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), "");
    // Reads and writes work without a file: the store falls back to memory when nothing is open.
    WriteSample();
    EXPECT_EQ(CheckSample(), "");
    // Closing the memory store starts over.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST_F(PrefsTest, MissingKeysGiveTheCallersDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("nothing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("nothing", 999), 999);
    EXPECT_EQ(PlayerPrefs::GetFloat("nothing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("nothing", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("nothing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nothing", "anon"), "anon");
    EXPECT_FALSE(PlayerPrefs::HasKey("nothing"));
    // A missing key is a normal case, such as a first run, and must not log; a key of the wrong
    // type does.
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(PrefsTest, WrongTypeReadsGiveTheDefaultAndWarnOncePerKey) {
    PlayerPrefs::SetString("text", "abc");
    PlayerPrefs::SetInt("number", 5);
    PlayerPrefs::SetFloat("ratio", 0.5f);

    struct Case {
        const char* what;
        bool gaveDefault;
    };
    // The second round repeats the six wrong reads. That makes twelve in all, yet the log checks
    // below allow one line per key.
    for (int round = 0; round < 2; ++round) {
        const Case cases[] = {
            {"GetInt on text", PlayerPrefs::GetInt("text", 7) == 7},
            {"GetFloat on text", PlayerPrefs::GetFloat("text", 1.5f) == 1.5f},
            {"GetString on int", PlayerPrefs::GetString("number", "d") == "d"},
            {"GetFloat on int", PlayerPrefs::GetFloat("number", -1.0f) == -1.0f},
            {"GetInt on float", PlayerPrefs::GetInt("ratio", 3) == 3},
            {"GetString on float", PlayerPrefs::GetString("ratio", "d") == "d"},
        };
        for (const Case& c : cases) EXPECT_TRUE(c.gaveDefault) << c.what;
    }
    // The right type still reads.
    EXPECT_EQ(PlayerPrefs::GetString("text"), "abc");
    EXPECT_EQ(PlayerPrefs::GetInt("number"), 5);

    // Braced initialisers run in order, so GetInt is the first wrong read of "text" and its
    // wording is the one logged. The later GetFloat on the same key stays silent.
    EXPECT_EQ(log->Count("key \"text\" holds text, not an int; GetInt returns the default"), 1u);
    EXPECT_EQ(log->Count("key \"text\""), 1u);
    EXPECT_EQ(log->Count("key \"number\""), 1u);
    EXPECT_EQ(log->Count("key \"ratio\""), 1u);
    for (const LogLine& line : log->lines) EXPECT_EQ(line.type, LogType::Warning) << line.text;
}

TEST_F(PrefsTest, OverwriteDeleteAndDeleteAll) {
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetString("k", "now text");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "now text");
    // Overwriting replaces the type along with the value: the old int 1 is gone, so GetInt falls
    // back to -1.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);

    PlayerPrefs::SetInt("other", 2);
    PlayerPrefs::DeleteKey("k");
    PlayerPrefs::DeleteKey("never existed");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_TRUE(PlayerPrefs::HasKey("other"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
    EXPECT_EQ(PlayerPrefs::GetInt("other", 9), 9);
}

TEST_F(PrefsTest, KeysAreTakenLiterally) {
    // Keys reach SQL only as bound parameters.
    const std::string keys[] = {"a'; DROP TABLE prefs; --", "%", "_", "", "键 with space",
                                std::string("k\0z", 3)};
    int n = 0;
    // The keys get 1 to 6 in order. "%" and "_" are SQL wildcards, so pattern matching would make
    // them hit other rows.
    for (const std::string& key : keys) PlayerPrefs::SetInt(key, ++n);
    n = 0;
    // The key is printed on failure, and n climbs in step with the writing loop, so two keys
    // sharing a row would give a wrong number.
    for (const std::string& key : keys) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), ++n) << key;
    // "k" is what remains of "k\0z" if a key is cut at its zero byte.
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PrefsTest, OpenCreatesFoldersAndValuesSurviveReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), storePath);
    EXPECT_TRUE(std::filesystem::exists(storePath));
    WriteSample();
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // After Close, reads go to an empty memory store, so the file's values must not shine through.
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));

    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    EXPECT_EQ(CheckSample(), "");
    // Save() is a flush, not a change.
    PlayerPrefs::Save();
    EXPECT_EQ(CheckSample(), "");
}

TEST_F(PrefsTest, ValuesSurviveAProcessRestart) {
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    WriteSample();
    // Must come before fork: an SQLite connection may not be carried into a child process.
    PlayerPrefs::Close();

    // The child is a separate process: it sees only what reached the file, then adds its own value.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on each path, so it doesn't run the parent's exit handlers or
    // go on to the remaining tests. It avoids gtest assertions because their results would stay in
    // its own copy of memory.
    if (child == 0) {
        if (!PlayerPrefs::Open(storePath)) _exit(2);
        if (!CheckSample().empty()) _exit(3);
        PlayerPrefs::SetInt("fromChild", 42);
        PlayerPrefs::SetString("name", "renamed");
        PlayerPrefs::Close();
        _exit(0);
    }
    int status = 0;
    // Waits for the child to end, so the parent's Open below comes after the child's Close.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code is meaningful only after a normal exit, so a crash must be ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: child could not open, 3: child read other values";

    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    EXPECT_EQ(PlayerPrefs::GetInt("fromChild"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "renamed");
    // The child did not write this key, so its changes must have left the parent's values in
    // place.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
}

TEST_F(PrefsTest, OpenOnAFolderStaysInMemory) {
    std::filesystem::create_directories(dir / "folder");
    EXPECT_FALSE(PlayerPrefs::Open((dir / "folder").string()));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(log->Contains("is not a file"));
    // The folder is left alone and the game keeps working.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    PlayerPrefs::SetInt("k", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
}

TEST_F(PrefsTest, WhyProgressIsNotKeptIsToldOnce) {
    EXPECT_FALSE(PlayerPrefs::SavesProgress());
    // SavesProgress alone can't tell choice from failure: false with an empty Problem means no
    // store was asked for, false with a text means one could not be used.
    EXPECT_EQ(PlayerPrefs::Problem(), "") << "in memory by choice is no problem";
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    EXPECT_TRUE(PlayerPrefs::SavesProgress());
    EXPECT_EQ(PlayerPrefs::Problem(), "");
    PlayerPrefs::Close();

    // A data folder that is a file: no store, and the reason is kept for the player and the report.
    std::ofstream(dir / "plain") << "x";
    EXPECT_FALSE(PlayerPrefs::Open((dir / "plain" / "prefs.db").string()));
    EXPECT_FALSE(PlayerPrefs::SavesProgress());
    EXPECT_NE(PlayerPrefs::Problem().find("cannot create the folder of"), std::string::npos)
        << PlayerPrefs::Problem();
}

TEST_F(PrefsTest, AReadOnlyStoreIsReadAndSaysItKeepsNothing) {
    // Permission bits don't stop root, so the store would open writable and the checks below would
    // fail.
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    PlayerPrefs::SetInt("game_res_level", 9);
    PlayerPrefs::Close();
    // Replaces all permission bits, leaving the owner read access alone.
    std::filesystem::permissions(storePath, std::filesystem::perms::owner_read);
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    EXPECT_EQ(PlayerPrefs::GetInt("game_res_level"), 9);
    EXPECT_FALSE(PlayerPrefs::SavesProgress());
    // Five failing writes to one key may add at most one line to the log, so a game that saves
    // often doesn't flood it.
    for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt("game_res_level", 10 + i);
    EXPECT_NE(PlayerPrefs::Problem().find("read-only"), std::string::npos) << PlayerPrefs::Problem();
    EXPECT_LE(log->Count("cannot write key"), 1u);
    std::filesystem::permissions(storePath, std::filesystem::perms::owner_all);
}

TEST_F(PrefsTest, ReopeningSwitchesStores) {
    std::string other = (dir / "other.db").string();
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    PlayerPrefs::SetInt("where", 1);
    // Opens a second store without a Close: Open itself lets go of the first one.
    ASSERT_TRUE(PlayerPrefs::Open(other));
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("where", 2);
    ASSERT_TRUE(PlayerPrefs::Open(storePath));
    // 1 shows that the first store's value reached its file before the switch and that the 2 went
    // to the other file.
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}
