/*
 * Reads six JSON tables into one TemplateTables, from which the template builders take their sizes
 * and colours. A Reader loads each file and copies single keys into fields that already hold
 * defaults, so a missing or wrong value costs only that value. Some lists that other code indexes
 * are then filled up to a minimum length. Tables() loads on first use and returns the shared set;
 * ReloadTables() builds a new set and swaps it in once it is complete.
 */
#include "content/Tables.h"

#include <fmt/format.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/Parts.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

namespace Content {

namespace {

using json = nlohmann::json;

// Lengths and offsets of the templates, in world units; the largest shipped one is under 10.
constexpr double kMaxLength = 1000;
// Sizes stay above zero because builders divide by some of them: the trap's spikes use 1 /
// roadWidth and 1 / trapDepth.
constexpr double kMinSize = 0.001;
constexpr int64_t kMaxAmount = 1000000;  // money on one item or gate
constexpr int64_t kMaxCubes = 200;       // the finish block (25 shipped)

// [x, y, z] with each number in min..max.
bool IsPoint(const json& a, double min, double max) {
    if (!a.is_array() || a.size() != 3) return false;
    for (const json& n : a)
        if (!n.is_number() || !(n.get<double>() >= min && n.get<double>() <= max)) return false;
    return true;
}

// One table file: parse errors, wrong types and numbers out of range are logged with the file and
// key, and the caller's default stays.
class Reader {
public:
    explicit Reader(std::string path) : m_path(std::move(path)) {}

    // On false, out must not be used: it may hold a discarded parse result.
    bool Load(json& out) {
        auto text = Resources::LoadText(m_path);
        if (!text) {
            Debug::LogError(fmt::format("templates: table '{}' is missing; using built-in defaults", m_path));
            return false;
        }
        // The false argument turns exceptions off: malformed text gives a discarded value, which
        // the next line tests for.
        out = json::parse(*text, nullptr, false);
        if (out.is_discarded() || !out.is_object()) {
            Debug::LogError(
                fmt::format("templates: table '{}' is not a JSON object; using built-in defaults", m_path));
            return false;
        }
        return true;
    }

