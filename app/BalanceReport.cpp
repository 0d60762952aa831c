/*
 * Sums run reports into one cell per level, mode and skill, then renders the cells as a text table
 * or an SVG chart. AddBalanceRuns only ever adds, so several inputs can be fed into the same
 * report one after another. BalanceTable and BalanceSvg read that report and change nothing. Cells
 * hold plain totals, and percentages and means are worked out while printing. The ordered map
 * gives the table its row order: level, then mode, then skill.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include <fmt/format.h>

namespace {

// Lists the three commonest names with their share of the runs. Counts are stored negated, so an
// ascending sort puts the largest first and leaves equal counts in name order. With 3 runs, a
// count of 2 for "a" and 1 for "b" gives "a 66%, b 33%": the division drops fractions, so shares
// need not add up to 100.
std::string Top(const std::map<std::string, int>& counts, int runs) {
    std::vector<std::pair<int, std::string>> byCount;
    for (const auto& [name, n] : counts) byCount.push_back({-n, name});
    std::sort(byCount.begin(), byCount.end());
    std::string out;
    for (size_t i = 0; i < byCount.size() && i < 3; ++i)
        out += fmt::format("{}{} {}%", i ? ", " : "", byCount[i].second,
                           -byCount[i].first * 100 / std::max(1, runs));
    return out.empty() ? "-" : out;
}

// The map is ordered by cube, so its two ends are the smallest and largest. The mean is weighted
// by count: cube 2 three times and cube 6 once give n = 4, sum = 12 and "2..6 (3.0)".
std::string Cubes(const std::map<int, int>& cubes) {
    if (cubes.empty()) return "-";
    int n = 0, sum = 0;
    for (const auto& [c, k] : cubes) {
        n += k;
        sum += c * k;
    }
    return fmt::format("{}..{} ({:.1f})", cubes.begin()->first, cubes.rbegin()->first, double(sum) / n);
}

}  // namespace

void AddBalanceRuns(std::string_view lines, BalanceReport& report) {
    std::istringstream in{std::string(lines)};
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        // With exceptions switched off, malformed JSON comes back as a discarded value, so a
        // broken line costs one skip and the rest are still read.
        auto r = nlohmann::json::parse(line, nullptr, false);
        if (r.is_discarded() || !r.is_object() || !r.contains("level") || !r["level"].is_number_integer() ||
            !r.contains("result") || !r["result"].is_string()) {
            ++report.skipped;
            continue;
        }
        // The type is checked before the read because get throws on a mismatch; a missing or
        // mistyped key falls back to the default.
        auto text = [&](const char* key, const char* def) {
            return r.contains(key) && r[key].is_string() ? r[key].get<std::string>() : std::string(def);
        };
        auto number = [&](const char* key) {
            return r.contains(key) && r[key].is_number() ? r[key].get<double>() : 0.0;
        };
        BalanceCell& c =
            report.cells[{r["level"].get<int>(), text("mode", "normal"), text("skill", "decent")}];
        ++c.runs;
        const bool won = r["result"] == "win";
        c.wins += won;
        // Each run adds exactly one status, so a cell's statuses sum to its runs. A result other
        // than "win", "none" included, lands under "lost".
        c.statuses[won ? text("status", "?") : "lost"]++;
        if (won) {
            // A win without a numeric "cube" is counted under cube 0.
            c.cubes[static_cast<int>(number("cube"))]++;
            c.finishSeconds += number("simulated_seconds");
        }
        if (r.contains("ending") && r["ending"].is_string()) c.endings[r["ending"].get<std::string>()]++;
        c.money += static_cast<long long>(number("money"));
    }
}

std::string BalanceTable(const BalanceReport& report) {
    // Names last: the statuses are the game's own words, of any width.
    std::string out =
        fmt::format("{:>5} {:<6} {:<6} {:>4} {:>5} {:<14} {:>7} {:>7}  {} | {}\n", "level", "mode", "skill",
                    "runs", "win%", "cubes (mean)", "money", "finish", "statuses", "endings");
    // Money is averaged over all runs but the finish time over wins only, which is why a cell
    // without wins shows "-" there.
    for (const auto& [key, c] : report.cells) {
        const auto& [level, mode, skill] = key;
        out += fmt::format("{:>5} {:<6} {:<6} {:>4} {:>5} {:<14} {:>7} {:>7}  {} | {}\n", level, mode, skill,
                           c.runs, c.wins * 100 / std::max(1, c.runs), Cubes(c.cubes),
                           c.money / std::max(1, c.runs),
                           c.wins ? fmt::format("{:.1f}s", c.finishSeconds / c.wins) : std::string("-"),
                           Top(c.statuses, c.runs), Top(c.endings, c.runs));
    }
    if (report.skipped) out += fmt::format("({} lines were not run reports)\n", report.skipped);
    return out;
}

std::string BalanceSvg(const BalanceReport& report) {
    // Gathered from all cells first, so that each level gets a slot of equal width and a
    // combination with no runs leaves a gap instead of shifting its neighbours.
    std::set<int> levels;
    std::set<std::string> skills;
    for (const auto& [key, c] : report.cells) {
        levels.insert(std::get<0>(key));
        skills.insert(std::get<2>(key));
    }
    const int bar = 6, gap = 4, panelH = 120, top = 30, left = 40;
    // Two skills make a slot of 2 * 6 + 4 = 16 pixels; ten such levels make the chart 40 + 160 +
    // 20 = 220 wide.
    const int perLevel = static_cast<int>(skills.size()) * bar + gap;
    const int width = left + static_cast<int>(levels.size()) * perLevel + 20;
    const int height = top + 2 * (panelH + 40);
    std::string out = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" font-family=\"sans-serif\" "
        "font-size=\"10\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        "<text x=\"{}\" y=\"16\" font-size=\"12\">Win rate per level</text>\n",
        width, height, left);
    const char* colours[] = {"#e07a3f", "#3f7ae0", "#6a6a6a"};
    int si = 0;
    // The legend walks the same sorted set as the bars below, so a skill's index picks the same
    // colour in both. From the third skill on they share the last colour.
    for (const std::string& skill : skills) {
        out += fmt::format(
            "<rect x=\"{}\" y=\"8\" width=\"8\" height=\"8\" fill=\"{}\"/><text x=\"{}\" "
            "y=\"16\">{}</text>\n",
            left + 140 + si * 70, colours[std::min(si, 2)], left + 152 + si * 70, skill);
        ++si;
    }
    int panel = 0;
    // Cells of other modes get no panel, yet their levels and skills still take up room in both.
    for (const char* mode : {"normal", "troll"}) {
        const int y0 = top + panel * (panelH + 40);
        out += fmt::format("<text x=\"4\" y=\"{}\">{}</text>\n", y0 + 10, mode);
        out += fmt::format("<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"#999\"/>\n", left,
                           y0 + panelH, width - 10, y0 + panelH);
        out += fmt::format("<text x=\"4\" y=\"{}\">100%</text>\n", y0 + 20);
        int li = 0;
        for (int level : levels) {
            const int x0 = left + li * perLevel;
            int k = 0;
            for (const std::string& skill : skills) {
                auto it = report.cells.find({level, mode, skill});
                if (it != report.cells.end() && it->second.runs > 0) {
                    // A full bar is 110 pixels; 3 wins in 4 runs give 3 * 110 / 4 = 82. SVG's y
                    // grows downward, so the bar starts h above the axis.
                    const int h = it->second.wins * (panelH - 10) / it->second.runs;
                    out += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/>\n",
                                       x0 + k * bar, y0 + panelH - h, bar - 1, h, colours[std::min(k, 2)]);
                }
                ++k;
            }
            // Levels 3 to 12 are labelled 3, 5 and 10: the first one drawn is marked even when it
            // is no multiple of five.
            if (level % 5 == 0 || li == 0)
                out += fmt::format("<text x=\"{}\" y=\"{}\">{}</text>\n", x0, y0 + panelH + 12, level);
            ++li;
        }
        ++panel;
    }
    out += "</svg>\n";
    return out;
}
