/*
 * Turns text descriptions of a road into the map JSON of the game, one command such as 'run 30' or
 * 'turn left' to a line. Build takes the kind from the first line and feeds the others to a
 * Builder, whose cursor (position, heading, distance along the road) decides where records go.
 * Builder::Finish must follow the last command: it adds the scenery and checks overlaps and limits
 * before MapJson writes the three record lists. Generate does this for the normal road and, for
 * kinds that have one, again for the troll variant. GenerateAll runs it over two folders and
 * WriteAll puts the results on disk. The first failure stops the work and leaves its message in
 * error.
 */
#include "content/levelgen/LevelGen.h"

#include "game/level/MapRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "content/Tables.h"
#include "game/TemplateNames.h"
#include "game/track/GateCategories.h"

namespace LevelGen {

namespace {

// A Level is a complete map with its own ending. The others are modules to be chained: Start fills
// the first kModuleStart units, while Stage and Finish begin after them.
enum class Kind { Level, Start, Stage, Finish };

// Items of one "item" or "arc" line.
constexpr double kMaxCount = 1000;

// What each item, gate and troll pile pays or takes, as the template tables set them; for the stats
// only.
std::map<std::string, int> TableAmounts() {
    const Content::TemplateTables& t = Content::Tables();
    std::map<std::string, int> m;
    for (const Content::ItemRow& row : t.items) m[row.name] = row.amount;
    // Keyed by the template's name and not the bare category, because the 'gate' command looks the
    // amount up by the name of its record.
    for (const Content::GateRow& row : t.gates) m[Templates::Gate(row.category)] = row.amount;
    m[Templates::TrollMoney] = t.track.trollMoneyAmount;
    return m;
}

// One entry of a map list. RecordJson writes label for doors only, and trollType and isTroll for
// troll items only, so their defaults do not show in the other lists.
struct Record {
    std::string name;
    double x = 0, y = 0, z = 0;
    double rx = 0, ry = 0, rz = 0;
    double sx = 1, sy = 1, sz = 1;
    std::string label;   // doors
    int trollType = -1;  // troll items
    bool isTroll = false;
};

// Ground covered by a slab, a corner or the ending, with the road leg it belongs to. Sides
// parallel to the axes are exact here, since the road turns by 90 degrees only.
struct Rect {
    double minX, maxX, minZ, maxZ;
    int leg;
    bool Overlaps(const Rect& o) const {
        // Strict comparisons, so shared edges do not count: x 0 to 4 against x 4 to 8 fails at 4 <
        // 4.
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
};

// Only multiples of 90 degrees: exact unit vectors.
double SinDeg(int h) {
    // Heading 0 faces +z, 90 faces +x, 180 faces -z and 270 faces -x. A heading outside these four
    // would give a zero vector and a cursor that stands still, so m_heading is kept within 0 to
    // 359.
    return h == 90 ? 1 : (h == 270 ? -1 : 0);
}
double CosDeg(int h) {
    return h == 0 ? 1 : (h == 180 ? -1 : 0);
}

// Lays one road for one map. Commands append records at the cursor; scenery and overlap checks
// wait for Finish, which needs the complete spans, corners and rects. After a false return the
// object may be half changed, and Build drops it.
class Builder {
public:
    Builder(std::string source, Kind kind, bool troll)
        : m_source(std::move(source)), m_kind(kind), m_troll(troll) {
        // Stage and Finish roads begin kModuleStart ahead of their origin. The cursor, the along
        // value and the span start must agree on that, or the first slab would have the wrong
        // length.
        bool module = kind == Kind::Stage || kind == Kind::Finish;
        m_along = module ? kModuleStart : 0;
        m_z = m_along;
        // In a level the span starts at -6 while the cursor stands at 0, so 'run 30' closes as a
        // span of 36 units, from z -6 to z 30.
        m_spanStart = module ? kModuleStart : -6;
        if (!module) {
            // The road starts a little behind the runner.
            m_x = 0;
            m_z = 0;
        }
    }

    bool Command(const std::vector<std::string>& w, int line, std::string& error);
    bool Finish(std::string& error);
    // How the level ends: "finish" (the tower), "fight", "board" or "gate"; empty before.
    const std::string& ending() const { return m_ending; }

    std::vector<Record> objects, doors, trolls;
    Stats stats;
    // Includes the props placed by command, which wait in m_props until Finish.
    size_t Records() const { return objects.size() + doors.size() + trolls.size() + m_props.size(); }

private:
    double Fx() const { return SinDeg(m_heading); }
    double Fz() const { return CosDeg(m_heading); }
    // Right of the heading: (cos h, -sin h).
    double Rx() const { return CosDeg(m_heading); }
    double Rz() const { return -SinDeg(m_heading); }

