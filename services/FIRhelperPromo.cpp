// Cross-promotion: which listed game the menu's tile shows, the rotation, the click record.
#include <charconv>
#include <filesystem>

#include "data/PrefsKeys.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "publisher/EventNames.h"
#include "publisher/MRXSDKManager.h"
#include "services/FIRhelper.h"
#include "services/GameHelper.h"
#include "services/ImageLoader.h"
#include "services/PromoGameOb.h"
#include "services/PromoLocalIcons.h"
#include "services/SdkUtil.h"

using namespace PrefKeys;

namespace {

constexpr int64_t kClickLifetimeMs = 86'400'000;

// Parsed anew from the store on each call, so a list saved by fetchRemotePromoList is seen by the
// next caller. No value means the text was not usable, and callers then give up.
std::optional<std::vector<PromoEntry>> StoredList() {
    return ParsePromoList(PlayerPrefs::GetString(kCfGamePromo.name, kCfGamePromo.def));
}

// The record is one string of "pkg,time" entries joined by ";", searched here as plain text
// without parsing the times.
bool IsClicked(const std::string& clicks, const std::string& pkg) {
    return clicks.find(pkg) != std::string::npos;
}

// The cache file of a game's first picture exists (the tile shows the first one first).
bool HasCachedIcon(const PromoEntry& e) {
    PromoGameOb g;
    g.setImg(e.icon);
    const std::string first = g.getImg(0);
    std::error_code ec;
    // The error_code form makes a file system error count as "not cached" instead of throwing.
    return !first.empty() && std::filesystem::is_regular_file(ImageLoader::CachePath(first), ec);
}

// Keeps empty parts and returns at least one: "a,,b" gives three parts and "" gives one empty
// part. checkOvertimePromoClick relies on the exact count to spot malformed entries.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

// Picks the unclicked game named by the stored "will" package, or the first unclicked one when
// none is stored. The choice stays in gamePromoCurr until it is reset. With an unusable list, or
// every game clicked, the result is null.
std::shared_ptr<PromoGameOb> FIRhelper::getGamePromo() {
    if (gamePromoCurr) return gamePromoCurr;
    std::optional<std::vector<PromoEntry>> list = StoredList();
    if (!list) return nullptr;
    const std::vector<PromoEntry>& games = *list;
    const std::string clicks = PlayerPrefs::GetString(kMemGamePromoClick.name, kMemGamePromoClick.def);
    const std::string will = PlayerPrefs::GetString(kMemGameWillPromo.name, kMemGameWillPromo.def);
    std::shared_ptr<PromoGameOb> fallback;
    for (size_t i = 0; i < games.size(); ++i) {
        if (IsClicked(clicks, games[i].pkg)) continue;
        // A stored name of four characters or fewer counts as none.
        if (will.size() > 4) {
            if (games[i].pkg == will)
                gamePromoCurr = games[i].ToGame();
            else if (!fallback)
                fallback = games[i].ToGame();
        } else {
            gamePromoCurr = games[i].ToGame();
        }
        if (!gamePromoCurr) continue;
        if (games.size() >= 2) {
            // Looks for the next unclicked game after this one, wrapping round, and stores it for
            // the next choice. With three games and i = 2 it tries 0, 1 and then 2 itself, so a
            // sole unclicked game follows itself.
            for (size_t k = 1; k <= games.size(); ++k) {
                const PromoEntry& next = games[(i + k) % games.size()];
                if (IsClicked(clicks, next.pkg)) continue;
                PlayerPrefs::SetString(kMemGameWillPromo.name, next.pkg);
                break;
            }
        }
        break;
    }
    // The stored package was clicked or has left the list, so the first unclicked game is used
    // instead.
    if (!gamePromoCurr && fallback) gamePromoCurr = fallback;
    return gamePromoCurr;
}

std::shared_ptr<PromoGameOb> FIRhelper::nextGamePromo() {
    gamePromoCurr = nullptr;
    return getGamePromo();
}

// The first pass honours the click record; the second ignores it, so a clicked game with a cached
// picture is preferred to none. Null means no listed game has its picture in the cache.
std::shared_ptr<PromoGameOb> FIRhelper::getGameHasIcon() {
    std::optional<std::vector<PromoEntry>> list = StoredList();
    if (!list) return nullptr;
    const std::string clicks = PlayerPrefs::GetString(kMemGamePromoClick.name, kMemGamePromoClick.def);
    for (const PromoEntry& e : *list)
        if (!IsClicked(clicks, e.pkg) && HasCachedIcon(e)) return e.ToGame();
    for (const PromoEntry& e : *list)
        if (HasCachedIcon(e)) return e.ToGame();
    return nullptr;
}

void FIRhelper::onClickPromoGame(std::shared_ptr<PromoGameOb> game) {
    if (!game) return;
    const std::string clicks = PlayerPrefs::GetString(kMemGamePromoClick.name, kMemGamePromoClick.def);
    // Must be stored before getGamePromo runs below, or the game just clicked could be chosen
    // again. The first record gets a leading ";", whose empty entry checkOvertimePromoClick skips.
    PlayerPrefs::SetString(kMemGamePromoClick.name, clicks + ";" + game->pkg + "," +
                                                        std::to_string(SdkUtil::systemCurrentMiliseconds()));
    logEvent(EventNames::kClickPromo);
    // A click on another game, such as one from getGameHasIcon, leaves the current game in place.
    if (!gamePromoCurr || gamePromoCurr->name == game->name) {
        gamePromoCurr = nullptr;
        getGamePromo();
    }
    GameHelper* device = GameHelper::Instance();
    if (!device) return;
    // A link shorter than 11 characters is treated as missing, and the store page of the package
    // opens instead.
    if (game->link.size() >= 11)
        device->gotoLink(game->link);
    else
        device->gotoStore(game->pkg);
}

void FIRhelper::checkOvertimePromoClick() {
    const std::string clicks = PlayerPrefs::GetString(kMemGamePromoClick.name, kMemGamePromoClick.def);
    const int64_t now = SdkUtil::systemCurrentMiliseconds();
    std::string kept;
    bool changed = false;
    for (const std::string& entry : Split(clicks, ';')) {
        std::vector<std::string> parts = Split(entry, ',');
        if (parts.size() != 2) continue;
        int64_t at = 0;
        const std::string& digits = parts[1];
        auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), at);
        // Only plain decimal digits count as a time; anything else goes like a malformed entry.
        if (err != std::errc() || end != digits.data() + digits.size() || digits.empty() || digits[0] == '-')
            continue;
        // An entry exactly 86400000 ms old is still kept; one millisecond more drops it and makes
        // its game eligible again.
        if (now - at > kClickLifetimeMs) {
            changed = true;
            continue;
        }
        if (!kept.empty()) kept += ";";
        kept += entry;
    }
    // Written only when an entry has expired. Malformed entries alone cause no write, but they
    // vanish with the next one.
    if (changed) PlayerPrefs::SetString(kMemGamePromoClick.name, kept);
}

