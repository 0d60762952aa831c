#include <gtest/gtest.h>

#include "app/BalanceReport.h"

namespace {

// Runs of two levels at both skills, a troll run with an ending, and lines that are not runs.
const char* kRuns =
    R"({"level":1,"mode":"normal","skill":"decent","result":"win","status":"Rich","cube":20,"money":2000,"simulated_seconds":70})"
    "\n"
    R"({"level":1,"mode":"normal","skill":"decent","result":"win","status":"Rich","cube":18,"money":1800,"simulated_seconds":72})"
    "\n"
    R"({"level":1,"mode":"normal","skill":"novice","result":"lose","status":"Poor","cube":-1,"money":500,"simulated_seconds":30})"
    "\n"
    R"({"level":1,"mode":"normal","skill":"novice","result":"win","status":"Poor","cube":4,"money":700,"simulated_seconds":80})"
    "\n"
    R"({"level":2,"mode":"troll","skill":"decent","result":"win","status":"Rich","cube":9,"money":900,"simulated_seconds":60,"ending":"kiss"})"
    "\n"
    "not json\n"
    R"({"level":"3","result":"win"})"
    "\n\n";

TEST(BalanceReport, RunsAreSummedPerLevelModeAndSkill) {
    BalanceReport report;
    AddBalanceRuns(kRuns, report);
    EXPECT_EQ(report.skipped, 2);
    ASSERT_EQ(report.cells.size(), 3u);
    const BalanceCell& decent = report.cells.at({1, "normal", "decent"});
    EXPECT_EQ(decent.runs, 2);
    EXPECT_EQ(decent.wins, 2);
    EXPECT_EQ(decent.statuses.at("Rich"), 2);
    EXPECT_EQ(decent.cubes, (std::map<int, int>{{18, 1}, {20, 1}}));
    EXPECT_EQ(decent.money, 3800);
    EXPECT_DOUBLE_EQ(decent.finishSeconds, 142);
    const BalanceCell& novice = report.cells.at({1, "normal", "novice"});
    EXPECT_EQ(novice.wins, 1);
    EXPECT_EQ(novice.statuses, (std::map<std::string, int>{{"Poor", 1}, {"lost", 1}}));
    EXPECT_DOUBLE_EQ(novice.finishSeconds, 80);  // only the won run reaches the finish
    EXPECT_EQ(report.cells.at({2, "troll", "decent"}).endings.at("kiss"), 1);

    const std::string table = BalanceTable(report);
    EXPECT_NE(table.find("    1 normal novice    2    50 4..4 (4.0)"), std::string::npos) << table;
    EXPECT_NE(table.find("Rich 100% | -"), std::string::npos) << table;
    EXPECT_NE(table.find("kiss 100%"), std::string::npos) << table;
    EXPECT_NE(table.find("2 lines were not run reports"), std::string::npos) << table;

    const std::string svg = BalanceSvg(report);
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // One bar a level, mode and skill that has runs, over a white sheet.
    size_t bars = 0;
    for (size_t at = 0; (at = svg.find("<rect x=", at)) != std::string::npos; ++at) ++bars;
    EXPECT_EQ(bars, 3u + 2u);  // and the two swatches of the legend
}

}  // namespace
