#include "app/Report.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

#include "engine/log/Debug.h"

std::string ReportToJson(const RunReport& r) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["mode"] = r.mode;
    j["result"] = r.result;
    j["status"] = r.statusName;
    j["status_index"] = r.statusIndex;
    j["money"] = r.money;
    j["cube"] = r.finishCube;
    j["banked"] = r.banked;
    j["gold"] = r.gold;
    j["scene"] = r.scene;
    j["frames"] = r.frames;
    j["simulated_seconds"] = r.simulatedSeconds;
    j["wall_ms"] = r.wallMilliseconds;
    j["seed"] = r.seed;
    j["events"] = r.events;
    j["sdk"] = {{"fill", r.sdk.fill},
                {"reward", r.sdk.reward},
                {"offline", r.sdk.offline},
                {"initialized", r.sdk.initialized},
                {"banner_visible", r.sdk.bannerVisible},
                {"interstitials_shown", r.sdk.interstitialsShown},
                {"rewarded_shown", r.sdk.rewardedShown},
                {"rewards_paid", r.sdk.rewardsPaid},
                {"show_failures", r.sdk.showFailures}};
    j["sdk_calls"] = r.sdkCalls;
    return j.dump(2);
}

bool WriteReport(const RunReport& r, const std::string& target) {
    std::string text = ReportToJson(r) + "\n";
    if (target == "-") {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(target, std::ios::trunc);
    if (!out || !(out << text)) {
        Debug::LogError(fmt::format("Could not write the report to '{}'", target));
        return false;
    }
    return true;
}