    // Places a record relative to the cursor, with a negative lateral on the left. At (10, 20)
    // with heading 90, ahead 2 and lateral 3 give x 12 and z 17.
    Record At(const std::string& name, double ahead, double lateral, double y, int extraYaw = 0) const {
        Record r;
        r.name = name;
        r.x = m_x + Fx() * ahead + Rx() * lateral;
        r.z = m_z + Fz() * ahead + Rz() * lateral;
        r.y = y;
        r.ry = (m_heading + extraYaw) % 360;
        return r;
    }
    // m_along grows by the same distance as the position moves, and keeps growing through turns,
    // where x or z may fall again.
    void Advance(double d) {
        m_x += Fx() * d;
        m_z += Fz() * d;
        m_along += d;
    }
    void CloseSpan();
    void AddProps(double from, double to);
    // The object stands 'place' ahead and uses up 'advance' of road: a box at 2 with 5 leaves 3
    // clear units before the next command starts.
    void Object(const std::string& name, double place, double advance, int extraYaw = 0) {
        objects.push_back(At(name, place, 0, 0, extraYaw));
        Advance(advance);
    }
    // A name without a table amount adds nothing to the stats, though its record is still laid.
    // Amounts below zero are summed with their sign, so badItems goes down.
    void CountAmount(const std::string& name) {
        auto it = m_amounts.find(name);
        if (it == m_amounts.end()) return;
        if (it->second > 0)
            stats.moneyItems += it->second;
        else
            stats.badItems += it->second;
    }
    bool Fail(int line, const std::string& what, std::string& error) const {
        error = fmt::format("{}:{}: {}", m_source, line, what);
        return false;
    }

