/*
 * Plays each level and seed pair through RunGame, one after another in this process, and gathers
 * the reports into JSON lines or one document. Each run writes its report into a folder of its
 * own, which is read back and then deleted before the next run starts. Output is held in memory
 * and written once, after the last run. The exit code is 1 if any run failed or left no readable
 * report; a lost level alone does not count as a failure.
 */
#include "app/Batch.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "app/GameRun.h"
#include "app/Options.h"
#include "engine/log/Debug.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty string, which the caller's JSON parse then rejects.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int RunBatch(const Options& options) {
    std::error_code ec;
    fs::path base = options.dataDir.empty() ? fs::temp_directory_path(ec) : fs::path(options.dataDir);
    // The process id keeps batches running at the same time out of each other's folders.
    base /= fmt::format("notedash-batch-{}", getpid());
    fs::create_directories(base, ec);
    if (ec) {
        std::fprintf(stderr, "notedash: cannot make the batch folder %s: %s\n", base.c_str(),
                     ec.message().c_str());
        return 1;
    }
    // The runs' own logs would drown the reports.
    Debug::SetStderrLevel(LogType::Warning);

    nlohmann::json document = {{"runs", nlohmann::json::array()}};
    std::string lines;
    int exitCode = 0;
    int n = 0;
    for (int level = options.levelFirst; level <= options.levelLast; ++level) {
        // The exit test sits at the bottom because seedLast may be the largest uint64_t, where a
        // "<=" condition would stay true for good. It relies on seedFirst <= seedLast, which
        // ParseOptions checks.
        for (uint64_t seed = options.seedFirst;; ++seed) {
            Options o = options;
            o.headless = true;
            o.autoplay = true;
            o.untilEnd = true;
            o.level = level;
            o.seed = seed;
            // These paths are the same for the whole batch, so each run would overwrite the one
            // before.
            o.screenshot.clear();
            o.dumpPhysics.clear();
            const fs::path dir = base / fmt::format("run-{}", n++);
            o.dataDir = dir.string();
            // A file and not "-", since the report has to be read back and stdout is kept for the
            // batch's own output.
            o.report = (dir / "report.json").string();
            fs::create_directories(dir, ec);
            const int code = RunGame(o);
            auto report = nlohmann::json::parse(ReadAll(o.report), nullptr, false);
            if (report.is_discarded()) {
                report = {
                    {"level", level}, {"seed", seed}, {"result", "none"}, {"error", "no report was written"}};
                exitCode = 1;
            }
            report["exit_code"] = code;
            report["skill"] = options.skill == 0 ? "novice" : "decent";
            if (code != 0) exitCode = 1;
            fs::remove_all(dir, ec);
            if (options.reportDocument)
                document["runs"].push_back(std::move(report));
            else
                lines += report.dump() + "\n";
            if (seed == options.seedLast) break;
        }
    }
    fs::remove_all(base, ec);

    const std::string text = options.reportDocument ? document.dump(2) + "\n" : lines;
    const std::string& target = options.report.empty() ? std::string("-") : options.report;
    if (target == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return exitCode;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::fprintf(stderr, "notedash: cannot write the batch report %s\n", target.c_str());
        return 1;
    }
    return exitCode;
}
