/*
 * Turns the mission document from JSON text into MissionData and back, and keeps what can be read
 * when the text is damaged. Read parses through SalvageSax, which builds the tree and trims a
 * half-read mission at a fault; ReadList and ReadMission then check elements and fields and record
 * what was wrong. DefaultText and FromStored both decide by ReadResult::clean: one chooses between
 * the resource and the built-in copy, the other between the stored data and a merge with the
 * defaults. MissionRules computes the next requirement and reward within the limits that reading
 * accepts.
 */
#include "ui/missions/MissionStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

namespace MissionRules {

// Multiplies in 64 bits, so a large amount cannot overflow int before the cap is applied. The cap
// is also the upper limit ReadMission accepts, so a raised requirement can be read back after it
// was written.
int NextRequire(int requireAmount) {
    const long long next = static_cast<long long>(requireAmount) * kRequireFactor;
    return static_cast<int>(std::min<long long>(next, kMaxRequire));
}

// Grows by the same factor as the requirement but has its own cap, so the two stop rising at
// different points if one cap is reached first.
int NextReward(int goldReward) {
    const long long next = static_cast<long long>(goldReward) * kRequireFactor;
    return static_cast<int>(std::min<long long>(next, kRewardCap));
}

}  // namespace MissionRules

namespace MissionStore {

namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

constexpr const char* kResource = "mission";
constexpr size_t kMaxDepth = 8;  // the format needs 3

// Builds the tree as it parses. At a fault the object being read inside a list is dropped whole
// (a cut-off mission could end in a cut-off number), and what came before stays.
class SalvageSax {
public:
    json root;
    // Set once the outermost value has closed and cleared again by Salvage, so text after the end
    // of the document also counts as a fault.
    bool complete = false;
    std::string error;

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(json::number_integer_t v) { return Add(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Add(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Add(v); }
    bool string(json::string_t& v) { return Add(std::move(v)); }
    bool binary(json::binary_t&) { return Fail("binary value"); }
    bool key(json::string_t& k) {
        m_key = std::move(k);
        return true;
    }
    bool start_object(size_t) { return Open(json::object()); }
    bool start_array(size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // Returning false stops the parser; the tree built so far stays in root for Read to use.
    bool parse_error(size_t at, const std::string&, const nlohmann::detail::exception& e) {
        error = fmt::format("at byte {}: {}", at, e.what());
        Salvage();
        return false;
    }

private:
    bool Fail(const char* what) {
        error = what;
        Salvage();
        return false;
    }

    // Puts a value where the parser stands: as the root, at the end of the open list, or under
    // m_key in the open object, where a repeated key overwrites the earlier value. Returns its
    // address in the tree so that Open can add to it.
    json* Place(json&& v) {
        if (m_open.empty()) {
            root = std::move(v);
            return &root;
        }
        json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        json& slot = parent[m_key];
        slot = std::move(v);
        return &slot;
    }
    bool Add(json&& v) {
        if (m_open.empty()) complete = true;
        Place(std::move(v));
        return true;
    }
    bool Open(json&& v) {
        // Checked before the container is placed: with eight open, a ninth ends the parse, and the
        // depth of the tree stays bounded whatever the input.
        if (m_open.size() >= kMaxDepth) return Fail("nested too deep");
        m_open.push_back(Place(std::move(v)));
        return true;
    }
    bool Close() {
        m_open.pop_back();
        if (m_open.empty()) complete = true;
        return true;
    }
    void Salvage() {
        // Looks from the outside in for the first object that sits in a list. With document,
        // listMission and a mission open, i = 2 matches and the list loses its last element, the
        // unfinished mission. A fault between two missions has only the first two open, so nothing
        // is erased.
        for (size_t i = 1; i < m_open.size(); ++i)
            if (m_open[i]->is_object() && m_open[i - 1]->is_array()) {
                m_open[i - 1]->erase(m_open[i - 1]->size() - 1);
                break;
            }
        // The erase may have freed containers that are still on the stack, so no pointer is kept.
        m_open.clear();
        complete = false;
    }

    // The open containers, outermost first. The pointers stay valid because a container gains
    // elements only while it is the innermost one; by then its earlier children are closed and
    // popped.
    std::vector<json*> m_open;
    // Name for the next value in the open object. Keys of a nested object may overwrite it,
    // because that object's own slot was made before they arrive.
    std::string m_key;
};

std::optional<int> IntIn(const json& v, long long lo, long long hi) {
    if (!v.is_number_integer()) return std::nullopt;  // unsigned ones too
    // Compared as unsigned, because a value above the signed range would turn negative in a cast
    // and could pass the lower bound. This needs hi to be zero or more, which holds for the
    // callers here. A fraction such as 3.0 was already refused above.
    if (v.is_number_unsigned()) {
        const auto u = v.get<json::number_unsigned_t>();
        if (u > static_cast<json::number_unsigned_t>(hi) ||
            (lo > 0 && u < static_cast<json::number_unsigned_t>(lo)))
            return std::nullopt;
        return static_cast<int>(u);
    }
    const auto n = v.get<json::number_integer_t>();
    if (n < lo || n > hi) return std::nullopt;
    return static_cast<int>(n);
}

// One mission element; a missing field keeps its default, except the two without which a mission
// means nothing (a requirement of 0 could be claimed for ever).
std::optional<Mission> ReadMission(const json& o, std::string& why) {
    if (!o.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    Mission m;
    // Returns true for a missing field, so the default stays, and false only for one that is
    // present and unusable. The replace handler keeps dump from throwing on invalid UTF-8 while
    // the message is built.
    auto field = [&](const char* name, auto&& apply) {
        auto it = o.find(name);
        if (it == o.end()) return true;
        if (apply(*it)) return true;
        why = fmt::format("\"{}\" is {}", name, it->dump(-1, ' ', false, json::error_handler_t::replace));
        if (why.size() > 80) why = why.substr(0, 77) + "...";
        return false;
    };
    auto integer = [&](const char* name, long long lo, long long hi, auto set) {
        return field(name, [&](const json& v) {
            std::optional<int> n = IntIn(v, lo, hi);
            if (n) set(*n);
            return n.has_value();
        });
    };
    // The chain stops at the first bad field, so `why` names that one. Some of m may be filled by
    // then, but it is not returned.
    const bool ok =
        field("description",
              [&](const json& v) {
                  if (!v.is_string() || v.get_ref<const std::string&>().size() > kMaxDescription)
                      return false;
                  m.description = v.get<std::string>();
                  return true;
              }) &&
        integer("id", -1, kMaxId, [&](int n) { m.id = n; }) &&
        field("isCompleted",
              [&](const json& v) {
                  if (!v.is_boolean()) return false;
                  m.isCompleted = v.get<bool>();
                  return true;
              }) &&
        integer("currentAmount", 0, INT_MAX, [&](int n) { m.currentAmount = n; }) &&
        integer("requireAmount", 1, MissionRules::kMaxRequire, [&](int n) { m.requireAmount = n; }) &&
        integer("goldReward", 0, MissionRules::kRewardCap, [&](int n) { m.goldReward = n; }) &&
        integer("missionType", 0, kMissionTypeCount - 1,
                [&](int n) { m.missionType = static_cast<MissionType>(n); }) &&
        integer("rewardObject", INT_MIN, INT_MAX,
                [&](int n) { m.rewardObject = static_cast<RewardObject>(n); });
    if (!ok) return std::nullopt;
    // Missing fields pass the chain above, so the two required ones are looked for separately.
    if (!o.contains("requireAmount") || !o.contains("missionType")) {
        why = "no requirement or no type";
        return std::nullopt;
    }
    return m;
}

// The missions of one list; false when the list itself is malformed.
bool ReadList(const json& doc, const char* name, bool required, std::vector<Mission>& out, ReadResult& r) {
    auto it = doc.find(name);
    if (it == doc.end()) {
        if (required) r.problem = fmt::format("no \"{}\"", name);
        return !required;
    }
    if (!it->is_array()) {
        r.problem = fmt::format("\"{}\" is not a list", name);
        return false;
    }
    bool all = true;
    for (size_t i = 0; i < it->size(); ++i) {
        // Counts the missions kept, not the elements seen. With 1002 good elements the loop stops
        // at i = 1000 and adds 2 to dropped. A list of exactly 1000 ends normally and can still be
        // clean.
        if (static_cast<int>(out.size()) >= kMaxMissions) {
            r.dropped += static_cast<int>(it->size() - i);
            r.problem = fmt::format("\"{}\" holds more than {} missions", name, kMaxMissions);
            return false;
        }
        std::string why;
        if (std::optional<Mission> m = ReadMission((*it)[i], why)) {
            out.push_back(std::move(*m));
        } else {
            ++r.dropped;
            all = false;
            // Keeps the first problem found; later bad elements only raise the count.
            if (r.problem.empty()) r.problem = fmt::format("\"{}\" element {}: {}", name, i, why);
        }
    }
    return all;
}

void WriteList(ordered& out, const char* name, const std::vector<Mission>& list) {
    // The ordered type writes fields in the order they are set here, where plain json would sort
    // them by name. Enums go out as integers, the form ReadMission expects.
    ordered a = ordered::array();
    for (const Mission& m : list) {
        ordered o;
        o["description"] = m.description;
        o["id"] = m.id;
        o["isCompleted"] = m.isCompleted;
        o["currentAmount"] = m.currentAmount;
        o["requireAmount"] = m.requireAmount;
        o["goldReward"] = m.goldReward;
        o["missionType"] = static_cast<int>(m.missionType);
        o["rewardObject"] = static_cast<int>(m.rewardObject);
        a.push_back(std::move(o));
    }
    out[name] = std::move(a);
}

}  // namespace

ReadResult Read(const std::string& text) {
    ReadResult r;
    SalvageSax sax;
    bool parsed = false;
    try {
        // Strict mode makes text after the document an error. The missions before it are still in
        // sax.root then, but the result is not clean.
        parsed = json::sax_parse(text, &sax, json::input_format_t::json, true) && sax.complete;
    } catch (const std::exception& e) {
        sax.error = e.what();
    }
    if (!parsed && sax.error.empty()) sax.error = "incomplete";
    if (!sax.root.is_object()) {
        r.problem = parsed ? "not an object" : sax.error;
        return r;
    }
    // A single & on purpose: && would skip mainMission whenever listMission had a bad element, and
    // its readable missions would be lost to FromStored.
    const bool lists = ReadList(sax.root, "listMission", true, r.data.listMission, r) &
                       ReadList(sax.root, "mainMission", false, r.data.mainMission, r);
    // The parse error replaces the list problem, which may be only a consequence of the cut.
    if (!parsed) r.problem = sax.error;
    r.clean = parsed && lists;
    return r;
}

std::string Write(const MissionData& data) {
    ordered doc = ordered::object();
    WriteList(doc, "listMission", data.listMission);
    WriteList(doc, "mainMission", data.mainMission);
    // Writes one compact line; invalid UTF-8 in a description is replaced instead of making dump
    // throw.
    return doc.dump(-1, ' ', false, ordered::error_handler_t::replace);
}

std::string DefaultText() {
    if (std::optional<std::string> text = Resources::LoadText(kResource)) {
        ReadResult r = Read(*text);
        // Hands back the resource text itself, not a rewritten form of it.
        if (r.clean) return *text;
        Debug::LogError(
            fmt::format("Missions: the resource \"{}\" is malformed ({}); the built-in list is used",
                        kResource, r.problem));
    } else {
        Debug::LogError(
            fmt::format("Missions: the resource \"{}\" is missing; the built-in list is used", kResource));
    }
    return BuiltInText();
}

MissionData FromStored(const std::string& stored, const MissionData& defaults, bool& repaired) {
    ReadResult r = Read(stored);
    repaired = !r.clean;
    // A clean document is taken as it stands; missions that only the defaults contain are not
    // added to it.
    if (r.clean) return std::move(r.data);
    Debug::LogError(
        fmt::format("Missions: the stored MissionData is malformed ({}); the default list is used "
                    "with the {} missions that could be read",
                    r.problem, r.data.listMission.size()));
    auto merge = [](std::vector<Mission> base, const std::vector<Mission>& kept) {
        // Ids that have already replaced a mission, so a second one with the same id is appended
        // and does not overwrite the first. Defaults 1, 2, 3 with kept 2, 7, 2 give 1, kept 2, 3,
        // 7, 2. Negative ids match nothing and are appended.
        std::set<int> used;
        for (const Mission& m : kept) {
            auto same = std::find_if(base.begin(), base.end(), [&](const Mission& d) {
                return m.id >= 0 && d.id == m.id && !used.count(m.id);
            });
            if (same != base.end()) {
                *same = m;
                used.insert(m.id);
            } else {
                base.push_back(m);
            }
        }
        return base;
    };
    MissionData out;
    out.listMission = merge(defaults.listMission, r.data.listMission);
    out.mainMission = merge(defaults.mainMission, r.data.mainMission);
    return out;
}

}  // namespace MissionStore
