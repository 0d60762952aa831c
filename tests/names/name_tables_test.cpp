// The declarations and their tables agree: every tag an object carries is declared, every declared
// template is registered and every registered one declared (or made from a table row), the gate
// table follows the category table, every declared stored key has one row in the key table, and
// every event the played session sends is in the event table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content/Tables.h"
#include "content/Templates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/PoolNames.h"
#include "game/Tags.h"
#include "game/TemplateNames.h"
#include "game/track/GateCategories.h"
#include "game/track/SelectObject.h"
#include "tests/levels/LevelRun.h"
#include "tests/names/NameScan.h"
#include "tests/support/Process.h"
#include "ui/NameTables.h"
#include "ui/SideScreens.h"

namespace {

namespace fs = std::filesystem;

void Walk(Transform* t, std::set<std::string>& tags, std::map<std::string, std::string>& where,
          const std::string& from) {
    const std::string& tag = t->gameObject->tag;
    if (tags.insert(tag).second) where[tag] = from + "/" + t->gameObject->name;
    for (Transform* c : t->children()) Walk(c, tags, where, from);
}

bool Declared(const std::string& tag) {
    if (tag == EngineTags::Untagged) return true;
    return std::any_of(std::begin(Tags::kAll), std::end(Tags::kAll), [&](const char* t) { return tag == t; });
}

class NameTablesTest : public LevelRunTest {};

// Each constant of a declaration file is in its kAll list (the lists the checks below walk).
TEST(DeclaredLists, EveryConstantIsInItsList) {
    static const std::regex constant(
        R"re(inline constexpr const char\* (\w+) = (?:"([^"]*)"|EngineTags::(\w+));)re");
    const std::pair<const char*, std::set<std::string>> files[] = {
        {"game/Tags.h", {std::begin(Tags::kAll), std::end(Tags::kAll)}},
        {"game/TemplateNames.h", {std::begin(Templates::kAll), std::end(Templates::kAll)}},
    };
    for (const auto& [file, list] : files) {
        const std::string text = NameScan::ReadFile(fs::path(NOTEDASH_SOURCE_DIR) / file);
        int found = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator();
             ++it, ++found) {
            const std::string value = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
            EXPECT_TRUE(list.count(value)) << file << ": " << (*it)[1] << " is not in kAll";
        }
        EXPECT_EQ(found, static_cast<int>(list.size())) << file;
    }
}

// The scene and every pooled template, built for real: each tag on them is one of game/Tags.h.
TEST_F(NameTablesTest, EveryTagAnObjectCarriesIsDeclared) {
    Boot({.level = 1, .autoplay = false});
    std::vector<std::string> names = Content::TemplateNames();
    for (const std::string& name : names) ASSERT_NE(BoardPool().Spawn(name), nullptr) << name;
    std::set<std::string> tags;
    std::map<std::string, std::string> where;
    for (Transform* root : SceneManager::GetActiveScene()->RootTransforms())
        Walk(root, tags, where, root->gameObject->name);
    for (const std::string& tag : tags)
        EXPECT_TRUE(Declared(tag)) << "tag \"" << tag << "\" on " << where[tag];
    EXPECT_TRUE(tags.count(Tags::MainCamera) && tags.count(Tags::Player) && tags.count(Tags::Item));

    std::set<std::string> unique(std::begin(Tags::kAll), std::end(Tags::kAll));
    EXPECT_EQ(unique.size(), std::size(Tags::kAll)) << "a tag is declared twice";
}

TEST_F(NameTablesTest, DeclaredAndRegisteredTemplatesAreTheSame) {
    Boot({.level = 1, .autoplay = false});
    const std::vector<std::string> registered = Content::TemplateNames();
    const std::set<std::string> have(registered.begin(), registered.end());
    EXPECT_EQ(have.size(), registered.size()) << "a template is registered twice";

    // Declared: the names code uses, the side screens' set pieces, and the families of the tables.
    std::set<std::string> declared(std::begin(Templates::kAll), std::end(Templates::kAll));
    for (const SideScreenDef* s : SideScreens::All()) {
        if (s->setPiece) declared.insert(s->setPiece);
        for (const PooledTemplateDef* t = s->templates; t && t->name; ++t) declared.insert(t->name);
    }
    for (const std::string& name : declared)
        EXPECT_TRUE(have.count(name)) << "\"" << name << "\" is not registered";

    const Content::TemplateTables& tables = Content::Tables();
    for (const Content::ItemRow& row : tables.items) declared.insert(row.name);
    for (const Content::GateRow& row : tables.gates) declared.insert(Templates::Gate(row.category));
    for (const Content::SkinRow& s : tables.characters.manSkins) declared.insert(Templates::ManSkin(s.id));
    for (const Content::SkinRow& s : tables.characters.girlSkins) declared.insert(Templates::GirlSkin(s.id));
    for (int id = 0; id < Templates::kBoardPlots; ++id) declared.insert(Templates::BuildingPlot(id));
    for (const std::string& name : registered)
        EXPECT_TRUE(declared.count(name)) << "\"" << name << "\" is registered but not declared";
}

// One table of categories: the enumeration, the gate table's rows (in order) and the templates.
TEST_F(NameTablesTest, TheGateTableFollowsTheCategoryTable) {
    Boot({.level = 1, .autoplay = false});
    const std::vector<Content::GateRow>& gates = Content::Tables().gates;
    ASSERT_EQ(static_cast<int>(gates.size()), GateCategories::kCount);
    for (int i = 0; i < GateCategories::kCount; ++i) {
        EXPECT_EQ(gates[i].category, GateCategories::kNames[i]);
        EXPECT_TRUE(TemplateRegistry::Global().Has(Templates::Gate(GateCategories::kNames[i])));
    }
    EXPECT_EQ(static_cast<int>(NameObject::Book), 0);
    EXPECT_EQ(static_cast<int>(NameObject::RichMan), GateCategories::kCount - 1);
    EXPECT_EQ(GateCategories::Index("Wine"), static_cast<int>(NameObject::Wine));
    EXPECT_EQ(GateCategories::Index("Beer"), -1);
}

struct Declaration {
    std::string file;
    std::string name;
};

// Every key declaration of the game's sources: the typed keys anywhere, and the plain names the
// key files (*Keys.h) declare for readers that bring their own default. A prefix is no key.
std::vector<Declaration> DeclaredKeys() {
    static const std::regex typed(R"re(\b(?:IntKey|FloatKey|TextKey)\s+\w+\s*\{\s*"([^"]*)")re");
    static const std::regex plain(R"re(const\s+char\s*\*\s*(k\w+)\s*=\s*"([^"]*)")re");
    std::vector<Declaration> out;
    for (const auto& [file, text] : NameScan::Sources(NOTEDASH_SOURCE_DIR)) {
        const std::string masked = NameScan::Mask(text);  // comments out; literals kept in `text`
        for (auto it = std::sregex_iterator(text.begin(), text.end(), typed); it != std::sregex_iterator();
             ++it)
            if (masked[it->position()] != ' ') out.push_back({file, (*it)[1]});
        if (file.size() < 6 || file.compare(file.size() - 6, 6, "Keys.h") != 0) continue;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), plain); it != std::sregex_iterator();
             ++it) {
            const std::string constant = (*it)[1];
            if (constant.size() < 6 || constant.compare(constant.size() - 6, 6, "Prefix") != 0)
                out.push_back({file, (*it)[2]});
        }
    }
    return out;
}

TEST(KeyTable, EveryDeclaredKeyHasOneRowAndEveryRowADeclaration) {
    const std::vector<KeyTableEntry> table = StoredKeyTable();
    std::map<std::string, int> rows;
    for (const KeyTableEntry& e : table) {
        const std::string name = e.row.name;
        EXPECT_FALSE(name.empty()) << "an empty key in " << e.where;
        if (++rows[name] > 1) ADD_FAILURE() << "\"" << name << "\" has two rows (again in " << e.where << ")";
        if (e.row.Ranged()) EXPECT_LE(e.row.min, e.row.max) << name;
        if (e.row.type != KeyRow::Type::Int) EXPECT_FALSE(e.row.Ranged()) << name << ": only ints are ranged";
    }
    const std::vector<Declaration> declared = DeclaredKeys();
    std::set<std::string> names;
    for (const Declaration& d : declared) {
        names.insert(d.name);
        EXPECT_TRUE(rows.count(d.name))
            << d.file << ": the key \"" << d.name << "\" has no row in the key table";
    }
    for (const KeyTableEntry& e : table)
        if (e.row.form != KeyRow::Form::Family)
            EXPECT_TRUE(names.count(e.row.name))
                << "the row \"" << e.row.name << "\" (" << e.where << ") has no declaration";
    // The table covers all the rooms: the shared keys, the publisher's, a screen's, a side screen's.
    for (const char* key : {"game_res_level", "MirraLoginCount", "cf_show_troll_mode", "cf_show_button_spin",
                            "cf_show_building", "key_config_vibrate", "cf_speed_powerbar", "price"})
        EXPECT_TRUE(rows.count(key)) << key;
}

// The rows say which reads are range-checked, and the readers follow them.
TEST(KeyTable, RangedRowsAreTheReadsThatRefuseOutOfRangeValues) {
    std::map<std::string, KeyRow> rows;
    for (const KeyTableEntry& e : StoredKeyTable()) rows.emplace(e.row.name, e.row);
    const KeyRow& level = rows.at("game_res_level");
    EXPECT_TRUE(level.Ranged());
    EXPECT_EQ(level.min, 1);
    EXPECT_EQ(rows.at("game_res_gold").min, 0);
    // The game itself takes these below 0, or reads every other value as "not this one".
    EXPECT_FALSE(rows.at("count_xnspin").Ranged());
    EXPECT_FALSE(rows.at("count_xnstock").Ranged());
    EXPECT_FALSE(rows.at("game_res_isman").Ranged());
    EXPECT_FALSE(rows.at("MusicSetting").Ranged());
    EXPECT_FALSE(rows.at("mem_gl_count_play").Ranged());
    EXPECT_FALSE(rows.at("cf_show_troll_mode").Ranged());
}

bool InTable(const std::vector<EventTableEntry>& table, const std::string& name) {
    for (const EventTableEntry& e : table) {
        const std::string n = e.row.name;
        if (e.row.stem ? name.size() > n.size() && name.compare(0, n.size(), n) == 0 : name == n) return true;
    }
    return false;
}

TEST(EventTable, NamesAreDeclaredOnce) {
    std::map<std::string, int> seen;
    for (const EventTableEntry& e : EventNameTable())
        if (++seen[e.row.name] > 1)
            ADD_FAILURE() << "\"" << e.row.name << "\" has two rows (" << e.where << ")";
    EXPECT_TRUE(seen.count("Level_Enter") && seen.count("click_building") && seen.count("spin_on_") &&
                seen.count("Click_Luck"));
}

// The scripted sessions (menu, side screens, a lost and a won run, the bonus bar, the results; the
// stock game's free run and a run for an ad) send only names of the table; a name made from a
// variable would show up here.
TEST(EventTable, EveryEventOfThePlayedSessionIsInTheTable) {
    const std::vector<EventTableEntry> table = EventNameTable();
    for (const char* session : {"session.txt --level 1", "stock.txt --gold 5000"}) {
        SCOPED_TRACE(session);
        TempDir data;
        ProcessResult r = RunCommand(BuiltBinary("notedash") + " --headless --no-splash --data-dir " +
                                     data.path() + " --script " + NOTEDASH_SOURCE_DIR + "/scripts/" +
                                     session + " --report - 2>/dev/null");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        nlohmann::json report = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(report.is_object() && report["events"].is_array()) << r.out;
        int checked = 0;
        for (const nlohmann::json& e : report["events"]) {
            const std::string name = e.get<std::string>();
            if (name.find(':') != std::string::npos) continue;  // the SDK's level and tracking records
            ++checked;
            EXPECT_TRUE(InTable(table, name))
                << "the session sent \"" << name << "\", which is not in the event table";
        }
        EXPECT_GT(checked, 6);
    }
}

}  // namespace
