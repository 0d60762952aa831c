/*
 * Moves an ad configuration between memory and the settings store, and answers how many calls an
 * interstitial takes at a given level. Loading passes the interval text through SetIntervals,
 * which parses it into the list that NumoverForLevel searches; saving writes the text anew from
 * that list. The start time is the one value whose unit changes on the way.
 */
#include "services/ObjectAdsCf.h"

#include <fmt/format.h>

#include <sstream>

#include "data/PrefsKeys.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "publisher/MRXTypes.h"

using namespace PrefKeys;

namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    // getline reports no empty part after a final separator, so it is added here: "1,2,3," gives
    // four parts and Parse rejects it. Empty text gives no parts at all.
    if (!text.empty() && text.back() == sep) parts.emplace_back();
    return parts;
}

// These four helpers keep the key name and its default together, so a setting that was never
// stored reads as the key's own default, not the one in the class.
int ReadInt(const IntKey& k) {
    return PlayerPrefs::GetInt(k.name, k.def);
}
std::string ReadText(const TextKey& k) {
    return PlayerPrefs::GetString(k.name, k.def);
}
void WriteInt(const IntKey& k, int v) {
    PlayerPrefs::SetInt(k.name, v);
}
void WriteText(const TextKey& k, const std::string& v) {
    PlayerPrefs::SetString(k.name, v);
}

}  // namespace

// The entry is filled only when all checks pass, otherwise it keeps -1 as the sign of failure.
// "1,10,3" is accepted; "5,5,3" is not, since start must be below end. A count written as -1 looks
// the same as a malformed entry to the caller.
IntervalLevelShowfull IntervalLevelShowfull::Parse(const std::string& text) {
    IntervalLevelShowfull entry;
    std::vector<std::string> fields = Split(text, ',');
    int start = 0, end = 0, num = 0;
    if (fields.size() == 3 && ParseDecimalInt(fields[0], start) && ParseDecimalInt(fields[1], end) &&
        ParseDecimalInt(fields[2], num) && start < end) {
        entry.startlevel = start;
        entry.endLevel = end;
        entry.deltal4Show = num;
    }
    return entry;
}

// Writes the form Parse reads, which SaveToStore relies on.
std::string IntervalLevelShowfull::ToString() const {
    return fmt::format("{0},{1},{2}", startlevel, endLevel, deltal4Show);
}

void ObjectAdsCf::SetIntervals(const std::string& text) {
    // Keeps the text as given, dropped entries included; only the list holds the parsed result.
    intervalnumoverfull = text;
    // Cleared before the empty test, so empty text removes earlier intervals and leaves every
    // level on the default.
    listIntervalShow.clear();
    if (text.empty()) return;
    for (const std::string& part : Split(text, ';')) {
        // Empty parts, as from ";;" or a trailing ";", are skipped without a warning. "1,10,3;;x"
        // keeps one entry and logs only "x".
        if (part.empty()) continue;
        IntervalLevelShowfull entry = IntervalLevelShowfull::Parse(part);
        if (entry.deltal4Show == -1) {
            Debug::LogWarning(
                fmt::format("mysdk: ads config interval \"{}\" is malformed and dropped", part));
            continue;
        }
        listIntervalShow.push_back(entry);
    }
}

int ObjectAdsCf::NumoverForLevel(int level) const {
    // Both ends are included and the first match wins, so order matters where intervals overlap.
    // With "1,10,3;10,20,2", level 10 gives 3, level 11 gives 2 and level 25 gives the default.
    for (const IntervalLevelShowfull& e : listIntervalShow)
        if (e.startlevel <= level && level <= e.endLevel) return e.deltal4Show;
    return fullDefaultNumover;
}