    std::map<std::string, int> m_amounts = TableAmounts();
    std::string m_source;
    Kind m_kind;
    bool m_troll;
    double m_x = 0, m_z = 0, m_along = 0;
    int m_heading = 0;
    // Goes up by one at each turn. The overlap checks use the difference of two legs to tell
    // neighbours from strangers.
    int m_leg = 0;
    double m_spanStart = 0;  // along value where the current road span began
    bool m_inGap = false;
    bool m_finished = false;
    std::string m_ending;
    double m_endLength = 0;  // the ending's footprint ahead of the road's end
    bool m_scenery = true;
    // Runs on across spans, so the cycle of props does not start over after a gap or a corner.
    int m_propCount = 0;
    std::vector<double> m_corners;  // along values of corner centres
    std::vector<Rect> m_rects;
    std::vector<Record> m_props;
    // One straight stretch between gaps and corners, kept for AddProps. x0 and z0 are the point of
    // the road at 'from'.
    struct Span {
        double from, to;
        double x0, z0;
        int heading;
    };
    std::vector<Span> m_spans;
};

// Lays the road between m_spanStart and the cursor, then starts a new span at the cursor. It
// measures backwards along the current heading, so it must run before a turn changes the heading
// and before a gap moves the cursor.
void Builder::CloseSpan() {
    double len = m_along - m_spanStart;
    // Nothing to lay, as between two turns in a row. Leaving here also keeps the piece count below
    // from being 0 and then dividing by it.
    if (m_inGap || len <= 0.001) {
        m_spanStart = m_along;
        return;
    }
    // Long spans are laid as several slabs: ray casts against one very long thin box lose
    // precision and can miss it.
    int pieces = static_cast<int>(std::ceil(len / kMaxSlab));
    // Equal pieces leave no sliver at the end: a span of 2.5 times kMaxSlab becomes 3 slabs of 5/6
    // of the limit each.
    double piece = len / pieces;
    for (int i = 0; i < pieces; ++i) {
        // Centre of the slab, going back from the cursor.
        double back = piece * (i + 0.5);
        Record r;
        r.name = Templates::Ground;
        r.x = m_x - Fx() * back;
        r.z = m_z - Fz() * back;
        r.y = -0.5;
        r.ry = m_heading;
        r.sx = kRoadWidth;
        r.sz = piece;
        objects.push_back(r);
        // Half sizes along the world axes: at heading 0 hx is half the road's width and hz half
        // the slab's length, at heading 90 they swap.
        double hx = std::abs(Fx()) * piece * 0.5 + std::abs(Rx()) * kRoadWidth * 0.5;
        double hz = std::abs(Fz()) * piece * 0.5 + std::abs(Rz()) * kRoadWidth * 0.5;
        m_rects.push_back({r.x - hx, r.x + hx, r.z - hz, r.z + hz, m_leg});
    }
    // A gap gets neither a span nor a rect, so no scenery is planted beside it and the leg check
    // does not see it.
    m_spans.push_back({m_spanStart, m_along, m_x - Fx() * len, m_z - Fz() * len, m_heading});
    m_spanStart = m_along;
}

// Numbers of a description are finite and within the map's bounds: a length past them would
// place records the game refuses, and past int range the slab and item counts would not convert.
bool ParseNumber(const std::string& s, double& v) {
    std::istringstream in(s);
    in >> v;
    // eof means that the whole word was used up: '12' passes, '12m' does not.
    return !in.fail() && in.eof() && std::isfinite(v) && std::fabs(v) <= MapLimits::kMaxCoordinate;
}

// A description line holds printable text only: control bytes went into the map unescaped, and
// bytes that are not UTF-8 make a map the game cannot parse.
bool PrintableUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            // A carriage return may be left at the end of a CRLF line; it passes here, and Words
            // then skips it as white space.
            if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) return false;
            ++i;
            continue;
        }
        // Well-formed UTF-8 only (RFC 3629): no overlong forms, no surrogates, nothing past U+10FFFF.
        int extra = c >= 0xc2 && c <= 0xdf ? 1 : c >= 0xe0 && c <= 0xef ? 2 : c >= 0xf0 && c <= 0xf4 ? 3 : -1;
        // A sequence cut short by the end of the line fails here, before the loop below would
        // index past the string.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
        unsigned char lo = 0x80, hi = 0xbf;
        // Four lead bytes narrow the range of the second byte alone, so lo and hi apply at k 1 and
        // later bytes take 80 to BF. E0 80 80 fails at once, since 80 is below A0.
        if (c == 0xe0) lo = 0xa0;
        if (c == 0xed) hi = 0x9f;
        if (c == 0xf0) lo = 0x90;
        if (c == 0xf4) hi = 0x8f;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if (next < (k == 1 ? lo : 0x80) || next > (k == 1 ? hi : 0xbf)) return false;
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// Carries out one line; w must hold at least one word. Each branch checks its words before it lays
// records, but the limits at the end are tested afterwards, so a false return can leave records
// behind.
bool Builder::Command(const std::vector<std::string>& w, int line, std::string& error) {
    if (m_finished) return Fail(line, fmt::format("nothing may follow '{}'", m_ending), error);
    const std::string& c = w[0];
    // Reads word i as a number. It fills error itself when the word is missing or bad, so callers
    // just return false.
    auto number = [&](size_t i, double& v, const char* what) {
        if (i >= w.size() || !ParseNumber(w[i], v)) {
            error = fmt::format("{}:{}: '{}' needs {}", m_source, line, c, what);
            return false;
        }
        return true;
    };
    // Half a turn for 'left'; a missing word or any other one leaves the object unturned.
    auto side = [&](size_t i) { return i < w.size() && w[i] == "left" ? 180 : 0; };

    if (c == "run") {
        double n;
        if (!number(1, n, "a length")) return false;
        if (n <= 0) return Fail(line, "'run' needs a positive length", error);
        Advance(n);
    } else if (c == "gap") {
        double n;
        if (!number(1, n, "a length")) return false;
        if (n <= 0) return Fail(line, "'gap' needs a positive length", error);
        // The road must end at the near edge while the cursor still stands there.
        CloseSpan();
        // For 'gap 4' the zone is centred 2 ahead and is 5 long, a little more than the gap, and 2
        // wider than the road. Its centre lies 2 below that of the slabs.
        Record dead = At(Templates::DeadZone, n * 0.5, 0, -2.5);
        dead.sx = kRoadWidth + 2;
        dead.sy = 3;
        dead.sz = n + 1;
        objects.push_back(dead);
        m_inGap = true;
        Advance(n);
        // The next span begins at the far edge. Without this the next CloseSpan would pave the gap
        // over.
        m_spanStart = m_along;
        m_inGap = false;
        ++stats.hazards;
    } else if (c == "item" || c == "arc") {
        if (w.size() < 2) return Fail(line, fmt::format("'{}' needs an item name", c), error);
        std::string name = w[1];
        int count = 1;
        double every = 1.6, at = 1.0, height = 2.5, from = 0;
        // The options may come in any order, and a repeated one replaces the earlier value. Each
        // keyword moves i on to its number, so the loop does not read that number as a word.
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i].size() > 1 && w[i][0] == 'x') {
                double k;
                if (!ParseNumber(w[i].substr(1), k) || k < 1 || k > kMaxCount)
                    return Fail(line, fmt::format("bad count '{}' (1 to {})", w[i], kMaxCount), error);
                // The fraction is cut off: 'x2.5' lays 2 items.
                count = static_cast<int>(k);
            } else if (w[i] == "every") {
                if (!number(++i, every, "a spacing after 'every'")) return false;
            } else if (w[i] == "at") {
                if (!number(++i, at, "a height after 'at'")) return false;
            } else if (w[i] == "from") {
                if (!number(++i, from, "an offset after 'from'")) return false;
            } else if (w[i] == "height") {
                if (!number(++i, height, "a height after 'height'")) return false;
            } else {
                return Fail(line, fmt::format("unknown word '{}' in '{}'", w[i], c), error);
            }
        }
        for (int k = 0; k < count; ++k) {
            double y = at;
            // The half step keeps the arc even at both ends. Three items with the default height
            // 2.5 and base 1 stand at 2.25, 3.5 and 2.25, from sines of 0.5, 1 and 0.5.
            if (c == "arc") y = at + height * std::sin(M_PI * (k + 0.5) / count);
            // With the defaults and 'x3' the items stand 0.8, 2.4 and 4.0 ahead of the cursor.
            objects.push_back(At(name, from + 0.8 + k * every, 0, y));
            CountAmount(name);
        }
        // Ends 1.2 past the last item: 'x3' takes 0.8 + 2 * 1.6 + 1.2 = 5.2 units. The max keeps a
        // negative offset or spacing from moving the cursor back over laid road.
        Advance(std::max(0.0, from + 0.8 + (count - 1) * every + 1.2));
    } else if (c == "gate") {
        if (w.size() < 2) return Fail(line, "'gate' needs a category", error);
        if (GateCategories::Index(w[1]) < 0)
            return Fail(line, fmt::format("unknown gate category '{}'", w[1]), error);
        Record r = At(Templates::Gate(w[1]), 2, 0, 0);
        // The category is the label unless the line brings its own.
        r.label = w[1];
        if (w.size() > 2) {
            if (w[2] != "label" || w.size() < 4) return Fail(line, "write 'gate CATEGORY label TEXT'", error);
            r.label.clear();
            // Words are joined by single spaces, whatever spacing the line had. A label cannot
            // hold a '#', because Words cuts the line there.
            for (size_t i = 3; i < w.size(); ++i) r.label += (i > 3 ? " " : "") + w[i];
        }
        doors.push_back(r);
        CountAmount(r.name);
        Advance(6);
    } else if (c == "atm") {
        Object(Templates::ATM, 2, 6);
        ++stats.cashMachines;
    } else if (c == "hot") {
        // Temptations are troll objects in the map format (their trick is a run at the player).
        Record r = At(Templates::HotBG, 2, 0, 0, 180);
        r.trollType = 2;
        r.isTroll = false;
        trolls.push_back(r);
        Advance(6);
        ++stats.temptations;
    } else if (c == "box") {
        Object(Templates::Box, 2, 5);
        ++stats.hazards;
    } else if (c == "boxes") {
        Object(Templates::BoxStack, 2, 6);
        ++stats.hazards;
    } else if (c == "trap") {
        Object(Templates::Trap, 1, 4);
        ++stats.hazards;
    } else if (c == "spinner") {
        Object(Templates::Spinner, 2, 5, side(1));
        ++stats.hazards;
    } else if (c == "crusher") {
        Object(Templates::Crusher, 2, 5);
        ++stats.hazards;
    } else if (c == "jump") {
        Object(Templates::JumpPad, 1.5, 3);
    } else if (c == "slide") {
        Object(Templates::Slide, 1, 11);
    } else if (c == "speed") {
        Object(Templates::XnSpeed, 1, 3);
    } else if (c == "flag") {
        Object(Templates::Flag, 1, 3, side(1));
    } else if (c == "switch") {
        Object(Templates::SwitchRoad, 1, 16);
    } else if (c == "tutorial") {
        Object(Templates::TutStart, 0.5, 1);
    } else if (c == "troll") {
        // Maps the word to the template and the trollType written to the map. 'hug' uses the same
        // template as the 'hot' command.
        static const std::map<std::string, std::pair<std::string, int>> kinds = {
            {"wallup", {Templates::TrollWallUp, 0}},
            {"walldown", {Templates::TrollWallDown, 1}},
            {"money", {Templates::TrollMoney, 3}},
            {"boom", {Templates::TrollBoom, 4}},
            {"spinner", {Templates::TrollSpinner, 5}},
            {"box", {Templates::TrollBox, 2}},
            {"hug", {Templates::HotBG, 2}}};
        auto it = w.size() > 1 ? kinds.find(w[1]) : kinds.end();
        if (it == kinds.end())
            return Fail(line, "write 'troll wallup|walldown|money|boom|spinner|box|hug'", error);
        // Both variants keep the same road; only the troll one holds the object.
        if (m_troll) {
            // The temptation faces the runner, as on the normal road.
            Record r = At(it->second.first, 2, 0, 0, it->first == "hug" ? 180 : 0);
            r.trollType = it->second.second;
            r.isTroll = kArmTrollItems;
            trolls.push_back(r);
        }
        // Outside the test above, so the normal map keeps 6 empty units here and everything after
        // them stands at the same place in both variants.
        Advance(6);
    } else if (c == "turn") {
        if (w.size() < 2 || (w[1] != "left" && w[1] != "right"))
            return Fail(line, "write 'turn left' or 'turn right'", error);
        bool right = w[1] == "right";
        // The corner brings its own square slab, so the straight road ends in front of it, laid
        // with the old heading.
        CloseSpan();
        const double half = kRoadWidth * 0.5;
        Record corner = At(Templates::Rotate, half, 0, -0.5);
        corner.ry = 0;
        corner.sx = kRoadWidth;
        corner.sz = kRoadWidth;
        objects.push_back(corner);
        // The corner counts to the leg before the turn. The new leg has the next number, so the
        // two may touch without failing the leg check.
        m_rects.push_back({corner.x - half, corner.x + half, corner.z - half, corner.z + half, m_leg});
        // The runner meets the trigger's near face this far before its centre, so it turns at the
        // corner's centre.
        objects.push_back(At(right ? Templates::TurnRight : Templates::TurnLeft, half + 0.55, 0, 0));
        // Half the width on the old heading, then half on the new one. With road width w, a right
        // turn from (0, 0) at heading 0 ends at (w/2, w/2) with heading 90 and m_along up by w.
        Advance(half);
        m_corners.push_back(m_along);
        // Adding 270 for left instead of taking 90 away keeps the remainder from going negative: 0
        // becomes 270, and 90 becomes 0.
        m_heading = (m_heading + (right ? 90 : 270)) % 360;
        ++m_leg;
        Advance(half);
        m_spanStart = m_along;
    } else if (c == "prop") {
        if (w.size() < 3 || (w[2] != "left" && w[2] != "right"))
            return Fail(line, "write 'prop NAME left|right [at D]'", error);
        double at = 0;
        if (w.size() > 3) {
            if (w[3] != "at") return Fail(line, "write 'prop NAME left|right [at D]'", error);
            if (!number(4, at, "a distance after 'at'")) return false;
        }
        // 2.2 units outside the road's edge, negative for the left side.
        double lateral = (kRoadWidth * 0.5 + 2.2) * (w[2] == "left" ? -1 : 1);
        // The cursor stays where it is, so several props can line the next run. The distance is
        // measured along the present heading, even if the road turns before it is reached.
        m_props.push_back(At(w[1], at, lateral, 0));
    } else if (c == "scenery") {
        if (w.size() < 2 || (w[1] != "on" && w[1] != "off"))
            return Fail(line, "write 'scenery on' or 'scenery off'", error);
        // Finish reads this once for the whole map, so the last 'scenery' line decides for all of
        // the road, also for the part before it.
        m_scenery = w[1] == "on";
    } else if (c == "finish") {
        if (m_kind == Kind::Stage || m_kind == Kind::Start)
            return Fail(line, "only a level or the finish module has a finish", error);
        CloseSpan();
        objects.push_back(At(Templates::IsWin, 0, 0, 0));
        objects.push_back(At(Templates::SuperFinish, 0, 0, 0));
        m_finished = true;
        m_ending = "finish";
        m_endLength = 100;
    } else if (c == "fight" || c == "board" || c == "statusgate") {
        if (m_kind == Kind::Stage || m_kind == Kind::Start)
            return Fail(line, "only a level or the finish module has an ending", error);
        if (w.size() > 1) return Fail(line, fmt::format("'{}' takes no words", c), error);
        CloseSpan();
        if (c == "fight") {
            // The trigger just before the ring, which starts where the road ends.
            objects.push_back(At(Templates::FTTriggerBattle, -1, 0, 0));
            objects.push_back(At(Templates::FTBattle, 0, 0, 0));
            m_endLength = 14;
        } else if (c == "board") {
            objects.push_back(At(Templates::BuildingBoard, 0, 0, 0));
            // Two plots a side; plot 3 is the one-stage court.
            const double plots[4][2] = {{5, -4}, {5, 4}, {11.5, -4}, {11.5, 4}};
            // Each row holds the distance ahead and the lateral offset of one plot, so kBoardPlots
            // must not exceed the four rows.
            for (int i = 0; i < Templates::kBoardPlots; ++i)
                objects.push_back(At(Templates::BuildingPlot(i), plots[i][0], plots[i][1], 0));
            m_endLength = 18;
        } else {
            objects.push_back(At(Templates::ReviewGame, 0, 0, 0));
            m_endLength = 16;
        }
        m_finished = true;
        // The stored name matches the word in the header 'finish gate', which Generate compares
        // with it.
        m_ending = c == "statusgate" ? "gate" : c;
    } else {
        return Fail(line, fmt::format("unknown command '{}'", c), error);
    }
    // The same limits as the game's: the cursor stays inside the map's bounds, the records within
    // their number (props are counted when they are laid, at the end).
    if (std::fabs(m_x) > MapLimits::kMaxCoordinate || std::fabs(m_z) > MapLimits::kMaxCoordinate ||
        m_along > MapLimits::kMaxCoordinate)
        return Fail(line, fmt::format("the road runs past {} units", MapLimits::kMaxCoordinate), error);
    // Tested after each command. Since one line lays at most kMaxCount items, the lists cannot
    // grow far past the limit before this stops them.
    if (Records() > MapLimits::kMaxRecords)
        return Fail(line, fmt::format("more than the {} records a map may hold", MapLimits::kMaxRecords),
                    error);
    return true;
}

