#pragma once
// Device identity and the device calls of the developer layer. On this platform the calls that would
// reach the device do nothing and the checks answer false.
#include <string>

#include "common/Singleton.h"

enum class Type_vibreate { Vib_Max = 0, Vib_Light = 1, Vib_Min = 2 };

class GameHelper : public Singleton<GameHelper> {
public:
    std::string deviceid;
    std::string countryCode;
    std::string languageCode;
    std::string AdsIdentify;
    bool isAlowShowOpen = true;

    void Awake() override;
    void Start() override;

    void Vibrate(Type_vibreate) {}
    void rate();
    void setAllowShowOpenAd(bool) {}
    void openFanpage(const std::string&) {}
    // Opening pages only logs here, so that a tap on a promoted game can be followed in the log.
    void gotoLink(const std::string& url);
    void gotoStore(const std::string& idapp);
    void pushLocalNotify(const std::string&) {}
    void setRemoveAds4OpenAds(bool) {}
    void configAppOpenAd(int, int, const std::string&) {}
    void requestIDFA() {}
    void setFlagAdShowing() {}
    void loadAppOpenAdFull4First() {}
    void getLanguageCode() {}
    void getCountryCode() {}
    void getAdsIdentify() {}
    bool checkPackageAppIsPresent(const std::string&) { return false; }
    bool isOpenAdLoaded() { return false; }
    bool appReview() { return false; }
    bool deviceIsRooted() { return false; }
    bool showAppOpenAdFirst() { return false; }
    bool checkLvXaDu() { return false; }

private:
    bool m_isInstance = false;
};
