#pragma once
// Every analytics event the game and the publisher layer send: its name, its parameter keys and the
// services that receive it. A sender whose event is not here (or sends other parameters) is a bug;
// the tests check every event of a played session against this table.
#include <string>
#include <vector>

// Services an event goes to (bits).
enum EventService : unsigned {
    kServiceNone = 0,    // defined, never sent
    kServiceNative = 1,  // the native SDK's "onEvent" (facade events on the native implementation)
    kServiceUmeng = 2,
    kServiceGameAnalytics = 4,
    kServiceTenjin = 8,
};

struct EventSpec {
    enum class Name {
        Exact,
        OnlineParamUpdate,  // an online-parameter key + "_" + the new value
    };
    std::string name;  // the exact name; for OnlineParamUpdate a readable pattern
    Name kind = Name::Exact;
    unsigned services = kServiceNone;
    std::vector<std::string> params;        // parameter keys, as the engine-side services get them
    std::vector<std::string> nativeParams;  // as the native SDK gets them (facade events)
    std::string sentBy;
};

const std::vector<EventSpec>& EventTable();

// The row an event name as sent belongs to, or null.
const EventSpec* FindEventSpec(const std::string& name);

// Empty when an event sent to `service` with these parameter keys fits the table; otherwise why not.
std::string CheckEvent(unsigned service, const std::string& name, const std::vector<std::string>& paramKeys);
