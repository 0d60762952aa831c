/*
 * Helpers for tests that run the engine with its SDK: they start both, lay test config files over
 * the default assets, and read back the analytics records written to per-service files, one JSON
 * object per line. Event names and counts are derived by rereading the whole file on each call.
 */
#include "tests/support/EngineSdkFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"

std::vector<SinkRecord> ReadSink(AnalyticsService service) {
    std::vector<SinkRecord> out;
    // A file that can't be opened yields no lines, hence an empty result and no test failure.
    std::ifstream in(AnalyticsSinks::FilePath(service));
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, bad JSON gives a discarded value, which is not an object and so is
        // reported below while reading goes on.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) {
            ADD_FAILURE() << "not a JSON line: " << line;
            continue;
        }
        SinkRecord r;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "kind")
                r.kind = it->get<std::string>();
            else if (it.key() == "event")
                r.event = it->get<std::string>();
            else if (it.key() == "params")
                r.params = it->get<std::map<std::string, std::string>>();
            else if (it->is_string())
                r.extra[it.key()] = it->get<std::string>();
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<std::string> SinkEvents(AnalyticsService service) {
    std::vector<std::string> names;
    for (const SinkRecord& r : ReadSink(service))
        if (r.kind == "event") names.push_back(r.event);
    return names;
}

void EngineSdkTest::StartEngine(DesktopSdkOptions options) {
    options.engineSide = true;
    // The SDK is configured before the game starts, and its instance is fetched only afterwards.
    ConfigureSdk(options);
    StartGame();
    sdk = MRXSDKManager::Instance();
    ASSERT_NE(sdk, nullptr);
    sdk->InitSDK(nullptr);
}

void EngineSdkTest::Overlay(const std::string& adConfig, const std::string& remoteConfig) {
    // Replacing an earlier overlay deletes its folder.
    overlay = std::make_unique<TempDir>();
    std::filesystem::create_directories(overlay->path() + "/sdk");
    // An empty string writes no file. The temporary stream closes at the end of the statement, so
    // the content is on disk before the roots are set.
    if (!adConfig.empty()) std::ofstream(overlay->path() + "/sdk/ad_config.json") << adConfig;
    if (!remoteConfig.empty()) std::ofstream(overlay->path() + "/sdk/remote_config.json") << remoteConfig;
    Resources::SetRoots({Resources::DefaultAssetsDir(), overlay->path()});
}

int EngineSdkTest::CountEvent(AnalyticsService service, const std::string& name) {
    std::vector<std::string> names = SinkEvents(service);
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}
