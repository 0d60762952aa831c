#pragma once
// One ad configuration, loaded from and saved to the settings store (each field under its "cf_" key).
#include <string>
#include <vector>

// Levels startlevel..endLevel show an interstitial every deltal4Show calls.
struct IntervalLevelShowfull {
    int startlevel = 0;
    int endLevel = 0;
    int deltal4Show = -1;  // -1: the entry was malformed and is dropped

    // "start,end,num": exactly three integers with start < end.
    static IntervalLevelShowfull Parse(const std::string& text);
    std::string ToString() const;
};

class ObjectAdsCf {
public:
    int fullTotalOfday = 200;
    int fullLevelStart = 1;
    long long fullTimeStart = 0;  // milliseconds (stored in seconds)
    int fullDeltatime = 30000;    // milliseconds
    int fullShowPlaying = 0;
    int fullDefaultNumover = 2;  // 1 once loaded from the store
    std::string intervalnumoverfull;
    std::vector<IntervalLevelShowfull> listIntervalShow;
    int giftTotalOfday = 200;
    int giftDeltatime = 5000;
    int OpenAdShowtype = 4;
    int OpenAdShowat = 2;
    int OpenadLvshow = 3;
    int OpenAdIsShowFirstOpen = 0;
    int OpenAdDelTimeOpen = 30;
    int OpenAdTimeWaitShowFirst = 60;
    std::string stepShowFull = "cir:6#re:0,10";
    std::string stepShowGift = "cir:6#re:0";
    std::string stepShowBanner = "cir:6#re:0";
    std::string stepShowNative = "0,10";
    std::string excluseFullrunning = "3,6";
    int typeLoadStart = 1;
    int isLoadMaxLow = 0;
    int fullLoadAdsMobStatic = 1;
    int isChangeBNStatic = 1;
    int cfLvStaticAds = 0;
    int stateShowAppLlovin = 0;
    int levelShowAppLovin = 10;
    int tryloadApplovin = 1;
    int loadOtherWhenLoadedApplovinButNotReady = 0;
    std::string stepFloorECPMBanner;
    std::string stepFloorECPMFull;
    int verShowBanner = 0;

    void LoadFromStore();
    void SaveToStore() const;

    // Entries separated by ";"; malformed entries are dropped with a log line.
    void SetIntervals(const std::string& text);
    // Calls per interstitial at `level`: the first interval holding the level, else fullDefaultNumover.
    int NumoverForLevel(int level) const;
};
