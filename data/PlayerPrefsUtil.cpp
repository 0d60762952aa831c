/*
 * Gives each setting, flag and counter a getter and a setter over one key from PrefKeys, keeping
 * no value of its own. Int getters take the default and the range from the key; int setters use
 * only its name. The mission text goes to the store directly with its own default. No method
 * touches two keys, so a caller that must change two related values has to set both.
 */
#include "data/PlayerPrefsUtil.h"

#include "data/PlayerPrefsBase.h"
#include "data/PrefsKeys.h"

namespace {

// Internal linkage keeps these helpers apart from the ones of the same names in GameRes.cpp;
// merging both files into one translation unit would define them twice.
PlayerPrefsBase& Store() {
    return PlayerPrefsBase::Instance();
}
// Picks the key-table overload, so an out-of-range number reads as the default and is logged once.
int Read(const IntKey& k) {
    return Store().getInt(k);
}
// Picks the overload by name, which stores the number as given, even one that Read would then
// refuse.
void Write(const IntKey& k, int v) {
    Store().setInt(k.name, v);
}

}  // namespace

using namespace PrefKeys;

int PlayerPrefsUtil::MusicSetting() {
    return Read(kMusicSetting);
}
void PlayerPrefsUtil::SetMusicSetting(int v) {
    Write(kMusicSetting, v);
}
int PlayerPrefsUtil::BgMusicSetting() {
    return Read(kBgMusicSetting);
}
void PlayerPrefsUtil::SetBgMusicSetting(int v) {
    Write(kBgMusicSetting, v);
}
int PlayerPrefsUtil::isShowRate() {
    return Read(kIsShowRate);
}
void PlayerPrefsUtil::SetIsShowRate(int v) {
    Write(kIsShowRate, v);
}
int PlayerPrefsUtil::CountSpin5() {
    return Read(kCountSpin5);
}
void PlayerPrefsUtil::SetCountSpin5(int v) {
    Write(kCountSpin5, v);
}
int PlayerPrefsUtil::CountJackPot() {
    return Read(kCountJackPot);
}
void PlayerPrefsUtil::SetCountJackPot(int v) {
    Write(kCountJackPot, v);
}
int PlayerPrefsUtil::CountTutBuilding() {
    return Read(kCountTutBuilding);
}
void PlayerPrefsUtil::SetCountTutBuilding(int v) {
    Write(kCountTutBuilding, v);
}
int PlayerPrefsUtil::FirstTutChooseDecent() {
    return Read(kFirstTutChooseDecent);
}
void PlayerPrefsUtil::SetFirstTutChooseDecent(int v) {
    Write(kFirstTutChooseDecent, v);
}
int PlayerPrefsUtil::FirstTutStock() {
    return Read(kFirstTutStock);
}
void PlayerPrefsUtil::SetFirstTutStock(int v) {
    Write(kFirstTutStock, v);
}
// Text has no range check: the stored string is returned as it is, unparsed.
std::string PlayerPrefsUtil::MissionData() {
    return Store().getString(kMissionData.name, kMissionData.def);
}
void PlayerPrefsUtil::SetMissionData(const std::string& v) {
    Store().setString(kMissionData.name, v);
}
int PlayerPrefsUtil::CountXnSpin() {
    return Read(kCountXnSpin);
}
void PlayerPrefsUtil::SetCountXnSpin(int v) {
    Write(kCountXnSpin, v);
}
int PlayerPrefsUtil::DaySpin() {
    return Read(kDaySpin);
}
// Writes the day alone; CountXnSpin keeps its value until it is set separately.
void PlayerPrefsUtil::SetDaySpin(int v) {
    Write(kDaySpin, v);
}
int PlayerPrefsUtil::CountXnStock() {
    return Read(kCountXnStock);
}
void PlayerPrefsUtil::SetCountXnStock(int v) {
    Write(kCountXnStock, v);
}
int PlayerPrefsUtil::DayStock() {
    return Read(kDayStock);
}
void PlayerPrefsUtil::SetDayStock(int v) {
    Write(kDayStock, v);
}
int PlayerPrefsUtil::CountShowAdStock() {
    return Read(kCountShowAdStock);
}
void PlayerPrefsUtil::SetCountShowAdStock(int v) {
    Write(kCountShowAdStock, v);
}
int PlayerPrefsUtil::IsXMasMusic() {
    return Read(kIsXMasMusic);
}
void PlayerPrefsUtil::SetIsXMasMusic(int v) {
    Write(kIsXMasMusic, v);
}
int PlayerPrefsUtil::FirstTutTrollMode() {
    return Read(kFirstTutTrollMode);
}
void PlayerPrefsUtil::SetFirstTutTrollMode(int v) {
    Write(kFirstTutTrollMode, v);
}
int PlayerPrefsUtil::CurrIdInShopMale() {
    return Read(kCurrIdInShopMale);
}
void PlayerPrefsUtil::SetCurrIdInShopMale(int v) {
    Write(kCurrIdInShopMale, v);
}
int PlayerPrefsUtil::CurrIdInShopFemale() {
    return Read(kCurrIdInShopFemale);
}
void PlayerPrefsUtil::SetCurrIdInShopFemale(int v) {
    Write(kCurrIdInShopFemale, v);
}
