#pragma once
// Values shared by the publisher facade, its bridge and the game. They cross the bridge as these integers.
#include <string>

enum class IVADType { IV1 = 0, IV2 = 1, MAX = 2 };

enum class TrackingEventType { GuildStart = 0, GuildEnd = 1, FirstOperateGame = 2, Max = 3 };

enum class AdShowFailCodeType { AdShowFailReal = 57, AdIsNotReady = 58, AdIsReadyCannotShow = 59 };

enum class AppChannel {
    None = 0,
    AppStore_GB = 1,
    AppStore_CN = 2,
    GooglePlay = 3,
    DY012 = 4,
    GW002 = 5,
    HY003 = 6,
    OP004 = 7,
    VO005 = 8,
    XM006 = 9,
    HW007 = 10,
    TX008 = 11,
    TP009 = 12,
    MM010 = 13,
    ZX011 = 14,
    KS012 = 15,
    PJ000 = 16,
};

const char* TrackingEventTypeName(TrackingEventType type);
const char* AppChannelName(AppChannel channel);
// A channel name (case-sensitive) or its decimal value; anything else is None.
AppChannel ParseAppChannel(const std::string& text);

// Booleans in the publisher layer's log lines read "True" / "False".
inline const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Decimal integer text with optional sign and surrounding blanks; false for anything else.
bool ParseDecimalInt(const std::string& text, int& out);
