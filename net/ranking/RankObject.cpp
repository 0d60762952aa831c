/*
 * Fills one ranking row from plain values and formats its texts. The index picks the look: 1 to 3
 * get a medal, -1 is unranked, and ranks from 4 down are drawn in muted colour tags. The results
 * screen uses the same row with its own rank text and no medal. Optional widgets are null-checked,
 * so templates can leave them out.
 */
#include "net/ranking/RankObject.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "net/ranking/FlagManager.h"

namespace {
// Rows below the podium are drawn in the list's muted blue.
constexpr const char* kMuted = "<color=#385E98>";
constexpr const char* kMutedEnd = "</color>";
// Shown for an unranked player on the results screen.
constexpr const char* kUnrankedWinRank = "#15423";

// The row backgrounds the lists pass in: the three medal colours, then every other rank.
constexpr Color kMedals[3] = {{1.0f, 0.8f, 0.22f, 1}, {0.78f, 0.82f, 0.88f, 1}, {0.86f, 0.56f, 0.32f, 1}};
// Tints are matched to RankObject::kBackgrounds by position, so both tables must keep the same
// order. An unknown sprite gives null and the caller leaves the colour alone.
const Color* BackgroundTint(const std::string& sprite) {
    static const Color tints[4] = {
        {1.0f, 0.93f, 0.6f, 1}, {0.9f, 0.92f, 0.96f, 1}, {0.96f, 0.84f, 0.74f, 1}, {0.93f, 0.95f, 1.0f, 1}};
    for (int i = 0; i < 4; ++i)
        if (sprite == RankObject::kBackgrounds[i]) return &tints[i];
    return nullptr;
}

bool OnPodiumOrUnranked(int index) {
    return index < 4;
}

// Names are UTF-8 and often not Latin: count and cut by code point, not by byte.
std::string ShortName(const std::string& name) {
    std::vector<size_t> starts;
    // Bytes of the form 10xxxxxx continue a code point; any other byte starts one, and its offset
    // is recorded.
    for (size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= 11) return name;
    // Offset 9 is where the tenth code point starts, so nine are kept whole: "abcdefghijkl" (12)
    // becomes "abcdefghi...", while 11 letters stay uncut.
    return name.substr(0, starts[9]) + "...";
}
}  // namespace

void RankObject::Initialized(int index, const std::string& name, const std::string& country, int money,
                             int level, const std::string& sprite, bool isWinPopup) {
    if (indexTxt) {
        if (index == -1 || index > 3)
            indexTxt->SetEnabled(true);
        else if (!isWinPopup)
            indexTxt->SetEnabled(false);  // the podium background marks the top three
    }
    const FlagPicture* picture = FlagManager::Instance().getFlagSprite(country, "us");
    // Holds the code of the flag really drawn, so a row that fell back reports "Flags/us".
    shownFlag = picture ? "Flags/" + picture->code : std::string();
    FlagManager::Apply(flag, picture);
    if (bgImage && !sprite.empty()) {
        bgImage->sprite = sprite;
        if (const Color* tint = BackgroundTint(sprite)) bgImage->color = *tint;
    }
    // The podium rows' medal carries their number while the rank text is off.
    if (topIcon) {
        // The medal and the rank text are complementary: the medal shows for 1 to 3 outside the
        // results screen, just where the text is switched off above.
        bool medal = !isWinPopup && index >= 1 && index <= 3;
        topIcon->SetActive(medal);
        if (medal) {
            if (auto* img = topIcon->GetComponent<Image>()) img->color = kMedals[index - 1];
            if (Transform* label =
                    topIcon->transform()->childCount() > 0 ? topIcon->transform()->GetChild(0) : nullptr)
                if (auto* t = label->gameObject->GetComponent<Text>()) t->text = std::to_string(index);
        }
    }

    std::string shown = ShortName(name);
    // Tests the original name; an unnamed player in a normal list keeps an empty name.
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

// Works in integers and cuts instead of rounding, so 999999 gives "999.9k" and never "1000k". A
// zero tenth is dropped for k and m: 1099 gives "1k", 1100 gives "1.1k". Billions keep it, as in
// "1.0b". Numbers below 1000, negative ones included, are printed as they are.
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
