/*
 * Converts the publisher enums to and from text and parses decimal integers. One name table serves
 * both channel directions, with the enum value as its index.
 */
#include "publisher/MRXTypes.h"

#include <charconv>

namespace {

// The order must match AppChannel: index 3 is "GooglePlay" because GooglePlay = 3. A new channel
// goes into both at the same position.
constexpr const char* kChannelNames[] = {
    "None",  "AppStore_GB", "AppStore_CN", "GooglePlay", "DY012", "GW002", "HY003", "OP004", "VO005",
    "XM006", "HW007",       "TX008",       "TP009",      "MM010", "ZX011", "KS012", "PJ000"};
constexpr int kChannelCount = static_cast<int>(sizeof(kChannelNames) / sizeof(kChannelNames[0]));

}  // namespace

const char* TrackingEventTypeName(TrackingEventType type) {
    switch (type) {
        case TrackingEventType::GuildStart:
            return "GuildStart";
        case TrackingEventType::GuildEnd:
            return "GuildEnd";
        case TrackingEventType::FirstOperateGame:
            return "FirstOperateGame";
        // Covers Max and any integer cast to the enum from outside its range.
        default:
            return "Max";
    }
}

const char* AppChannelName(AppChannel channel) {
    int v = static_cast<int>(channel);
    return v >= 0 && v < kChannelCount ? kChannelNames[v] : "None";
}

AppChannel ParseAppChannel(const std::string& text) {
    for (int i = 0; i < kChannelCount; ++i)
        if (text == kChannelNames[i]) return static_cast<AppChannel>(i);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text and be a valid index: "3" gives GooglePlay, while "3x",
    // " 3" and "17" give None.
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= 0 &&
        value < kChannelCount)
        return static_cast<AppChannel>(value);
    return AppChannel::None;
}

bool ParseDecimalInt(const std::string& text, int& out) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    size_t e = text.find_last_not_of(" \t\r\n") + 1;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    // std::from_chars accepts a minus but not a plus, so the plus is skipped by hand: " +7 " gives
    // 7.
    if (*first == '+') ++first;
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // Overflow and leftover characters fail alike, and out keeps its old value.
    if (ec != std::errc() || end != last) return false;
    out = value;
    return true;
}