    // Numbers are checked against a range before they narrow: past it a table could ask for a
    // billion finish cubes, an infinite road or an amount that overflows the money counters.
    void Float(const json& o, const char* key, float& v, double min = -kMaxLength,
               double max = kMaxLength) const {
        // A missing key is normal and stays silent; only a present but wrong one is logged. The
        // test also has to come first, since operator[] on a const json with an absent key is
        // undefined behaviour.
        if (!o.contains(key)) return;
        const json& j = o[key];
        if (j.is_number() && j.get<double>() >= min && j.get<double>() <= max)
            v = static_cast<float>(j.get<double>());
        else
            Bad(key, fmt::format("a number from {:g} to {:g}", min, max).c_str());
    }
    // min has to be zero or less, and max must fit an int. A non-negative JSON integer is parsed
    // as unsigned and tested against max alone, as uint64: 18446744073709551615 read as int64
    // would turn into -1 and could pass. A number written as 25.0 is a float and is refused.
    void Int(const json& o, const char* key, int& v, int64_t min, int64_t max) const {
        if (!o.contains(key)) return;
        const json& j = o[key];
        bool fits = j.is_number_unsigned()
                        ? j.get<uint64_t>() <= static_cast<uint64_t>(max)
                        : j.is_number_integer() && j.get<int64_t>() >= min && j.get<int64_t>() <= max;
        if (fits)
            v = static_cast<int>(j.get<int64_t>());
        else
            Bad(key, fmt::format("an integer from {} to {}", min, max).c_str());
    }
    void Text(const json& o, const char* key, std::string& v) const {
        if (!o.contains(key)) return;
        if (o[key].is_string())
            v = o[key].get<std::string>();
        else
            Bad(key, "a text");
    }
    // The current value goes in as ParseColor's fallback, so a text that is no colour also leaves
    // the default in place.
    void Colour(const json& o, const char* key, Color& v) const {
        if (!o.contains(key)) return;
        if (o[key].is_string())
            v = ParseColor(o[key].get<std::string>(), v);
        else
            Bad(key, "a colour text");
    }
    // All three numbers or none: one bad entry keeps the whole default vector.
    void Vec(const json& o, const char* key, Vector3& v) const {
        if (!o.contains(key)) return;
        const json& a = o[key];
        if (IsPoint(a, kMinSize, kMaxLength))
            v = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
        else
            Bad(key, "three sizes from 0.001 to 1000");
    }
    // The array under key, or an empty one (logged when present but not an array).
    const json& Array(const json& o, const char* key) const {
        // Static, because a reference to it is returned. Otherwise the result points into o, which
        // has to outlive it.
        static const json empty = json::array();
        if (!o.contains(key)) return empty;
        if (!o[key].is_array()) {
            Bad(key, "an array");
            return empty;
        }
        return o[key];
    }

private:
    void Bad(const char* key, const char* want) const {
        Debug::LogError(
            fmt::format("templates: '{}': '{}' should be {}; keeping the default", m_path, key, want));
    }
    std::string m_path;
};

LookRow ReadLook(const Reader& r, const json& o) {
    LookRow l;
    if (!o.is_object()) return l;
    r.Colour(o, "top", l.top);
    r.Colour(o, "bottom", l.bottom);
    r.Colour(o, "shoes", l.shoes);
    r.Colour(o, "accent", l.accent);
    r.Text(o, "extra", l.extra);
    r.Float(o, "outfitMix", l.outfitMix);
    // The range check lets through -1000 to 1000, so 3 ends up as 1 here instead of being
    // rejected.
    l.outfitMix = Mathf::Clamp01(l.outfitMix);
    return l;
}

void ReadItems(TemplateTables& t) {
    Reader r("templates/items");
    json doc;
    if (!r.Load(doc)) return;
    for (const json& o : r.Array(doc, "items")) {
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) {
            Debug::LogError("templates: 'templates/items': an item without a name is skipped");
            continue;
        }
        // A fresh row each time, so a key left out falls back to ItemRow's default and not to the
        // previous item's value.
        ItemRow row;
        r.Text(o, "name", row.name);
        r.Int(o, "amount", row.amount, -kMaxAmount, kMaxAmount);
        r.Text(o, "sound", row.sound);
        r.Text(o, "look", row.look);
        r.Colour(o, "color", row.color);
        t.items.push_back(row);
    }
}

void ReadGates(TemplateTables& t) {
    Reader r("templates/gates");
    json doc;
    if (!r.Load(doc)) return;
    for (const json& o : r.Array(doc, "gates")) {
        if (!o.is_object() || !o.contains("category") || !o["category"].is_string()) {
            Debug::LogError("templates: 'templates/gates': a gate without a category is skipped");
            continue;
        }
        GateRow row;
        r.Text(o, "category", row.category);
        r.Int(o, "amount", row.amount, -kMaxAmount, kMaxAmount);
        r.Text(o, "sound", row.sound);
        r.Colour(o, "color", row.color);
        t.gates.push_back(row);
    }
}

void ReadTrack(TemplateTables& t) {
    Reader r("templates/track");
    json doc;
    if (!r.Load(doc)) return;
    TrackTable& k = t.track;
    // Returns the named section, or a shared empty object when it is absent or not an object, so
    // that its keys keep their defaults without a log line.
    auto sub = [&](const char* key) -> const json& {
        static const json none = json::object();
        return doc.contains(key) && doc[key].is_object() ? doc[key] : none;
    };
    r.Float(doc, "roadWidth", k.roadWidth, kMinSize, kMaxLength);
    r.Colour(doc, "roadStripe", k.roadStripe);
    r.Float(sub("box"), "size", k.boxSize, kMinSize, kMaxLength);
    r.Colour(sub("box"), "color", k.boxColor);
    r.Colour(sub("box"), "band", k.boxBand);
    r.Float(sub("trap"), "depth", k.trapDepth, kMinSize, kMaxLength);
    r.Float(sub("trap"), "height", k.trapHeight, kMinSize, kMaxLength);
    r.Colour(sub("trap"), "color", k.trapColor);
    r.Colour(sub("trap"), "spike", k.trapSpike);
    // Offsets take the default range of -1000 to 1000; a negative hubOffset puts the post at
    // negative x.
    r.Float(sub("spinner"), "hubOffset", k.spinnerHubOffset);
    r.Float(sub("spinner"), "hubHeight", k.spinnerHubHeight);
    r.Float(sub("spinner"), "bladeLength", k.spinnerBladeLength, kMinSize, kMaxLength);
    r.Colour(sub("spinner"), "color", k.spinnerColor);
    r.Colour(sub("spinner"), "hub", k.spinnerHub);
    r.Float(sub("crusher"), "bottom", k.crusherBottom);
    r.Float(sub("crusher"), "height", k.crusherHeight, kMinSize, kMaxLength);
    r.Colour(sub("crusher"), "color", k.crusherColor);
    r.Float(sub("wall"), "height", k.wallHeight, kMinSize, kMaxLength);
    r.Colour(sub("wall"), "color", k.wallColor);
    r.Colour(sub("atm"), "color", k.atmColor);
    r.Colour(sub("atm"), "screen", k.atmScreen);
    r.Colour(sub("jumpPad"), "color", k.jumpPadColor);
    r.Colour(sub("speed"), "color", k.speedColor);
    r.Colour(sub("slide"), "color", k.slideColor);
    const json& path = r.Array(sub("slide"), "path");
    if (!path.empty()) {
        // Malformed points and those after the 64th are dropped, and the rest replace the default
        // path only if at least two remain: three entries with one bad still give a two-point
        // path.
        std::vector<Vector3> points;
        for (const json& p : path)
            if (IsPoint(p, -kMaxLength, kMaxLength) && points.size() < 64)
                points.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        if (points.size() >= 2)
            k.slidePath = points;
        else
            Debug::LogError("templates: 'templates/track': slide.path needs two or more [x, y, z] points");
    }
    r.Colour(sub("dead"), "color", k.deadColor);
    r.Colour(sub("flag"), "pole", k.flagPole);
    r.Colour(sub("flag"), "cloth", k.flagCloth);
    r.Int(sub("trollMoney"), "amount", k.trollMoneyAmount, -kMaxAmount, kMaxAmount);
}

void ReadFinish(TemplateTables& t) {
    FinishTable& f = t.finish;
    Reader r("templates/finish");
    json doc;
    // No early return here: when the file is missing, the checks below still have to run on the
    // defaults.
    if (r.Load(doc)) {
        r.Int(doc, "cubeCount", f.cubeCount, 0, kMaxCubes);
        r.Float(doc, "cubeSpacing", f.cubeSpacing, kMinSize, kMaxLength);
        r.Float(doc, "cubeRise", f.cubeRise, 0, kMaxLength);
        r.Float(doc, "cubeWidth", f.cubeWidth, kMinSize, kMaxLength);
        for (const json& c : r.Array(doc, "groundByStatus")) {
            // An unreadable entry becomes grey instead of being dropped, so later colours keep
            // their status index.
            Color col{0.6f, 0.6f, 0.6f, 1};
            if (c.is_string()) col = ParseColor(c.get<std::string>(), col);
            f.groundByStatus.push_back(col);
        }
        for (const json& o : r.Array(doc, "houses")) {
            if (!o.is_object()) continue;
            HouseRow h;
            r.Text(o, "name", h.name);
            r.Colour(o, "wall", h.wall);
            r.Colour(o, "roof", h.roof);
            r.Vec(o, "size", h.size);
            f.houses.push_back(h);
        }
    }
    // The finish scene indexes these by status: the block needs all of them whatever the file says.
    if (f.cubeCount < 25) {
        Debug::LogError(
            fmt::format("templates: 'templates/finish': cubeCount {} is below 25; using 25", f.cubeCount));
        // The reader accepts 0 to 200, so a file asking for 10 gets this far and is raised.
        f.cubeCount = 25;
    }
    while (f.groundByStatus.size() < 6) f.groundByStatus.push_back({0.6f, 0.6f, 0.6f, 1});
    while (f.houses.size() < 6) {
        HouseRow h;
        // The size before the push is the new row's index: after four rows from the file come
        // House4 and House5.
        h.name = fmt::format("House{}", f.houses.size());
        f.houses.push_back(h);
    }
}

void ReadCharacters(TemplateTables& t) {
    CharacterTable& c = t.characters;
    Reader r("templates/characters");
    json doc;
    if (r.Load(doc)) {
        auto skins = [&](const char* key, std::vector<SkinRow>& out) {
            for (const json& o : r.Array(doc, key)) {
                if (!o.is_object()) continue;
                SkinRow s;
                r.Int(o, "id", s.id, 0, 100000);
                r.Colour(o, "skin", s.skin);
                r.Colour(o, "hair", s.hair);
                if (o.contains("outfit")) {
                    // Anything but an object counts as no outfit, and ReadLook then gives the
                    // default look.
                    s.hasOutfit = o["outfit"].is_object();
                    s.outfit = ReadLook(r, o["outfit"]);
                }
                r.Text(o, "hat", s.hat);
                r.Text(o, "glasses", s.glasses);
                r.Text(o, "prop", s.prop);
                r.Colour(o, "gear", s.gear);
                out.push_back(s);
            }
        };
        skins("manSkins", c.manSkins);
        skins("girlSkins", c.girlSkins);
        // Overwrites slots that already exist and never adds one: surplus entries are ignored, and
        // slots past the end of the array keep what they had. A slot is replaced whole, so keys
        // the entry lacks take LookRow's defaults.
        auto looks = [&](const char* key, auto& out) {
            const json& a = r.Array(doc, key);
            for (size_t i = 0; i < out.size() && i < a.size(); ++i) out[i] = ReadLook(r, a[i]);
        };
        looks("manLooks", c.manLooks);
        looks("girlLooks", c.girlLooks);
        looks("finishOutfits", c.finishOutfits);
        r.Float(doc, "companionSpeed", c.companionSpeed, 0, 100);
        for (const json& col : r.Array(doc, "crowd"))
            if (col.is_string()) c.crowd.push_back(ParseColor(col.get<std::string>(), Color::white()));
    }
    // Skin 0 of each sex is what a new player wears: it always exists.
    if (c.manSkins.empty()) c.manSkins.push_back(SkinRow{});
    if (c.girlSkins.empty()) c.girlSkins.push_back(SkinRow{});
    if (c.crowd.empty()) c.crowd.push_back({0.9f, 0.45f, 0.45f, 1});
}

void ReadEnvironment(TemplateTables& t) {
    EnvironmentTable& e = t.environment;
    Reader r("templates/environment");
    json doc;
    if (r.Load(doc)) {
        for (const json& o : r.Array(doc, "backgrounds")) {
            if (!o.is_object()) continue;
            BackgroundRow b;
            r.Text(o, "name", b.name);
            r.Colour(o, "fog", b.fog);
            r.Text(o, "sky", b.sky.name);
            r.Colour(o, "skyTop", b.sky.top);
            r.Colour(o, "skyHorizon", b.sky.horizon);
            r.Colour(o, "skyBottom", b.sky.bottom);
            r.Colour(o, "floor", b.floor);
            r.Colour(o, "accent", b.accent);
            e.backgrounds.push_back(b);
        }
        for (const json& col : r.Array(doc, "grounds"))
            if (col.is_string())
                e.grounds.push_back(ParseColor(col.get<std::string>(), {0.43f, 0.44f, 0.46f, 1}));
    }
    // The background switcher indexes 7 backgrounds and 7 ground materials.
    while (e.backgrounds.size() < 7) {
        BackgroundRow b;
        b.name = fmt::format("Background{}", e.backgrounds.size());
        e.backgrounds.push_back(b);
    }
    while (e.grounds.size() < 7) e.grounds.push_back({0.43f, 0.44f, 0.46f, 1});
}

// Empty until the first load; kept in a function so that it is constructed before its first use.
std::unique_ptr<TemplateTables>& Slot() {
    static std::unique_ptr<TemplateTables> tables;
    return tables;
}

}  // namespace

// The reference dies with the next ReloadTables(), which destroys the old set, so do not keep it
// across a reload.
const TemplateTables& Tables() {
    if (!Slot()) ReloadTables();
    return *Slot();
}

void ReloadTables() {
    // The readers append rows, so they need a fresh object: reading into the old one would repeat
    // its lists. They must not call Tables() themselves, since during the first load Slot() is
    // still empty and the call would start another load without end.
    auto t = std::make_unique<TemplateTables>();
    ReadItems(*t);
    ReadGates(*t);
    ReadTrack(*t);
    ReadFinish(*t);
    ReadCharacters(*t);
    ReadEnvironment(*t);
    Slot() = std::move(t);
}

}  // namespace Content
