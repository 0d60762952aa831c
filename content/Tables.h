#pragma once
// The tuned values of the templates, read from assets/templates/*.json. A missing or malformed
// table is logged and leaves the built-in defaults (for the lists: empty, so the templates it
// would have named are simply not there, and a map that uses one fails with a clear error).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/RenderSettings.h"

namespace Content {

struct ItemRow {
    std::string name;
    int amount = 0;
    std::string sound;
    std::string look = "note";
    Color color{0.25f, 0.68f, 0.29f, 1};
};

struct GateRow {
    std::string category;
    int amount = 0;
    std::string sound;
    Color color{0.5f, 0.5f, 0.5f, 1};
};

struct LookRow {
    Color top{0.6f, 0.6f, 0.6f, 1};
    Color bottom{0.3f, 0.3f, 0.3f, 1};
    Color shoes{0.1f, 0.1f, 0.1f, 1};
    Color accent{0.8f, 0.2f, 0.2f, 1};
    std::string extra;
    // A status look: how much of its colours a skin's own outfit takes on (0 the outfit as it is).
    float outfitMix = 0;
};

struct SkinRow {
    int id = 0;
    Color skin{0.95f, 0.79f, 0.65f, 1};
    Color hair{0.23f, 0.16f, 0.1f, 1};
    // A skin of the shop: its outfit, dressed up or down by each status look, and what it adds
    // (content/Accessories: a hat, glasses, a prop; "" none) in the colour of its gear.
    bool hasOutfit = false;
    LookRow outfit;
    std::string hat, glasses, prop;
    Color gear{0.8f, 0.2f, 0.2f, 1};
};

struct BackgroundRow {
    std::string name;
    Color fog{0.75f, 0.85f, 0.95f, 1};
    Skybox sky;
    Color floor{0.5f, 0.64f, 0.42f, 1};
    Color accent{0.6f, 0.65f, 0.72f, 1};
};

struct HouseRow {
    std::string name;
    Color wall{0.9f, 0.9f, 0.9f, 1};
    Color roof{0.5f, 0.2f, 0.2f, 1};
    Vector3 size{4, 3, 4};
};

struct TrackTable {
    float roadWidth = 6;
    Color roadStripe{0.96f, 0.96f, 0.96f, 1};
    float boxSize = 1.6f;
    Color boxColor{0.78f, 0.53f, 0.23f, 1}, boxBand{0.54f, 0.35f, 0.15f, 1};
    float trapDepth = 1.2f, trapHeight = 0.8f;
    Color trapColor{0.62f, 0.62f, 0.62f, 1}, trapSpike{0.88f, 0.88f, 0.88f, 1};
    float spinnerHubOffset = 3.4f, spinnerHubHeight = 1.2f, spinnerBladeLength = 4.2f;
    Color spinnerColor{0.9f, 0.22f, 0.21f, 1}, spinnerHub{0.26f, 0.26f, 0.26f, 1};
    float crusherBottom = 1.95f, crusherHeight = 1.5f;
    Color crusherColor{0.33f, 0.43f, 0.48f, 1};
    float wallHeight = 3;
    Color wallColor{0.69f, 0.75f, 0.77f, 1};
    Color atmColor{0.12f, 0.53f, 0.9f, 1}, atmScreen{0.7f, 0.9f, 0.99f, 1};
    Color jumpPadColor{0, 0.78f, 0.33f, 1};
    Color speedColor{1, 0.92f, 0, 1};
    Color slideColor{1, 0.44f, 0.26f, 1};
    std::vector<Vector3> slidePath{{0, 0.3f, 0.8f}, {0, 1.2f, 3}, {0, 2.4f, 5.5f}, {0, 3.2f, 8}};
    Color deadColor{0.15f, 0.2f, 0.22f, 1};
    Color flagPole{0.93f, 0.94f, 0.95f, 1}, flagCloth{0.9f, 0.22f, 0.21f, 1};
    int trollMoneyAmount = 100;  // what the disarmed troll money pile pays
};

struct FinishTable {
    int cubeCount = 25;
    float cubeSpacing = 3.498948f;
    float cubeRise = 2;
    float cubeWidth = 6;
    std::vector<Color> groundByStatus;  // 6: statuses 0..4, then holiday/running
    std::vector<HouseRow> houses;       // 6: statuses 0..4, then past the top
};

struct CharacterTable {
    std::vector<SkinRow> manSkins, girlSkins;
    std::array<LookRow, 5> manLooks, girlLooks;
    std::array<LookRow, 4> finishOutfits;  // man option 2, man option 3, woman option 2, woman option 3
    float companionSpeed = 2.5f;
    std::vector<Color> crowd;
};

struct EnvironmentTable {
    std::vector<BackgroundRow> backgrounds;  // by background id
    std::vector<Color> grounds;              // road ground materials by index
};

struct TemplateTables {
    std::vector<ItemRow> items;
    std::vector<GateRow> gates;
    TrackTable track;
    FinishTable finish;
    CharacterTable characters;
    EnvironmentTable environment;
};

// Read on first use from the resource roots of that moment.
const TemplateTables& Tables();
// Reads the tables again (after the resource roots changed).
void ReloadTables();

}  // namespace Content
