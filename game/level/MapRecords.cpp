#include "game/level/MapRecords.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

using nlohmann::json;

namespace {

bool ParseText(const std::string& text, json& out, std::string& error) {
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

bool GetFloat(const json& j, const char* key, float& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        error = fmt::format("missing key '{}'", key);
        return false;
    }
    if (!it->is_number()) {
        error = fmt::format("key '{}' is not a number", key);
        return false;
    }
    out = it->get<float>();
    return true;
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

bool FillObject(const json& j, ObjectSave& o, std::string& error) {
    return GetString(j, "nameObject", o.nameObject, error) && GetFloat(j, "posX", o.posX, error) &&
           GetFloat(j, "posY", o.posY, error) && GetFloat(j, "posZ", o.posZ, error) &&
           GetFloat(j, "rotX", o.rotX, error) && GetFloat(j, "rotY", o.rotY, error) &&
           GetFloat(j, "rotZ", o.rotZ, error) && GetFloat(j, "scaX", o.scaX, error) &&
           GetFloat(j, "scaY", o.scaY, error) && GetFloat(j, "scaZ", o.scaZ, error);
}

bool GetStringList(const json& j, const char* key, std::vector<std::string>& out, std::string& error) {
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

std::string ObjectSave::TemplateName() const {
    size_t space = nameObject.find(' ');
    return space == std::string::npos ? nameObject : nameObject.substr(0, space);
}

void ObjectSave::Set(const GameObject* obj) {
    if (!obj) return;
    Transform* t = obj->transform();
    nameObject = obj->name;
    Vector3 p = t->position(), r = t->eulerAngles(), s = t->localScale();
    posX = p.x, posY = p.y, posZ = p.z;
    rotX = r.x, rotY = r.y, rotZ = r.z;
    scaX = s.x, scaY = s.y, scaZ = s.z;
}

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
    return GetStringList(j, "m_ListObjects", out.m_ListObjects, error) &&
           GetStringList(j, "m_ListDoor", out.m_ListDoor, error) &&
           GetStringList(j, "m_ListTrollItem", out.m_ListTrollItem, error);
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
    if (troll == j.end() || !troll->is_boolean()) {
        error = troll == j.end() ? "missing key 'isTroll'" : "key 'isTroll' is not a bool";
        return false;
    }
    out.isTroll = troll->get<bool>();
    auto type = j.find("trollType");
    if (type == j.end() || !type->is_number_integer()) {
        error = type == j.end() ? "missing key 'trollType'" : "key 'trollType' is not an integer";
        return false;
    }
    out.trollType = type->get<int>();
    return true;
}

std::string ToJson(const ObjectSave& o) {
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

std::string ToJson(const MapSaving& m) {
    return json{{"m_ListObjects", m.m_ListObjects},
                {"m_ListDoor", m.m_ListDoor},
                {"m_ListTrollItem", m.m_ListTrollItem}}
        .dump();
}
