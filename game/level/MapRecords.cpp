/*
 * Reads and writes the map's JSON on two levels. ParseMapSaving yields three lists of strings
 * without looking inside them; a string from a list is itself JSON for ParseObjectSave, ParseDoor
 * or ParseTrollItemSave, which share FillObject for the common fields. The Get helpers check
 * presence, then type, then any range, and the first failure sets the error and ends the parse.
 * Fields read before a failure stay written, so an output is complete only when the result is
 * true.
 */
#include "game/level/MapRecords.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

using nlohmann::json;

namespace {

bool ParseText(const std::string& text, json& out, std::string& error) {
    // The false argument turns exceptions off; bad text then comes back as a discarded value.
    out = json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        error = "malformed JSON";
        return false;
    }
    if (!out.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

// A number of a record, read as a double first so that a value past float range is refused
// rather than turned into an infinity.
bool GetFloat(const json& j, const char* key, float& out, double min, double max, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        error = fmt::format("missing key '{}'", key);
        return false;
    }
    if (!it->is_number()) {
        error = fmt::format("key '{}' is not a number", key);
        return false;
    }
    double v = it->get<double>();
    // NaN compares false with both bounds, so it needs the isfinite test. The bounds are
    // inclusive: 100000 passes for a position, 100001 does not.
    if (!std::isfinite(v) || v < min || v > max) {
        error = fmt::format("key '{}' = {:g} is outside {:g}..{:g}", key, v, min, max);
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool GetPosition(const json& j, const char* key, float& out, std::string& error) {
    return GetFloat(j, key, out, -MapLimits::kMaxCoordinate, MapLimits::kMaxCoordinate, error);
}

// Angles are not wrapped to one turn, so 720 is kept as 720. A value such as 1e39 is refused,
// being past the float maximum of about 3.4e38.
bool GetAngle(const json& j, const char* key, float& out, std::string& error) {
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    return GetFloat(j, key, out, -kFloatMax, kFloatMax, error);
}

// Zero gets through the inclusive minimum of GetFloat and is refused here. The test is on the
// float, so 1e-50, which narrows to 0, is refused too.
bool GetScale(const json& j, const char* key, float& out, std::string& error) {
    if (!GetFloat(j, key, out, 0, MapLimits::kMaxScale, error)) return false;
    if (out > 0) return true;
    error = fmt::format("key '{}' = {} is not a positive scale", key, out);
    return false;
}

bool GetString(const json& j, const char* key, std::string& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        error = fmt::format("missing key '{}'", key);
        return false;
    }
    if (!it->is_string()) {
        error = fmt::format("key '{}' is not a string", key);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// The chain stops at the first bad field, so the error names that one and later fields keep their
// old values.
bool FillObject(const json& j, ObjectSave& o, std::string& error) {
    return GetString(j, "nameObject", o.nameObject, error) && GetPosition(j, "posX", o.posX, error) &&
           GetPosition(j, "posY", o.posY, error) && GetPosition(j, "posZ", o.posZ, error) &&
           GetAngle(j, "rotX", o.rotX, error) && GetAngle(j, "rotY", o.rotY, error) &&
           GetAngle(j, "rotZ", o.rotZ, error) && GetScale(j, "scaX", o.scaX, error) &&
           GetScale(j, "scaY", o.scaY, error) && GetScale(j, "scaZ", o.scaZ, error);
}

bool GetStringList(const json& j, const char* key, std::vector<std::string>& out, std::string& error) {
    // Cleared first, so a reused vector does not keep records of an earlier map.
    out.clear();
    auto it = j.find(key);
    if (it == j.end()) {
        error = fmt::format("missing key '{}'", key);
        return false;
    }
    if (!it->is_array()) {
        error = fmt::format("key '{}' is not an array", key);
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        if (!e.is_string()) {
            error = fmt::format("{}[{}] is not a string", key, i);
            return false;
        }
        out.push_back(e.get<std::string>());
    }
    return true;
}

// Floats widen to double, so 0.1f is written as 0.10000000149011612 and reads back as the same
// float. A NaN or infinity would be written as null, which GetFloat refuses.
json ObjectJson(const ObjectSave& o) {
    return json{{"nameObject", o.nameObject},
                {"posX", o.posX},
                {"posY", o.posY},
                {"posZ", o.posZ},
                {"rotX", o.rotX},
                {"rotY", o.rotY},
                {"rotZ", o.rotZ},
                {"scaX", o.scaX},
                {"scaY", o.scaY},
                {"scaZ", o.scaZ}};
}

}  // namespace

// "Road (3)" gives "Road"; a name that starts with a space gives an empty string.
std::string ObjectSave::TemplateName() const {
    size_t space = nameObject.find(' ');
    return space == std::string::npos ? nameObject : nameObject.substr(0, space);
}

// A null object leaves the record as it was. Only the scale is local, so the scaling of a parent
// is not saved.
void ObjectSave::Set(const GameObject* obj) {
    if (!obj) return;
    Transform* t = obj->transform();
    nameObject = obj->name;
    Vector3 p = t->position(), r = t->eulerAngles(), s = t->localScale();
    posX = p.x, posY = p.y, posZ = p.z;
    rotX = r.x, rotY = r.y, rotZ = r.z;
    scaX = s.x, scaY = s.y, scaZ = s.z;
}

// These numbers hold only relative to the object's parent, and nothing in the record tells which
// of the two setters filled it.
void ObjectSave::SetLocal(const GameObject* obj) {
    if (!obj) return;
    Transform* t = obj->transform();
    nameObject = obj->name;
    Vector3 p = t->localPosition(), r = t->localEulerAngles(), s = t->localScale();
    posX = p.x, posY = p.y, posZ = p.z;
    rotX = r.x, rotY = r.y, rotZ = r.z;
    scaX = s.x, scaY = s.y, scaZ = s.z;
}

bool ParseMapSaving(const std::string& text, MapSaving& out, std::string& error) {
    json j;
    if (!ParseText(text, j, error)) return false;
    if (!GetStringList(j, "m_ListObjects", out.m_ListObjects, error) ||
        !GetStringList(j, "m_ListDoor", out.m_ListDoor, error) ||
        !GetStringList(j, "m_ListTrollItem", out.m_ListTrollItem, error))
        return false;
    // The limit applies to the sum: 3000 + 1500 + 500 records pass, one more is refused. The lists
    // are already filled by then, even when the result is false.
    size_t records = out.m_ListObjects.size() + out.m_ListDoor.size() + out.m_ListTrollItem.size();
    if (records > MapLimits::kMaxRecords) {
        error = fmt::format("{} records, more than the {} a map may hold", records, MapLimits::kMaxRecords);
        return false;
    }
    return true;
}

bool ParseObjectSave(const std::string& text, ObjectSave& out, std::string& error) {
    json j;
    return ParseText(text, j, error) && FillObject(j, out, error);
}

bool ParseDoor(const std::string& text, Door& out, std::string& error) {
    json j;
    return ParseText(text, j, error) && FillObject(j, out, error) &&
           GetString(j, "nameItem", out.nameItem, error);
}

bool ParseTrollItemSave(const std::string& text, TrollItemSave& out, std::string& error) {
    json j;
    if (!ParseText(text, j, error) || !FillObject(j, out, error)) return false;
    auto troll = j.find("isTroll");
    // Only JSON true or false will do; a 0 or 1 is refused rather than converted.
    if (troll == j.end() || !troll->is_boolean()) {
        error = troll == j.end() ? "missing key 'isTroll'" : "key 'isTroll' is not a bool";
        return false;
    }
    out.isTroll = troll->get<bool>();
    auto type = j.find("trollType");
    // True for signed and unsigned storage alike, which is why the range test below has two
    // branches. 2.0 is stored as a floating-point number and refused.
    if (type == j.end() || !type->is_number_integer()) {
        error = type == j.end() ? "missing key 'trollType'" : "key 'trollType' is not an integer";
        return false;
    }
    // A number past int range would wrap into some other trick.
    bool fits = type->is_number_unsigned()
                    ? type->get<uint64_t>() <= uint64_t{INT_MAX}
                    : type->get<int64_t>() >= INT_MIN && type->get<int64_t>() <= INT_MAX;
    // For example 4294967297, which is 2^32 + 1, would become 1.
    if (!fits) {
        error = fmt::format("key 'trollType' = {} is not a 32-bit integer", type->dump());
        return false;
    }
    out.trollType = static_cast<int>(type->get<int64_t>());
    return true;
}

std::string ToJson(const ObjectSave& o) {
    // dump throws when a string is not valid UTF-8, so the writers can throw although the parsers
    // do not.
    return ObjectJson(o).dump();
}

std::string ToJson(const Door& d) {
    json j = ObjectJson(d);
    j["nameItem"] = d.nameItem;
    return j.dump();
}

std::string ToJson(const TrollItemSave& t) {
    json j = ObjectJson(t);
    j["isTroll"] = t.isTroll;
    j["trollType"] = t.trollType;
    return j.dump();
}

// An empty list is still written, as [], because ParseMapSaving requires all three keys.
std::string ToJson(const MapSaving& m) {
    return json{{"m_ListObjects", m.m_ListObjects},
                {"m_ListDoor", m.m_ListDoor},
                {"m_ListTrollItem", m.m_ListTrollItem}}
        .dump();
}
