#pragma once
// Seams for the game server's event-log client: it installs these when it starts. Until then the
// calls below are no-ops, so the progress store and the service layer work without it. Main thread only.
#include <functional>
#include <string>

struct ResourceLogRecord {
    int level = 0;
    std::string flowType;  // "source" or "sink"
    std::string itemType;
    int itemId = 0;
    std::string currency;
    int amount = 0;
    int before = 0;
    int after = 0;
    std::string description;
};

struct EventLogHooks {
    static inline std::function<void(const ResourceLogRecord&)> logResource;
    static inline std::function<void()> logLogin;
    static inline std::function<void()> flushMemoryQueue;

    static void Reset() {
        logResource = nullptr;
        logLogin = nullptr;
        flushMemoryQueue = nullptr;
    }
};