// Plants scenery in pairs, one prop on each side, at along values between from and to.
void Builder::AddProps(double from, double to) {
    static const char* const kCycle[] = {Templates::PropTree, Templates::PropLamp, Templates::PropBush,
                                         Templates::PropTree, Templates::PropRock, Templates::PropLamp,
                                         Templates::PropSign};
    for (const Span& s : m_spans) {
        double fx = SinDeg(s.heading), fz = CosDeg(s.heading);
        double rx = CosDeg(s.heading), rz = -SinDeg(s.heading);
        // The places are multiples of 12 of the whole road and not of the span: a span from 5 to
        // 40 gets pairs at 12, 24 and 36.
        for (double a = std::ceil(s.from / 12.0) * 12.0; a < s.to; a += 12.0) {
            if (a < from || a > to) continue;
            bool nearCorner = false;
            // Near a bend, a prop beside one leg would come close to the next leg, so places less
            // than 9 units from a corner's centre stay empty.
            for (double c : m_corners) nearCorner = nearCorner || std::abs(a - c) < 9;
            if (nearCorner) continue;
            double d = a - s.from;
            for (int sideSign = -1; sideSign <= 1; sideSign += 2) {
                Record r;
                // The name uses the count before the increment and the offset below uses it after:
                // the first prop is a tree 0.8 farther out, the second a lamp 1.6 farther out, the
                // third a bush with nothing added.
                r.name = kCycle[m_propCount++ % 7];
                double lateral = sideSign * (kRoadWidth * 0.5 + 2.2 + (m_propCount % 3) * 0.8);
                r.x = s.x0 + fx * d + rx * lateral;
                r.z = s.z0 + fz * d + rz * lateral;
                // Turns the prop towards the road: at heading 0 the left one gets 90 and the right
                // one 270.
                r.ry = (s.heading + (sideSign < 0 ? 90 : 270)) % 360;
                objects.push_back(r);
            }
        }
    }
}

