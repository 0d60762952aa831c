#include "net/ranking/RankObject.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/resources/Resources.h"

namespace {
// Rows below the podium are drawn in the list's muted blue.
constexpr const char* kMuted = "<color=#385E98>";
constexpr const char* kMutedEnd = "</color>";
// Shown for an unranked player on the results screen.
constexpr const char* kUnrankedWinRank = "#15423";

bool OnPodiumOrUnranked(int index) {
    return index < 4;
}

// Names are UTF-8 and often not Latin: count and cut by code point, not by byte.
std::string ShortName(const std::string& name) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= 11) return name;
    return name.substr(0, starts[9]) + "...";
}
}  // namespace

std::string RankObject::FlagSprite(const std::string& countryCode, const std::string& defaultCode) {
    std::string path = "Flags/" + countryCode;
    if (!countryCode.empty() && Resources::Exists(path)) return path;
    return "Flags/" + defaultCode;
}

void RankObject::Initialized(int index, const std::string& name, const std::string& country, int money,
                             int level, const std::string& sprite, bool isWinPopup) {
    if (indexTxt) {
        if (index == -1 || index > 3)
            indexTxt->SetEnabled(true);
        else if (!isWinPopup)
            indexTxt->SetEnabled(false);  // the podium background marks the top three
    }
    if (flag) flag->sprite = FlagSprite(country, "us");
    if (bgImage && !sprite.empty()) bgImage->sprite = sprite;

    std::string shown = ShortName(name);
    if (isWinPopup && name.empty()) shown = "YOU";
    if (nameTxt) nameTxt->text = OnPodiumOrUnranked(index) ? shown : kMuted + shown + kMutedEnd;

    if (indexTxt) {
        if (isWinPopup)
            indexTxt->text = index == -1 ? kUnrankedWinRank : fmt::format("#{}", index);
        else if (index == -1)
            indexTxt->text = "?";
        else
            indexTxt->text = index >= 1000 ? Convert(index) : std::to_string(index);
    }

    std::string m = Convert(money);
    if (OnPodiumOrUnranked(index)) {
        if (moneyTxt) moneyTxt->text = m + " $";
        if (levelTxt) levelTxt->text = fmt::format("LV: {}", level);
    } else {
        if (moneyTxt) moneyTxt->text = fmt::format("{}{} ${}", kMuted, m, kMutedEnd);
        if (levelTxt) levelTxt->text = fmt::format("{}LV: {}{}", kMuted, level, kMutedEnd);
    }
}

std::string RankObject::Convert(int num) {
    if (num < 1000) return std::to_string(num);
    if (num < 1000000) {
        int k = num / 1000, rest = num % 1000;
        return rest < 100 ? fmt::format("{}k", k) : fmt::format("{}.{}k", k, rest / 100);
    }
    if (num < 1000000000) {
        int m = num / 1000000, rest = num % 1000000;
        return rest < 100000 ? fmt::format("{}m", m) : fmt::format("{}.{}m", m, rest / 100000);
    }
    return fmt::format("{}.{}b", num / 1000000000, (num % 1000000000) / 100000000);
}
