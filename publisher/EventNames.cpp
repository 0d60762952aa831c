#include "publisher/EventNames.h"

#include <fmt/format.h>

#include "publisher/StaticStringConst.h"

namespace EventNames {

namespace {

constexpr EventRow::Channel kPublisher = EventRow::Channel::Publisher;
constexpr EventRow::Channel kDeveloper = EventRow::Channel::Developer;

constexpr EventRow kRows[] = {
    {kLevelEnter, kPublisher},
    {StaticStringConst::Event_Click_Mission, kPublisher},
    {StaticStringConst::Event_Click_Luck, kPublisher},
    {StaticStringConst::Event_Click_Stock, kPublisher},
    {StaticStringConst::Event_Click_Switch, kPublisher},
    {StaticStringConst::Event_Click_Cloth, kPublisher},
    {StaticStringConst::Event_Click_Cross, kPublisher},
    {StaticStringConst::Event_Stock_Start, kPublisher},
    {StaticStringConst::Event_Stock_End, kPublisher},
    {kReadyGame, kDeveloper},
    {kStartGameLv, kDeveloper, true},
    {kStartGameWith, kDeveloper, true},
    {kWinGameLv, kDeveloper, true},
    {kOverGameLv, kDeveloper, true},
    {kContinueGameLv, kDeveloper, true},
    {kLogin, kDeveloper},
    {kShowAdsFullCall, kDeveloper},
    {kShowAdsFullOpenCall, kDeveloper},
    {kShowAdsFullFailNotCon, kDeveloper},
    {kShowAdsOpenOnAdClose, kDeveloper},
    {kClickPromo, kDeveloper},
};

}  // namespace

std::string StartGameLv(int level) {
    return fmt::format("{}{:03d}", kStartGameLv, level);
}
std::string StartGameWith(bool man) {
    return std::string(kStartGameWith) + (man ? "man" : "woman");
}
std::string WinGameLv(int level) {
    return fmt::format("{}{:03d}", kWinGameLv, level);
}
std::string OverGameLvAt(int level, const std::string& obstacle) {
    return fmt::format("{}{:03d}_at_{}", kOverGameLv, level, obstacle);
}
std::string ContinueGameLv(int level) {
    return fmt::format("{}{:03d}", kContinueGameLv, level);
}

std::span<const EventRow> Rows() {
    return kRows;
}

}  // namespace EventNames