// Completes and checks the map; it may run only once, as a second call would add the props again.
// Overlaps need the last span closed, and the count and bounds checks must come after props and
// anchor have joined the objects.
bool Builder::Finish(std::string& error) {
    if ((m_kind == Kind::Level || m_kind == Kind::Finish) && !m_finished) {
        error = fmt::format("{}: a level must end with 'finish', 'fight', 'board' or 'statusgate'", m_source);
        return false;
    }
    // An ending command has closed its span already.
    if (!m_finished) CloseSpan();
    // The small tolerance takes up the rounding of summed lengths such as 0.1.
    if (m_kind == Kind::Start && (std::abs(m_along - kModuleStart) > 1e-6 || m_heading != 0)) {
        error = fmt::format("{}: the start module must run straight for exactly {} units", m_source,
                            kModuleStart);
        return false;
    }
    if (m_kind != Kind::Level && m_heading != 0) {
        // Random levels chain modules; a module that ends turned could lead the road back onto itself.
        error =
            fmt::format("{}: a module must end heading the way it began (turns must cancel out)", m_source);
        return false;
    }
    // Takes off the offset at which Stage and Finish modules start. The 6 units behind the runner
    // are not counted either, since m_along began at 0.
    stats.length = m_along - ((m_kind == Kind::Stage || m_kind == Kind::Finish) ? kModuleStart : 0);

    // The fight's ring, the board and the gate are wider than the road: no props by their front.
    if (m_scenery) AddProps(-1e9, m_finished && m_ending != "finish" ? m_along - 5 : 1e9);
    // Props placed by command are laid even with the scenery off. They stay in m_props as well, so
    // from here on Records() would count them twice and the total below sums the lists itself.
    for (Record& p : m_props) objects.push_back(p);

    if (m_kind == Kind::Stage) {
        // The next module's content starts kModuleStart ahead of its anchor.
        Record anchor;
        anchor.name = Templates::Stage;
        // A straight stage of 40 units ends at z kModuleStart + 40 and gets its anchor at z 40. A
        // module set on that anchor starts its road exactly where this one ends.
        anchor.x = m_x - Fx() * kModuleStart;
        anchor.z = m_z - Fz() * kModuleStart;
        anchor.ry = m_heading;
        objects.push_back(anchor);
    }

    // Road legs that are not neighbours must not touch, and nothing may stand where the finish
    // tower and its scene rise.
    for (size_t i = 0; i < m_rects.size(); ++i)
        for (size_t j = i + 1; j < m_rects.size(); ++j) {
            // Legs with neighbouring numbers meet at a corner and have to touch.
            if (std::abs(m_rects[i].leg - m_rects[j].leg) < 2) continue;
            Rect a = m_rects[i];
            // Asks for 2 clear units between the edges. Two right turns with 'run 1' between them
            // bring leg 3 back 1 unit beside leg 1, which fails; 'run 3' leaves room enough.
            a.minX -= 2, a.maxX += 2, a.minZ -= 2, a.maxZ += 2;
            if (a.Overlaps(m_rects[j])) {
                error = fmt::format("{}: road leg {} runs into leg {}", m_source, m_rects[j].leg + 1,
                                    m_rects[i].leg + 1);
                return false;
            }
        }
    if (m_finished) {
        double fx = Fx(), fz = Fz(), rx = Rx(), rz = Rz();
        // Two opposite corners of the ending's ground: 1 unit behind the road's end to m_endLength
        // ahead, and 14 to each side. A 'finish' at (0, 50) with heading 0 covers x -14 to 14 and
        // z 49 to 150.
        double ax = m_x + fx * -1 + rx * -14, az = m_z + fz * -1 + rz * -14;
        double bx = m_x + fx * m_endLength + rx * 14, bz = m_z + fz * m_endLength + rz * 14;
        // The corners change order with the heading (at 180 ax is the larger x), so min and max
        // sort them.
        Rect tower{std::min(ax, bx), std::max(ax, bx), std::min(az, bz), std::max(az, bz), m_leg};
        // The last leg runs into this ground by design, so only earlier legs are tested. The one
        // just before it counts too, which makes a last run of less than 1 unit after a turn fail.
        for (const Rect& r : m_rects)
            if (r.leg < m_leg && tower.Overlaps(r)) {
                error = fmt::format("{}: the {} would stand on road leg {}", m_source,
                                    m_ending == "finish" ? "finish block" : m_ending, r.leg + 1);
                return false;
            }
    }
    stats.records = static_cast<int>(objects.size() + doors.size() + trolls.size());
    if (objects.size() + doors.size() + trolls.size() > MapLimits::kMaxRecords) {
        error = fmt::format("{}: {} records with the scenery, more than the {} a map may hold", m_source,
                            stats.records, MapLimits::kMaxRecords);
        return false;
    }
    // Command checked the cursor only. A record can stand away from it through a 'from' or 'at'
    // distance or a lateral offset, and sizes such as a dead zone's length are tested here for the
    // first time.
    for (const std::vector<Record>* list : {&objects, &doors, &trolls})
        for (const Record& r : *list) {
            bool placed = std::fabs(r.x) <= MapLimits::kMaxCoordinate &&
                          std::fabs(r.y) <= MapLimits::kMaxCoordinate &&
                          std::fabs(r.z) <= MapLimits::kMaxCoordinate;
            bool sized = r.sx > 0 && r.sy > 0 && r.sz > 0 && r.sx <= MapLimits::kMaxScale &&
                         r.sy <= MapLimits::kMaxScale && r.sz <= MapLimits::kMaxScale;
            if (!placed || !sized) {
                error = fmt::format(
                    "{}: '{}' would stand at ({}, {}, {}) sized ({}, {}, {}), outside what a map may hold",
                    m_source, r.name, r.x, r.y, r.z, r.sx, r.sy, r.sz);
                return false;
            }
        }
    return true;
}

