// Names are declared, not typed: no source of the game passes a literal tag, template, stored key
// or event name where the declared constant belongs. The scan itself is checked on a fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/names/NameScan.h"

namespace {

using NameScan::Offence;

TEST(DeclaredNames, NoSourcePassesALiteralName) {
    const std::vector<Offence> found = NameScan::ScanTree(NOTEDASH_SOURCE_DIR);
    for (const Offence& o : found) ADD_FAILURE() << o.Message();
}

// Each kind of call site, the argument that carries the name, and what the scan must leave alone.
TEST(DeclaredNames, TheScanFindsEachKindOfLiteralAndNothingElse) {
    const std::string bad = R"src(#include "game/Tags.h"
void Hit(Collider* other, GameObject* go, const std::string& tag) {
    if (other->CompareTag("Box")) return;
    BoardPool().Spawn("Expolsion_Fx", p, q);
    prefs.getInt("cf_show_troll_mode", 10);
    PlayerPrefs::SetInt(std::string("price") + id, 1);
    FIRhelper::logEvent(fmt::format("start_game_lv{:03d}", level));
    if (tag == "Item") return;
    go->tag = "Player";
    Mark(root, "Trap",
         Layers::Track);
    if ("Dead" != go->tag) return;
    MRXUtils::GetPlayerPrefsIntByKey("hasUploadEvent", 0);
    LogSdk(man ? "a" : "b");
}
)src";
    const std::string good = R"src(// Spawn("InAComment") and CompareTag("Box") in a comment
/* logEvent("InABlock") */
void Fine(Collider* other, GameObject* go) {
    if (other->CompareTag(Tags::Box)) return;
    BoardPool().Spawn(Templates::ExpolsionFx, p, q);
    prefs.getInt(MenuNames::kCfShowTrollMode);
    prefs.getInt(PrefKeys::kBgMusicLevel.name, 9999);
    FIRhelper::logEvent(EventNames::StartGameLv(level));
    FIRhelper::logEvent(EventNames::kLogin, {{"Login", "1"}});  // a parameter may be a literal
    sdk->LogEvent(EventNames::kLevelEnter, "Level", key);
    Mark(root, Tags::Trap, Layers::Track);
    Debug::Log("Spawn(\"InAString\") and tag == \"Item\"");
    const char quote = '"';
    int big = 60'000;
    Show(Spawn(name), "label");
    add("NotATemplate");  // no template registry in this file
}
)src";
    const std::string content = R"src(void AddSomeTemplates(const AddTemplate& add) {
    add("Box", [] { return Box(); });
    add(Templates::Trap, [] { return Trap(); });
}
)src";

    EXPECT_EQ(NameScan::ScanSource("game/Good.cpp", good), std::vector<Offence>{});
    const std::vector<Offence> want = {
        {"game/Bad.cpp", 3, "tag", "Box"},
        {"game/Bad.cpp", 4, "template", "Expolsion_Fx"},
        {"game/Bad.cpp", 5, "key", "cf_show_troll_mode"},
        {"game/Bad.cpp", 6, "key", "price"},
        {"game/Bad.cpp", 7, "event", "start_game_lv{:03d}"},
        {"game/Bad.cpp", 8, "tag", "Item"},
        {"game/Bad.cpp", 9, "tag", "Player"},
        {"game/Bad.cpp", 10, "tag", "Trap"},
        {"game/Bad.cpp", 12, "tag", "Dead"},
        {"game/Bad.cpp", 13, "key", "hasUploadEvent"},
        {"game/Bad.cpp", 14, "event", "a"},
    };
    const std::vector<Offence> got = NameScan::ScanSource("game/Bad.cpp", bad);
    EXPECT_EQ(got, want);
    EXPECT_EQ(NameScan::ScanSource("content/T.cpp", content),
              (std::vector<Offence>{{"content/T.cpp", 2, "template", "Box"}}));

    // The message names the file, the line, the kind and the name.
    EXPECT_EQ(want[2].Message(),
              "game/Bad.cpp:5: the key \"cf_show_troll_mode\" is a literal; pass its declared constant "
              "(docs/architecture.md, \"Declared names\")");
}

}  // namespace
