/*
 * Checks how a resource path without an extension becomes a file under one of several root
 * folders, and which paths are refused. The tests write small files into temporary roots, then
 * compare the text, the resolved file name and the captured log. Roots are process-wide state, so
 * the fixture sets them before a test and clears them afterwards. A test that changes the roots
 * halfway relies on that same teardown.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/log/Debug.h"

namespace fs = std::filesystem;

namespace {

// Two real roots, built-in assets and a designer overlay, under a fresh temp folder.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "notedash-res-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        base = dir / "assets";
        overlay = dir / "overlay";
        fs::create_directories(base);
        fs::create_directories(overlay);
        // Order matters: a later root is preferred over an earlier one.
        Resources::SetRoots({base.string(), overlay.string()});
        log = std::make_shared<MemoryLogSink>();
        Debug::AddSink(log);
    }

    void TearDown() override {
        Debug::RemoveSink(log);
        Resources::SetRoots({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the test reads it.
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path dir, base, overlay;
    std::shared_ptr<MemoryLogSink> log;
};

}  // namespace

TEST_F(ResourcesTest, JsonThenTxtThenExactName) {
    Write(base / "Map/Map 1.json", "json one");
    Write(base / "Map/Map 1.txt", "txt one");
    Write(base / "Map/Map 2.txt", "txt two");
    Write(base / "Map/notes", "exact");
    Write(base / "Map/notes.md", "with extension");

    EXPECT_EQ(Resources::LoadText("Map/Map 1"), "json one");
    EXPECT_EQ(Resources::LoadText("Map/Map 2"), "txt two");
    EXPECT_EQ(Resources::LoadText("Map/notes"), "exact");
    EXPECT_EQ(Resources::LoadText("Map/notes.md"), "with extension");
    EXPECT_EQ(Resources::LoadText("Map/Map 1.txt"), "txt one");
    EXPECT_EQ(Resources::ResolveFile("Map/Map 1"), (base / "Map/Map 1.json").string());
    EXPECT_TRUE(Resources::Exists("Map/Map 2"));
    // Falling back from .json to .txt or to the bare name is normal and must not log.
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(ResourcesTest, LaterRootsOverlayEarlierOnes) {
    Write(base / "Map/Map 1.json", "built in");
    Write(base / "Map/Map 2.json", "built in two");
    Write(overlay / "Map/Map 1.txt", "designer");

    // The overlay wins as a whole, even with a lower-ranked extension; other files fall through.
    EXPECT_EQ(Resources::LoadText("Map/Map 1"), "designer");
    EXPECT_EQ(Resources::LoadText("Map/Map 2"), "built in two");
    EXPECT_EQ(Resources::ResolveFile("Map/Map 1"), (overlay / "Map/Map 1.txt").string());

    fs::path third = dir / "third";
    Write(third / "Map/Map 2.json", "third");
    Resources::SetRoots({base.string(), overlay.string(), third.string()});
    // The newest root has Map 2 but no Map 1, so Map 1 still comes from the overlay, the next root
    // down.
    EXPECT_EQ(Resources::LoadText("Map/Map 2"), "third");
    EXPECT_EQ(Resources::LoadText("Map/Map 1"), "designer");
    EXPECT_EQ(Resources::Roots().size(), 3u);
}

TEST_F(ResourcesTest, MissingFileGivesNothingAndNamesThePath) {
    Write(base / "Map/Map 1.json", "{}");
    fs::create_directories(base / "Map/Folder");

    EXPECT_EQ(Resources::LoadText("Map/Map 99"), std::nullopt);
    EXPECT_TRUE(log->Contains("\"Map/Map 99\" not found"));
    EXPECT_EQ(Resources::LoadText("Map/Folder"), std::nullopt) << "a folder is not a resource";
    EXPECT_EQ(Resources::ResolveFile("Stages/Stage_1"), "");

    // The failed loads above have logged, so the lines must go before Exists can be shown to be
    // silent.
    log->lines.clear();
    EXPECT_FALSE(Resources::Exists("Map/Map 99"));
    EXPECT_TRUE(log->lines.empty()) << "Exists is a question, not a failure";
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRejected) {
    // A real file beside base, with a .json extension: "../secret" would load it if the path were
    // merely joined to the root.
    Write(dir / "secret.json", "do not read");
    Write(base / "Map/Map 1.json", "{}");
    // This link's name stays inside the root while its target does not, so checking the text of
    // the path alone is not enough.
    fs::create_symlink(dir / "secret.json", base / "Map/link.json");

    // The last entry needs its explicit length of 14 (9 + 1 + 4) to keep what follows the null
    // character. Cut at the null, it would name the existing Map 1.
    const std::string paths[] = {
        "../secret",
        "Map/../../secret",
        "..",
        "Map/..",
        "Map\\..\\..\\secret",
        (dir / "secret").string(),
        "/etc/hostname",
        "Map/link",
        "",
        std::string("Map/Map 1\0.txt", 14),
    };
    for (const std::string& path : paths) {
        log->lines.clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_FALSE(Resources::Exists(path)) << path;
        EXPECT_EQ(Resources::ResolveFile(path), "") << path;
        // Stops here on an empty log, since front() on an empty vector is undefined.
        ASSERT_FALSE(log->lines.empty()) << path;
        EXPECT_EQ(log->lines.front().type, LogType::Error) << path;
    }
    EXPECT_TRUE(Resources::List("../").empty());
    // Names that only look like ".." are ordinary.
    Write(base / "Map/..x.json", "dots");
    EXPECT_EQ(Resources::LoadText("Map/..x"), "dots");
    EXPECT_EQ(Resources::LoadText("./Map/Map 1"), "{}");
}

TEST_F(ResourcesTest, ListMergesRootsSortedWithoutDuplicates) {
    Write(base / "Map/Map 2.json", "");
    Write(base / "Map/Map 1.json", "");
    Write(overlay / "Map/Map 1.json", "");
    Write(overlay / "Map/Map 3.txt", "");
    fs::create_directories(base / "Map/sub");

    // Map 1.json exists in both roots but is listed once, and the subfolder is left out. Names
    // keep their extensions and are sorted across roots, not root by root.
    EXPECT_EQ(Resources::List("Map"), (std::vector<std::string>{"Map 1.json", "Map 2.json", "Map 3.txt"}));
    EXPECT_EQ(Resources::List("Map/"), Resources::List("Map"));
    EXPECT_TRUE(Resources::List("Nothing").empty());
    Write(base / "top.txt", "");
    // An empty path means the root itself here, although LoadText rejects it. The Map folder is
    // not listed.
    EXPECT_EQ(Resources::List(""), (std::vector<std::string>{"top.txt"}));
}

TEST_F(ResourcesTest, UnreadableRootsAreSkipped) {
    Write(base / "Map/Map 1.json", "base");
    Resources::SetRoots({base.string(), (dir / "does-not-exist").string()});
    EXPECT_EQ(Resources::LoadText("Map/Map 1"), "base");
    Resources::SetRoots({});
    EXPECT_EQ(Resources::LoadText("Map/Map 1"), std::nullopt);
}

TEST(ResourcesDefault, AssetsDirIsTheSourceTreesAssets) {
    const char* source = NOTEDASH_SOURCE_DIR;
    std::error_code ec;
    // equivalent compares the folders themselves, so two spellings of one path match; with the
    // error code, a missing folder gives false instead of throwing.
    EXPECT_TRUE(fs::equivalent(Resources::DefaultAssetsDir(), fs::path(source) / "assets", ec))
        << Resources::DefaultAssetsDir();
}