// Rounds to three decimals and gives whole numbers a point: 1.23456 becomes 1.235 and 2 becomes
// 2.0. A tiny negative such as -0.0002 rounds to -0, which equals 0 and is replaced by it.
std::string Num(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    if (r == 0) r = 0;  // no "-0"
    std::string s = fmt::format("{}", r);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        // Without the cast, UTF-8 bytes from 80 up would be negative where char is signed, and
        // would be escaped as control codes.
        if (static_cast<unsigned char>(ch) < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(ch));
            continue;
        }
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

// list picks the extra fields: 1 adds the door's label, 2 the troll values, 0 nothing.
std::string RecordJson(const Record& r, int list) {
    std::string s = fmt::format(
        "{{\"nameObject\":\"{}\",\"posX\":{},\"posY\":{},\"posZ\":{},\"rotX\":{},\"rotY\":{},\"rotZ\":{},"
        "\"scaX\":{},\"scaY\":{},\"scaZ\":{}",
        Escape(r.name), Num(r.x), Num(r.y), Num(r.z), Num(r.rx), Num(r.ry), Num(r.rz), Num(r.sx), Num(r.sy),
        Num(r.sz));
    if (list == 1) s += fmt::format(",\"nameItem\":\"{}\"", Escape(r.label));
    if (list == 2)
        s += fmt::format(",\"isTroll\":{},\"trollType\":{}", r.isTroll ? "true" : "false", r.trollType);
    return s + "}";
}

