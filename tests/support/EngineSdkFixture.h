#pragma once
// The service-layer installation with the facade's engine-side implementation in force, plus readers
// of the three analytics stand-ins' files and an --assets overlay for the SDK's configuration files.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "publisher/AnalyticsSinks.h"
#include "publisher/MRXSDKManager.h"
#include "tests/support/ServiceLayerFixture.h"

struct SinkRecord {
    std::string kind;   // "init", "connect", "event"
    std::string event;  // the name the service gets
    std::map<std::string, std::string> params;
    std::map<std::string, std::string> extra;  // other top-level text fields
};

// Every record of a stand-in's file, in order; empty when there is no file.
std::vector<SinkRecord> ReadSink(AnalyticsService service);
// The names of its "event" records.
std::vector<std::string> SinkEvents(AnalyticsService service);

class EngineSdkTest : public ServiceLayerTest {
protected:
    // Configures the engine side (with `options`), starts the game and initialises the facade.
    void StartEngine(DesktopSdkOptions options = {});
    // An --assets overlay holding the SDK's files; empty texts are left out. Before StartEngine.
    void Overlay(const std::string& adConfig, const std::string& remoteConfig);

    int CountEvent(AnalyticsService service, const std::string& name);

    MRXSDKManager* sdk = nullptr;
    std::unique_ptr<TempDir> overlay;
};
