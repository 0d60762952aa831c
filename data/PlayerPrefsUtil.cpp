#include "data/PlayerPrefsUtil.h"

#include <climits>

#include "data/PlayerPrefsBase.h"
#include "data/PrefsKeys.h"

namespace {

PlayerPrefsBase& Store() {
    return PlayerPrefsBase::Instance();
}
int Switch(const IntKey& k) {
    return Store().getIntInRange(k.name, k.def, 0, 1);
}
int Count(const IntKey& k) {
    return Store().getIntInRange(k.name, k.def, 0, INT_MAX);
}
void Write(const IntKey& k, int v) {
    Store().setInt(k.name, v);
}

}  // namespace

using namespace PrefKeys;

int PlayerPrefsUtil::MusicSetting() {
    return Switch(kMusicSetting);
}
void PlayerPrefsUtil::SetMusicSetting(int v) {
    Write(kMusicSetting, v);
}
int PlayerPrefsUtil::BgMusicSetting() {
    return Switch(kBgMusicSetting);
}
void PlayerPrefsUtil::SetBgMusicSetting(int v) {
    Write(kBgMusicSetting, v);
}
int PlayerPrefsUtil::isShowRate() {
    return Switch(kIsShowRate);
}
void PlayerPrefsUtil::SetIsShowRate(int v) {
    Write(kIsShowRate, v);
}
int PlayerPrefsUtil::CountSpin5() {
    return Count(kCountSpin5);
}
void PlayerPrefsUtil::SetCountSpin5(int v) {
    Write(kCountSpin5, v);
}
int PlayerPrefsUtil::CountJackPot() {
    return Count(kCountJackPot);
}
void PlayerPrefsUtil::SetCountJackPot(int v) {
    Write(kCountJackPot, v);
}
int PlayerPrefsUtil::CountTutBuilding() {
    return Count(kCountTutBuilding);
}
void PlayerPrefsUtil::SetCountTutBuilding(int v) {
    Write(kCountTutBuilding, v);
}
int PlayerPrefsUtil::FirstTutChooseDecent() {
    return Count(kFirstTutChooseDecent);
}
void PlayerPrefsUtil::SetFirstTutChooseDecent(int v) {
    Write(kFirstTutChooseDecent, v);
}
int PlayerPrefsUtil::FirstTutStock() {
    return Count(kFirstTutStock);
}
void PlayerPrefsUtil::SetFirstTutStock(int v) {
    Write(kFirstTutStock, v);
}
std::string PlayerPrefsUtil::MissionData() {
    return Store().getString(kMissionData.name, kMissionData.def);
}
void PlayerPrefsUtil::SetMissionData(const std::string& v) {
    Store().setString(kMissionData.name, v);
}
int PlayerPrefsUtil::CountXnSpin() {
    return Count(kCountXnSpin);
}
void PlayerPrefsUtil::SetCountXnSpin(int v) {
    Write(kCountXnSpin, v);
}
int PlayerPrefsUtil::DaySpin() {
    return Count(kDaySpin);
}
void PlayerPrefsUtil::SetDaySpin(int v) {
    Write(kDaySpin, v);
}
int PlayerPrefsUtil::CountXnStock() {
    return Count(kCountXnStock);
}
void PlayerPrefsUtil::SetCountXnStock(int v) {
    Write(kCountXnStock, v);
}
int PlayerPrefsUtil::DayStock() {
    return Count(kDayStock);
}
void PlayerPrefsUtil::SetDayStock(int v) {
    Write(kDayStock, v);
}
int PlayerPrefsUtil::CountShowAdStock() {
    return Count(kCountShowAdStock);
}
void PlayerPrefsUtil::SetCountShowAdStock(int v) {
    Write(kCountShowAdStock, v);
}
int PlayerPrefsUtil::IsXMasMusic() {
    return Switch(kIsXMasMusic);
}
void PlayerPrefsUtil::SetIsXMasMusic(int v) {
    Write(kIsXMasMusic, v);
}
int PlayerPrefsUtil::FirstTutTrollMode() {
    return Count(kFirstTutTrollMode);
}
void PlayerPrefsUtil::SetFirstTutTrollMode(int v) {
    Write(kFirstTutTrollMode, v);
}
int PlayerPrefsUtil::CurrIdInShopMale() {
    return Count(kCurrIdInShopMale);
}
void PlayerPrefsUtil::SetCurrIdInShopMale(int v) {
    Write(kCurrIdInShopMale, v);
}
int PlayerPrefsUtil::CurrIdInShopFemale() {
    return Count(kCurrIdInShopFemale);
}
void PlayerPrefsUtil::SetCurrIdInShopFemale(int v) {
    Write(kCurrIdInShopFemale, v);
}