// Each record is JSON stored as a string inside the list, so it is escaped twice. A quote in a
// gate's label becomes \" in the record and \\\" in the map.
std::string MapJson(const Builder& b) {
    std::string out = "{\n";
    auto list = [&](const char* key, const std::vector<Record>& records, int kind, bool last) {
        out += fmt::format("  \"{}\": [", key);
        for (size_t i = 0; i < records.size(); ++i)
            out += fmt::format("{}\n    \"{}\"", i ? "," : "", Escape(RecordJson(records[i], kind)));
        out += records.empty() ? "]" : "\n  ]";
        out += last ? "\n" : ",\n";
    };
    list("m_ListObjects", b.objects, 0, false);
    list("m_ListDoor", b.doors, 1, false);
    list("m_ListTrollItem", b.trolls, 2, true);
    return out + "}\n";
}

// What the first line of a description declares. number stays 0 for start and finish, whose file
// names carry none.
struct Header {
    Kind kind = Kind::Level;
    int number = 0;
    std::string ending;  // finish modules: "" (the tower), "fight", "board" or "gate"
};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> w;
    // Without a '#', find returns npos and substr keeps the whole line.
    std::istringstream in(line.substr(0, line.find('#')));
    std::string t;
    while (in >> t) w.push_back(t);
    return w;
}

// Runs one description through a new Builder and returns it finished, or null with error set. The
// header has to come first, because the Builder's constructor needs the kind to place its cursor.
std::unique_ptr<Builder> Build(const std::string& source, const std::string& text, bool troll, Header& header,
                               std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    std::unique_ptr<Builder> b;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so that the number in a message matches the text.
        ++n;
        if (!PrintableUtf8(line)) {
            error = fmt::format("{}:{}: only printable UTF-8 text may stand in a description", source, n);
            return nullptr;
        }
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        if (b) {
            // After the header, 'finish' is the command that ends the road and no longer names the
            // kind.
            if (!b->Command(w, n, error)) return nullptr;
            continue;
        }
        if (w[0] == "start" && w.size() == 1) {
            header.kind = Kind::Start;
        } else if (w[0] == "finish" &&
                   (w.size() == 1 ||
                    (w.size() == 2 && (w[1] == "fight" || w[1] == "board" || w[1] == "gate")))) {
            header.kind = Kind::Finish;
            if (w.size() == 2) header.ending = w[1];
        } else if ((w[0] == "level" || w[0] == "stage") && w.size() == 2) {
            header.kind = w[0] == "level" ? Kind::Level : Kind::Stage;
            double v;
            int limit = header.kind == Kind::Level ? 20 : 49;
            // The floor test refuses 1.5 instead of cutting it to 1.
            if (!ParseNumber(w[1], v) || v < 1 || v > limit || v != std::floor(v)) {
                error = fmt::format("{}:{}: '{}' needs a number from 1 to {}", source, n, w[0], limit);
                return nullptr;
            }
            header.number = static_cast<int>(v);
        } else {
            error = fmt::format("{}:{}: the first line must be 'level N', 'stage N', 'start' or 'finish'",
                                source, n);
            return nullptr;
        }
        b = std::make_unique<Builder>(source, header.kind, troll);
    }
    if (!b) {
        error = fmt::format("{}: empty description", source);
        return nullptr;
    }
    if (!b->Finish(error)) return nullptr;
    return b;
}

}  // namespace

