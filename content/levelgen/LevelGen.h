#pragma once
// Turns readable level descriptions into the game's map files. A description is a text file with
// a header line ("level 3", "stage 12", "start", "finish") and then one line per stretch of road
// or object along it, e.g.
//
//   run 12                   12 units of plain road
//   item Money10 x5          five notes in a row on the road
//   arc Money50 x6 height 3  six wads on an arc up to 3 units above the road
//                            (items and arcs also take "every D", "at H" and "from D", an offset
//                            back or forth from the cursor, e.g. a prize above the gate just laid)
//   gate University          a gate across the road (label: the category; "label TEXT" to change)
//   box | boxes | trap | spinner [left|right] | crusher | atm | hot | jump | slide | speed
//   flag [left|right] | switch | tutorial | gap 6 | turn left | turn right
//   troll wallup|walldown|money|boom|spinner|box|hug   (only in the troll variant)
//   prop Prop_Tree left [at 3]   scenery beside the road; "scenery off" stops the automatic props
//   finish                   the finish line and the finish block (the last line of a level)
//   fight | board | statusgate   the other endings: the fight's trigger and ring; the building
//                            board and its four plots; the status gate
// A finish module's header may name its ending: "finish fight" ("Stages/StageFinish_Fight").
//
// Fixed levels are laid out in world coordinates from the origin, heading +z. Stage modules are
// laid out from z = kModuleStart in their own frame, and end with a "Stage" anchor placed so that
// the next module, whose content also starts at kModuleStart, continues the road seamlessly; the
// start module covers the road up to kModuleStart. Troll items are written disarmed.
#include <string>
#include <vector>

namespace LevelGen {

constexpr double kModuleStart = 20;
constexpr double kRoadWidth = 6;
constexpr double kMaxSlab = 100;  // longest single road slab
// Troll tricks are written armed: troll mode plays them, the normal mode's build disarms them.
constexpr bool kArmTrollItems = true;

struct GeneratedFile {
    std::string path;  // relative to the assets folder: "Map/Map 1.json", "Stages/Stage_3_troll.json"
    std::string text;
};

// The amounts come from the template tables (assets/templates: items, gates, the troll money
// pile) under the resource roots of the moment.
struct Stats {
    int moneyItems = 0;  // sum of positive item and gate amounts
    int badItems = 0;    // sum of negative amounts (as a negative number)
    int cashMachines = 0;
    int temptations = 0;
    int hazards = 0;    // boxes, traps, spinners, crushers, gaps, walls
    double length = 0;  // road length to the finish line (or module length)
    int records = 0;
};

// One description (its file name is only used in messages). Fills the files it produces (both
// variants where there is a troll one) and the stats of the normal variant. On a bad line it
// returns false with an error naming the file and line.
bool Generate(const std::string& sourceName, const std::string& text, std::vector<GeneratedFile>& out,
              Stats& stats, std::string& error);

// Every description under <toolDir>/levels and <toolDir>/stages, in name order.
bool GenerateAll(const std::string& toolDir, std::vector<GeneratedFile>& out, std::string& error,
                 std::vector<std::pair<std::string, Stats>>* stats = nullptr);

// Writes the files under assetsDir (folders are made as needed).
bool WriteAll(const std::vector<GeneratedFile>& files, const std::string& assetsDir, std::string& error);

}  // namespace LevelGen
