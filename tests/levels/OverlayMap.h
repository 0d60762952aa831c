#pragma once
// A level map of a test's own, laid over the real assets: records by template name along +z.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/level/MapRecords.h"

namespace overlay {

inline std::string Record(const std::string& name, float z, float y = 0, float sx = 1, float sz = 1,
                          float x = 0) {
    ObjectSave o;
    o.nameObject = name;
    o.posX = x;
    o.posY = y;
    o.posZ = z;
    o.scaX = sx;
    o.scaZ = sz;
    return ToJson(o);
}

// A road slab (the generator's Ground) from z0 to z1.
inline std::string Road(float z0, float z1) {
    return Record("Ground", (z0 + z1) * 0.5f, -0.5f, 6, z1 - z0);
}

// Writes "Map/Map <level>" (and its troll map) under <root>/Map and lays <root> over the assets.
inline void Install(const std::string& root, int level, const MapSaving& map,
                    const MapSaving* troll = nullptr) {
    std::filesystem::create_directories(root + "/Map");
    std::ofstream(root + "/Map/Map " + std::to_string(level) + ".json") << ToJson(map);
    std::ofstream(root + "/Map/Map " + std::to_string(level) + "_troll.json") << ToJson(troll ? *troll : map);
    Resources::SetRoots({Resources::DefaultAssetsDir(), root});
}

}  // namespace overlay
