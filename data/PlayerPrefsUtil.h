/*
 * Static accessors with no data members, so no instance is needed. Each get and set pair shares
 * one stored value. An int getter may return the key's default instead of what was last set, if
 * that number lies outside the key's range.
 */
#pragma once
// Game settings, tutorial flags and daily counters, one stored key each (see PrefsKeys.h).
#include <string>

class PlayerPrefsUtil {
public:
    // The sense is inverted: a plain truth test on the result is true when sound is off.
    static int MusicSetting();  // 0 = sound on, 1 = off
    static void SetMusicSetting(int v);
    static int BgMusicSetting();  // 0 = music on, 1 = off
    static void SetBgMusicSetting(int v);
    static int isShowRate();
    static void SetIsShowRate(int v);
    static int CountSpin5();
    static void SetCountSpin5(int v);
    static int CountJackPot();
    static void SetCountJackPot(int v);
    static int CountTutBuilding();
    static void SetCountTutBuilding(int v);
    static int FirstTutChooseDecent();
    static void SetFirstTutChooseDecent(int v);
    static int FirstTutStock();
    static void SetFirstTutStock(int v);
    static std::string MissionData();
    static void SetMissionData(const std::string& v);
    static int CountXnSpin();
    static void SetCountXnSpin(int v);
    // The month and day fields hold two digits each, so later days compare greater: month 3 day 9
    // adds 309, month 12 day 31 adds 1231.
    static int DaySpin();  // year * 10000 + month * 100 + day
    static void SetDaySpin(int v);
    static int CountXnStock();
    static void SetCountXnStock(int v);
    static int DayStock();
    static void SetDayStock(int v);
    static int CountShowAdStock();
    static void SetCountShowAdStock(int v);
    static int IsXMasMusic();
    static void SetIsXMasMusic(int v);
    static int FirstTutTrollMode();
    static void SetFirstTutTrollMode(int v);
    static int CurrIdInShopMale();
    static void SetCurrIdInShopMale(int v);
    static int CurrIdInShopFemale();
    static void SetCurrIdInShopFemale(int v);
};