void FIRhelper::downLoadIconPromoGame() {
    std::optional<std::vector<PromoEntry>> list = StoredList();
    if (!list) return;
    for (const PromoEntry& e : *list) {
        // Skips pictures already on disk, so repeated starts request only the missing ones.
        if (HasCachedIcon(e)) continue;
        PromoGameOb g;
        g.setImg(e.icon);
        if (!g.getImg(0).empty()) ImageLoader::loadImageTexture(g.getImg(0), 100, 100, nullptr);
    }
}

// The stored list is replaced only by a remote text that parses; an empty or unusable one leaves
// it alone. Icon names are resolved before the check, so the text that was checked is the text
// that is stored.
void FIRhelper::fetchRemotePromoList() {
    MRXSDKManager* sdk = MRXSDKManager::Instance();
    if (!sdk) return;
    std::string remote = sdk->GetConfigStr(kCfGamePromo.name, "");
    if (remote.empty()) return;
    // Addresses the desktop stand-in ships as bare names become files of its own picture folder.
    remote = ResolveLocalPromoIcons(remote);
    if (!ParsePromoList(remote)) {
        Debug::LogWarning("mysdk: the remote promotion list is not usable; the stored one stays");
        return;
    }
    PlayerPrefs::SetString(kCfGamePromo.name, remote);
}