// Appends the files of one description to out. Each failure returns before the first push_back, so
// out is unchanged then. The stats describe the normal road.
bool Generate(const std::string& sourceName, const std::string& text, std::vector<GeneratedFile>& out,
              Stats& stats, std::string& error) {
    Header header;
    std::unique_ptr<Builder> normal = Build(sourceName, text, false, header, error);
    if (!normal) return false;
    stats = normal->stats;
    // Levels and stages get a troll variant, except stage 49; start and finish modules have none.
    bool hasTroll = header.kind == Kind::Level || (header.kind == Kind::Stage && header.number != 49);
    std::unique_ptr<Builder> troll;
    if (hasTroll) {
        Header h;
        // Reads the same text again, so the second header is dropped. This pass can still fail on
        // its own, as its extra troll records count towards the limit.
        troll = Build(sourceName, text, true, h, error);
        if (!troll) return false;
    }
    switch (header.kind) {
        case Kind::Level:
            out.push_back({fmt::format("Map/Map {}.json", header.number), MapJson(*normal)});
            out.push_back({fmt::format("Map/Map {}_troll.json", header.number), MapJson(*troll)});
            break;
        case Kind::Stage:
            out.push_back({fmt::format("Stages/Stage_{}.json", header.number), MapJson(*normal)});
            // The middle module is the same in both modes.
            if (troll)
                out.push_back({fmt::format("Stages/Stage_{}_troll.json", header.number), MapJson(*troll)});
            break;
        case Kind::Start:
            out.push_back({"Stages/StageStart.json", MapJson(*normal)});
            break;
        case Kind::Finish:
            // An empty header ending stands for the tower, which the Builder calls 'finish'. A
            // 'finish gate' module has to close with the 'statusgate' command.
            if (normal->ending() != (header.ending.empty() ? "finish" : header.ending)) {
                error = fmt::format("{}: 'finish {}' must end with '{}'", sourceName, header.ending,
                                    header.ending.empty()
                                        ? "finish"
                                        : (header.ending == "gate" ? "statusgate" : header.ending));
                return false;
            }
            if (header.ending.empty()) {
                out.push_back({"Stages/StageFinish.json", MapJson(*normal)});
            } else {
                std::string kind = header.ending;
                // Makes 'fight' into 'Fight' for StageFinish_Fight.json. Build lets through three
                // lowercase words only, so the letter sum holds.
                kind[0] = static_cast<char>(kind[0] - 'a' + 'A');
                out.push_back({fmt::format("Stages/StageFinish_{}.json", kind), MapJson(*normal)});
            }
            break;
    }
    return true;
}

// Generates every .txt description in the two folders. On failure out and stats keep what earlier
// files added, so callers should use them only after true.
bool GenerateAll(const std::string& toolDir, std::vector<GeneratedFile>& out, std::string& error,
                 std::vector<std::pair<std::string, Stats>>* stats) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const char* sub : {"levels", "stages"}) {
        std::error_code ec;
        fs::path dir = fs::path(toolDir) / sub;
        if (!fs::is_directory(dir, ec)) {
            error = fmt::format("levelgen: no folder '{}'", dir.string());
            return false;
        }
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    }
    // A directory iterator promises no order; sorting makes the order of results, and the file
    // named first in a clash, the same on each run.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::string> seen;
    for (const fs::path& p : files) {
        std::ifstream in(p);
        std::stringstream buf;
        buf << in.rdbuf();
        // A file that did not open leaves the stream failed without eof. An empty file passes
        // here, and Build reports it as an empty description.
        if (!in.good() && !in.eof()) {
            error = fmt::format("levelgen: cannot read '{}'", p.string());
            return false;
        }
        std::vector<GeneratedFile> made;
        Stats s;
        std::string name = p.filename().string();
        if (!Generate(name, buf.str(), made, s, error)) return false;
        for (const GeneratedFile& f : made) {
            // seen maps an output path to the description that made it. Two files that both say
            // 'level 3' would otherwise overwrite each other in WriteAll.
            auto [it, fresh] = seen.emplace(f.path, name);
            if (!fresh) {
                error = fmt::format("levelgen: '{}' and '{}' both write '{}'", it->second, name, f.path);
                return false;
            }
            out.push_back(f);
        }
        // Optional: callers that want no stats pass null.
        if (stats) stats->push_back({name, s});
    }
    return true;
}

// Writes in list order and stops at the first failure; files written before it stay on disk.
bool WriteAll(const std::vector<GeneratedFile>& files, const std::string& assetsDir, std::string& error) {
    namespace fs = std::filesystem;
    for (const GeneratedFile& f : files) {
        fs::path p = fs::path(assetsDir) / f.path;
        std::error_code ec;
        // The result in ec is not looked at, because a folder that could not be made shows up as a
        // failed stream below.
        fs::create_directories(p.parent_path(), ec);
        // Binary mode keeps line ends as plain '\n' on each platform, so the same input gives the
        // same bytes.
        std::ofstream o(p, std::ios::binary | std::ios::trunc);
        o << f.text;
        if (!o) {
            error = fmt::format("levelgen: cannot write '{}'", p.string());
            return false;
        }
    }
    return true;
}

}  // namespace LevelGen
