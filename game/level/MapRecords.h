#pragma once
// The level map format: a JSON object of three arrays of strings, each string the JSON text of
// one record. Parsing never throws: a bad text gives false and an error message.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class GameObject;

// What a map may hold. The largest shipped map has under 200 records and no coordinate past 300;
// numbers far outside these bounds corrupt the physics broadphase, and a huge map only stalls the build.
namespace MapLimits {
constexpr size_t kMaxRecords = 5000;      // over the three lists together
constexpr float kMaxCoordinate = 100000;  // |posX|, |posY|, |posZ|
constexpr float kMaxScale = 1000;         // scales lie in (0, kMaxScale]
}  // namespace MapLimits

struct ObjectSave {
    std::string nameObject;
    float posX = 0, posY = 0, posZ = 0;
    float rotX = 0, rotY = 0, rotZ = 0;
    float scaX = 1, scaY = 1, scaZ = 1;

    // From an object's name, world position, world Euler angles and local scale.
    void Set(const GameObject* obj);
    // The same from its local position and local Euler angles.
    void SetLocal(const GameObject* obj);
    Vector3 GetPosition() const { return {posX, posY, posZ}; }
    Quaternion GetRotaion() const { return Quaternion::Euler(rotX, rotY, rotZ); }
    Vector3 GetEuler() const { return {rotX, rotY, rotZ}; }
    Vector3 GetScale() const { return {scaX, scaY, scaZ}; }
    // The template name: the text before the first space.
    std::string TemplateName() const;
};

struct Door : ObjectSave {
    std::string nameItem;
};

struct TrollItemSave : ObjectSave {
    bool isTroll = false;
    int trollType = 0;
};

struct MapSaving {
    std::vector<std::string> m_ListObjects;
    std::vector<std::string> m_ListDoor;
    std::vector<std::string> m_ListTrollItem;
};

// Each returns false and fills `error` for malformed JSON, a missing key, a wrong type, a number
// outside MapLimits (angles need only be finite) or a map of more than kMaxRecords records.
bool ParseMapSaving(const std::string& text, MapSaving& out, std::string& error);
bool ParseObjectSave(const std::string& text, ObjectSave& out, std::string& error);
bool ParseDoor(const std::string& text, Door& out, std::string& error);
bool ParseTrollItemSave(const std::string& text, TrollItemSave& out, std::string& error);

// Writers, for tools and tests: the same JSON the parsers read.
std::string ToJson(const ObjectSave& o);
std::string ToJson(const Door& d);
std::string ToJson(const TrollItemSave& t);
std::string ToJson(const MapSaving& m);
