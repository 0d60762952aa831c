/*
 * Turns a RunReport into indented JSON and sends it to stdout or to a file. WriteReport gets its
 * text from ReportToJson, which fills an ordered object, so keys come out in the order they are
 * first assigned. The side game, the store problem, the build error and the script failures are
 * written only when they apply, so a reader must accept that those keys can be absent.
 */
#include "app/Report.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

#include "engine/core/StateHash.h"
#include "engine/log/Debug.h"

namespace {

// The compiler and machine the run was built for: state hashes are compared only between equal
// builds (floats may round differently elsewhere).
std::string BuildName() {
#if defined(__clang__)
    // Clang defines __GNUC__ too, so it has to be tested first or its builds would be named gcc.
    std::string compiler =
        fmt::format("clang {}.{}.{}", __clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
    std::string compiler = fmt::format("gcc {}.{}.{}", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#else
    std::string compiler = "unknown";
#endif
#if defined(__x86_64__)
    return compiler + " x86_64";
#elif defined(__aarch64__)
    return compiler + " aarch64";
#else
    return compiler + " other";
#endif
}

}  // namespace

std::string ReportToJson(const RunReport& r) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["mode"] = r.mode;
    j["result"] = r.result;
    j["status"] = r.statusName;
    j["status_index"] = r.statusIndex;
    j["money"] = r.money;
    j["cube"] = r.finishCube;
    j["ending"] = r.ending;
    j["banked"] = r.banked;
    j["gold"] = r.gold;
    j["scene"] = r.scene;
    j["frames"] = r.frames;
    j["simulated_seconds"] = r.simulatedSeconds;
    j["wall_ms"] = r.wallMilliseconds;
    j["seed"] = r.seed;
    // Hex strings: JSON readers that hold numbers as doubles would round 64-bit values.
    j["state_hash"] = HashHex(r.stateHash.all);
    j["build"] = BuildName();
    j["state_hash_parts"] = {{"transforms", HashHex(r.stateHash.transforms)},
                             {"bodies", HashHex(r.stateHash.bodies)},
                             {"random", HashHex(r.stateHash.random)},
                             {"game", HashHex(r.stateHash.game)}};
    if (r.side) {
        nlohmann::ordered_json side;
        side["game"] = r.side->game;
        side["opened"] = r.side->opened;
        side["ended"] = r.side->ended;
        side["result"] = r.side->result;
        if (!r.side->reason.empty()) side["reason"] = r.side->reason;
        side["banked"] = r.side->banked;
        // Figures become keys beside the fixed ones, so a figure must not reuse a name such as
        // "result": it would replace that value.
        for (const auto& [name, value] : r.side->figures) side[name] = value;
        if (!r.side->log.empty()) side["log"] = r.side->log;
        j["side"] = side;
    }
    j["events"] = r.events;
    j["sdk"] = {{"implementation", r.sdk.implementation},
                {"fill", r.sdk.fill},
                {"reward", r.sdk.reward},
                {"offline", r.sdk.offline},
                {"initialized", r.sdk.initialized},
                {"banner_visible", r.sdk.bannerVisible},
                {"interstitials_shown", r.sdk.interstitialsShown},
                {"rewarded_shown", r.sdk.rewardedShown},
                {"rewards_paid", r.sdk.rewardsPaid},
                {"show_failures", r.sdk.showFailures}};
    // The files object comes into being with the first path that is not empty; with none, the key
    // is absent.
    for (const auto& [name, path] : r.sdk.files)
        if (!path.empty()) j["sdk"]["files"][name] = path;
    j["sdk_calls"] = r.sdkCalls;
    j["progress_saved"] = r.progressSaved;
    if (!r.progressSaved) j["store_problem"] = r.storeProblem;
    if (!r.buildError.empty()) j["build_error"] = r.buildError;
    // A scripted run without failures still writes an empty array, which tells it apart from a run
    // without a script.
    if (r.scripted) j["script_failures"] = r.scriptFailures;
    // dump throws on text that is not valid UTF-8, so the strings put into the report have to be.
    return j.dump(2);
}

bool WriteReport(const RunReport& r, const std::string& target) {
    std::string text = ReportToJson(r) + "\n";
    if (target == "-") {
        std::fputs(text.c_str(), stdout);
        // A piped stdout is buffered; the flush hands the report over now instead of at exit.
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