void ObjectAdsCf::LoadFromStore() {
    fullTotalOfday = ReadInt(kCfFullTotalOfDay);
    fullLevelStart = ReadInt(kCfFullLevelStart);
    // Stored in seconds, held in milliseconds. The value is widened before multiplying, because
    // 3,000,000 seconds would already exceed a 32-bit int once multiplied by 1000.
    fullTimeStart = static_cast<long long>(ReadInt(kCfFullTimeStart)) * 1000;
    fullDeltatime = ReadInt(kCfFullDeltaTime);
    fullShowPlaying = ReadInt(kCfFullShowPlaying);
    fullDefaultNumover = ReadInt(kCfFullDefaultNumover);
    // Goes through SetIntervals so that the text and the parsed list change together.
    SetIntervals(ReadText(kCfFullNumover));
    giftTotalOfday = ReadInt(kCfGiftTotalOfDay);
    giftDeltatime = ReadInt(kCfGiftDeltaTime);
    OpenAdShowtype = ReadInt(kCfOpenAdType);
    OpenAdShowat = ReadInt(kCfOpenAdShowAt);
    OpenadLvshow = ReadInt(kCfOpenAdLevelShow);
    OpenAdIsShowFirstOpen = ReadInt(kCfOpenAdShowFirstOpen);
    OpenAdDelTimeOpen = ReadInt(kCfOpenAdDelTime);
    OpenAdTimeWaitShowFirst = ReadInt(kCfOpenAdWaitFirst);
    stepShowFull = ReadText(kCfStepFull);
    stepShowGift = ReadText(kCfStepGift);
    stepShowBanner = ReadText(kCfStepBanner);
    stepShowNative = ReadText(kCfStepNative);
    excluseFullrunning = ReadText(kCfFullExcluseRun);
    typeLoadStart = ReadInt(kCfTypeFullStart);
    isLoadMaxLow = ReadInt(kCfLoadMaxLow);
    fullLoadAdsMobStatic = ReadInt(kCfFullLoadAdsMobStatic);
    isChangeBNStatic = ReadInt(kCfChangeBnSta);
    cfLvStaticAds = ReadInt(kCfLvStaticAds);
    stateShowAppLlovin = ReadInt(kCfStateShowAppLovin);
    levelShowAppLovin = ReadInt(kLvShowAppLovin);
    tryloadApplovin = ReadInt(kCfTryReloadAppLovin);
    loadOtherWhenLoadedApplovinButNotReady = ReadInt(kCfLoadOtherMaxLoaded);
    stepFloorECPMBanner = ReadText(kConfBannerFloorEcpm);
    stepFloorECPMFull = ReadText(kConfFullFloorEcpm);
}

void ObjectAdsCf::SaveToStore() const {
    WriteInt(kCfFullTotalOfDay, fullTotalOfday);
    WriteInt(kCfFullLevelStart, fullLevelStart);
    // The division drops part seconds: 1500 ms is stored as 1 and loads back as 1000 ms.
    WriteInt(kCfFullTimeStart, static_cast<int>(fullTimeStart / 1000));
    WriteInt(kCfFullDeltaTime, fullDeltatime);
    WriteInt(kCfFullShowPlaying, fullShowPlaying);
    WriteInt(kCfFullDefaultNumover, fullDefaultNumover);
    std::string intervals;
    // Built from the list and not from intervalnumoverfull, so malformed entries disappear from
    // the store at the next save. The separator goes before each entry but the first, and an empty
    // list stores empty text.
    for (const IntervalLevelShowfull& e : listIntervalShow)
        intervals += (intervals.empty() ? "" : ";") + e.ToString();
    WriteText(kCfFullNumover, intervals);
    WriteInt(kCfGiftTotalOfDay, giftTotalOfday);
    WriteInt(kCfGiftDeltaTime, giftDeltatime);
    WriteInt(kCfOpenAdType, OpenAdShowtype);
    WriteInt(kCfOpenAdShowAt, OpenAdShowat);
    WriteInt(kCfOpenAdLevelShow, OpenadLvshow);
    WriteInt(kCfOpenAdShowFirstOpen, OpenAdIsShowFirstOpen);
    WriteInt(kCfOpenAdDelTime, OpenAdDelTimeOpen);
    WriteInt(kCfOpenAdWaitFirst, OpenAdTimeWaitShowFirst);
    WriteText(kCfStepFull, stepShowFull);
    WriteText(kCfStepGift, stepShowGift);
    WriteText(kCfStepBanner, stepShowBanner);
    WriteText(kCfFullExcluseRun, excluseFullrunning);
    WriteInt(kCfTypeFullStart, typeLoadStart);
    WriteInt(kCfLoadMaxLow, isLoadMaxLow);
    WriteInt(kCfFullLoadAdsMobStatic, fullLoadAdsMobStatic);
    WriteInt(kCfChangeBnSta, isChangeBNStatic);
    WriteInt(kCfLvStaticAds, cfLvStaticAds);
    WriteInt(kCfStateShowAppLovin, stateShowAppLlovin);
    WriteInt(kLvShowAppLovin, levelShowAppLovin);
    WriteInt(kCfTryReloadAppLovin, tryloadApplovin);
    WriteInt(kCfLoadOtherMaxLoaded, loadOtherWhenLoadedApplovinButNotReady);
    WriteText(kConfBannerFloorEcpm, stepFloorECPMBanner);
    WriteText(kConfFullFloorEcpm, stepFloorECPMFull);
    WriteInt(kAndroidBuildVerShowBanner, verShowBanner);
}
